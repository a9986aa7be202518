// The checks of the renderers' parameters and images, and the size of a projection series.
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/renderers/projection_geometry.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ostra {
namespace {

// Puts the validators through values on and just past their limits, then compares
// ComputeProjectionGeometry with sizes worked out separately here. Stack builds the dimensions for
// both halves, and WidestOver repeats the arithmetic of the rotation so that the expected width
// does not come from the code under test. The geometry tests share a fixture whose fake host
// collects the error texts, which the last test reads back. Within a geometry test one parameter
// set is changed step by step, so the order of its blocks matters.
ImageDimensions Stack(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                      std::uint32_t lines, std::uint32_t samples,
                      std::int32_t type = SampleType::k8Bit) {
    ImageDimensions d;
    d.SetNumberChannels(channels);
    for (std::uint32_t c = 0; c < channels; ++c)
        d.SetSampleType(c, type);
    d.stacks = stacks;
    d.planes = planes;
    d.lines = lines;
    d.samples = samples;
    return d;
}

// The width the rotation of a line L long and D deep reaches over the views.
std::uint32_t WidestOver(double l, double d, double first, double difference, int count) {
    // Starting at 1 keeps the expected width at one column or more, even where every view projects
    // to less.
    double widest = 1.0;
    for (int i = 0; i < count; ++i) {
        const double a = (first + i * difference) * M_PI / 180.0;
        // Both signs are needed because either diagonal of the section can be the wider one. With
        // L = 17 and D = 11, 45 degrees gives 19.80 through the sum, while 120 degrees gives 1.03
        // through the sum and 18.03 through the difference.
        widest = std::max({widest, std::fabs(l * std::cos(a) + d * std::sin(a)),
                           std::fabs(l * std::cos(a) - d * std::sin(a))});
    }
    // The fraction is cut, not rounded: 19.80 becomes 19 columns.
    return static_cast<std::uint32_t>(widest);
}

TEST(ProjectionValidation, ParametersAreCheckedAsTheirRangesSay) {
    // Brightness 12 passes while Transparent keeps its default and fails once it is 1, so that
    // range counts only for a transparent view. The number of angles is tried on both sides of its
    // limit, 1000 and 1001. NaN has its own case because it compares false with any bound, so a
    // test for values outside the range would let it through.
    const struct {
        const char* what;
        std::function<void(ProjectionParameters&)> change;
        bool valid;
    } cases[] = {
        {"defaults", [](ProjectionParameters&) {}, true},
        {"opaque ignores brightness 12",
         [](ProjectionParameters& p) { p.Transparency.Brightness = 12; }, true},
        {"opaque ignores a ramp of 3", [](ProjectionParameters& p) { p.Transparency.Ramp = 3; },
         true},
        {"transparent brightness 12",
         [](ProjectionParameters& p) {
             p.Transparency.Transparent = 1;
             p.Transparency.Brightness = 12;
         },
         false},
        {"transparent threshold -0.1",
         [](ProjectionParameters& p) {
             p.Transparency.Transparent = 1;
             p.Transparency.Treshold = -0.1;
         },
         false},
        {"lower-case axis", [](ProjectionParameters& p) { p.TurningAxis = 'z'; }, true},
        {"axis W", [](ProjectionParameters& p) { p.TurningAxis = 'W'; }, false},
        {"1000 angles", [](ProjectionParameters& p) { p.NumberAngles = 1000; }, true},
        {"1001 angles", [](ProjectionParameters& p) { p.NumberAngles = 1001; }, false},
        {"negative angles", [](ProjectionParameters& p) { p.NumberAngles = -1; }, false},
        {"first angle 100001", [](ProjectionParameters& p) { p.FirstAngle = 100001; }, false},
        {"difference -360", [](ProjectionParameters& p) { p.DifferenceAngle = -360; }, true},
        {"difference 361", [](ProjectionParameters& p) { p.DifferenceAngle = 361; }, false},
        {"difference NaN", [](ProjectionParameters& p) { p.DifferenceAngle = std::nan(""); },
         false},
    };
    for (const auto& c : cases) {
        // A fresh set per case keeps one change from reaching the next.
        ProjectionParameters p;
        c.change(p);
        EXPECT_EQ(ValidateProjectionParameters(p), c.valid) << c.what;
    }
}

TEST(ProjectionValidation, DimensionsAreCheckedAsTheImagesAllow) {
    // Channels, stacks and planes stand at their upper limits here; the refusals below pass each
    // of them by one.
    EXPECT_TRUE(ValidateImageDimensions(Stack(8, 10000, 8192, 1, 8192)));
    EXPECT_TRUE(ValidateImageDimensions(Stack(1, 1, 1, 1, 1, SampleType::k12Bit)));
    EXPECT_FALSE(ValidateImageDimensions(Stack(9, 1, 1, 1, 1)));
    EXPECT_FALSE(ValidateImageDimensions(Stack(0, 1, 1, 1, 1)));
    EXPECT_FALSE(ValidateImageDimensions(Stack(1, 10001, 1, 1, 1)));
    EXPECT_FALSE(ValidateImageDimensions(Stack(1, 1, 8193, 1, 1)));
    EXPECT_FALSE(ValidateImageDimensions(Stack(1, 1, 1, 0, 1)));
    EXPECT_FALSE(ValidateImageDimensions(Stack(1, 1, 1, 1, 1, SampleType::kFloat)));
    EXPECT_FALSE(ValidateVoxelSize({0.0, 1e-6, 1e-6}));
    EXPECT_FALSE(ValidateVoxelSize({1e-6, 2.0, 1e-6}));
    EXPECT_TRUE(ValidateVoxelSize({1e-20, 1.0, 1e-6}));
}

class ProjectionGeometry : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so this host exists before the body runs
    // and goes after it.
    ostra::testing::RegisteredFakeHost m_app;
};

TEST_F(ProjectionGeometry, WidthsHeightsAndStacksPerAxis) {
    const ImageDimensions source = Stack(2, 3, 6, 11, 17, SampleType::k12Bit);
    const VoxelSize voxel{1e-6, 1e-6, 2e-6}; // z / x = 2: D = (6 - 1) x 2 + 1 = 11
    ProjectionParameters p;
    p.FirstAngle = 20;
    p.DifferenceAngle = 25;
    p.NumberAngles = 5;
    p.SingleTimeIndex = 0;
    ImageDimensions r;

    p.TurningAxis = 'Y';
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, voxel, false));
    // The views lie at 20, 45, 70, 95 and 120 degrees; 45 is the widest and gives 19 columns.
    EXPECT_EQ(r.samples, WidestOver(17, 11, 20, 25, 5));
    EXPECT_EQ(r.lines, 11u);
    EXPECT_EQ(r.planes, 5u);
    EXPECT_EQ(r.stacks, 3u);
    EXPECT_EQ(r.channels, 2u);
    EXPECT_EQ(r.GetSampleType(1), SampleType::k12Bit);

    // The lower-case letter counts as 'X': the 11 lines now turn against the depth, and the 17
    // samples become the height.
    p.TurningAxis = 'x';
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, voxel, false));
    EXPECT_EQ(r.samples, WidestOver(11, 11, 20, 25, 5));
    EXPECT_EQ(r.lines, 17u);

    // The preview: max((int)(z / x x planes + 1), L), one stack.
    p.TurningAxis = 'Y';
    // 2 x 6 + 1 = 13 stays below the 17 samples, so the line length wins. With z / x = 4 below, 4
    // x 6 + 1 = 25 wins instead.
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, voxel, true));
    EXPECT_EQ(r.samples, 17u);
    EXPECT_EQ(r.stacks, 1u);
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, {1e-6, 1e-6, 4e-6}, true));
    EXPECT_EQ(r.samples, 25u);

    p.SingleTimeIndex = 1;
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, voxel, false));
    EXPECT_EQ(r.stacks, 1u);

    // 'Z': as wide as the larger side; angle 90 of a single view is as wide as it is deep.
    p.TurningAxis = 'Z';
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, voxel, false));
    EXPECT_EQ(r.samples, 17u);
    p.TurningAxis = 'Y';
    p.FirstAngle = 90;
    p.NumberAngles = 1;
    ASSERT_TRUE(ComputeProjectionGeometry(r, p, source, voxel, false));
    EXPECT_EQ(r.samples, 11u);
}

