// Smooth curves through points as cubic Bezier segments, and the distance to a segment.
#include <data-server/core/spline_curves.h>

#include <data-server/core/polynomial_roots.h>
#include <data-server/core/tridiagonal.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

// The spline's B-spline control points s solve one system per coordinate; the Bezier points
// follow from them: 3j+1 = (2 s_j + s_j+1)/3, 3j+2 = (s_j + 2 s_j+1)/3.
std::vector<SplinePoint> bezierFromControl(std::int32_t n, const SplinePoint* knots,
                                           const std::vector<double>& sx,
                                           const std::vector<double>& sy, std::int32_t segments) {
    // Neighbouring segments share an end point. Four knots give 3 segments and 10 points when
    // open, 4 segments and 13 points when closed.
    std::vector<SplinePoint> points(static_cast<std::size_t>(3 * segments + 1));
    for (std::int32_t j = 0; j < segments; ++j) {
        const auto here = static_cast<std::size_t>(j);
        // The remainder matters for the closed curve alone, where the last segment leads from the
        // last control point back to the first.
        const auto next = static_cast<std::size_t>((j + 1) % n);
        points[3 * here] = knots[j];
        points[3 * here + 1] = {(2 * sx[here] + sx[next]) / 3, (2 * sy[here] + sy[next]) / 3};
        points[3 * here + 2] = {(sx[here] + 2 * sx[next]) / 3, (sy[here] + 2 * sy[next]) / 3};
    }
    // Segments write only their start and two inner points, so the final end is added here: the
    // last knot when open, the first knot again when closed.
    points.back() = knots[segments % n];
    return points;
}

} // namespace

// Each inner row says 3 s_j-1 + 12 s_j + 3 s_j+1 = 18 knot_j, so the Bezier points on both sides
// of a knot have that knot as their midpoint and the curve passes through it smoothly.
std::vector<SplinePoint> ComputeSplineBezierPoints(std::int32_t n, const SplinePoint* knots) {
    if (n < 2 || !knots)
        return {};
    try {
        const auto size = static_cast<std::size_t>(n);
        std::vector<double> a(size, 3.0), b(size, 12.0), c(size, 3.0), sx(size), sy(size);
        // The end rows, 2 s_0 + s_1 = 3 knot_0 and its mirror image, put the outermost inner
        // Bezier points on the end knots. Two knots k0 and k1 thus give k0, k0, k1, k1, a straight
        // line.
        b[0] = 2, c[0] = 1;
        a[size - 1] = 1, b[size - 1] = 2;
        for (std::size_t j = 0; j < size; ++j) {
            const double factor = j == 0 || j == size - 1 ? 3.0 : 18.0;
            sx[j] = factor * knots[j].x;
            sy[j] = factor * knots[j].y;
        }
        if (SolveTridiagonal(n, a.data(), b.data(), c.data(), sx.data(), true) != kNumericOk ||
            SolveTridiagonal(n, a.data(), b.data(), c.data(), sy.data(), false) != kNumericOk)
            return {};
        // The solver has replaced the right-hand sides in sx and sy with the control points.
        return bezierFromControl(n, knots, sx, sy, n - 1);
    } catch (const std::bad_alloc&) {
        // Running out of memory gives the same empty result as bad input or a failed solve.
        return {};
    }
}

// Here each row, the first and last included, has the coefficients 3, 12, 3 and the factor 18,
// because every knot has two neighbours around the ring. The result has n segments, one more than
// the open curve.
std::vector<SplinePoint> ComputeClosedSplineBezierPoints(std::int32_t n, const SplinePoint* knots) {
    if (n < 3 || !knots)
        return {};
    try {
        const auto size = static_cast<std::size_t>(n);
        std::vector<double> a(size, 3.0), b(size, 12.0), c(size, 3.0), work1(size), work2(size),
            sx(size), sy(size);
        for (std::size_t j = 0; j < size; ++j) {
            sx[j] = 18.0 * knots[j].x;
            sy[j] = 18.0 * knots[j].y;
        }
        if (SolveCyclicTridiagonal(n, a.data(), b.data(), c.data(), work1.data(), work2.data(),
                                   sx.data(), true) != kNumericOk ||
            SolveCyclicTridiagonal(n, a.data(), b.data(), c.data(), work1.data(), work2.data(),
                                   sy.data(), false) != kNumericOk)
            return {};
        return bezierFromControl(n, knots, sx, sy, n);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// Handles one coordinate per call. At t = 0.5 the four values weigh 1/8, 3/8, 3/8 and 1/8.
double EvaluateCubicBezier(double t, const double u[4]) {
    const double s = 1 - t;
    return s * s * s * u[0] + 3 * t * s * s * u[1] + 3 * t * t * s * u[2] + t * t * t * u[3];
}

// The nearest point is an end of the segment or a place inside it where the derivative of the
// squared distance is zero, so the smallest distance among these candidates is the answer.
double DistanceToBezierSegment(SplinePoint point, const SplinePoint control[4]) {
    const double xs[4] = {control[0].x, control[1].x, control[2].x, control[3].x};
    const double ys[4] = {control[0].y, control[1].y, control[2].y, control[3].y};
    const auto distanceAt = [&](double t) {
        return std::hypot(EvaluateCubicBezier(t, xs) - point.x,
                          EvaluateCubicBezier(t, ys) - point.y);
    };

    // B(t) - q = A t^3 + B t^2 + C t + D in power form; the derivative of |B(t) - q|^2 is twice
    // (B(t) - q) . B'(t), a polynomial of degree 5.
    double coefficients[6] = {};
    // x and y each add their share of the dot product; coefficients[k] belongs to t^k.
    for (const double* u : {xs, ys}) {
        const double q = u == xs ? point.x : point.y;
        const double A = -u[0] + 3 * u[1] - 3 * u[2] + u[3];
        const double B = 3 * u[0] - 6 * u[1] + 3 * u[2];
        const double C = -3 * u[0] + 3 * u[1];
        const double D = u[0] - q;
        coefficients[0] += D * C;
        coefficients[1] += C * C + 2 * D * B;
        coefficients[2] += 3 * B * C + 3 * A * D;
        coefficients[3] += 4 * A * C + 2 * B * B;
        coefficients[4] += 5 * A * B;
        coefficients[5] += 3 * A * A;
    }

    double best = 1e20;
    best = std::min({best, distanceAt(0), distanceAt(1)});
    std::vector<std::complex<double>> roots;
    if (FindPolynomialRoots(5, coefficients, roots) == kNumericOk) {
        // The imaginary part is ignored: every t between 0 and 1 gives a point on the segment, so
        // an extra candidate cannot fall below the true distance.
        for (const auto& root : roots)
            if (root.real() > 0 && root.real() < 1)
                best = std::min(best, distanceAt(root.real()));
    }
    // If the root search does not succeed, the nearer end decides.
    return best;
}

} // namespace ostra
