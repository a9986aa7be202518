// Building the preview sheet's layout, its selection and where its items are drawn.
#include <data-server/printing/preview/print_preview_layout.h>

#include <cmath>

namespace ostra {

namespace {

// Places the information block and the view's items on the sheet, keeps the selection valid, and
// works out the mappings that draw each entry on the screen or the printed page. Build fills the
// entries from the printer's printable area and the view's answers; the selection and scale
// methods then work on those entries. An entry stores its natural rectangle and separate scales,
// and Scaled gives the space it takes up. Drawing either applies the scales through a mapping or,
// for an item that scales itself, only shifts the origin.
constexpr double kInfoScalePerPixel = 0.0001;

std::int32_t Truncated(double v) {
    return static_cast<std::int32_t>(std::trunc(v));
}

// Grows the right or bottom edge by one pixel and leaves the corner in place. Mouse resizing
// divides by the natural size, so an empty rectangle must not get into the entries.
void KeepNotEmpty(ClipRect& r) {
    if (r.right <= r.left)
        r.right = r.left + 1;
    if (r.bottom <= r.top)
        r.bottom = r.top + 1;
}

// One axis of a GDI anisotropic mapping: device = (x - window origin) × viewport extent /
// window extent + viewport origin, the window's extent and origin being whole numbers.
bool MapAxis(double windowExtent, double windowOrigin, double viewportExtent, double viewportOrigin,
             double& scale, double& offset) {
    const std::int32_t extent = Truncated(windowExtent);
    // Happens when the scale exceeds the page's extent in pixels; the division below would then be
    // by zero.
    if (extent == 0)
        return false;
    scale = viewportExtent / extent;
    offset = viewportOrigin - Truncated(windowOrigin) * scale;
    return true;
}

// The mapping that draws an item at its natural rectangle scaled about its top-left corner
// onto a viewport of `viewport` size at (`originX`, `originY`).
ItemMapping ScalingMapping(const PrintPageGeometry& g, const PrintLayoutEntry& e, double viewportW,
                           double viewportH, double originX, double originY) {
    ItemMapping m;
    const double pageW = RectWidth(g.page);
    const double pageH = RectHeight(g.page);
    // The scales are tested first, so 1 / scale is not evaluated for zero. The window origin is
    // chosen to keep the item's corner fixed: on a page 4800 wide with scale 2 and left 600, the
    // extent is 2400 and the origin 300. For a viewport of 4800 at 0 the mapping is x * 2 - 600,
    // so 600 stays at 600 and 1000 goes to 1400.
    m.valid = e.scaleX > 0 && e.scaleY > 0 &&
              MapAxis(pageW / e.scaleX, (1 - 1 / e.scaleX) * e.rect.left, viewportW, originX,
                      m.scaleX, m.dx) &&
              MapAxis(pageH / e.scaleY, (1 - 1 / e.scaleY) * e.rect.top, viewportH, originY,
                      m.scaleY, m.dy);
    return m;
}

} // namespace

ClipRect PrintLayoutEntry::Scaled() const {
    return {rect.left, rect.top, rect.left + Truncated(RectWidth(rect) * scaleX),
            rect.top + Truncated(RectHeight(rect) * scaleY)};
}

void CPrintPreviewLayout::Clear() {
    m_count = 0;
    m_selected = -1;
    m_dragMode = -1;
}

void CPrintPreviewLayout::Build(const PrintPageGeometry& geometry, const ClipRect& infoSize,
                                bool infoShown, IPrintPaneSource& view) {
    const ClipRect& printable = geometry.printable;
    PrintLayoutEntry info;
    info.item = -1;
    info.rect = {0, 0, RectWidth(infoSize), RectHeight(infoSize)};
    KeepNotEmpty(info.rect);
    // A printable area {100, 100, 4700, 5900} gives (4600 + 5800) * 0.0001 = 1.04. A block of 510
    // x 1010 then gets left 4169 (4700 - 530.4) and top 2474 (half of 6000 - 1050.4), both
    // truncated.
    const double scale =
        (double(RectWidth(printable)) + RectHeight(printable)) * kInfoScalePerPixel;
    info.scaleX = info.scaleY = scale;
    const std::int32_t width = RectWidth(info.rect);
    const std::int32_t height = RectHeight(info.rect);
    info.rect.left = Truncated(printable.right - width * scale);
    info.rect.top = Truncated((double(printable.top) + printable.bottom - scale * height) / 2);
    // The position allows for the scaled size, but the rectangle stored keeps the natural one.
    info.rect.right = info.rect.left + width;
    info.rect.bottom = info.rect.top + height;
    // The block is stored even when it is not shown, so the view's items start at index 1 either
    // way and ItemsCoverInfoBlock has a rectangle to test.
    m_entries[0] = info;
    m_count = 1;

    m_itemArea = printable;
    if (infoShown)
        m_itemArea.right = info.rect.left;
    for (std::int32_t i = 1; i < kMostEntries; ++i) {
        PrintLayoutEntry e;
        e.item = i - 1;
        // The first item the view refuses ends the list, so its items must be numbered without
        // gaps. With ten entries at most, items 0 to 8 are asked for.
        if (!view.LayoutPrintPane(e.item, m_itemArea, e.rect, &e.scaleX, &e.scaleY, &e.keepsAspect,
                                  &e.drawsScaled))
            break;
        KeepNotEmpty(e.rect);
        m_entries[std::size_t(i)] = e;
        ++m_count;
    }

    // The selected index survives a rebuild where it can. The order matters: no selection first
    // becomes the block, an index past the end becomes the last entry, and only then is a hidden
    // block exchanged for the first view item.
    if (m_selected == -1)
        m_selected = 0;
    if (m_selected >= m_count)
        m_selected = m_count - 1;
    if (!infoShown && m_selected == 0)
        SelectFirstViewItem();
    // The rectangles recorded at the start of a drag belong to the old entries, so a running drag
    // cannot go on.
    m_dragMode = -1;
}

void CPrintPreviewLayout::SelectFirstViewItem() {
    m_selected = m_count > 1 ? 1 : -1;
}

bool CPrintPreviewLayout::ItemsCoverInfoBlock() const {
    if (m_count == 0)
        return false;
    const ClipRect block = m_entries[0].Scaled();
    for (std::int32_t i = 1; i < m_count; ++i) {
        const ClipRect item = m_entries[std::size_t(i)].Scaled();
        // The comparisons are strict, so rectangles that only share an edge do not count as
        // covering.
        if (item.left < block.right && block.left < item.right && item.top < block.bottom &&
            block.top < item.bottom)
            return true;
    }
    return false;
}

void CPrintPreviewLayout::OnInfoHidden() {
    // Also picks the first view item when nothing was selected.
    if (m_selected <= 0)
        SelectFirstViewItem();
}

const PrintLayoutEntry* CPrintPreviewLayout::SelectedEntry() const {
    if (m_selected < 0 || m_selected >= m_count)
        return nullptr;
    return &m_entries[std::size_t(m_selected)];
}

std::optional<double> CPrintPreviewLayout::BarScale() const {
    const PrintLayoutEntry* e = SelectedEntry();
    if (!e || !e->keepsAspect)
        return std::nullopt;
    return e->scaleX;
}

bool CPrintPreviewLayout::ApplyBarScale(double scale) {
    // A value from BarScale also proves that m_selected is a valid index.
    if (!BarScale())
        return false;
    PrintLayoutEntry& e = m_entries[std::size_t(m_selected)];
    // The rectangle is untouched, so the item grows or shrinks about its top-left corner.
    e.scaleX = e.scaleY = scale;
    return true;
}

ItemMapping CPrintPreviewLayout::ScreenMapping(const PrintPageGeometry& g,
                                               const PrintLayoutEntry& e) {
    // Only moves the origin to the sheet's corner; ScreenRect supplies the reduction to screen
    // size.
    if (e.drawsScaled)
        return {1.0, 1.0, double(g.pageScreen.left), double(g.pageScreen.top), true};
    return ScalingMapping(g, e, RectWidth(g.pageScreen), RectHeight(g.pageScreen),
                          g.pageScreen.left, g.pageScreen.top);
}

ItemMapping CPrintPreviewLayout::PrintMapping(const PrintPageGeometry& g,
                                              const PrintLayoutEntry& e) {
    // The printed page's origin is the printable corner, so its position on the sheet is
    // subtracted: with printable.left 100, page x 100 prints at 0.
    const double offsetX = -double(g.printable.left);
    const double offsetY = -double(g.printable.top);
    if (e.drawsScaled)
        return {1.0, 1.0, offsetX, offsetY, true};
    return ScalingMapping(g, e, RectWidth(g.page), RectHeight(g.page), offsetX, offsetY);
}

ClipRect CPrintPreviewLayout::ScreenRect(const PrintPageGeometry& g, const PrintLayoutEntry& e,
                                         double& scaleX, double& scaleY) {
    // Converted to double first, since an integer division would give 0 for a sheet shown smaller
    // than its printer pixels.
    const double toScreenX = double(RectWidth(g.pageScreen)) / RectWidth(g.page);
    const double toScreenY = double(RectHeight(g.pageScreen)) / RectHeight(g.page);
    scaleX = e.scaleX * toScreenX;
    scaleY = e.scaleY * toScreenY;
    // Relative to the sheet's corner on the screen, which the mapping's origin adds.
    const std::int32_t left = Truncated((e.rect.left - g.page.left) * toScreenX);
    const std::int32_t top = Truncated((e.rect.top - g.page.top) * toScreenY);
    return {left, top, left + Truncated(RectWidth(e.rect) * scaleX),
            top + Truncated(RectHeight(e.rect) * scaleY)};
}

} // namespace ostra
