// Polyline and Bézier profiles: points at equal arc length in x-pixel units, outside points kept
// as 0, repeated vertices, the vertex counts a curve takes, paged memory and the refusals.
#include <data-server/display/analysis/path_profiles.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/analysis/tests/profile_test_image.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ostra {
namespace {

using PathProfiles = testing::ProfileImages;
using testing::Value;

// Runs the polyline and curve profile entries on small images whose voxel values encode their own
// coordinates, so a wrong position shows up as a wrong value. Vertices owns the coordinate arrays,
// and View passes them to the entry under test, which fills a PathProfile with positions, values
// and a step. The accepted paths are compared with points worked out by hand or with a second
// profile of the same line. The refused ones go as callables to a shared checker together with the
// one message they must report.
struct Vertices {
    std::vector<double> x, y, z;
    // The three lengths go through unchecked, which lets a test hand arrays of unequal length to
    // the entry.
    PathVertices View() const { return {x, y, z}; }
};

TEST_F(PathProfiles, PolylinePointsAndValues) {
    const struct {
        const char* what;
        Vertices path;
        std::int32_t stack;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"along a line",
         {{0, 4}, {1, 1}, {2, 2}},
         1,
         {Value(0, 1, 2, 1), Value(1, 1, 2, 1), Value(2, 1, 2, 1), Value(3, 1, 2, 1),
          Value(4, 1, 2, 1)}},
        // Two lines are three x-pixels long (vy / vx = 1.5): the upright leg takes three points.
        {"a corner",
         {{0, 2, 2}, {0, 0, 2}, {0, 0, 0}},
         0,
         {Value(0, 0, 0, 0), Value(1, 0, 0, 0), Value(2, 0, 0, 0), Value(2, 0, 0, 0),
          Value(2, 1, 0, 0), Value(2, 2, 0, 0)}},
        {"a repeated vertex changes nothing",
         {{0, 2, 2, 2}, {0, 0, 0, 2}, {0, 0, 0, 0}},
         0,
         {Value(0, 0, 0, 0), Value(1, 0, 0, 0), Value(2, 0, 0, 0), Value(2, 0, 0, 0),
          Value(2, 1, 0, 0), Value(2, 2, 0, 0)}},
        {"-0.5 lies outside and reads 0",
         {{-0.5, 1.5}, {0, 0}, {0, 0}},
         0,
         {0, Value(0, 0, 0, 0), Value(1, 0, 0, 0)}},
        {"outside points stay in the profile",
         {{8, 12}, {3, 3}, {0, 0}},
         0,
         {Value(8, 3, 0, 0), Value(9, 3, 0, 0), 0, 0, 0}},
    };
    // Both kinds of memory must give the same numbers. The stored words have their top four bits
    // set and the expected values do not, so this also shows that the reader masks to 12 bits.
    for (const std::int32_t kind : {AllocationKind::kCommitted, AllocationKind::kPaged}) {
        CImageContainer* image = Make(SampleType::k12Bit, kind);
        for (const auto& c : cases) {
            PathProfile profile;
            ASSERT_TRUE(
                ExtractProfilePolyline(profile, {}, image, 0, c.stack, c.path.View(), false))
                << c.what;
            EXPECT_EQ(profile.values, c.expected) << c.what << ", kind " << kind;
            ASSERT_EQ(profile.xs.size(), c.expected.size()) << c.what;
            // The ends are the path's own vertices even where they lie outside the image: the last
            // case ends at x = 12, past the 10 samples, and keeps that position beside its value
            // of 0.
            EXPECT_EQ(profile.xs.front(), c.path.x.front()) << c.what;
            EXPECT_EQ(profile.xs.back(), c.path.x.back()) << c.what;
        }
    }
}

TEST_F(PathProfiles, LengthsScaleYAndZByVoxelSize) {
    // vx 2, vy 3, vz 5 µm: 2 lines are 3 x-pixels long, so the path gets 4 points and a step of
    // vx x 3 / 4; with the step wanted, 1000 points and vx x 3 / 1000.
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    const Vertices down{{1, 1}, {0, 2}, {0, 0}};
    PathProfile profile;
    ASSERT_TRUE(ExtractProfilePolyline(profile, {}, image, 0, 0, down.View(), false));
    EXPECT_EQ(profile.values.size(), 4u);
    // The step divides the length by the number of points, not by the gaps between them: 6e-6 / 4
    // = 1.5e-6, although the 4 points are 2e-6 apart.
    EXPECT_DOUBLE_EQ(profile.step, 2e-6 * 3 / 4);
    EXPECT_EQ(profile.ys, (std::vector<double>{0, 2.0 / 3, 4.0 / 3, 2}));
    ASSERT_TRUE(ExtractProfilePolyline(profile, {.step = true}, image, 0, 0, down.View(), false));
    EXPECT_EQ(profile.values.size(), 1000u);
    EXPECT_DOUBLE_EQ(profile.step, 2e-6 * 3 / 1000);
    // The profile still holds 1000 values from the call before, so an empty array shows that old
    // values are dropped and not merely left unfilled.
    ASSERT_TRUE(
        ExtractProfilePolyline(profile, {.values = false}, image, 0, 0, down.View(), false));
    EXPECT_TRUE(profile.values.empty());
    EXPECT_EQ(profile.xs.size(), 4u);
}

