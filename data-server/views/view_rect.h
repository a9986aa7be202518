// The sizes of the painter's rectangles (right and bottom exclusive) as the views use them.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>

namespace ostra {

inline std::int32_t RectWidth(const ClipRect& r) {
    return r.right - r.left;
}
inline std::int32_t RectHeight(const ClipRect& r) {
    return r.bottom - r.top;
}
inline bool RectIsEmpty(const ClipRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace ostra
