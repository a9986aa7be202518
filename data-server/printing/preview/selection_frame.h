// The selection frame of an item on a print sheet: the outline one pixel outside the item's
// screen rectangle, its eight handles, the sides of the item each handle moves and the grip that
// takes the pointer of a resize towards the frame.
#pragma once

#include <data-server/views/view_rect.h>

#include <array>
#include <cstdint>

namespace ostra {

// Handles 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom,
// 7 left; rectangle 8 is the outline, which moves the item.
inline constexpr std::int32_t kSelectionOutline = 8;
inline constexpr std::int32_t kSelectionFrameRects = 9;
inline constexpr std::int32_t kSelectionHandleSide = 8;
using SelectionFrameRects = std::array<ClipRect, kSelectionFrameRects>;

bool HandleOnLeft(std::int32_t handle);
bool HandleOnRight(std::int32_t handle);
bool HandleOnTop(std::int32_t handle);
bool HandleOnBottom(std::int32_t handle);

// How far the pointer of a resize at `handle` is taken towards the frame, per axis.
std::int32_t HandleGripX(std::int32_t handle);
std::int32_t HandleGripY(std::int32_t handle);

// The frame around an item's screen rectangle. The outline runs one pixel outside the item, its
// right and bottom lines one further out, and both lines belong to it. An item that keeps its
// aspect has the corner handles only: the edge handles are empty.
SelectionFrameRects SelectionFrameAround(const ClipRect& itemOnScreen, bool keepsAspect);

// Whether (x, y) lies in `r` (right and bottom exclusive).
bool InsideClipRect(const ClipRect& r, std::int32_t x, std::int32_t y);

// The first non-empty rectangle of the frame that holds (x, y): a handle, kSelectionOutline, or
// -1.
std::int32_t HitSelectionFrame(const SelectionFrameRects& frame, std::int32_t x, std::int32_t y);

} // namespace ostra
