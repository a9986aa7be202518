// The painter's rectangles (right and bottom exclusive) as Qt rectangles and back.
#pragma once

#include <data-server/views/view_rect.h>

#include <QRect>

namespace ostra {

inline QRect ToQRect(const ClipRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
inline ClipRect ToClip(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace ostra