// Seven vertices make two cubic pieces that share the vertex at x = 6: 0, 2, 4, 6 and 6, 7, 8, 9.
// The pieces differ in length, 6 and 3, so equal spacing has to carry across the joint.
TEST_F(PathProfiles, StraightCurveMatchesThePolyline) {
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    // Control points at the thirds: the curve is the straight line, evenly parametrised.
    const Vertices curve{{0, 2, 4, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};
    const Vertices line{{0, 9}, {1, 1}, {0, 0}};
    PathProfile fromCurve;
    PathProfile fromLine;
    ASSERT_TRUE(ExtractProfileCurve(fromCurve, {}, image, 0, 0, curve.View(), false));
    ASSERT_TRUE(ExtractProfilePolyline(fromLine, {}, image, 0, 0, line.View(), false));
    EXPECT_EQ(fromCurve.values, fromLine.values);
    ASSERT_EQ(fromCurve.xs.size(), fromLine.xs.size());
    for (std::size_t i = 0; i < fromLine.xs.size(); ++i)
        EXPECT_NEAR(fromCurve.xs[i], fromLine.xs[i], 1e-9) << i;
    // The step is about 1.8e-6 here, so the tolerance has to be far smaller than the one used for
    // pixel positions.
    EXPECT_NEAR(fromCurve.step, fromLine.step, 1e-18);
}

TEST_F(PathProfiles, CurveBendsThroughItsControlPoints) {
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    // A symmetric arch: it starts and ends on row 0 and its midpoint is at y = 0.75 x 2 = 1.5.
    const Vertices arch{{0, 0, 6, 6}, {0, 2, 2, 0}, {0, 0, 0, 0}};
    PathProfile profile;
    ASSERT_TRUE(ExtractProfileCurve(profile, {}, image, 0, 0, arch.View(), false));
    const std::size_t n = profile.ys.size();
    // Without points between the ends, the check of the maximum would have no arch to look at.
    ASSERT_GT(n, 2u);
    EXPECT_NEAR(profile.ys.front(), 0, 1e-12);
    EXPECT_NEAR(profile.ys.back(), 0, 1e-9);
    // The points are spaced by arc length and may fall on either side of the top, hence the wide
    // tolerance.
    EXPECT_NEAR(*std::max_element(profile.ys.begin(), profile.ys.end()), 1.5, 0.01);
}

TEST_F(PathProfiles, RefusalsReportTheProfileError) {
    ostra::testing::RegisteredFakeHost app;
    // The image has stacks 0 and 1, which makes stack 2 the first one beyond it.
    CImageContainer* bytes = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    CImageContainer* reals = Make(SampleType::kFloat, AllocationKind::kCommitted);
    const Vertices two{{0, 1}, {0, 0}, {0, 0}};
    // A curve takes 4, 7, 10 and so on vertices, three more for each further piece, so neither 5
    // nor 2 fits.
    const Vertices five{{0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    const Vertices uneven{{0, 1}, {0}, {0, 0}};
    // The path is 1e20 x-pixels long, and at one point per pixel the count cannot be held in 32
    // bits.
    const Vertices far{{0, 1e20}, {0, 0}, {0, 0}};
    PathProfile profile;
    const testing::Refusal cases[] = {
        {"no container",
         [&](bool q) { return ExtractProfilePolyline(profile, {}, nullptr, 0, 0, two.View(), q); }},
        {"float channel",
         [&](bool q) { return ExtractProfilePolyline(profile, {}, reals, 0, 0, two.View(), q); }},
        {"stack beyond",
         [&](bool q) { return ExtractProfilePolyline(profile, {}, bytes, 0, 2, two.View(), q); }},
        {"negative stack",
         [&](bool q) { return ExtractProfilePolyline(profile, {}, bytes, 0, -1, two.View(), q); }},
        {"one vertex",
         [&](bool q) {
             const Vertices one{{0}, {0}, {0}};
             return ExtractProfilePolyline(profile, {}, bytes, 0, 0, one.View(), q);
         }},
        {"arrays of unequal length",
         [&](bool q) {
             return ExtractProfilePolyline(profile, {}, bytes, 0, 0, uneven.View(), q);
         }},
        {"count beyond 32 bits",
         [&](bool q) { return ExtractProfilePolyline(profile, {}, bytes, 0, 0, far.View(), q); }},
        {"curve of 5 vertices",
         [&](bool q) { return ExtractProfileCurve(profile, {}, bytes, 0, 0, five.View(), q); }},
        {"curve of 2 vertices",
         [&](bool q) { return ExtractProfileCurve(profile, {}, bytes, 0, 0, two.View(), q); }},
        {"curve count beyond 32 bits",
         [&](bool q) {
             // The first three control points coincide, so the last one alone makes the curve too
             // long.
             const Vertices farCurve{{0, 0, 0, 1e20}, {0, 0, 0, 0}, {0, 0, 0, 0}};
             return ExtractProfileCurve(profile, {}, bytes, 0, 0, farCurve.View(), q);
         }},
    };
    testing::ExpectRefusals(app, cases, "Invalid parameter for profile calculation.");
}

} // namespace
} // namespace ostra
