// Conversions between the controls' headless geometry and Qt's.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <platform/ui/gdi_drawing.h>

#include <QPointF>
#include <QRect>

namespace ostra {

// Converts between Qt's geometry and the controls' own, where right and bottom are the start plus
// the size: a QRect at x 10 of width 50 becomes left 10, right 60, although QRect::right() returns
// 59.
inline ControlPoint ToControlPoint(const QPointF& p) {
    const QPoint q = p.toPoint();
    return {q.x(), q.y()};
}

inline ControlRect ToControlRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

inline QRect ToQRect(const ControlRect& r) {
    return platform::rectFromEdges(r.left, r.top, r.right, r.bottom);
}

} // namespace ostra
