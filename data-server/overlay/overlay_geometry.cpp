// Distances of the overlay geometry.
#include <data-server/overlay/overlay_geometry.h>

namespace ostra {

double DistanceToSegment(OverlayPoint a, OverlayPoint b, OverlayPoint p) {
    if (std::abs(a.x - b.x) < 0.001 && std::abs(a.y - b.y) < 0.001)
        return Distance(p, a);
    if ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y) < 0)
        return Distance(p, a);
    if ((p.x - b.x) * (a.x - b.x) + (p.y - b.y) * (a.y - b.y) < 0)
        return Distance(p, b);
    // |cross product| / length: the distance to the line through a and b.
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

} // namespace ostra
