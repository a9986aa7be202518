// Tests of the tridiagonal solvers, the polynomial root finder, the spline curves through
// points and the point-to-segment distance.
#include <data-server/core/polynomial_roots.h>
#include <data-server/core/spline_curves.h>
#include <data-server/core/tridiagonal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace ostra {
namespace {

// Plain Gaussian elimination with partial pivoting on a dense matrix: the oracle.
std::vector<double> solveDense(std::vector<std::vector<double>> m, std::vector<double> r) {
    // Both arguments are copies, so the elimination can overwrite them while callers keep their
    // matrix for the next solve.
    const std::size_t n = r.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Swapping up the largest entry of the column limits rounding errors and avoids dividing
        // by a zero that another row could replace.
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[pivot][k]))
                pivot = i;
        std::swap(m[k], m[pivot]);
        std::swap(r[k], r[pivot]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = m[i][k] / m[k][k];
            for (std::size_t j = k; j < n; ++j)
                m[i][j] -= f * m[k][j];
            r[i] -= f * r[k];
        }
    }
    std::vector<double> x(n);
    // The index is unsigned, so it is tested before it is decremented: the body sees n - 1 down to
    // 0 and never wraps.
    for (std::size_t i = n; i-- > 0;) {
        double sum = r[i];
        for (std::size_t j = i + 1; j < n; ++j)
            sum -= m[i][j] * x[j];
        // The unknowns after i are already solved, which is why this runs from the last row up.
        // The matrix must be regular, or this divides by zero.
        x[i] = sum / m[i][i];
    }
    return x;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A size mismatch leaves this function at once, before the loop could read past the end of the
    // shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-10) << "element " << i;
}

TEST(TridiagonalSolvers, MatchADenseSolveAndReuseTheirFactorisation) {
    // Row i holds a[i] left of the diagonal, b[i] on it and c[i] right of it. a[0] and c[4] lie
    // outside the matrix. Each diagonal entry outweighs the rest of its row, for example 5 against
    // 1 + 2, so elimination without row swaps works.
    const std::vector<double> a = {0, 1, -2, 0.5, 3}, b = {4, 5, 6, 4, 9}, c = {1, 2, 1, -1, 0};
    std::vector<std::vector<double>> dense(5, std::vector<double>(5, 0.0));
    for (int i = 0; i < 5; ++i) {
        dense[i][i] = b[i];
        if (i > 0)
            dense[i][i - 1] = a[i];
        if (i < 4)
            dense[i][i + 1] = c[i];
    }
    // The solver works in place, so it gets copies; a, b and c are needed again for the cyclic
    // system.
    std::vector<double> fa = a, fb = b, fc = c;
    std::vector<double> r1 = {1, 2, 3, 4, 5}, r2 = {-1, 0, 7, 2, 1};
    // With true the three arrays are factorised in place and the solution replaces r1. The later
    // call with false relies on those factors, so the arrays must not change in between.
    ASSERT_EQ(SolveTridiagonal(5, fa.data(), fb.data(), fc.data(), r1.data(), true), kNumericOk);
    expectNear(r1, solveDense(dense, {1, 2, 3, 4, 5}));
    ASSERT_EQ(SolveTridiagonal(5, fa.data(), fb.data(), fc.data(), r2.data(), false), kNumericOk);
    expectNear(r2, solveDense(dense, {-1, 0, 7, 2, 1}));

    // The cyclic system adds the two corners.
    const double topRight = 0.7, bottomLeft = -1.3;
    dense[0][4] = topRight;
    dense[4][0] = bottomLeft;
    std::vector<double> ca = a, cb = b, cc = c, w1(5), w2(5);
    // The corners travel in the two slots the plain system leaves unused: a[0] is row 0, last
    // column, and c[4] is row 4, first column.
    ca[0] = topRight;
    cc[4] = bottomLeft;
    // The earlier solves replaced the right-hand sides with solutions, so they are set again.
    r1 = {1, 2, 3, 4, 5};
    r2 = {-1, 0, 7, 2, 1};
    // The work arrays w1 and w2 go to the second call together with the factors and must be kept
    // with them.
    ASSERT_EQ(SolveCyclicTridiagonal(5, ca.data(), cb.data(), cc.data(), w1.data(), w2.data(),
                                     r1.data(), true),
              kNumericOk);
    expectNear(r1, solveDense(dense, {1, 2, 3, 4, 5}));
    ASSERT_EQ(SolveCyclicTridiagonal(5, ca.data(), cb.data(), cc.data(), w1.data(), w2.data(),
                                     r2.data(), false),
              kNumericOk);
    expectNear(r2, solveDense(dense, {-1, 0, 7, 2, 1}));
}

