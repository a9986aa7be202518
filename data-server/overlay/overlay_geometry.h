// Points, rectangles and the integer conversion shared by the overlay elements, their transform
// and the outline rasteriser.
#pragma once

#include <data-server/core/spline_curves.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace ostra {

// Image coordinates are doubles (x to the right, y downwards); the spline point is the same
// pair, so curves take element points as they are.
using OverlayPoint = SplinePoint;

struct IntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

// Right and bottom edges are exclusive, as in every window rectangle.
struct OverlayRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const OverlayRect&, const OverlayRect&) = default;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// Every double-to-integer conversion of a coordinate or length truncates toward zero. Values
// beyond the 32-bit range saturate and NaN gives 0, so no conversion is undefined.
inline std::int32_t TruncToInt(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (v <= kMin)
        return std::numeric_limits<std::int32_t>::min();
    if (v >= kMax)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// a + b and a - b without overflow, held at the 32-bit limits.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// The smallest rectangle holding both (empty rectangles count as nothing).
inline OverlayRect UnionRect(const OverlayRect& a, const OverlayRect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The overlap; an empty rectangle when there is none.
inline OverlayRect IntersectRect(const OverlayRect& a, const OverlayRect& b) {
    const OverlayRect r{std::max(a.left, b.left), std::max(a.top, b.top),
                        std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? OverlayRect{} : r;
}

// (x − 1, y − 1, x + 1, y + 1) around the truncated point.
inline OverlayRect BoxAround(OverlayPoint p) {
    const std::int32_t x = TruncToInt(p.x), y = TruncToInt(p.y);
    return {SaturatingAdd(x, -1), SaturatingAdd(y, -1), SaturatingAdd(x, 1), SaturatingAdd(y, 1)};
}

// The union of the ± 1 boxes around the points.
template <class Points>
OverlayRect BoxAroundAll(const Points& points) {
    OverlayRect r;
    for (const OverlayPoint& p : points)
        r = UnionRect(r, BoxAround(p));
    return r;
}

inline double Distance(OverlayPoint a, OverlayPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from p to the segment a–b; a segment shorter than a thousandth of a pixel in both
// directions counts as the point a.
double DistanceToSegment(OverlayPoint a, OverlayPoint b, OverlayPoint p);

// Centre and extent of the box around the points; false for no point.
bool CenterAndSizeOf(std::span<const OverlayPoint> points, double& cx, double& cy, double& width,
                     double& height);

// Moves the points from the box (ocx, ocy, ow, oh) into the box (cx, cy, w, h), scaling each
// axis whose old extent is at least 0.001 and only moving along the others.
void FitPointsToBox(std::span<OverlayPoint> points, double ocx, double ocy, double ow, double oh,
                    double cx, double cy, double w, double h);

// The physical length of the cubic Bezier segment in metres, from samples at steps of two
// pixels of its chord (at most a million of them) joined by straight lines; the pixel sizes
// scale x and y. The caller decides which chords are worth measuring.
double SampledBezierLength(const OverlayPoint control[4], double pixelSizeX, double pixelSizeY);

// Cuts the segment from a to b to the box left <= x <= right, top <= y <= bottom, moving each end
// along the segment (Liang-Barsky); false when nothing of it is inside.
bool ClipSegmentToBox(OverlayPoint& a, OverlayPoint& b, double left, double top, double right,
                      double bottom);

// The window point of an image point, truncated.
inline IntPoint TruncPoint(OverlayPoint p) {
    return {TruncToInt(p.x), TruncToInt(p.y)};
}

// The raster point of an image point drawn at offset + scale·coordinate, truncated.
inline IntPoint ScaledPoint(OverlayPoint p, double scaleX, double scaleY, double offsetX,
                            double offsetY) {
    return {TruncToInt(offsetX + scaleX * p.x), TruncToInt(offsetY + scaleY * p.y)};
}

} // namespace ostra
