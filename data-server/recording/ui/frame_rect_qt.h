#pragma once
// Conversions between the placement rules' frame rectangles and Qt's rectangles.
#include <data-server/recording/frame_placement.h>

#include <QRect>

namespace ostra {

inline FrameRect ToFrameRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

inline QRect ToQRect(const FrameRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace ostra
