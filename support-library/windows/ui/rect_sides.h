// One side of a rectangle by its number, as the library's position properties read and write
// them: 0 left, 1 top, 2 width, 3 height. Writing left or top moves the rectangle; writing width
// or height keeps its top-left corner.
#pragma once

#include <QRect>

namespace calivox {

inline int sideOf(const QRect& rect, int side) {
    switch (side) {
    case 0:
        return rect.x();
    case 1:
        return rect.y();
    case 2:
        return rect.width();
    default:
        return rect.height();
    }
}

inline QRect withSide(QRect rect, int side, int value) {
    switch (side) {
    case 0:
        rect.moveLeft(value);
        break;
    case 1:
        rect.moveTop(value);
        break;
    case 2:
        rect.setWidth(value);
        break;
    default:
        rect.setHeight(value);
        break;
    }
    return rect;
}

} // namespace calivox