TEST(TridiagonalSolvers, RefuseSmallSystemsAndZeroPivots) {
    std::vector<double> a = {0, 1, 1}, b = {1, 1, 1}, c = {1, 1, 0}, r = {1, 2, 3}, w1(3), w2(3);
    EXPECT_EQ(SolveTridiagonal(1, a.data(), b.data(), c.data(), r.data(), true),
              kNumericBadArguments);
    // With two unknowns the corners would fall on the ordinary off-diagonal entries, so the cyclic
    // form needs more.
    EXPECT_EQ(SolveCyclicTridiagonal(2, a.data(), b.data(), c.data(), w1.data(), w2.data(),
                                     r.data(), true),
              kNumericBadArguments);
    // Row 1 becomes 1 - 1*1 = 0 after elimination.
    EXPECT_EQ(SolveTridiagonal(3, a.data(), b.data(), c.data(), r.data(), true),
              kNumericSmallPivot);
    EXPECT_EQ(r, (std::vector<double>{1, 2, 3})) << "the right-hand side is left as it was";
}

TEST(PolynomialRoots, FindsRealAndComplexRoots) {
    // Coefficients are in rising order, the index being the power: this is -x + x^5, or x (x -
    // 1)(x + 1)(x^2 + 1).
    const double xFifthMinusX[] = {0, -1, 0, 0, 0, 1};
    std::vector<std::complex<double>> roots;
    ASSERT_EQ(FindPolynomialRoots(5, xFifthMinusX, roots), kNumericOk);
    ASSERT_EQ(roots.size(), 5u);
    const std::complex<double> expected[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Each expected root is looked for anywhere in the result, so the test does not depend on the
    // order of the roots.
    for (const auto& want : expected)
        EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [&](auto r) {
            return std::abs(r - want) < 1e-9;
        })) << want;

    // 2 (x - 3)(x + 0.5)(x^2 + 2x + 5), its leading term written out as a tiny 1e-20 x^5.
    const double quartic[] = {-15, -31, -3, -1, 2, 1e-20};
    ASSERT_EQ(FindPolynomialRoots(5, quartic, roots), kNumericOk);
    // The negligible leading term must be dropped. Kept as a fifth degree, it would add a root
    // near -2 / 1e-20 = -2e20.
    ASSERT_EQ(roots.size(), 4u);
    for (const std::complex<double> want :
         {std::complex<double>(3, 0), {-0.5, 0}, {-1, 2}, {-1, -2}})
        EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [&](auto r) {
            return std::abs(r - want) < 1e-9;
        })) << want;

    // The zero leading coefficient leaves the constant 4, which has no roots. That is a success,
    // and the roots of the previous call are cleared.
    const double constant[] = {4, 0};
    EXPECT_EQ(FindPolynomialRoots(1, constant, roots), kNumericOk);
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(FindPolynomialRoots(0, constant, roots), kNumericBadArguments);
    EXPECT_EQ(FindPolynomialRoots(2, nullptr, roots), kNumericBadArguments);
}

// The segments of an open or closed curve meet with equal first and second derivatives.
void expectSmoothJoins(const std::vector<SplinePoint>& p, bool closed) {
    // Each segment adds three points after the first one, so 7 points make (7 - 1) / 3 = 2
    // segments.
    const std::size_t segments = (p.size() - 1) / 3;
    for (std::size_t j = 1; j <= segments; ++j) {
        // The last knot of an open curve has no segment after it to compare with.
        if (j == segments && !closed)
            break;
        const std::size_t k = 3 * j;
        const SplinePoint& before2 = p[k - 2];
        const SplinePoint& before1 = p[k - 1];
        const SplinePoint& at = p[k];
        // A closed curve repeats its first point at the end, so the wrap leaves that copy out:
        // with 13 points and k = 12, the next points are 13 % 12 = 1 and 14 % 12 = 2.
        const SplinePoint& after1 = p[(k + 1) % (p.size() - 1)];
        const SplinePoint& after2 = p[(k + 2) % (p.size() - 1)];
        // The first derivative at a segment's end is three times this difference. The factor is
        // the same on both sides and drops out.
        EXPECT_NEAR(at.x - before1.x, after1.x - at.x, 1e-9) << "knot " << j;
        EXPECT_NEAR(at.y - before1.y, after1.y - at.y, 1e-9) << "knot " << j;
        // Likewise the second derivative is six times this second difference.
        EXPECT_NEAR(at.x - 2 * before1.x + before2.x, after2.x - 2 * after1.x + at.x, 1e-9)
            << "knot " << j;
        EXPECT_NEAR(at.y - 2 * before1.y + before2.y, after2.y - 2 * after1.y + at.y, 1e-9)
            << "knot " << j;
    }
}

