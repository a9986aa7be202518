// Clipping of one curve segment against the plot rectangle, on double coordinates. The edges
// belong to the inside. The moved coordinate follows the other one's truncated difference, as
// the diagram's curves have always been clipped, so that redrawn curves fall on the same pixels.
#pragma once

#include <data-server/printing/chart/chart_rect.h>

namespace ostra {

struct ChartSegment {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

enum class SegmentClip { Rejected, Kept, EndClipped };

// Clips `segment` in place to plot.left..plot.right x plot.top..plot.bottom. EndClipped: the
// end point moved onto an edge (a curve leaving the plot). A segment with a coordinate that is
// not finite is rejected.
SegmentClip ClipSegment(ChartSegment& segment, const ChartRect& plot);

} // namespace ostra
