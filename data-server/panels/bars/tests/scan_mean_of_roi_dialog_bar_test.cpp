// The scan mean-of-regions bar without its window: the rows of the enabled regions and their
// used flags, the scaling modes and their fields, the time unit's factor, the options it reads
// and writes, and the "ShowImage" setting.
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

namespace ScanBar = ScanMeanOfRoiBarId;

// The "MeanOfRoi" and "TimeSeries" options as the store would hold them.
class MeanOfRoiOptions final : public COptionsPipe {
public:
    // One number answers the three scaling questions, so at most one of them can be true, and
    // setting one type ends the previous one without further work.
    bool IsScalingTypeAutomatic() override { return scaling == 0; }
    bool IsScalingTypeFixedTimeRange() override { return scaling == 1; }
    bool IsScalingTypeFixedCycles() override { return scaling == 2; }
    // The comma expression stores the value and then yields true, so each of these calls reports
    // success to the bar.
    bool SetScalingTypeAutomatic() override { return (scaling = 0, true); }
    bool SetScalingTypeFixedTimeRange() override { return (scaling = 1, true); }
    bool SetScalingTypeFixedCycles() override { return (scaling = 2, true); }
    bool GetCycleRange(std::int32_t& c) override { return (c = cycles, true); }
    bool SetCycleRange(std::int32_t c) override { return (cycles = c, true); }
    bool GetSecondsRange(double& s) override { return (s = seconds, true); }
    bool SetSecondsRange(double s) override { return (seconds = s, true); }
    bool IsDiagramTypeOne() override { return diagram == 0; }
    bool IsDiagramTypeChannels() override { return diagram == 1; }
    bool IsDiagramTypeRois() override { return diagram == 2; }
    bool GetMonoDiagram() override { return mono; }
    // A unit of 2 or more answers no to both questions. The time unit test uses this to reach the
    // bar's remaining case, hours.
    bool IsMeanOfRoisUnitSeconds() override { return unit == 0; }
    bool IsMeanOfRoisUnitMinutes() override { return unit == 1; }

    // Tests change these numbers directly, either before the bar is filled to set what it reads,
    // or afterwards to see what it wrote.
    int scaling = 0;
    std::int32_t cycles = 1000;
    double seconds = 10.0;
    int diagram = 2;
    bool mono = false;
    int unit = 0;
};

class ScanMeanOfRoiBar : public ::testing::Test {
protected:
    // Only the connections are made here. Filling is left to each test, so that it can first set
    // the options the bar is to start from.
    void SetUp() override {
        bar.OptionsPipe().SetPeer(&options);
        bar.SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
    }
    void fill() {
        ASSERT_TRUE(bar.FillStrips(EveryBarResource()));
        bar.OnCreated();
    }
    // Elements are numbered from 0 in the order they are added, and new regions start out enabled.
    void addRegions(int count) {
        for (int i = 0; i < count; ++i) {
            const OverlayPoint points[] = {{10.0 * i, 0}, {10.0 * i + 4, 4}};
            ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, points));
        }
    }

    // The order of these members matters. The registry path is taken from the folder, so the
    // folder must come first, and since members are destroyed in reverse, the bar goes before the
    // model and options it was connected to.
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    MeanOfRoiOptions options;
    CVectorOverlayModel model;
    CScanMeanOfRoiDialogBar bar;
    std::vector<std::int32_t> posted;
};

TEST_F(ScanMeanOfRoiBar, WithoutRegionsEverythingIsHiddenAndRegionZeroIsUsed) {
    fill();
    bar.SetRois(&model);
    EXPECT_FALSE(bar.HeadersShown());
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(bar.IsRowCheckShown(r)) << r;
    EXPECT_FALSE(bar.Rows().ScrollBar().shown);
    // Without any region, index 0 still counts as used, although no row is shown for it; 1 and -1
    // do not.
    EXPECT_EQ(bar.IsRoiUsed(0), 1);
    EXPECT_EQ(bar.IsRoiUsed(1), 0);
    EXPECT_EQ(bar.IsRoiUsed(-1), 0);
}