TEST(SplineCurves, OpenCurvesPassThroughTheirKnotsSmoothly) {
    const SplinePoint three[] = {{0, 0}, {10, 10}, {20, 0}};
    const auto points = ComputeSplineBezierPoints(3, three);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[0], three[0]);
    EXPECT_EQ(points[3], three[1]);
    EXPECT_EQ(points[6], three[2]);
    // The control point next to each end falls on the end knot itself, so the first derivative is
    // zero at both ends.
    EXPECT_NEAR(points[1].x, 0, 1e-12);
    EXPECT_NEAR(points[1].y, 0, 1e-12);
    EXPECT_NEAR(points[5].x, 20, 1e-12);
    EXPECT_NEAR(points[5].y, 0, 1e-12);
    expectSmoothJoins(points, false);

    const SplinePoint wavy[] = {{0, 0}, {3, 7}, {9, -2}, {12, 4}, {20, 20}, {21, 0}};
    expectSmoothJoins(ComputeSplineBezierPoints(6, wavy), false);

    // Two knots give one segment whose inner points lie on its ends, which is a straight line.
    const SplinePoint two[] = {{1, 2}, {5, 8}};
    const auto line = ComputeSplineBezierPoints(2, two);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_NEAR(line[1].x, 1, 1e-12);
    EXPECT_NEAR(line[1].y, 2, 1e-12);
    EXPECT_NEAR(line[2].x, 5, 1e-12);
    EXPECT_NEAR(line[2].y, 8, 1e-12);
    EXPECT_TRUE(ComputeSplineBezierPoints(1, two).empty());
    EXPECT_TRUE(ComputeSplineBezierPoints(2, nullptr).empty());
}

TEST(SplineCurves, AClosedCurveThroughASquareIsSymmetric) {
    const SplinePoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto points = ComputeClosedSplineBezierPoints(4, square);
    // Four knots make four segments because the last one leads back to the start: 4 * 3 + 1 = 13
    // points.
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points[12], points[0]);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(points[3 * j], square[j]);
    // A quarter turn about the centre maps every point onto the one three places on.
    for (std::size_t i = 0; i + 3 < points.size(); ++i) {
        // For example, the corner (0, 0) turns to (5 + 5, 5 - 5) = (10, 0), which is points[3].
        EXPECT_NEAR(points[i + 3].x, 5 - (points[i].y - 5), 1e-9) << i;
        EXPECT_NEAR(points[i + 3].y, 5 + (points[i].x - 5), 1e-9) << i;
    }
    expectSmoothJoins(points, true);
    EXPECT_TRUE(ComputeClosedSplineBezierPoints(2, square).empty());
}

TEST(SplineCurves, DistanceToASegment) {
    const double u[4] = {1, 2, 4, 8};
    EXPECT_DOUBLE_EQ(EvaluateCubicBezier(0, u), 1);
    EXPECT_DOUBLE_EQ(EvaluateCubicBezier(1, u), 8);
    // At the middle the weights are 1, 3, 3 and 1 eighths, so 1, 2, 4, 8 give 27 / 8 = 3.375.
    EXPECT_DOUBLE_EQ(EvaluateCubicBezier(0.5, u), (1 + 6 + 12 + 8) / 8.0);

    const SplinePoint straight[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    EXPECT_NEAR(DistanceToBezierSegment({0, 0}, straight), 0, 1e-12);
    EXPECT_NEAR(DistanceToBezierSegment({30, 0}, straight), 0, 1e-12);
    EXPECT_NEAR(DistanceToBezierSegment({15, 4}, straight), 4, 1e-9);
    // The nearest point is the end at (30, 0), not a place where the distance has a zero slope, so
    // the ends must be considered as well.
    EXPECT_NEAR(DistanceToBezierSegment({40, 0}, straight), 10, 1e-9);

    // A curved segment against the smallest distance over a fine sampling.
    const SplinePoint curved[4] = {{0, 0}, {5, 20}, {25, -10}, {30, 5}};
    // The same control points split by axis, since EvaluateCubicBezier handles one coordinate;
    // they must stay in step with the array above.
    const double xs[4] = {0, 5, 25, 30}, ys[4] = {0, 20, -10, 5};
    for (const SplinePoint q :
         {SplinePoint{12, 3}, SplinePoint{-4, 9}, SplinePoint{28, -6}, SplinePoint{15, 15}}) {
        double sampled = 1e20;
        for (int i = 0; i <= 200000; ++i) {
            const double t = i / 200000.0;
            sampled = std::min(sampled, std::hypot(EvaluateCubicBezier(t, xs) - q.x,
                                                   EvaluateCubicBezier(t, ys) - q.y));
        }
        EXPECT_NEAR(DistanceToBezierSegment(q, curved), sampled, 1e-6) << q.x << "," << q.y;
        // Every sample lies on the curve, so the true distance can't exceed the sampled one. This
        // side therefore allows for rounding only, while the check above also allows for the
        // sampling step.
        EXPECT_LE(DistanceToBezierSegment(q, curved), sampled + 1e-12);
    }

    // All points coincide, so the distance is the same for every parameter and no single minimum
    // exists; the result is still the 3-4-5 distance.
    const SplinePoint point[4] = {{3, 4}, {3, 4}, {3, 4}, {3, 4}};
    EXPECT_NEAR(DistanceToBezierSegment({0, 0}, point), 5, 1e-12);
}

} // namespace
} // namespace ostra
