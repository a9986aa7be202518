// The print window's sheet: its items, insertion and mouse editing.
#include <data-server/printing/page/print_sheet.h>

#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/preview/selection_frame.h>

#include <QImage>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Holds the sheet's items in order and changes them by insertion and with the mouse. An insertion
// builds an item, looks for a place among those already held, appends it and rotates it to index
// 0, where selecting, resizing and dragging act. A press stores the pointer with item 0's
// rectangle and scales, and later moves start from that stored state. Placing and dragging need
// the geometry, which maps window pixels to page pixels, and do nothing until it is set.
ClipRect ToClip(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// A negative scaled width or height means that the entry names no print size; zero counts as
// given.
bool PrintSizeGiven(const ClipboardItemExtent& e) {
    return e.scaledWidth >= 0 && e.scaledHeight >= 0;
}

// Sizes a sheet can hold: an entry from another program with larger ones cannot be read, so
// that every rectangle and its mapping onto the screen stay within whole numbers.
bool ExtentFitsSheet(const ClipboardItemExtent& e) {
    const auto fits = [](std::int32_t v) { return v <= CPrintSheet::kMostSide; };
    // The scaled sizes have only an upper limit, because a negative one is valid and makes
    // PlacedEntry choose the size.
    return e.width >= 0 && e.height >= 0 && fits(e.width) && fits(e.height) &&
           fits(e.scaledWidth) && fits(e.scaledHeight);
}

} // namespace

// ---- items ----

bool CPrintSheet::AppendItem(std::unique_ptr<CPrintPageItem> item) {
    if (!item || item->Kind() == PageItemKind::None)
        return false;
    m_items.push_back(std::move(item));
    return true;
}

void CPrintSheet::BringToFront(std::int32_t i) {
    if (i <= 0 || i >= Count())
        return;
    // Rotates the range 0 ... i by one: A B C D with i = 2 becomes C A B D. m_selected belongs to
    // index 0 and not to an item, so a selection passes to the item brought forward.
    std::rotate(m_items.begin(), m_items.begin() + i, m_items.begin() + i + 1);
}

bool CPrintSheet::DeleteFirstItem() {
    if (m_items.empty())
        return false;
    m_items.erase(m_items.begin());
    m_selected = false;
    if (m_items.empty())
        m_dragMode = -1;
    return true;
}

std::optional<double> CPrintSheet::BarScale() const {
    if (m_items.empty() || !m_items.front()->keepsAspect)
        return std::nullopt;
    return m_items.front()->scaleX;
}

bool CPrintSheet::ApplyBarScale(double scale) {
    if (!BarScale())
        return false;
    m_items.front()->scaleX = m_items.front()->scaleY = scale;
    return true;
}

// ---- placing ----

std::vector<QRect> CPrintSheet::ScaledRects() const {
    std::vector<QRect> rects;
    rects.reserve(m_items.size());
    for (const auto& item : m_items)
        rects.push_back(item->ScaledRect());
    return rects;
}

bool CPrintSheet::FindFreePlace(std::int32_t w, std::int32_t h, QRect& out) const {
    if (!m_geometry)
        return false;
    const std::vector<QRect> occupied = ScaledRects();
    // The qualifier is needed: the member of the same name hides the free function.
    return ostra::FindFreePlace(ToQRect(m_geometry->printable), occupied, w, h, out);
}

bool CPrintSheet::KeepItemsOnPage() {
    if (!m_geometry)
        return false;
    const QRect printable = ToQRect(m_geometry->printable);
    bool moved = false;
    // The call stands left of ||, so it runs for each item; with `moved` first, the items after
    // the first moved one would be skipped.
    for (const auto& item : m_items)
        moved = KeepCentreOnArea(item->rect, item->scaleX, item->scaleY, printable) || moved;
    return moved;
}

