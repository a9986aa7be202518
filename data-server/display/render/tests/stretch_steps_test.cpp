// Stretch steps and runs: scales 1, 2, 1.5 and 0.5, sample positions, the inverse step, the run
// table and scales too large for the step or the extent.
#include <data-server/display/render/stretch_steps.h>

#include <data-server/display/render/tests/test_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

std::vector<std::uint32_t> runsOf(double scale, std::int64_t extent) {
    const std::uint32_t step = *StretchStepOf(scale);
    std::vector<std::uint32_t> runs;
    for (std::int64_t i = 0; i < extent; ++i)
        runs.push_back(StretchRun(step, i, extent));
    return runs;
}

TEST(StretchSteps, RunsAndExtentsOfTypicalScales) {
    EXPECT_EQ(StretchStepOf(1.0), 0x10000u);
    EXPECT_EQ(StretchStepOf(-2.0), 0x1FFFFu); // |-131072 + 0.5|, truncated
    EXPECT_EQ(runsOf(1.0, 5), (std::vector<std::uint32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(runsOf(2.0, 5), (std::vector<std::uint32_t>{2, 2, 2, 2, 1}));
    EXPECT_EQ(runsOf(1.5, 6), (std::vector<std::uint32_t>{2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(runsOf(0.5, 6), (std::vector<std::uint32_t>{1, 0, 1, 0, 1, 1}));
    for (std::int64_t s : {1, 2, 5, 8, 1001}) {
        EXPECT_EQ(StretchedExtentOf(0x10000, s), s);
        EXPECT_EQ(StretchedExtentOf(0x20000, s), 2 * s - 1);
        EXPECT_EQ(StretchedExtentOf(0x8000, s), 1 + (s - 1 + 1) / 2) << s;
    }
}

TEST(StretchSteps, PositionOfASourceSample) {
    struct Case {
        double scale;
        std::int32_t m, expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {2.0, 3, 6}, {0.5, 3, 1}, {1.0, 0, 0}, {0.5, 0, -1}, {1.5, 2, 3}}) {
        EXPECT_EQ(StretchedColumnOf(c.scale, c.m), c.expected) << c.scale << " " << c.m;
        EXPECT_EQ(StretchedRowOf(c.scale, c.m), c.expected) << c.scale << " " << c.m;
    }
}

TEST(StretchSteps, RunTableAndInverseStep) {
    const ImageDimensions d = testing::Dimensions({1}, 1, 1, 3, 5);
    std::vector<std::uint32_t> runs(5, 7);
    std::uint32_t inverse = 0;
    EXPECT_EQ(BuildStretchRuns(d, 2.0, 0, &inverse, runs.data()), 9);
    EXPECT_EQ(runs, (std::vector<std::uint32_t>{2, 2, 2, 2, 0xFFFF0000u}));
    EXPECT_EQ(inverse, 0x8000u); // 2^32 / 0x20000
    EXPECT_EQ(InverseStretchStep(0x10000), 0x10000u);
    EXPECT_EQ(InverseStretchStep(3), 0x40000000u);
    EXPECT_EQ(InverseStretchStep(4), 0x40000000u);

    std::uint32_t step = 0;
    EXPECT_EQ(GetStretchedHeight(d, 0.5, 3, &step), 3); // mode 3 shows the 5 samples down
    EXPECT_EQ(step, 0x8000u);
    EXPECT_EQ(GetStretchedWidth(d, 1.0, 12, nullptr), 0);
    EXPECT_EQ(GetStretchedWidth(testing::Dimensions({1}, 1, 0, 3, 5), 1.0, 0, nullptr), 0);
}

TEST(StretchSteps, ScalesBeyondTheStepOrTheSurfaceAreRefused) {
    EXPECT_FALSE(StretchStepOf(70000.0));
    EXPECT_FALSE(StretchStepOf(65536.0));
    EXPECT_TRUE(StretchStepOf(65535.9));
    EXPECT_FALSE(StretchStepOf(std::nan("")));
    const ImageDimensions d = testing::Dimensions({1}, 1, 1, 3, 5000);
    std::vector<std::uint32_t> runs(5000);
    EXPECT_EQ(GetStretchedWidth(d, 70000.0, 0, nullptr), 0);
    EXPECT_EQ(BuildStretchRuns(d, 70000.0, 0, nullptr, runs.data()), 0);
    // 4999 x 20000 + 1 output columns are more than a surface holds.
    EXPECT_EQ(GetStretchedWidth(d, 20000.0, 0, nullptr), 0);
    EXPECT_EQ(GetStretchedWidth(d, 13000.0, 0, nullptr), 4999 * 13000 + 1);
}

TEST(StretchSteps, SourceExtentsHalveTheUnstretchedAxis) {
    const ImageDimensions d = testing::Dimensions({1}, 1, 1, 5, 7);
    StretchSource h;
    ASSERT_TRUE(GetStretchSourceH(h, 0, d, true, false, false, false, true));
    EXPECT_EQ(h.width, 7);
    EXPECT_EQ(h.height, 2);
    EXPECT_TRUE(h.horizontalReversed);
    EXPECT_FALSE(h.verticalFlag);
    StretchSource v;
    ASSERT_TRUE(GetStretchSourceV(v, 0, d, false, true, false, false, true));
    EXPECT_EQ(v.width, 3);
    EXPECT_EQ(v.height, 5);
    EXPECT_TRUE(v.verticalFlag);
    EXPECT_FALSE(GetStretchSourceV(v, 12, d, false, false, false, false, false));
}

} // namespace
} // namespace ostra