TEST_F(ProjectionGeometry, ZHeightComesFromTheResamplingCount) {
    ProjectionParameters p;
    p.TurningAxis = 'Z';
    p.NumberAngles = 1;
    ImageDimensions r;
    ASSERT_TRUE(
        ComputeProjectionGeometry(r, p, Stack(1, 1, 10, 8, 8), {1e-6, 1e-6, 2.5e-6}, false));
    // A 16-bit accumulator from 0x8000, 163840 added for each of planes 2 .. 10: 3, 2, 3, ...
    std::uint32_t accumulator = 0x8000;
    std::uint32_t rows = 0;
    for (int plane = 2; plane <= 10; ++plane) {
        // Each step adds 2.5 in 16-bit fixed point; the whole part counts rows and the remainder
        // is carried on. Nine steps give 3, 2, 3, 2, 3, 2, 3, 2, 3, which is 23 and not the 25 of
        // 10 x 2.5.
        accumulator += 163840;
        rows += accumulator / 65536;
        accumulator %= 65536;
    }
    EXPECT_EQ(r.lines, rows);
    EXPECT_EQ(rows, 23u);
}

TEST_F(ProjectionGeometry, RefusalsReport28721) {
    ProjectionParameters p;
    ImageDimensions r;
    p.NumberAngles = 1001;
    EXPECT_FALSE(ComputeProjectionGeometry(r, p, Stack(1, 1, 4, 4, 4), {1e-6, 1e-6, 1e-6}, false));
    // Back to a valid count, so that the next refusal comes from the width: 39 x 1000 + 1 = 39001
    // columns at 90 degrees.
    p.NumberAngles = 4;
    // A depth that would make the result wider than any image.
    p.FirstAngle = 90;
    EXPECT_FALSE(ComputeProjectionGeometry(r, p, Stack(1, 1, 40, 4, 4), {1e-6, 1e-6, 1e-3}, false));
    EXPECT_FALSE(ComputeProjectionGeometry(r, p, Stack(1, 1, 4, 4, 4, SampleType::kFloat),
                                           {1e-6, 1e-6, 1e-6}, false));
    const std::vector<std::string> texts = m_app.host.texts();
    // One text per refusal. The count is asserted first because the loop below would pass on an
    // empty list.
    ASSERT_EQ(texts.size(), 3u);
    for (const std::string& t : texts)
        EXPECT_NE(t.find("Invalid parameter for projection calculation."), std::string::npos) << t;
}

} // namespace
} // namespace ostra
