// The relief pane's headless rules: the scaling choices, the context menu per display choice,
// the heights above the base level, the axes and the profile marks.
#include <data-server/analysis/topography/topography_relief_rules.h>
#include <data-server/display/channel_display_table.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

namespace Cmd = TopographyReliefCommand;

// Checks the rules behind the relief view with plain numbers and no window. Command ids select the
// scaling and the menu entries, while image size, voxel size and base level determine heights,
// axes and proportions. The base level runs through three of the functions: heights at or below it
// become 0, the z axis spans only what lies above it, and the metric aspect shrinks by the same
// share.
TEST(TopographyRelief, ScalingChoices) {
    EXPECT_EQ(TopographyReliefScalingOf(1398), (TopographyReliefScaling{false, false}));
    EXPECT_EQ(TopographyReliefScalingOf(1399), (TopographyReliefScaling{true, true}));
    EXPECT_EQ(TopographyReliefScalingOf(1400), (TopographyReliefScaling{true, false}));
}

std::vector<std::int32_t> Ids(const std::vector<TopographyReliefMenuItem>& items) {
    std::vector<std::int32_t> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}

TEST(TopographyRelief, ContextMenuFollowsTheDisplayChoiceAndTheParameters) {
    struct Case {
        std::int32_t choice;
        bool parameters;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {1077, false, {1479, 1480, 1481, 1492, 1491}},            // "Profiles"
        {1075, true, {1479, 1482, 1483, 1492, 1491, 1484}},       // "Grid", "Volume"
        {1076, false, {1479}},                                    // "Filled"
        {1343, true, {1479, 1484, Cmd::kRenderProperties, 1506}}, // "Shaded"
    };
    // The ids are compared in order, so a reordered menu fails as well. In these cases 1484 is
    // listed just where the parameters flag is true.
    for (const Case& c : cases)
        EXPECT_EQ(Ids(TopographyReliefMenu(c.choice, c.parameters)), c.ids) << c.choice;
    for (const auto& item : TopographyReliefMenu(1343, false))
        EXPECT_TRUE(item.enabled) << item.text;
}

TEST(TopographyRelief, HeightsAboveTheBaseLevelSpreadOverTheWholeRangeAndTheTableIsReset) {
    CChannelDisplayTable table;
    std::array<std::uint8_t, 256> levels{};
    ASSERT_TRUE(TopographyReliefLevels(table, 0, levels));
    for (int v : {0, 1, 128, 255})
        EXPECT_EQ(levels[std::size_t(v)], v) << "base 0 keeps the heights";
    ASSERT_TRUE(TopographyReliefLevels(table, 51, levels));
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[51], 0);
    // (153 - 51) / (255 - 51) = 102 / 204, half of 255; the tolerance of 1 allows rounding either
    // way.
    EXPECT_NEAR(levels[153], 127.5, 1.0) << "half-way between base and top";
    EXPECT_EQ(levels[255], 255);
    std::int32_t knot[2];
    // The table is the caller's, so the base level must not stay behind in it: after the call with
    // base 51 its knots read 0 and 255 again.
    ASSERT_TRUE(table.GetKnot(0, 0, knot));
    EXPECT_EQ(knot[0], 0) << "knot 0 back at (0, 0)";
    ASSERT_TRUE(table.GetKnot(0, 1, knot));
    EXPECT_EQ(knot[0], 255);
}

TEST(TopographyRelief, AxesSpanTheImageAndTheHeightsAboveTheBase) {
    const TopographyReliefAxes a = TopographyReliefAxesOf(80, 60, 2e-7, 3e-7, 4e-8, 51);
    EXPECT_DOUBLE_EQ(a.x.max, 80 * 2e-7);
    // A hundredth of the pixel width, 2e-7 / 100.
    EXPECT_DOUBLE_EQ(a.x.leastSpan, 2e-9);
    EXPECT_DOUBLE_EQ(a.y.max, 60 * 3e-7);
    EXPECT_DOUBLE_EQ(a.y.step, 3e-7);
    EXPECT_NEAR(a.z.max, 204 * 4e-8, 1e-18);
    EXPECT_NEAR(a.z.leastSpan, 0.8 * 4e-8, 1e-20);
    // 204 of 255 levels lie above the base, so the span divided by 255 gives 204 / 255 = 0.8 of a
    // level's height.
    EXPECT_NEAR(a.z.step, 0.8 * 4e-8, 1e-20);
}

TEST(TopographyRelief, MetricZShowsTheHeightsInTheirTrueProportion) {
    // 100 x 50 pixels of 1 um, heights 0 ... 255 x 0.2 um: the relief rises 51 pixels.
    const double ratio = TopographyReliefMetricAspect(100, 50, 1e-6, 1e-6, 2e-7, 0, 0.2);
    // The heights reach 255 x 0.2 = 51 µm, which is 51 pixels; 0.2 x ratio x 100 = 51 makes the
    // ratio 2.55.
    EXPECT_NEAR(0.2 * ratio * 100, 51.0, 1e-9);
    EXPECT_NEAR(TopographyReliefMetricAspect(100, 50, 1e-6, 1e-6, 2e-7, 204, 0.2), ratio / 5, 1e-12)
        << "a fifth of the heights above the base";
    // Without a pixel size there is no proportion to work out, and 1 is returned instead of a
    // division by zero.
    EXPECT_EQ(TopographyReliefMetricAspect(100, 50, 0, 0, 2e-7, 0, 0.2), 1.0);
}

TEST(TopographyRelief, ProfileMarksAreTheProfileLinesColumnAndRow) {
    // The column is one less than given, 10 - 1 = 9, and the row counts from the other end, 60 - 7
    // = 53. A line that is not shown gives -1.
    EXPECT_EQ(TopographyReliefMarksOf(true, 10, false, 7, 60), (TopographyReliefMarks{9, -1}));
    EXPECT_EQ(TopographyReliefMarksOf(false, 10, true, 7, 60), (TopographyReliefMarks{-1, 53}));
    EXPECT_EQ(TopographyReliefMarksOf(false, 10, false, 7, 60), (TopographyReliefMarks{}));
}

} // namespace
} // namespace ostra