TEST_F(ScanMeanOfRoiBar, SevenRegionsScrollToTheEndAndARowCheckClearsOnlyItsRegion) {
    fill();
    addRegions(8);
    // Leaving out element 0 makes each record's place differ from its element by one, so mixing up
    // the two indices would show in the checks below.
    model.SetElementEnabled(0, false); // seven enabled regions, elements 1 … 7
    bar.SetRois(&model);
    ASSERT_EQ(bar.Rows().Count(), 7);
    EXPECT_TRUE(bar.HeadersShown());
    const RoiScrollBarState scroll = bar.Rows().ScrollBar();
    EXPECT_TRUE(scroll.shown);
    EXPECT_EQ(scroll.maximum, 6);
    EXPECT_EQ(scroll.page, 5);
    // A page down would add 5, but the last first row is 7 - 5 = 2. The top row is then record 2,
    // which is element 3.
    EXPECT_TRUE(bar.OnScroll(RoiScrollCode::kPageDown, 0));
    EXPECT_EQ(bar.Rows().FirstVisible(), 2) << "regions 3 to 7";
    EXPECT_EQ(bar.Rows().Visible(0)->element, 3);

    // Row 2 with first row 2 is record 4, and the records begin at element 1, so element 5 is
    // cleared. The row number alone would have hit the wrong region.
    bar.OnRowCheck(2, false);
    EXPECT_EQ(bar.IsRoiUsed(5), 0) << "the third visible region";
    for (std::int32_t e : {1, 2, 3, 4, 6, 7})
        EXPECT_EQ(bar.IsRoiUsed(e), 1) << e;
    EXPECT_EQ(bar.IsRoiUsed(0), 0) << "a disabled element has no row";
    // The redraw is posted before the recomputing. Filling, setting the regions and scrolling have
    // posted nothing, as the list holds just these two.
    EXPECT_EQ(posted, (std::vector<std::int32_t>{ScanBar::kRedrawRois, ScanBar::kRecompute}));

    // Two regions fewer bring the first row back to 0.
    model.SetElementEnabled(6, false);
    model.SetElementEnabled(7, false);
    bar.SetRois(&model);
    EXPECT_EQ(bar.Rows().FirstVisible(), 0);
    EXPECT_EQ(RoiRowCheckId(4), 1167);
    // Row 5 is past the last row and has no check box, which is reported as id 0.
    EXPECT_EQ(RoiRowCheckId(5), 0);
}

TEST_F(ScanMeanOfRoiBar, ScalingModesShowTheirFieldsAndGoToTheOptions) {
    fill();
    EXPECT_EQ(bar.IsScalingAutomatic(), 1);
    EXPECT_FALSE(bar.IsTimeRangeShown());
    EXPECT_FALSE(bar.IsCyclesShown());
    struct Case {
        std::int32_t button;
        int stored;
        bool timeRange, cycles;
    };
    // Automatic is where the bar starts, so it comes last and each click changes the mode. Each
    // field is shown in its own mode, and automatic shows neither.
    for (const Case c :
         {Case{ScanBar::kCycles, 2, false, true}, Case{ScanBar::kTimeRange, 1, true, false},
          Case{ScanBar::kAutomatic, 0, false, false}}) {
        // The two calls together stand for one user click: the button changes first, and the
        // command that follows finds the new state.
        ASSERT_TRUE(bar.Click(c.button));
        EXPECT_TRUE(bar.OnCommand(c.button));
        EXPECT_EQ(options.scaling, c.stored) << c.button;
        EXPECT_EQ(bar.IsTimeRangeShown(), c.timeRange) << c.button;
        EXPECT_EQ(bar.IsCyclesShown(), c.cycles) << c.button;
    }
    // The fields are hidden by now, since the loop ended in automatic mode, yet changed values
    // still reach the options. The value has to be set before OnValueChanged, which passes on what
    // the variable holds.
    bar.Cycles() = 250;
    bar.OnValueChanged(ScanBar::kCyclesEdit);
    bar.TimeRange() = 90.0;
    bar.OnValueChanged(ScanBar::kTimeRangeEdit);
    EXPECT_EQ(options.cycles, 250);
    EXPECT_DOUBLE_EQ(options.seconds, 90.0);
}

TEST_F(ScanMeanOfRoiBar, TimeUnitScalesOnlyWhatTheFieldShows) {
    options.seconds = 90.0;
    struct Case {
        int unit;
        double shown;
    };
    // The same 90 seconds show as 90, as 90 / 60 = 1.5 minutes, or as 90 / 3600 = 0.025 hours.
    // Unit 3 is treated like unit 2, so whatever is neither seconds nor minutes counts as hours.
    for (const Case c : {Case{0, 90.0}, Case{1, 1.5}, Case{2, 90.0 / 3600}, Case{3, 90.0 / 3600}}) {
        options.unit = c.unit;
        // Filling the same bar again makes it take up the changed unit.
        fill();
        EXPECT_DOUBLE_EQ(bar.GetTimeRange() * bar.TimeRangeFactor(), c.shown) << c.unit;
        // The stored range stays in seconds for each unit. Applying the factor to it as well would
        // change the range each time the unit changed.
        EXPECT_DOUBLE_EQ(bar.GetTimeRange(), 90.0);
    }
}

