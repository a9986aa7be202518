// Where the relief's axes lie on the projected box, and where their labels and titles go: the
// geometry of the axes apart from their drawing.
#pragma once

#include <data-server/graphics/relief/line2d.h>
#include <data-server/graphics/relief/relief_projection.h>

#include <QRect>

#include <array>

namespace ostra::relief_internal {

struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
};

// An axis line in data coordinates: X and Y along a front edge at the lowest intensity (at
// y = edgeY or x = edgeX), the intensity axis up the corner (edgeX, edgeY); labels go to the
// right of it or to the left.
struct ReliefAxisPlace {
    double edgeX = 0.0;
    double edgeY = 0.0;
    std::array<double, 3> from{};
    std::array<double, 3> to{};
    bool labelsRight = false;
};
// Kind 1 X, 2 Y, 3 intensity, on the projection's box.
ReliefAxisPlace PlaceReliefAxis(const CReliefProjection& projection, int kind);

// The rectangle of a label of size (cx, cy) at the end e of a tick from s: beyond the end along
// the tick's steeper direction, centred on the tick line extended.
QRect ReliefLabelRect(const ScreenPoint& s, const ScreenPoint& e, int cx, int cy);

// The title of size `size` beside the axis line from `from` to `to`: centred on `middle` moved
// along the line's normal (downwards on the screen, or to the labels' side for an upright line)
// by half its extent across the line plus the farthest label; beside the higher end of the axis,
// two title heights above it, when that does not lie wholly inside the work rectangle.
QRect ReliefTitleRect(const CLine2d& line, const ScreenPoint& from, const ScreenPoint& to,
                      const ScreenPoint& middle, QSize size, double farthestLabel, bool labelsRight,
                      const ReliefRect& work);

} // namespace ostra::relief_internal
