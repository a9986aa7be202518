// The colocalisation bar: the result lines, the sources picked from the channels' colours, the
// mask display, the tool group and the layout that shares spare height among its gaps.
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

namespace Coloc = ColocalisationBarControl;

// The area comes in square metres: 2e-8 is 0.02 square millimetres, while exactly 1e-8 is still
// written as 10000 square micrometres, so the larger unit starts above that value. Percentages are
// rounded, 1 of 3 giving 33 and 2 of 3 giving 67, and no pixels at all gives 0 % twice instead of
// a division by zero. Two counts of 2000000000 add up to 4000000000, more than a signed 32-bit sum
// can hold.
TEST(ColocalisationResults, PercentagesAndTheAreaUnitFollowTheCounts) {
    // The initializers below follow the field order of ColocalisationResults: area, two
    // deviations, two means, then the matching and the differing count. The bytes C2 B5 are the
    // micro sign in UTF-8.
    struct Case {
        ColocalisationResults results;
        const char* match;
        const char* differ;
        const char* area;
    };
    const Case cases[] = {
        {{2e-8, 0, 0, 0, 0, 500, 0},
         "500 Pixels match (100 %)",
         "0 Pixels differ (0 %)",
         "Area : 0.0200 mm x mm"},
        {{0, 0, 0, 0, 0, 0, 0},
         "0 Pixels match (0 %)",
         "0 Pixels differ (0 %)",
         "Area : 0.00 \xC2\xB5m x \xC2\xB5m"},
        {{1e-8, 0, 0, 0, 0, 1, 2},
         "1 Pixels match (33 %)",
         "2 Pixels differ (67 %)",
         "Area : 10000.00 \xC2\xB5m x \xC2\xB5m"},
        {{0, 0, 0, 0, 0, 2000000000, 2000000000},
         "2000000000 Pixels match (50 %)",
         "2000000000 Pixels differ (50 %)",
         "Area : 0.00 \xC2\xB5m x \xC2\xB5m"},
    };
    for (const Case& c : cases) {
        // The channel names appear only from the mean lines on, so the first three lines can be
        // checked with any names.
        const auto lines = ColocalisationResultLines(c.results, "Ch1", "Ch2");
        ASSERT_EQ(lines.size(), 9U);
        EXPECT_EQ(lines[0], c.match);
        EXPECT_EQ(lines[1], c.differ);
        EXPECT_EQ(lines[2], c.area);
    }
    // Means and deviations lose their fraction toward zero, not by rounding: 100.99 becomes 100,
    // 12.9 becomes 12 and -3.7 becomes -3. The text lists the means first although the structure
    // holds the deviations first.
    const auto lines = ColocalisationResultLines({0, 12.9, -3.7, 100.99, 7, 1, 1}, "Red", "Green");
    EXPECT_EQ(lines[3], "Mean :");
    EXPECT_EQ(lines[4], "       Red :    100");
    EXPECT_EQ(lines[5], "       Green :    7");
    EXPECT_EQ(lines[6], "Standard Deviation :");
    EXPECT_EQ(lines[7], "       Red :    12");
    EXPECT_EQ(lines[8], "       Green :    -3");
}

TEST(ColocalisationBar, ABlackChannelIsNeverPickedWhileAnotherHasAColour) {
    CColocalisationDialogBar bar;
    TableImage image;
    // The pipe must have its peer before SetChannelCount, because the bar takes the channels'
    // colours and names from the image's table at that moment.
    bar.ImagePipe().SetPeer(&image);
    ASSERT_TRUE(image.table.SetChannelColor(0, 0));
    ASSERT_TRUE(image.table.SetChannelColor(1, 0x00FF00));
    ASSERT_TRUE(image.table.SetChannelColor(2, 0));
    ASSERT_TRUE(image.table.SetChannelColor(3, 0xFF0000));
    // Of the four channels only 1 and 3 have a colour, so source 1 skips 0 and source 2 skips 2.
    EXPECT_EQ(bar.SetChannelCount(4), 1);
    EXPECT_EQ(bar.GetSource1Channel(), 1);
    EXPECT_EQ(bar.GetSource2Channel(), 3);
    EXPECT_EQ(bar.Source1Selection(), 1);
    EXPECT_EQ(bar.Source2Selection(), 3);
    EXPECT_EQ(bar.GetSource1Color(), 0x00FF00);
    EXPECT_EQ(bar.GetSource2Color(), 0xFF0000);
    EXPECT_EQ(bar.ChannelNames().size(), 4U);
    // Now channel 1 is the only coloured one and source 1 already has it. Source 2 stays on black
    // channel 3, since taking channel 1 would compare a channel with itself.
    ASSERT_TRUE(image.table.SetChannelColor(3, 0));
    EXPECT_EQ(bar.SetChannelCount(4), 1);
    EXPECT_EQ(bar.GetSource1Channel(), 1);
    EXPECT_EQ(bar.GetSource2Channel(), 3) << "no other coloured channel: kept";
}

