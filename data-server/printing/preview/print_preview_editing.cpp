// The mouse editing of the preview sheet: hit tests, the selection frame and its handles, and
// the moves and resizes they start.
#include <data-server/printing/preview/print_preview_layout.h>

#include <data-server/printing/preview/selection_frame.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// Turns mouse positions on the screen into changes of the selected entry's rectangle and scales.
// LeftDown picks a handle or an entry and records the pointer and the entry's rectangles in page
// pixels; MouseMove recomputes the entry from that record, and LeftUp ends the drag. The hit tests
// map each entry's scaled rectangle to the screen, so they follow what is shown. The information
// block has no frame and takes no hits while infoActive is false.
std::optional<std::array<ClipRect, CPrintPreviewLayout::kHitRects>>
CPrintPreviewLayout::SelectionFrame(const PrintPageGeometry& g, bool infoActive) const {
    const PrintLayoutEntry* e = SelectedEntry();
    if (!e || (e->item == -1 && !infoActive))
        return std::nullopt;
    return SelectionFrameAround(PageRectToScreen(g, e->Scaled()), e->keepsAspect);
}

std::int32_t CPrintPreviewLayout::HitHandle(const PrintPageGeometry& g, std::int32_t x,
                                            std::int32_t y, bool infoActive) const {
    const auto frame = SelectionFrame(g, infoActive);
    if (!frame)
        return -1;
    return HitSelectionFrame(*frame, x, y);
}

std::int32_t CPrintPreviewLayout::HitEntry(const PrintPageGeometry& g, std::int32_t x,
                                           std::int32_t y, bool infoActive) const {
    // The lowest index wins where entries overlap, so an active information block is hit before
    // the view's items.
    for (std::int32_t i = 0; i < m_count; ++i) {
        const PrintLayoutEntry& e = m_entries[std::size_t(i)];
        // A hidden block lets the items beneath it be hit.
        if (e.item == -1 && !infoActive)
            continue;
        if (InsideClipRect(PageRectToScreen(g, e.Scaled()), x, y))
            return i;
    }
    return -1;
}

bool CPrintPreviewLayout::LeftDown(const PrintPageGeometry& g, std::int32_t x, std::int32_t y,
                                   bool infoActive) {
    // The selected entry's frame is tried first, so it can be grabbed even where another entry
    // overlaps it. The index of the rectangle hit serves directly as the drag mode, the outline's
    // being kMove.
    std::int32_t mode = HitHandle(g, x, y, infoActive);
    if (mode < 0) {
        const std::int32_t hit = HitEntry(g, x, y, infoActive);
        if (hit < 0) {
            // A miss ends any drag but keeps the selection.
            m_dragMode = -1;
            return false;
        }
        m_selected = hit;
        mode = kMove;
    }
    const PrintLayoutEntry& e = m_entries[std::size_t(m_selected)];
    m_dragMode = mode;
    m_downPoint = ScreenToPage(g, x, y);
    m_downRect = e.rect;
    m_downScaled = e.Scaled();
    return true;
}

bool CPrintPreviewLayout::MouseMove(const PrintPageGeometry& g, std::int32_t x, std::int32_t y) {
    if (m_dragMode < 0 || !SelectedEntry())
        return false;
    PrintLayoutEntry& e = m_entries[std::size_t(m_selected)];
    const std::int32_t h = m_dragMode;
    if (h == kMove) {
        const PagePoint p = ScreenToPage(g, x, y);
        // Measured from the point where the button went down, not from the previous move, so
        // truncation errors do not add up over a drag.
        const std::int32_t dx = p.x - m_downPoint.x;
        const std::int32_t dy = p.y - m_downPoint.y;
        e.rect = {m_downRect.left + dx, m_downRect.top + dy, m_downRect.right + dx,
                  m_downRect.bottom + dy};
        return true;
    }
    // The grip offset brings the pointer from the middle of the handle to about the item's own
    // edge, so the item does not jump when a resize begins.
    const PagePoint p = ScreenToPage(g, x + HandleGripX(h), y + HandleGripY(h));
    // The divisions below rely on entries never being empty.
    const double naturalW = RectWidth(m_downRect);
    const double naturalH = RectHeight(m_downRect);
    // The corner or edge opposite the handle stays where it was.
    const double fixedX = HandleOnLeft(h) ? m_downScaled.right : m_downScaled.left;
    const double fixedY = HandleOnTop(h) ? m_downScaled.bottom : m_downScaled.top;
    const double newW = HandleOnLeft(h) ? fixedX - p.x : p.x - fixedX;
    const double newH = HandleOnTop(h) ? fixedY - p.y : p.y - fixedY;
    // A handle in the middle of an edge changes one axis and leaves the other scale alone. With
    // the left edge fixed at 100, a natural width of 400 and the pointer at 900, sx is 800 / 400 =
    // 2.
    double sx = (HandleOnLeft(h) || HandleOnRight(h)) ? newW / naturalW : e.scaleX;
    double sy = (HandleOnTop(h) || HandleOnBottom(h)) ? newH / naturalH : e.scaleY;
    // Dragging past the fixed edge makes the new size negative; the limit then holds the item at
    // its smallest scale instead of mirroring it.
    sx = std::max(sx, kSmallestScale);
    sy = std::max(sy, kSmallestScale);
    if (e.keepsAspect) {
        // The longer new side, in page pixels, sets the scale for both axes.
        if (newH < newW)
            sy = sx;
        else
            sx = sy;
    }
    e.scaleX = sx;
    e.scaleY = sy;
    const auto w = static_cast<std::int32_t>(naturalW);
    const auto hgt = static_cast<std::int32_t>(naturalH);
    // Uses the final scale, after the limit and the aspect rule, so the opposite edge stays put:
    // fixed at 500 with natural width 400 and scale 0.5, left becomes 300.
    e.rect.left = HandleOnLeft(h) ? static_cast<std::int32_t>(std::trunc(fixedX - naturalW * sx))
                                  : m_downScaled.left;
    e.rect.top = HandleOnTop(h) ? static_cast<std::int32_t>(std::trunc(fixedY - naturalH * sy))
                                : m_downScaled.top;
    // The rectangle keeps its natural size; the resize itself lives in the scales.
    e.rect.right = e.rect.left + w;
    e.rect.bottom = e.rect.top + hgt;
    return true;
}

bool CPrintPreviewLayout::LeftUp() {
    const bool ran = m_dragMode >= 0;
    m_dragMode = -1;
    return ran;
}

std::int32_t CPrintPreviewLayout::RightClick(const PrintPageGeometry& g, std::int32_t x,
                                             std::int32_t y, bool infoActive) {
    // A hit on the frame, outline included, keeps the selection even if another entry lies there.
    if (HitHandle(g, x, y, infoActive) >= 0)
        return m_selected;
    const std::int32_t hit = HitEntry(g, x, y, infoActive);
    if (hit < 0)
        return -1;
    m_selected = hit;
    return hit;
}

} // namespace ostra