SheetInsertion CPrintSheet::InsertFromData(std::span<const std::uint8_t> bytes,
                                           std::optional<QPoint> dropPoint) {
    SheetInsertion result;
    if (!m_geometry)
        return result;
    std::optional<QPoint> drop;
    if (dropPoint) {
        const PagePoint p = ScreenToPage(*m_geometry, dropPoint->x(), dropPoint->y());
        // A point on the sheet's margin is allowed here; an item centred off the printable area is
        // brought back by KeepItemsOnPage at the end.
        drop = ClampToPage({p.x, p.y}, ToQRect(m_geometry->page));
    }
    // Declared before `data`, so that the block attached by pointer is destroyed after it.
    const ImageClipboardBlock block(bytes.begin(), bytes.end());
    CImageClipboardData data;
    data.Attach(&block);
    // Skipped entries and the end mark count too, so `complete` needs the end mark at n = 255 or
    // earlier.
    for (std::int32_t n = 0; n < kMostEntries; ++n) {
        const std::optional<ClipboardItemHeader> header = data.GetItem(n);
        if (!header)
            break; // the block ends inside a header
        if (header->itemType == kClipboardChainEnd) {
            result.complete = true;
            break;
        }
        if (header->itemType != kClipboardPicture && header->itemType != kClipboardPropertyBlock &&
            header->itemType != kClipboardText)
            continue;
        std::unique_ptr<CPrintPageItem> item = PlacedEntry(data, n, header->extent);
        if (!item)
            break;
        if (drop)
            CentreOnPoint(item->rect, item->scaleX, item->scaleY, *drop);
        if (!AppendItem(std::move(item)))
            break;
        // Each item joins m_items before the next entry is read, so the search for a free place
        // takes the earlier ones into account.
        BringToFront(Count() - 1);
        ++result.placed;
    }
    (void)KeepItemsOnPage();
    return result;
}

// The sizes are checked before the item reads the entry. With a print size given, the rectangle
// stays as SetFromClipboardEntry left it; otherwise a picture, relief or table gets its place from
// FindFreePlace.
std::unique_ptr<CPrintPageItem> CPrintSheet::PlacedEntry(const CImageClipboardData& data,
                                                         std::int32_t n,
                                                         const ClipboardItemExtent& e) const {
    auto item = std::make_unique<CPrintPageItem>();
    if (!ExtentFitsSheet(e) || !item->SetFromClipboardEntry(data, n))
        return nullptr;
    const bool given = PrintSizeGiven(e);
    switch (item->Kind()) {
    case PageItemKind::Picture:
        if (!given) {
            QRect found;
            if (!FindFreePlace(e.width, e.height, found))
                return nullptr;
            item->rect = found;
            item->scaleX = item->scaleY = 1.0;
        }
        break;
    case PageItemKind::Relief:
        if (!given) {
            QRect found;
            // A relief keeps its natural size and is fitted by its scale: 800 wide in a place 200
            // wide gives 0.25. Without a usable place it is still returned, where a picture or
            // table is refused.
            if (FindFreePlace(e.width, e.height, found) && !found.isEmpty() && e.width > 0 &&
                e.height > 0) {
                item->scaleX = item->scaleY = double(found.width()) / e.width;
                item->rect = QRect(found.topLeft(), QSize(e.width, e.height));
            }
        }
        break;
    case PageItemKind::Table: {
        if (!given) {
            QRect measured;
            if (!CPrintPageItem::MeasureTable(nullptr, measured, *item->Table(), kPageTableFontFace,
                                              kPageTableFontSize))
                return nullptr;
            const QSize natural(static_cast<std::int32_t>(measured.width() * kTableRoom),
                                static_cast<std::int32_t>(measured.height() * kTableRoom));
            QRect found;
            if (!FindFreePlace(natural.width(), natural.height(), found))
                return nullptr;
            item->scaleX = double(found.width()) / natural.width();
            item->scaleY = double(found.height()) / natural.height();
            item->rect = QRect(found.topLeft(), natural);
        }
        // One scale serves both axes, and the smaller one keeps the table within its place in both
        // directions. A given print size is treated alike: 0.8 and 0.5 become 0.5.
        const double smaller = std::min(item->scaleX, item->scaleY);
        item->scaleX = item->scaleY = smaller;
        item->keepsAspect = true;
        break;
    }
    case PageItemKind::None:
    case PageItemKind::PackedBitmap:
    case PageItemKind::MetafilePicture:
        break;
    }
    return item;
}

