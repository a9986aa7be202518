// The cursor resources of the image views, by id; 0 is the system's arrow. Their windows map each
// id to a shape (ui/view_cursor_shapes.h).
#pragma once

#include <cstdint>

namespace ostra::ViewCursor {
inline constexpr std::int32_t kArrow = 0;
inline constexpr std::int32_t kMoveUpDown = 8006;     // drags a horizontal line
inline constexpr std::int32_t kMoveSideways = 8007;   // drags a vertical line
inline constexpr std::int32_t kJump = 8009;           // a click moves the point there
inline constexpr std::int32_t kZoom = 8011;           // mouse zoom
inline constexpr std::int32_t kMoveCrossing = 9157;   // drags a crossing both ways
inline constexpr std::int32_t kResizeDiagonal = 9158; // four diagonal arrows: a crop corner
inline constexpr std::int32_t kRotate = 8008;         // curved arrows: turns the crop rectangle
// The system's sizing arrows, by direction.
inline constexpr std::int32_t kSizeWestEast = 1;
inline constexpr std::int32_t kSizeNorthSouth = 2;
inline constexpr std::int32_t kSizeNorthWestSouthEast = 3;
inline constexpr std::int32_t kSizeNorthEastSouthWest = 4;
} // namespace ostra::ViewCursor
