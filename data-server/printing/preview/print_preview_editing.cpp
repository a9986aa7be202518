// The mouse editing of the preview sheet: hit tests, the selection frame and its handles, and
// the moves and resizes they start.
#include <data-server/printing/preview/print_preview_layout.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr std::int32_t kHandleSide = 8;
constexpr std::int32_t kHandleGrip = 5; // the pointer is taken this far towards the frame
constexpr std::int32_t kFrameIndex = 8;

bool Inside(const ClipRect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Handles 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom,
// 7 left.
bool OnLeft(std::int32_t h) {
    return h == 0 || h == 3 || h == 7;
}
bool OnRight(std::int32_t h) {
    return h == 1 || h == 2 || h == 5;
}
bool OnTop(std::int32_t h) {
    return h == 0 || h == 1 || h == 4;
}
bool OnBottom(std::int32_t h) {
    return h == 2 || h == 3 || h == 6;
}

} // namespace

std::optional<std::array<ClipRect, CPrintPreviewLayout::kHitRects>>
CPrintPreviewLayout::SelectionFrame(const PrintPageGeometry& g, bool infoActive) const {
    const PrintLayoutEntry* e = SelectedEntry();
    if (!e || (e->item == -1 && !infoActive))
        return std::nullopt;
    ClipRect r = PageRectToScreen(g, e->Scaled());
    r = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    const std::int32_t l = r.left;
    const std::int32_t t = r.top;
    const std::int32_t rr = r.right + 1;
    const std::int32_t b = r.bottom + 1;
    const std::int32_t half = kHandleSide / 2;
    const std::int32_t cx = (l + rr) / 2;
    const std::int32_t cy = (t + b) / 2;
    std::array<ClipRect, kHitRects> frame{};
    frame[0] = {l - kHandleSide, t - kHandleSide, l, t};
    frame[1] = {rr, t - kHandleSide, rr + kHandleSide, t};
    frame[2] = {rr, b, rr + kHandleSide, b + kHandleSide};
    frame[3] = {l - kHandleSide, b, l, b + kHandleSide};
    if (!e->keepsAspect) {
        frame[4] = {cx - half, t - kHandleSide, cx + half, t};
        frame[5] = {rr, cy - half, rr + kHandleSide, cy + half};
        frame[6] = {cx - half, b, cx + half, b + kHandleSide};
        frame[7] = {l - kHandleSide, cy - half, l, cy + half};
    }
    // The outline runs through (l, t) and (rr, b): both lines belong to it.
    frame[kFrameIndex] = {l, t, rr + 1, b + 1};
    return frame;
}

std::int32_t CPrintPreviewLayout::HitHandle(const PrintPageGeometry& g, std::int32_t x,
                                            std::int32_t y, bool infoActive) const {
    const auto frame = SelectionFrame(g, infoActive);
    if (!frame)
        return -1;
    for (std::int32_t i = 0; i < kHitRects; ++i)
        if (!RectIsEmpty((*frame)[std::size_t(i)]) && Inside((*frame)[std::size_t(i)], x, y))
            return i;
    return -1;
}

std::int32_t CPrintPreviewLayout::HitEntry(const PrintPageGeometry& g, std::int32_t x,
                                           std::int32_t y, bool infoActive) const {
    for (std::int32_t i = 0; i < m_count; ++i) {
        const PrintLayoutEntry& e = m_entries[std::size_t(i)];
        // A hidden block lets the items beneath it be hit.
        if (e.item == -1 && !infoActive)
            continue;
        if (Inside(PageRectToScreen(g, e.Scaled()), x, y))
            return i;
    }
    return -1;
}

bool CPrintPreviewLayout::LeftDown(const PrintPageGeometry& g, std::int32_t x, std::int32_t y,
                                   bool infoActive) {
    std::int32_t mode = HitHandle(g, x, y, infoActive);
    if (mode < 0) {
        const std::int32_t hit = HitEntry(g, x, y, infoActive);
        if (hit < 0) {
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
        const std::int32_t dx = p.x - m_downPoint.x;
        const std::int32_t dy = p.y - m_downPoint.y;
        e.rect = {m_downRect.left + dx, m_downRect.top + dy, m_downRect.right + dx,
                  m_downRect.bottom + dy};
        return true;
    }
    const std::int32_t gripX = OnLeft(h) ? kHandleGrip : OnRight(h) ? -kHandleGrip : 0;
    const std::int32_t gripY = OnTop(h) ? kHandleGrip : OnBottom(h) ? -kHandleGrip : 0;
    const PagePoint p = ScreenToPage(g, x + gripX, y + gripY);
    const double naturalW = RectWidth(m_downRect);
    const double naturalH = RectHeight(m_downRect);
    // The corner or edge opposite the handle stays where it was.
    const double fixedX = OnLeft(h) ? m_downScaled.right : m_downScaled.left;
    const double fixedY = OnTop(h) ? m_downScaled.bottom : m_downScaled.top;
    const double newW = OnLeft(h) ? fixedX - p.x : p.x - fixedX;
    const double newH = OnTop(h) ? fixedY - p.y : p.y - fixedY;
    double sx = (OnLeft(h) || OnRight(h)) ? newW / naturalW : e.scaleX;
    double sy = (OnTop(h) || OnBottom(h)) ? newH / naturalH : e.scaleY;
    sx = std::max(sx, kSmallestScale);
    sy = std::max(sy, kSmallestScale);
    if (e.keepsAspect) {
        if (newH < newW)
            sy = sx;
        else
            sx = sy;
    }
    e.scaleX = sx;
    e.scaleY = sy;
    const auto w = static_cast<std::int32_t>(naturalW);
    const auto hgt = static_cast<std::int32_t>(naturalH);
    e.rect.left = OnLeft(h) ? static_cast<std::int32_t>(std::trunc(fixedX - naturalW * sx))
                            : m_downScaled.left;
    e.rect.top =
        OnTop(h) ? static_cast<std::int32_t>(std::trunc(fixedY - naturalH * sy)) : m_downScaled.top;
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
    if (HitHandle(g, x, y, infoActive) >= 0)
        return m_selected;
    const std::int32_t hit = HitEntry(g, x, y, infoActive);
    if (hit < 0)
        return -1;
    m_selected = hit;
    return hit;
}

} // namespace ostra