bool CPrintSheet::InsertImage(const QImage& image, std::optional<QPoint> dropPoint) {
    if (!m_geometry || image.isNull())
        return false;
    auto item = std::make_unique<CPrintPageItem>();
    QRect found;
    if (!item->SetPackedBitmap(image) || !FindFreePlace(image.width(), image.height(), found))
        return false;
    item->rect = found;
    item->keepsAspect = true;
    if (dropPoint) {
        const PagePoint p = ScreenToPage(*m_geometry, dropPoint->x(), dropPoint->y());
        CentreOnPoint(item->rect, 1.0, 1.0, ClampToPage({p.x, p.y}, ToQRect(m_geometry->page)));
    }
    if (!AppendItem(std::move(item)))
        return false;
    BringToFront(Count() - 1);
    (void)KeepItemsOnPage();
    return true;
}

// ---- the mouse ----

ClipRect CPrintSheet::ScreenRectOf(std::int32_t i) const {
    if (!m_geometry)
        return {};
    return PageRectToScreen(*m_geometry, ToClip(Item(i).ScaledRect()));
}

std::optional<std::array<ClipRect, CPrintSheet::kHitRects>> CPrintSheet::SelectionFrame() const {
    if (!m_geometry || !CanDelete())
        return std::nullopt;
    return SelectionFrameAround(ScreenRectOf(0), Item(0).keepsAspect);
}

// Needs an item at index 0. MouseMove, FollowOwnDrag and EndDragOut work from this snapshot, so
// rounding does not add up over a drag and the item can be put back.
void CPrintSheet::RememberDown(const QPoint& p) {
    m_downPoint = p;
    m_downRect = Item(0).rect;
    m_downScaleX = Item(0).scaleX;
    m_downScaleY = Item(0).scaleY;
}

CPrintSheet::Press CPrintSheet::LeftDown(const QPoint& p) {
    if (const auto frame = SelectionFrame()) {
        // Handles are tested before items, as one may lie over another item. A hit on the outline
        // sets mode 8 and goes on to the item search, which decides the answer.
        if (const std::int32_t hit = HitSelectionFrame(*frame, p.x(), p.y()); hit >= 0) {
            RememberDown(p);
            m_dragMode = hit;
            if (hit < kMove)
                return Press::Resize;
        }
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!InsideClipRect(ScreenRectOf(i), p.x(), p.y()))
            continue;
        // First to the front, then remembered, because RememberDown reads item 0.
        BringToFront(i);
        RememberDown(p);
        m_selected = true;
        return Press::Item;
    }
    m_selected = false;
    m_dragMode = -1;
    return Press::None;
}

