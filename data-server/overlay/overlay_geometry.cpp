// Distances of the overlay geometry.
#include <data-server/overlay/overlay_geometry.h>

#include <algorithm>

namespace ostra {

// Stateless helpers for distances, boxes, curve lengths and clipping. DistanceToSegment serves the
// line's hit test; the ellipse takes its perimeter from SampledBezierLength and resizes by feeding
// the box from CenterAndSizeOf into FitPointsToBox. Where a helper returns false, its reference
// arguments are left untouched.
double DistanceToSegment(OverlayPoint a, OverlayPoint b, OverlayPoint p) {
    if (std::abs(a.x - b.x) < 0.001 && std::abs(a.y - b.y) < 0.001)
        return Distance(p, a);
    // A negative dot product puts p beyond the end a: a = (0, 0), b = (10, 0), p = (−3, 4) gives
    // −30, so the result is 5, not the 4 to the endless line.
    if ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y) < 0)
        return Distance(p, a);
    if ((p.x - b.x) * (a.x - b.x) + (p.y - b.y) * (a.y - b.y) < 0)
        return Distance(p, b);
    // |cross product| / length: the distance to the line through a and b.
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

bool CenterAndSizeOf(std::span<const OverlayPoint> points, double& cx, double& cy, double& width,
                     double& height) {
    if (points.empty())
        return false;
    const auto [minX, maxX] = std::minmax_element(
        points.begin(), points.end(), [](OverlayPoint a, OverlayPoint b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        points.begin(), points.end(), [](OverlayPoint a, OverlayPoint b) { return a.y < b.y; });
    cx = (minX->x + maxX->x) / 2;
    cy = (minY->y + maxY->y) / 2;
    width = maxX->x - minX->x;
    height = maxY->y - minY->y;
    return true;
}

void FitPointsToBox(std::span<OverlayPoint> points, double ocx, double ocy, double ow, double oh,
                    double cx, double cy, double w, double h) {
    // A flat box would mean dividing by almost zero; factor 1 leaves just the shift.
    const double fx = std::abs(ow) >= 0.001 ? w / ow : 1;
    const double fy = std::abs(oh) >= 0.001 ? h / oh : 1;
    for (OverlayPoint& p : points)
        p = {cx + fx * (p.x - ocx), cy + fy * (p.y - ocy)};
}

double SampledBezierLength(const OverlayPoint c[4], double pixelSizeX, double pixelSizeY) {
    const double xs[4] = {c[0].x, c[1].x, c[2].x, c[3].x};
    const double ys[4] = {c[0].y, c[1].y, c[2].y, c[3].y};
    const auto physical = [&](OverlayPoint a, OverlayPoint b) {
        return std::hypot((b.x - a.x) * pixelSizeX, (b.y - a.y) * pixelSizeY);
    };
    // A chord of millions of pixels (an element far out in the image) would otherwise take
    // billions of samples; a million keep the length exact to far below a pixel per sample.
    const double step = std::max(2 / Distance(c[0], c[3]), 1e-6);
    double length = 0;
    OverlayPoint previous = c[0];
    // A chord of 100 gives steps of 0.02; one below 2 gives a step above 1, so the loop is skipped
    // and the chord itself counts. The last piece runs to c[3] exactly, so rounding in t leaves no
    // gap.
    for (double t = 0; t + step < 1;) {
        t += step;
        const OverlayPoint next{EvaluateCubicBezier(t, xs), EvaluateCubicBezier(t, ys)};
        length += physical(previous, next);
        previous = next;
    }
    return length + physical(previous, c[3]);
}

bool ClipSegmentToBox(OverlayPoint& a, OverlayPoint& b, double left, double top, double right,
                      double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is wholly on one side of it, and dividing by p would
        // fail.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Negative p enters across the edge, positive p leaves: from (0, 5) to (20, 5) with left 5
        // and right 15, t0 = 0.25 and t1 = 0.75.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The new b still needs the old a, so a is replaced last.
    const OverlayPoint from{a.x + t0 * dx, a.y + t0 * dy};
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = from;
    return true;
}

} // namespace ostra
