// The segment clipping of the diagram's connecting lines.
#include <data-server/printing/chart/segment_clip.h>

#include <cmath>

namespace ostra {
namespace {

bool WhollyOutside(const ChartSegment& s, const ChartRect& plot) {
    return (s.x0 > plot.right && s.x1 > plot.right) || (s.x0 < plot.left && s.x1 < plot.left) ||
           (s.y0 > plot.bottom && s.y1 > plot.bottom) || (s.y0 < plot.top && s.y1 < plot.top);
}

// One edge at `edge` on the coordinate a (x for upright edges, y for lying ones); b is the
// other coordinate. `low` tells whether the inside lies at or above the edge value.
void ClipAtEdge(double& a0, double& b0, double& a1, double& b1, double edge, bool low,
                bool& endClipped) {
    const bool startOutside = low ? a0 < edge && edge <= a1 : a0 > edge && edge >= a1;
    const bool endOutside = low ? a1 < edge && edge <= a0 : a1 > edge && edge >= a0;
    if (startOutside) {
        b0 += std::trunc(b1 - b0) * (edge - a0) / (a1 - a0);
        a0 = edge;
    } else if (endOutside) {
        b1 = b0 + std::trunc(b1 - b0) * (edge - a0) / (a1 - a0);
        a1 = edge;
        endClipped = true;
    }
}

// Both ends on the plot (which also says they are numbers): nothing to clip. Most segments of
// a curve are such.
bool WhollyInside(const ChartSegment& s, const ChartRect& plot) {
    return s.x0 >= plot.left && s.x0 <= plot.right && s.x1 >= plot.left && s.x1 <= plot.right &&
           s.y0 >= plot.top && s.y0 <= plot.bottom && s.y1 >= plot.top && s.y1 <= plot.bottom;
}

} // namespace

SegmentClip ClipSegment(ChartSegment& s, const ChartRect& plot) {
    if (WhollyInside(s, plot))
        return SegmentClip::Kept;
    // A value that is no number (or too large to place) has no place on the plot.
    if (!std::isfinite(s.x0) || !std::isfinite(s.y0) || !std::isfinite(s.x1) ||
        !std::isfinite(s.y1) || WhollyOutside(s, plot))
        return SegmentClip::Rejected;
    bool endClipped = false;
    ClipAtEdge(s.x0, s.y0, s.x1, s.y1, plot.left, true, endClipped);
    ClipAtEdge(s.x0, s.y0, s.x1, s.y1, plot.right, false, endClipped);
    ClipAtEdge(s.y0, s.x0, s.y1, s.x1, plot.top, true, endClipped);
    ClipAtEdge(s.y0, s.x0, s.y1, s.x1, plot.bottom, false, endClipped);
    if (WhollyOutside(s, plot))
        return SegmentClip::Rejected;
    return endClipped ? SegmentClip::EndClipped : SegmentClip::Kept;
}

} // namespace ostra