bool CPrintSheet::MouseMove(const QPoint& p) {
    // An empty rectangle at the press would leave no natural size to divide by below.
    if (m_dragMode < 0 || m_items.empty() || !m_geometry || m_downRect.isEmpty())
        return false;
    CPrintPageItem& item = Item(0);
    const std::int32_t h = m_dragMode;
    if (h == kMove) {
        const PagePoint now = ScreenToPage(*m_geometry, p.x(), p.y());
        const PagePoint down = ScreenToPage(*m_geometry, m_downPoint.x(), m_downPoint.y());
        item.rect = m_downRect.translated(now.x - down.x, now.y - down.y);
        return true;
    }
    const PagePoint at = ScreenToPage(*m_geometry, p.x() + HandleGripX(h), p.y() + HandleGripY(h));
    const double naturalW = m_downRect.width();
    const double naturalH = m_downRect.height();
    // The scaled rectangle at the button-down; the corner or edge opposite the handle stays.
    const double downRight = m_downRect.x() + std::trunc(naturalW * m_downScaleX);
    const double downBottom = m_downRect.y() + std::trunc(naturalH * m_downScaleY);
    // Dragging the left edge: x 100, width 400 and scale 0.5 put the fixed right edge at 300.
    // Pulled to 0, newW is 300, the scale 0.75 and the new left edge 300 - 400 * 0.75 = 0.
    const double fixedX = HandleOnLeft(h) ? downRight : m_downRect.x();
    const double fixedY = HandleOnTop(h) ? downBottom : m_downRect.y();
    const double newW = HandleOnLeft(h) ? fixedX - at.x : at.x - fixedX;
    const double newH = HandleOnTop(h) ? fixedY - at.y : at.y - fixedY;
    double sx = (HandleOnLeft(h) || HandleOnRight(h)) ? newW / naturalW : item.scaleX;
    double sy = (HandleOnTop(h) || HandleOnBottom(h)) ? newH / naturalH : item.scaleY;
    // Beyond the fixed side newW or newH turns negative; the limit then holds the item at a
    // quarter of its natural size instead of mirroring it.
    sx = std::max(sx, kSmallestScale);
    sy = std::max(sy, kSmallestScale);
    // The larger ratio wins for both axes: natural 400 x 200 pulled to 200 x 50 compares 20000
    // with 40000 and takes 0.5, not 0.25.
    if (item.keepsAspect) {
        // newH / naturalH < newW / naturalW, without dividing.
        if (newH * naturalW < newW * naturalH)
            sy = sx;
        else
            sx = sy;
    }
    item.scaleX = sx;
    item.scaleY = sy;
    // Computed from the final scales, so that the opposite edge stays put even when the limit or
    // the aspect has changed them.
    const auto left = HandleOnLeft(h)
                          ? static_cast<std::int32_t>(std::trunc(fixedX - naturalW * sx))
                          : m_downRect.x();
    const auto top = HandleOnTop(h) ? static_cast<std::int32_t>(std::trunc(fixedY - naturalH * sy))
                                    : m_downRect.y();
    item.rect = QRect(left, top, m_downRect.width(), m_downRect.height());
    return true;
}

bool CPrintSheet::LeftUp() {
    const bool ran = m_dragMode >= 0;
    m_dragMode = -1;
    if (ran)
        (void)KeepItemsOnPage();
    return ran;
}

// ---- item 0 dragged out ----

void CPrintSheet::BeginDragOut() {
    m_draggingOut = !m_items.empty();
    // A drag that ends without effect puts item 0 back, unless DropOnOwn has cleared this.
    m_restore = m_draggingOut;
}

bool CPrintSheet::FollowOwnDrag(const QPoint& p) {
    if (!m_draggingOut || m_items.empty() || !m_geometry || Item(0).rect.isEmpty())
        return false;
    const PagePoint now = ScreenToPage(*m_geometry, p.x(), p.y());
    const PagePoint down = ScreenToPage(*m_geometry, m_downPoint.x(), m_downPoint.y());
    Item(0).rect = m_downRect.translated(now.x - down.x, now.y - down.y);
    return true;
}

// Does not end the drag: EndDragOut must still follow, and it reads the cleared m_restore as a
// drop on this window.
void CPrintSheet::DropOnOwn() {
    m_restore = false;
    m_selected = !m_items.empty();
}

void CPrintSheet::EndDragOut(SheetDragResult result) {
    // Taken before m_draggingOut is cleared. It turns even a reported Move into None, as a Move
    // would delete the item just dropped here.
    const bool droppedHere = m_draggingOut && !m_restore;
    m_draggingOut = false;
    m_dragMode = -1;
    if (m_items.empty())
        return;
    // A drop on this window reports no effect, whatever the platform's drag answers.
    if (droppedHere)
        result = SheetDragResult::None;
    switch (result) {
    case SheetDragResult::Copy:
        Item(0).rect = m_downRect;
        (void)KeepItemsOnPage();
        m_selected = false;
        break;
    case SheetDragResult::Move:
        (void)DeleteFirstItem();
        break;
    case SheetDragResult::None:
        if (m_restore)
            Item(0).rect = m_downRect;
        (void)KeepItemsOnPage();
        break;
    }
    m_restore = false;
}

} // namespace ostra
