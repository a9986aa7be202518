// The mean-of-line display's pane rules: visibility, curve styles, legend, value axes, length
// decimals and print parts.
#include <data-server/analysis/mean_of_line_panes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

// Checks the display's layout and style rules as plain functions, with no window, image or job
// behind them. The tests go from which panes are visible, through curve symbols, colours and the
// legend, to value ranges, length decimals and the split of a printed page. Most inputs are a list
// of shown flags, one per channel, so the cases centre on hidden channels and on nothing being
// shown at all.
TEST(MeanOfLinePanes, VisibilityFollowsTheBarAndTheShownChannels) {
    struct Case {
        const char* name;
        bool image, table, perChannel;
        std::vector<bool> shown;
        std::int32_t diagrams;
        MeanOfLinePanes expected;
    };
    // With no channel shown, the first diagram stays visible and the table goes even though it was
    // asked for, so the display does not end up without a diagram.
    const Case cases[] = {
        {"all in one", true, true, false, {true, false}, 1, {true, true, {true}}},
        {"per channel: the shown ones",
         false,
         true,
         true,
         {true, false, true},
         3,
         {false, true, {true, false, true}}},
        {"none shown: first diagram kept, table hidden",
         true,
         true,
         true,
         {false, false},
         2,
         {true, false, {true, false}}},
        {"table not asked for", true, false, false, {true}, 1, {true, false, {true}}},
    };
    for (const Case& c : cases) {
        const MeanOfLinePanes panes =
            MeanOfLinePaneVisibility(c.image, c.table, c.perChannel, c.shown, c.diagrams);
        EXPECT_EQ(panes.image, c.expected.image) << c.name;
        EXPECT_EQ(panes.table, c.expected.table) << c.name;
        EXPECT_EQ(panes.diagrams, c.expected.diagrams) << c.name;
    }
    EXPECT_EQ(MeanOfLineDiagramCount(true, 3), 3);
    // No channels still give one diagram, so the count does not drop to zero in per-channel mode.
    EXPECT_EQ(MeanOfLineDiagramCount(true, 0), 1);
    EXPECT_EQ(MeanOfLineDiagramCount(false, 3), 1);
}

TEST(MeanOfLinePanes, MonoSymbolsCountTheShownChannelsBefore) {
    // Ten channels, channel 2 hidden: c = shown channels below i.
    std::vector<bool> shown(10, true);
    shown[2] = false;
    // The symbol is c % 8 + 1. Channel 3 has two shown channels before it and gets 3, the same as
    // hidden channel 2; channel 9 has eight before it and wraps round to 1.
    const std::int32_t expected[10] = {1, 2, 3, 3, 5, 6, 7, 8, 9, 1};
    for (std::int32_t i = 0; i < 10; ++i) {
        const MeanOfLineCurveStyle style =
            MeanOfLineCurveStyleOf(i, shown, 0x00FF8040, true, true, true);
        EXPECT_EQ(style.symbol, expected[i]) << i;
        EXPECT_EQ(style.color, 0u);
        EXPECT_EQ(style.lineWidth, 1);
    }
    // In colour: half the channel's colour and dots; per channel dots too; without bars all 0.
    EXPECT_EQ(MeanOfLineCurveStyleOf(1, shown, 0x00FF8041, false, true, true),
              (MeanOfLineCurveStyle{0x007F4020, 0, 1}));
    // The colour expected above is halved byte by byte: FF becomes 7F, 80 becomes 40 and 41
    // becomes 20, with no bit carried into the neighbouring byte.
    EXPECT_EQ(MeanOfLineCurveStyleOf(1, shown, 0x00FF8041, true, false, true).symbol, 0);
    EXPECT_EQ(MeanOfLineCurveStyleOf(1, shown, 0x00FF8041, false, true, false),
              MeanOfLineCurveStyle{});
}

