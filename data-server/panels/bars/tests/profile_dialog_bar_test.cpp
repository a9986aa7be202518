// The profile bar: line widths, the modes it cannot offer, the table buttons and the layout that
// grows the colour grid.
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

namespace Prof = ProfileBarControl;

TEST(ProfileBar, AWidthOutsideOneToSixUnchecksAllSixAndIsKept) {
    CProfileDialogBar bar;
    EXPECT_EQ(bar.GetLineWidth(), 1);
    EXPECT_EQ(bar.IsChecked(1035), 1);
    // The valid width comes last, to show that a button is checked again after two widths that had
    // none.
    for (const std::int32_t width : {0, 7, 4}) {
        bar.SetLineWidth(width);
        EXPECT_EQ(bar.GetLineWidth(), width);
        // The button for a width has the id 1034 plus that width. Widths 0 and 7 would be 1034 and
        // 1041, outside the six, so none is checked.
        for (std::int32_t id = 1035; id <= 1040; ++id)
            EXPECT_EQ(bar.IsChecked(id), id == 1034 + width ? 1 : 0) << width << " " << id;
    }
    EXPECT_TRUE(bar.Click(1040));
    EXPECT_EQ(bar.GetLineWidth(), 6);
}

TEST(ProfileBar, ThePolyLineAndFreeShapeModesAreNeverOn) {
    CProfileDialogBar bar;
    // Clicks every button on every strip without resetting the bar in between, so the modes are
    // also tested in the states that earlier clicks leave behind. Whether a click was accepted
    // does not matter.
    for (int s = 0; s < bar.StripCount(); ++s)
        for (int i = 0; i < bar.Strip(s).Count(); ++i) {
            (void)bar.Click(bar.Strip(s).At(i).commandId);
            EXPECT_EQ(bar.IsPolyLineMode(), 0);
            EXPECT_EQ(bar.IsFreeShapeMode(), 0);
        }
}

TEST(ProfileBar, CopyAndSaveFollowShowTableAndTheMarkersAreOneGroup) {
    CProfileDialogBar bar;
    EXPECT_EQ(bar.IsEnabled(Prof::kCopyTable), 0);
    EXPECT_EQ(bar.IsEnabled(Prof::kSaveTable), 0);
    Posted posted(bar);
    EXPECT_TRUE(bar.Click(Prof::kShowTable));
    EXPECT_EQ(bar.IsTableShown(), 1);
    EXPECT_EQ(bar.IsEnabled(Prof::kCopyTable), 1);
    EXPECT_EQ(bar.IsEnabled(Prof::kSaveTable), 1);
    EXPECT_TRUE(bar.Click(Prof::kShowTable));
    EXPECT_EQ(bar.IsEnabled(Prof::kSaveTable), 0);
    // Compared before the marker and line calls below, so it covers the two clicks alone.
    EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{Prof::kShowTable, Prof::kShowTable}));
    EXPECT_EQ(bar.IsMarkerMode(), 0) << "diagram zoom at first";
    bar.SelectMarker2();
    EXPECT_EQ(bar.IsMarkerMode(), 1);
    // The zoom button shares a group with the markers, so choosing a marker releases it.
    EXPECT_EQ(bar.GetCheck(Prof::kDiagramZoom), 0);
    bar.SelectSetLine();
    EXPECT_EQ(bar.IsSetLineMode(), 1);
    bar.UncheckAllTools();
    // The sum is 0 only if both modes are off.
    EXPECT_EQ(bar.IsSetLineMode() + bar.IsMoveLineMode(), 0);
    EXPECT_EQ(bar.IsMarkerMode(), 1) << "only the mouse modes are tools";
}

TEST(ProfileBar, AnOddColumnIsMadeEvenAndATallBarGrowsTheColourGrid) {
    CProfileDialogBar bar;
    bar.SetMeasuredSizes({41, 13}, {{40, 20}, {40, 60}, {30, 20}, {40, 40}, {35, 60}});
    // The grid is the widest part, and 58 is already even, so it sets the column as it is.
    bar.SetColorGridSize({58, 58});
    const ControlSize natural = bar.CalcLayout(500, 0);
    EXPECT_EQ(natural.width, 58 + 8) << "the minimum width is ignored";
    // Title, strips and grid from top to bottom with gaps of 4, which comes to 299.
    const int tableBottom = 4 + 13 + 4 + 20 + 4 + 60 + 4 + 58 + 4 + 20 + 4 + 40 + 4 + 60;
    EXPECT_EQ(natural.height, tableBottom + 4);
    EXPECT_EQ(bar.ControlLayout().colorGrid.Height(), 58);
    EXPECT_EQ(bar.StripRect(CProfileDialogBar::kTableStrip).Width(), 58);
    // An odd 59 is rounded up to 60, so the bar becomes 68 wide.
    bar.SetColorGridSize({59, 58});
    EXPECT_EQ(bar.CalcLayout(0, 0).width, 60 + 8);
    EXPECT_EQ(bar.CalcLayout(0, natural.height + 50).height, natural.height + 50);
    EXPECT_EQ(bar.StripRect(CProfileDialogBar::kTableStrip).bottom, tableBottom + 50);
    // The grid takes the whole extra 50. The strips below it move down by that much, while the
    // line widths above it stay where they were.
    EXPECT_EQ(bar.ControlLayout().colorGrid.Height(), 58 + 50);
    EXPECT_EQ(bar.StripRect(CProfileDialogBar::kLineWidthStrip).bottom, 4 + 13 + 4 + 20 + 4 + 60);
}

} // namespace
} // namespace ostra
