// The selection frame of an item on a print sheet.
#include <data-server/printing/preview/selection_frame.h>

namespace ostra {

namespace {

// Builds the rectangles of a selection frame around an item and tells which one a point hits. A
// rectangle's index is also its handle number: 0 to 3 are the corners clockwise from the top left,
// 4 to 7 the top, right, bottom and left edges, and the outline follows. The edge tests and grip
// offsets depend on this numbering, so it must change in all of them together.
constexpr std::int32_t kSelectionHandleGrip = 5;

} // namespace

bool HandleOnLeft(std::int32_t handle) {
    return handle == 0 || handle == 3 || handle == 7;
}
bool HandleOnRight(std::int32_t handle) {
    return handle == 1 || handle == 2 || handle == 5;
}
bool HandleOnTop(std::int32_t handle) {
    return handle == 0 || handle == 1 || handle == 4;
}
bool HandleOnBottom(std::int32_t handle) {
    return handle == 2 || handle == 3 || handle == 6;
}

// The sign points from the handle towards the item. A top-left handle of side 8 has its middle
// five pixels outside the item's left edge, so adding 5 reaches that edge.
std::int32_t HandleGripX(std::int32_t handle) {
    return HandleOnLeft(handle)    ? kSelectionHandleGrip
           : HandleOnRight(handle) ? -kSelectionHandleGrip
                                   : 0;
}
std::int32_t HandleGripY(std::int32_t handle) {
    return HandleOnTop(handle)      ? kSelectionHandleGrip
           : HandleOnBottom(handle) ? -kSelectionHandleGrip
                                    : 0;
}

SelectionFrameRects SelectionFrameAround(const ClipRect& itemOnScreen, bool keepsAspect) {
    // An item {100, 100, 200, 180} gives l 99, t 99, rr 202 and b 182, so the outline is {99, 99,
    // 203, 183} and, with side 8, handle 0 is {91, 91, 99, 99}.
    const std::int32_t l = itemOnScreen.left - 1;
    const std::int32_t t = itemOnScreen.top - 1;
    const std::int32_t rr = itemOnScreen.right + 2;
    const std::int32_t b = itemOnScreen.bottom + 2;
    const std::int32_t side = kSelectionHandleSide;
    const std::int32_t half = side / 2;
    const std::int32_t cx = (l + rr) / 2;
    const std::int32_t cy = (t + b) / 2;
    SelectionFrameRects frame{};
    frame[0] = {l - side, t - side, l, t};
    frame[1] = {rr, t - side, rr + side, t};
    frame[2] = {rr, b, rr + side, b + side};
    frame[3] = {l - side, b, l, b + side};
    // Otherwise the edge handles stay empty, and so are neither drawn nor hit: pulling one edge
    // would change the proportions.
    if (!keepsAspect) {
        frame[4] = {cx - half, t - side, cx + half, t};
        frame[5] = {rr, cy - half, rr + side, cy + half};
        frame[6] = {cx - half, b, cx + half, b + side};
        frame[7] = {l - side, cy - half, l, cy + half};
    }
    frame[kSelectionOutline] = {l, t, rr + 1, b + 1};
    return frame;
}

bool InsideClipRect(const ClipRect& r, std::int32_t x, std::int32_t y) {
    // Right and bottom are exclusive, so a point on the border of two adjoining rectangles belongs
    // to just one.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::int32_t HitSelectionFrame(const SelectionFrameRects& frame, std::int32_t x, std::int32_t y) {
    // Handles come before the outline because they can share pixels: in the example above, (202,
    // 182) lies in both handle 2 and the outline, and must resize rather than move.
    for (std::int32_t i = 0; i < kSelectionFrameRects; ++i) {
        const ClipRect& r = frame[std::size_t(i)];
        if (!RectIsEmpty(r) && InsideClipRect(r, x, y))
            return i;
    }
    return -1;
}

} // namespace ostra