TEST(MeanOfLinePanes, LegendOnlyAllInOneWithTwoShownChannels) {
    EXPECT_FALSE(MeanOfLineLegendShown(true, std::vector<bool>{true, false}));
    // The hidden channel lies between the two shown ones, so it is the number of shown flags that
    // counts and not their position.
    EXPECT_TRUE(MeanOfLineLegendShown(true, std::vector<bool>{true, false, true}));
    EXPECT_FALSE(MeanOfLineLegendShown(false, std::vector<bool>{true, true}));
    EXPECT_EQ(MeanOfLineLegendText("Ch 2"), "  Ch 2 : ");
}

TEST(MeanOfLinePanes, ValueAxesAndLengthDecimals) {
    const std::vector<std::vector<double>> zeros{{0, 0, 0}};
    const MeanOfLineRange empty = MeanOfLineLengthRange(zeros);
    EXPECT_EQ(empty.minimum, 0);
    // The tiny maximum keeps the range from having zero width when every length is zero.
    EXPECT_EQ(empty.maximum, 1e-20);
    const std::vector<std::vector<double>> curves{{1e-6, 2.5e-6}, {0.5e-6}};
    const MeanOfLineRange range = MeanOfLineLengthRange(curves);
    EXPECT_EQ(range.minimum, 0.5e-6);
    EXPECT_EQ(range.maximum, 2.5e-6);
    EXPECT_EQ(MeanOfLineMeanRange(true).maximum, 256);
    EXPECT_EQ(MeanOfLineMeanRange(false).maximum, 4096);

    struct Case {
        double largest, scale;
        std::optional<std::int32_t> decimals;
    };
    // The largest value is first scaled to the display unit: 4e-5 × 1e6 = 40 gives 2 decimals. For
    // 1e-20 the same formula would give about 18, so the expected 0 shows that the all-zero range
    // is a case of its own.
    const Case cases[] = {
        {1e-20, 1e6, 0},  // all zeros
        {2.5e-6, 1e6, 3}, // trunc(4 - log10 2.5)
        {2.5e-3, 1e3, 3},
        {4e-5, 1e6, static_cast<std::int32_t>(std::trunc(4 - std::log10(40.0)))},
        {2e-2, 1e6, std::nullopt}, // 4 - 4.3 < 1: the axis's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeanOfLineLengthDecimals(c.largest, c.scale), c.decimals) << c.largest;
}

TEST(MeanOfLinePanes, PrintParts) {
    const ClipRect landscape{0, 0, 1000, 600};
    const std::vector<ClipRect> wide = MeanOfLinePrintParts(landscape, true, 2);
    ASSERT_EQ(wide.size(), 3u);
    // On a wide page the image takes the right 30 percent, 700 to 1000, and the diagrams share the
    // height of the rest. On a tall page the image comes first at the top and the diagrams follow
    // below it.
    EXPECT_EQ(wide[0], (ClipRect{700, 0, 1000, 600}));
    EXPECT_EQ(wide[1], (ClipRect{0, 0, 700, 300}));
    EXPECT_EQ(wide[2], (ClipRect{0, 300, 700, 600}));

    const ClipRect portrait{0, 0, 600, 900};
    const std::vector<ClipRect> tall = MeanOfLinePrintParts(portrait, true, 2);
    ASSERT_EQ(tall.size(), 3u);
    EXPECT_EQ(tall[0], (ClipRect{0, 0, 600, 300}));
    EXPECT_EQ(tall[2], (ClipRect{0, 600, 600, 900}));

    EXPECT_EQ(MeanOfLinePrintParts(portrait, false, 3).size(), 3u);
    EXPECT_TRUE(MeanOfLinePrintParts(portrait, false, 0).empty());
    // Part 0 is the image whenever it is printed, and the diagrams start at index 1; without the
    // image they start at 0.
    EXPECT_EQ(MeanOfLinePrintParts(landscape, true, 0).size(), 1u);
}

} // namespace
} // namespace ostra