// The stored source and the usable source are two things: a count too small for the stored channel
// changes only the answer of GetSource2Channel, so the user's choice returns when the count grows
// again.
TEST(ColocalisationBar, ASourceBeyondTheCountIsKeptButNotUsedUntilTheCountGrows) {
    CColocalisationDialogBar bar;
    TableImage image;
    bar.ImagePipe().SetPeer(&image);
    EXPECT_EQ(bar.SetChannelCount(3), 1);
    EXPECT_EQ(bar.GetSource1Channel(), 0);
    EXPECT_EQ(bar.GetSource2Channel(), 1) << "not the same channel as source 1";
    bar.OnSource2Channel(2);
    const std::int32_t colour = bar.GetSource2Color();
    // With two channels the stored index 2 is out of range: the call returns 0 and both lists show
    // no selection, even that of source 1, whose channel 0 still exists. The colour remains the
    // one source 2 had before.
    EXPECT_EQ(bar.SetChannelCount(2), 0);
    EXPECT_EQ(bar.StoredSource2Channel(), 2);
    EXPECT_EQ(bar.GetSource2Channel(), 0);
    EXPECT_EQ(bar.Source1Selection(), -1);
    EXPECT_EQ(bar.Source2Selection(), -1);
    EXPECT_EQ(bar.GetSource2Color(), colour);
    EXPECT_EQ(bar.SetChannelCount(3), 1);
    EXPECT_EQ(bar.GetSource2Channel(), 2);
    // Without channels not even index 0 is valid, so the answer is -1 instead of the fallback 0.
    EXPECT_EQ(bar.SetChannelCount(0), 0);
    EXPECT_EQ(bar.GetSource1Channel(), -1);
    EXPECT_TRUE(bar.ChannelNames().empty());
}

TEST(ColocalisationBar, MaskDisplayToolsAndZoomButtons) {
    CColocalisationDialogBar bar;
    Posted posted(bar);
    bar.OnMaskDisplay(1);
    EXPECT_EQ(bar.GetMaskDisplay(), 1) << "Overlay";
    bar.OnMaskDisplay(0);
    EXPECT_EQ(bar.GetMaskDisplay(), 0) << "RGB";
    // The list's own id is posted once per choice; which entry was taken must be asked from
    // GetMaskDisplay.
    EXPECT_EQ(posted.ids,
              (std::vector<std::int32_t>{Coloc::kMaskDisplayList, Coloc::kMaskDisplayList}));
    EXPECT_EQ(bar.IsNoToolSelected(), 1);
    // The selection made by code and the click further down act on the same exclusive group, so
    // picking the circle releases flood fill.
    bar.SelectFloodFill();
    EXPECT_EQ(bar.IsFloodFill(), 1);
    EXPECT_TRUE(bar.Click(Coloc::kCircleTool));
    EXPECT_EQ(bar.IsFloodFill(), 0) << "flood fill is one of the drawing tools";
    EXPECT_EQ(bar.IsCircleTool(), 1);
    EXPECT_TRUE(bar.Click(Coloc::kClearMask));
    EXPECT_EQ(bar.IsCircleTool(), 1) << "a push button is no tool";
    // Invert is a check button outside the tool group: it keeps its state after the click and
    // leaves the chosen tool alone.
    EXPECT_TRUE(bar.Click(Coloc::kInvertMask));
    EXPECT_EQ(bar.IsInverseMask(), 1);
    EXPECT_EQ(bar.IsCircleTool(), 1);
    // Click refuses a disabled button and returns false, as it would for a user who cannot press
    // it.
    bar.EnableZoomButtons(false);
    EXPECT_FALSE(bar.Click(Coloc::kZoomIn));
}

// The zoom label is the widest item with 120 pixels, already a multiple of six, and a margin of 4
// on both sides makes 128. The list takes what the swatch and a gap leave of the column: 120 - 33
// - 4 = 83, more than its measured 60.
TEST(ColocalisationBar, TheColumnIsAMultipleOfSixAndSpareHeightWidensTheGaps) {
    CColocalisationDialogBar bar;
    bar.SetMeasuredSizes({70, 13}, {{90, 60}, {80, 20}, {70, 20}});
    ColocalisationBarSizes sizes;
    sizes.list = {60, 22};
    sizes.swatch = {33, 20};
    sizes.results = {110, 117};
    sizes.source1Label = sizes.source2Label = sizes.maskLabel = {45, 13};
    sizes.zoomLabel = {120, 13};
    bar.SetControlSizes(sizes);
    const ControlSize natural = bar.CalcLayout(0, 0);
    EXPECT_EQ(natural.width, 120 + 8);
    const ColocalisationBarLayout& l = bar.ControlLayout();
    // The top adds up the margin, the title, the results and the source label with a gap of 4
    // after the title and after the results; the label touches its list.
    EXPECT_EQ(l.source1List,
              (ControlRect{4, 4 + 13 + 4 + 117 + 4 + 13, 4 + 83, 4 + 13 + 4 + 117 + 4 + 13 + 22}));
    EXPECT_EQ(l.source1Swatch.left, 4 + 83 + 4);
    EXPECT_EQ(l.source1Swatch.Height(), 22) << "as high as its list";
    const int fixed = 13 + 117 + 3 * 13 + 3 * 22 + 13 + 20 + 20 + 60 + 36;
    EXPECT_EQ(natural.height, fixed) << "the 36 pixels are the eight gaps and the margins";
    const int tall = fixed + 60;
    EXPECT_EQ(bar.CalcLayout(0, tall).height, tall);
    // Of the 60 spare pixels this gap receives 10, growing from 4 to 14.
    EXPECT_EQ(bar.ControlLayout().source1Label.top - bar.ControlLayout().results.bottom, 14);
    // The tool strip is the last item, so it must end at the lower margin however the spare height
    // was shared.
    EXPECT_EQ(bar.StripRect(CColocalisationDialogBar::kToolStrip).bottom, tall - 4);
}

} // namespace
} // namespace ostra