TEST_F(ScanMeanOfRoiBar, FillStripsChecksWhatTheOptionsAndTheProfileSay) {
    // Each option differs from its starting value in the fake, so a bar that ignored one would
    // fail the checks.
    options.scaling = 2;
    options.diagram = 1;
    options.mono = true;
    options.cycles = 77;
    ASSERT_TRUE(WriteProfileLong("ScanMeanOfROIs", "ShowImage", 5));
    fill();
    EXPECT_EQ(bar.IsScalingCycles(), 1);
    EXPECT_EQ(bar.IsPerChannel(), 1);
    EXPECT_EQ(bar.IsPerRoi(), 0);
    EXPECT_EQ(bar.IsMonoDiagram(), 1);
    EXPECT_EQ(bar.IsShowImage(), 1) << "5 reads as 1";
    EXPECT_EQ(bar.GetCycles(), 77);

    // The button was checked by the stored 5, so this click clears it.
    ASSERT_TRUE(bar.Click(ScanBar::kShowImage));
    bar.OnCommand(ScanBar::kShowImage);
    // The default of 9 would show that nothing was read; 0 therefore proves that the cleared state
    // was written.
    EXPECT_EQ(GetProfileLong("ScanMeanOfROIs", "ShowImage", 9, 0, 9), 0);

    // Two conditions have to meet before the copy and save buttons work: the table buttons are
    // enabled, and the table is shown. The first alone leaves them disabled.
    bar.EnableTableButtons(true);
    EXPECT_EQ(bar.IsEnabled(ScanBar::kCopyTable), 0);
    ASSERT_TRUE(bar.Click(ScanBar::kShowTable));
    bar.OnCommand(ScanBar::kShowTable);
    EXPECT_EQ(bar.IsEnabled(ScanBar::kSaveTable), 1);
    // The show button was checked just before, but a disabled one no longer counts, and the
    // buttons that depend on it go with it.
    bar.EnableTableButtons(false);
    EXPECT_EQ(bar.IsShowTable(), 0) << "disabled";
    EXPECT_EQ(bar.IsEnabled(ScanBar::kCopyTable), 0);
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// Sizes are set by hand, and a request of 0 by 0 gives the smallest bar that holds them. The
// second request is built on that result.
TEST(ScanMeanOfRoiBarLayout, TheFieldsShareOnePlaceAtTheRightAndSpareHeightGoesByQuarters) {
    CScanMeanOfRoiDialogBar bar;
    bar.SetMeasuredSizes({50, 12}, std::vector<ControlSize>(3, {60, 20}));
    ScanMeanOfRoiMeasures m;
    for (ControlSize& label : m.labels)
        label = {30, 10};
    m.timeRangeEdit = {70, 20};
    m.cyclesEdit = {50, 20};
    m.spin = {18, 30};
    m.table = {{20, 16}, {20, 22}, {24, 12}, {24, 10}, {40, 10}, {50, 10}, {8, 10}, {8, 10}, 18};
    bar.SetMeasures(m);
    const ControlSize needed = bar.CalcLayout(0, 0);
    // Taken as a copy, because the next CalcLayout changes the layout inside the bar and both are
    // compared at the end.
    const ScanMeanOfRoiLayout tight = bar.ControlLayout();
    // At most one of the two fields is visible at a time, so their spin buttons can have the same
    // rectangle. The edits are 70 and 50 wide and are aligned at the right, each ending 4 before
    // the spin button.
    EXPECT_EQ(tight.timeRangeSpin, tight.cyclesSpin);
    EXPECT_EQ(tight.timeRangeEdit.right, tight.timeRangeSpin.left - 4);
    EXPECT_EQ(tight.cyclesEdit.right, tight.cyclesSpin.left - 4);
    EXPECT_EQ(needed.height, bar.StripRect(ScanMeanOfRoiStrip::kImageAndTable).bottom + 4);

    const ControlSize spread = bar.CalcLayout(needed.width, needed.height + 40);
    // Of the 40 spare pixels, one quarter has gone in above the table, moving it down by 10, while
    // the last strip ends at the bottom margin of 4.
    EXPECT_EQ(bar.ControlLayout().table.type.top, tight.table.type.top + 10);
    EXPECT_EQ(bar.StripRect(ScanMeanOfRoiStrip::kImageAndTable).bottom, spread.height - 4);
}

} // namespace
} // namespace ostra
