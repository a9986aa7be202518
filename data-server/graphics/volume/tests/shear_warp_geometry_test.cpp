// The shear-warp factorisation of views and the placement and weights of one span.
#include <data-server/graphics/volume/shear_warp_geometry.h>
#include <data-server/graphics/volume/shear_warp_spans.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

CMatrix3D Rotation(double degrees, double x, double y, double z) {
    CMatrix3D m;
    m.SetRotation(degrees, x, y, z);
    return m;
}

// A linear view from its 3 x 3 rows.
CMatrix3D Linear(std::initializer_list<double> rows) {
    CMatrix3D m;
    int i = 0;
    for (const double v : rows) {
        m.SetElement(i / 3, i % 3, v);
        ++i;
    }
    return m;
}

TEST(ShearWarpGeometry, ALookAlongZKeepsTheVoxelsOnePixelInFromTheCorner) {
    ShearWarpGeometry g;
    ASSERT_TRUE(ComputeShearWarpGeometry(CMatrix3D(), 7, 5, 3, 1.0, 1.0, g));
    EXPECT_EQ(g.principal, 2);
    EXPECT_EQ(g.spanAxis, 0);
    EXPECT_EQ(g.rowAxis, 1);
    EXPECT_DOUBLE_EQ(g.theta, 0.0);
    EXPECT_DOUBLE_EQ(g.p, 1.0);
    EXPECT_DOUBLE_EQ(g.q, 1.0);
    EXPECT_EQ(g.width, 7 + 2);
    EXPECT_EQ(g.height, 5 + 2);
    for (const auto& [x, y, z] : {std::tuple{0, 0, 0}, {6, 4, 2}, {3, 1, 1}}) {
        EXPECT_DOUBLE_EQ(g.M.TransformX(x, y, z), x + 1.0);
        EXPECT_DOUBLE_EQ(g.M.TransformY(x, y, z), y + 1.0);
    }
    // z lies deeper with every plane: ascending; y has no depth: descending, each pair's second
    // line one row above its first.
    EXPECT_TRUE(g.ascending[2]);
    EXPECT_FALSE(g.ascending[1]);
    EXPECT_DOUBLE_EQ(g.inverseSliceStep, -1.0);
}

TEST(ShearWarpGeometry, ThePrincipalAxisIsTheOneNearestTheViewAndTiesNeverGiveX) {
    struct Row {
        CMatrix3D view;
        double rz;
        int principal;
        int spanAxis;
    };
    const Row rows[] = {
        {Rotation(90, 0, 1, 0), 1.0, 0, 1},
        {Rotation(-90, 0, 1, 0), 1.0, 0, 1},
        {Rotation(60, 1, 0, 0), 1.5, 1, 0},
        {Rotation(30, 0, 1, 0), 1.5, 2, 0},
        {Rotation(30, 0, 1, 0), 2.0, 0, 1},
        // Views whose inverse ties exactly: |G[0][2]| = |G[2][2]|, |G[0][2]| = |G[1][2]| above
        // |G[2][2]|, and |G[1][2]| = |G[2][2]|: the later axis wins every tie.
        {Linear({0.5, 0, -0.5, 0, 1, 0, 0.5, 0, 0.5}), 1.0, 2, 0},
        {Linear({1, 0, -2, 0, 1, -2, 0, 0, 2}), 1.0, 1, 0},
        {Linear({0.5, 0, 0, 0, 0.5, -0.5, 0, 0.5, 0.5}), 1.0, 2, 0},
    };
    for (const Row& row : rows) {
        ShearWarpGeometry g;
        ASSERT_TRUE(ComputeShearWarpGeometry(row.view, 20, 16, 12, 1.0, row.rz, g));
        EXPECT_EQ(g.principal, row.principal) << g.theta;
        EXPECT_EQ(g.spanAxis, row.spanAxis);
        // One step along the span axis moves one column and no row; along the row axis one row.
        EXPECT_NEAR(g.M.GetElement(0, g.spanAxis), 1.0, 1e-12);
        EXPECT_NEAR(g.M.GetElement(1, g.spanAxis), 0.0, 1e-12);
        EXPECT_NEAR(std::fabs(g.M.GetElement(1, g.rowAxis)), 1.0, 1e-12);
        EXPECT_NEAR(std::fabs(1.0 / g.inverseSliceStep), 1.0, 1e-12);
    }
    // The view along x at -90 degrees about y sweeps x descending.
    ShearWarpGeometry g;
    ASSERT_TRUE(ComputeShearWarpGeometry(Rotation(90, 0, 1, 0), 40, 8, 4, 1.0, 1.0, g));
    EXPECT_FALSE(g.ascending[0]);
}

