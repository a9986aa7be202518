// Tests of the Bezier curve through points and the tridiagonal solvers.
#include <hardware-control/core/curve_interpolation.h>

#include <gtest/gtest.h>

#include <vector>

namespace mavik {
namespace {

TEST(CurveInterpolation, OnePointGivesNoCurve) {
    const CurvePoint p{1.0, 2.0};
    EXPECT_EQ(BezierThroughPoints(1, &p), nullptr);
}

TEST(CurveInterpolation, TwoPointsGiveAStraightSegment) {
    const CurvePoint points[] = {{1.0, 2.0}, {4.0, -3.0}};
    auto polygon = BezierThroughPoints(2, points);
    ASSERT_NE(polygon, nullptr);
    const CurvePoint expected[] = {{1.0, 2.0}, {1.0, 2.0}, {4.0, -3.0}, {4.0, -3.0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(polygon[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(polygon[i].y, expected[i].y, 1e-12) << i;
    }
}

TEST(CurveInterpolation, ThreePointsOnALineGiveEvenlySpacedControlPoints) {
    const CurvePoint points[] = {{0.0, 0.0}, {1.0, 2.0}, {2.0, 4.0}};
    auto polygon = BezierThroughPoints(3, points);
    ASSERT_NE(polygon, nullptr);
    const double expected[] = {0.0, 0.0, 0.5, 1.0, 1.5, 2.0, 2.0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(polygon[i].x, expected[i], 1e-12) << i;
        EXPECT_NEAR(polygon[i].y, 2.0 * expected[i], 1e-12) << i;
    }
}

TEST(CurveInterpolation, CurveIsSmoothAtEveryInnerPoint) {
    // C1 continuity: the control points on both sides of a given point are mirror images.
    const CurvePoint points[] = {{0, 0}, {1, 3}, {4, 1}, {5, 5}, {7, 2}};
    auto polygon = BezierThroughPoints(5, points);
    ASSERT_NE(polygon, nullptr);
    for (int j = 1; j < 4; ++j) {
        const CurvePoint& before = polygon[3 * j - 1];
        const CurvePoint& at = polygon[3 * j];
        const CurvePoint& after = polygon[3 * j + 1];
        EXPECT_DOUBLE_EQ(at.x, points[j].x);
        EXPECT_NEAR(at.x - before.x, after.x - at.x, 1e-9) << j;
        EXPECT_NEAR(at.y - before.y, after.y - at.y, 1e-9) << j;
    }
}

TEST(CurveInterpolation, SolverRefusesAZeroPivotAndLeavesTheRightHandSide) {
    auto rows = AllocateMatrix(3, 2);
    ASSERT_NE(rows, nullptr);
    double* const* r = rows.get();
    r[0][0] = 0;
    r[0][1] = 1;
    r[1][0] = 0;
    r[1][1] = 2;
    r[2][0] = 1;
    r[2][1] = 0;
    double rhs[] = {3.0, 4.0};
    EXPECT_EQ(SolveTridiagonal(2, r, rhs, true), kSolveSmallPivot);
    EXPECT_EQ(rhs[0], 3.0);
    EXPECT_EQ(rhs[1], 4.0);
    EXPECT_EQ(SolveTridiagonal(1, r, rhs, true), kSolveTooFewEquations);
}

TEST(CurveInterpolation, FactorisationIsReusedForASecondRightHandSide) {
    // [2 1 0; 1 3 1; 0 1 2] x = b, checked by multiplying back.
    auto rows = AllocateMatrix(3, 3);
    double* const* r = rows.get();
    const double sub[] = {0, 1, 1}, diag[] = {2, 3, 2}, super[] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        r[0][i] = sub[i];
        r[1][i] = diag[i];
        r[2][i] = super[i];
    }
    for (const bool factorise : {true, false}) {
        const double b[] = {factorise ? 1.0 : 5.0, 2.0, factorise ? 3.0 : -1.0};
        double x[] = {b[0], b[1], b[2]};
        ASSERT_EQ(SolveTridiagonal(3, r, x, factorise), kSolveOk);
        EXPECT_NEAR(2 * x[0] + x[1], b[0], 1e-12);
        EXPECT_NEAR(x[0] + 3 * x[1] + x[2], b[1], 1e-12);
        EXPECT_NEAR(x[1] + 2 * x[2], b[2], 1e-12);
    }
}

TEST(CurveInterpolation, CyclicSolverHonoursTheCornerElements) {
    // A 4x4 periodic matrix: 4 on the diagonal, 1 beside it and in both corners.
    constexpr int n = 4;
    auto rows = AllocateMatrix(3, n);
    double* const* r = rows.get();
    for (int i = 0; i < n; ++i) {
        r[0][i] = 1.0;
        r[1][i] = 4.0;
        r[2][i] = 1.0;
    }
    const auto multiply = [](const double* x, int i) {
        return x[(i + n - 1) % n] + 4.0 * x[i] + x[(i + 1) % n];
    };
    for (const bool factorise : {true, false}) {
        const std::vector<double> b =
            factorise ? std::vector<double>{1, 2, 3, 4} : std::vector<double>{-2, 0, 7, 1};
        std::vector<double> x = b;
        ASSERT_EQ(SolveCyclicTridiagonal(n, r, x.data(), factorise), kSolveOk);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(multiply(x.data(), i), b[i], 1e-12) << i;
    }
    double rhs[2] = {};
    EXPECT_EQ(SolveCyclicTridiagonal(2, r, rhs, true), kSolveTooFewEquations);
}

TEST(CurveInterpolation, BezierEvaluatesToItsEndValuesAndMidpoint) {
    const double c[] = {1.0, 5.0, -2.0, 7.0};
    EXPECT_DOUBLE_EQ(EvaluateBezier(0.0, c), 1.0);
    EXPECT_DOUBLE_EQ(EvaluateBezier(1.0, c), 7.0);
    EXPECT_DOUBLE_EQ(EvaluateBezier(0.5, c), (1.0 + 3 * 5.0 + 3 * -2.0 + 7.0) / 8.0);
}

} // namespace
} // namespace mavik
