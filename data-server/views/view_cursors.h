// The cursor resources of the image views, by id; 0 is the system's arrow. Their windows map each
// id to a shape (ui/view_cursor_shapes.h).
#pragma once

#include <cstdint>

namespace ostra::ViewCursor {
inline constexpr std::int32_t kArrow = 0;
inline constexpr std::int32_t kMoveUpDown = 8006;   // drags a horizontal line
inline constexpr std::int32_t kMoveSideways = 8007; // drags a vertical line
inline constexpr std::int32_t kJump = 8009;         // a click moves the point there
inline constexpr std::int32_t kZoom = 8011;         // mouse zoom
inline constexpr std::int32_t kMoveCrossing = 9157; // drags a crossing both ways
} // namespace ostra::ViewCursor