TEST(ShearWarpGeometry, ViewsThatSqueezeTheVolumeAwayAreRefused) {
    CMatrix3D singular;
    singular.Scale(1.0, 0.0, 1.0);
    ShearWarpGeometry g;
    EXPECT_FALSE(ComputeShearWarpGeometry(singular, 8, 8, 8, 1.0, 1.0, g));
    EXPECT_FALSE(ComputeShearWarpGeometry(CMatrix3D(), 8, 8, 8, 1.0, 0.0, g));
    EXPECT_FALSE(ComputeShearWarpGeometry(CMatrix3D(), 8, 8, 8, NAN, 1.0, g));
    EXPECT_FALSE(ComputeShearWarpGeometry(CMatrix3D(), 0, 8, 8, 1.0, 1.0, g));
    // A voxel aspect that shears the slices across an image beyond any memory.
    EXPECT_FALSE(ComputeShearWarpGeometry(Rotation(40, 1, 1, 0), 4096, 4096, 4096, 1.0, 1e4, g));
}

TEST(ShearWarpSpans, APairOfLinesLandsOnTheRowBetweenThemWithFourteenBitWeights) {
    const SpanPlacement s = PlaceProjectedSpan(5.25, 10.3, 5.75, 11.3, 1.0);
    EXPECT_EQ(s.row, 11);
    EXPECT_NEAR(s.R, 5.6, 1e-12);
    EXPECT_EQ(s.column, 6);
    EXPECT_EQ(s.N, 39321);
    EXPECT_EQ(s.O, 19660);
    EXPECT_EQ(s.w00, 2948);
    EXPECT_EQ(s.w01, 1966);
    EXPECT_EQ(s.w10, 6881);
    EXPECT_EQ(s.w11, 4587);
    EXPECT_EQ(s.w00 + s.w01 + s.w10 + s.w11, 16382);
    const std::uint8_t first[2] = {100, 200}, second[2] = {50, 150};
    const shear_warp::SpanWeights w{s.w00, s.w01, s.w10, s.w11};
    EXPECT_EQ(shear_warp::SampleAt(first, second, 0, w), 104u) << "the exact bilinear value: 105";

    // The crossing on a voxel: the column takes voxel j alone.
    const SpanPlacement onVoxel = PlaceProjectedSpan(5.0, 10.3, 5.0, 11.3, 1.0);
    EXPECT_EQ(onVoxel.N, 65536);
    EXPECT_EQ(onVoxel.column, 5);
    EXPECT_EQ(onVoxel.w01, 0);
    EXPECT_EQ(onVoxel.w11, 0);
    // The row on the first line: the second line weighs nothing.
    const SpanPlacement onLine = PlaceProjectedSpan(5.25, 10.0, 5.75, 11.0, 1.0);
    EXPECT_EQ(onLine.row, 10);
    EXPECT_EQ(onLine.O, 65536);
    EXPECT_EQ(onLine.w10, 0);
    EXPECT_EQ(onLine.w11, 0);
    // The second line above the first: the row above, weighed from the second line's side.
    const SpanPlacement up = PlaceProjectedSpan(5.75, 11.3, 5.25, 10.3, -1.0);
    EXPECT_EQ(up.row, 11);
    EXPECT_NEAR(up.R, 5.6, 1e-12);
    EXPECT_EQ(up.O, 45875) << "the first line's weight 0.7";
}

} // namespace
} // namespace ostra
