// Smooth curves through points: the interpolating cubic spline handed out as cubic Bezier
// segments (open or closed), the value of a Bezier segment, and the distance of a point to one.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <vector>

namespace ostra {

struct SplinePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const SplinePoint&, const SplinePoint&) = default;
};

// Bezier points of the curve through knots K0 ... K(n-1): point 3j is knot j, points 3j + 1 and
// 3j + 2 are the control points of the segment from knot j to knot j + 1.
//
// Open curve: n - 1 segments, 3n - 2 points; the end segments start and end in the direction
// of their first and last control points (2 knots give the straight segment). Empty for fewer
// than 2 knots or when the system cannot be solved.
OSTRA_EXPORT std::vector<SplinePoint> ComputeSplineBezierPoints(std::int32_t n,
                                                                const SplinePoint* knots);
// Closed curve: n segments, the last one back to K0; 3n + 1 points, point 3n being K0 again.
// Empty for fewer than 3 knots.
OSTRA_EXPORT std::vector<SplinePoint> ComputeClosedSplineBezierPoints(std::int32_t n,
                                                                      const SplinePoint* knots);

// (1-t)^3 u0 + 3t(1-t)^2 u1 + 3t^2(1-t) u2 + t^3 u3.
OSTRA_EXPORT double EvaluateCubicBezier(double t, const double u[4]);

// The smallest distance from the point to the segment with the four control points.
OSTRA_EXPORT double DistanceToBezierSegment(SplinePoint point, const SplinePoint control[4]);

} // namespace ostra
