// The scan mean-of-regions bar's window offscreen in a frame: hidden rows without regions, the
// boxes of seven regions, a row check that clears only its region, the scaling pairs sharing one
// place, and the time range shown in the options' unit.
#include <data-server/panels/bars/ui/scan_mean_of_roi_dialog_bar_window.h>

#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/ui/binding_host.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace ostra {
namespace {

namespace ScanIds = ScanMeanOfRoiBarId;

// Keeps the command ids in order of arrival. The list is filled in two ways: by onCommand, and
// directly by the command target that SetUp gives the bar.
class ScanFrame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int, QWidget*) override {
        commands.push_back(std::int32_t(id));
        return 1;
    }
    std::vector<std::int32_t> commands;
};

// Options held in plain fields in place of the real ones. One number holds the scaling type, so
// exactly one of the three types is true while it is 0, 1 or 2. The unit is 0 for seconds and 1
// for minutes; with any other value both questions are answered no.
class ScanOptions final : public COptionsPipe {
public:
    bool IsScalingTypeAutomatic() override { return scaling == 0; }
    bool IsScalingTypeFixedTimeRange() override { return scaling == 1; }
    bool IsScalingTypeFixedCycles() override { return scaling == 2; }
    // The comma expression stores the type and then yields true; without it the return value would
    // be the assigned number, and 0 would read as failure.
    bool SetScalingTypeAutomatic() override { return (scaling = 0, true); }
    bool SetScalingTypeFixedTimeRange() override { return (scaling = 1, true); }
    bool SetScalingTypeFixedCycles() override { return (scaling = 2, true); }
    bool GetSecondsRange(double& s) override { return (s = seconds, true); }
    bool SetSecondsRange(double s) override { return (seconds = s, true); }
    bool IsMeanOfRoisUnitSeconds() override { return unit == 0; }
    bool IsMeanOfRoisUnitMinutes() override { return unit == 1; }
    int scaling = 1;
    double seconds = 90.0;
    int unit = 1;
};

class ScanMeanOfRoiWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The options are connected before the window is created, so that its first display
        // already follows scaling type 1 and the minutes.
        bar.OptionsPipe().SetPeer(&options);
        // The id is stored at once, without a queued call, so a command the bar sends is in the
        // list as soon as the sending call returns.
        bar.SetCommandTarget([this](std::int32_t id) { frame.commands.push_back(id); });
        ASSERT_TRUE(bar.FillStrips(EveryBarResource()));
        window = new CScanMeanOfRoiDialogBarWindow(bar);
        ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        frame.setCentralWidget(window);
        frame.resize(420, 700);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
    }
    // Adds rectangles that never touch: region i spans 10i to 10i + 4 across and 0 to 4 down, so
    // region 2 runs from 20 to 24.
    void addRegions(int count) {
        for (int i = 0; i < count; ++i) {
            const OverlayPoint points[] = {{10.0 * i, 0}, {10.0 * i + 4, 4}};
            ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, points));
        }
    }

    testing::TempFolder folder;
    // Stands after the folder because its initializer needs the folder's path, and is undone
    // before the folder goes.
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    platform::testing::ClassicPalette palette;
    // The order of these members matters at the end: the frame goes first with its window, then
    // the bar, and last the model and the options that the bar was given pointers to.
    ScanOptions options;
    CVectorOverlayModel model;
    CScanMeanOfRoiDialogBar bar;
    ScanFrame frame;
    CScanMeanOfRoiDialogBarWindow* window = nullptr; // owned by the frame
};

TEST_F(ScanMeanOfRoiWindow, NoRegionsHideTheRowsAndSevenShowTheFirstFive) {
    bar.SetRois(&model);
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(window->RowCheck(r)->isVisible()) << r;
    EXPECT_FALSE(window->RowScrollBar()->isVisible());
    addRegions(7);
    // The regions were added to the model behind the bar's back, so the model is handed over again
    // before the rows are checked.
    bar.SetRois(&model);
    for (int r = 0; r < 5; ++r) {
        EXPECT_TRUE(window->RowCheck(r)->isVisible());
        EXPECT_EQ(window->RowCheck(r)->text(), QString::number(r + 1));
    }
    ASSERT_TRUE(window->RowScrollBar()->isVisible());
    // Seven regions in five rows leave two to scroll. At the maximum, row 0 shows the region with
    // index 2, which is labelled 3 because labels count from one.
    window->RowScrollBar()->setValue(window->RowScrollBar()->maximum());
    EXPECT_EQ(window->RowCheck(0)->text(), "3") << "regions 3 to 7";

    frame.commands.clear();
    // The click lands 6 pixels from the left edge, on the box itself, since the middle of a wide
    // row may lie beyond the part of a check box that reacts.
    QTest::mouseClick(window->RowCheck(2), Qt::LeftButton, {},
                      QPoint(6, window->RowCheck(2)->height() / 2));
    platform::testing::ProcessPostedEvents();
    // Row 2 scrolled by two is index 4, the region labelled 5. Its neighbour at index 3 must stay
    // in use, which shows that one region alone was cleared.
    EXPECT_EQ(bar.IsRoiUsed(4), 0) << "the third visible region";
    EXPECT_EQ(bar.IsRoiUsed(3), 1);
    EXPECT_NE(std::find(frame.commands.begin(), frame.commands.end(), ScanIds::kRecompute),
              frame.commands.end());
}

TEST_F(ScanMeanOfRoiWindow, ScalingPairsShareOnePlaceAndMinutesShowTheSecondsDivided) {
    EXPECT_TRUE(window->IsControlShown(ScanIds::kTimeRangeEdit));
    EXPECT_FALSE(window->IsControlShown(ScanIds::kCyclesEdit));
    // 90 seconds shown in minutes: 90 / 60 = 1.5.
    EXPECT_DOUBLE_EQ(std::stod(window->TimeRangeText()), 1.5);

    // Click changes the bar's state. The fixture's command target merely records the id, so the
    // window is told of the command by hand before its controls are checked.
    ASSERT_TRUE(bar.Click(ScanIds::kCycles));
    window->OnCommand(unsigned(ScanIds::kCycles), 0, nullptr);
    EXPECT_TRUE(window->IsControlShown(ScanIds::kCyclesEdit));
    EXPECT_TRUE(window->IsControlShown(ScanIds::kCyclesSpin));
    EXPECT_FALSE(window->IsControlShown(ScanIds::kTimeRangeEdit));
    EXPECT_FALSE(window->IsControlShown(ScanIds::kTimeRangeSpin));
    // The choice has also travelled through the pipe into the options.
    EXPECT_EQ(options.scaling, 2);

    ASSERT_TRUE(bar.Click(ScanIds::kAutomatic));
    window->OnCommand(unsigned(ScanIds::kAutomatic), 0, nullptr);
    // Automatic scaling needs neither value, so both pairs, edit and spin alike, must be gone from
    // the shared place.
    for (std::int32_t id : {ScanIds::kTimeRangeEdit, ScanIds::kTimeRangeSpin, ScanIds::kCyclesEdit,
                            ScanIds::kCyclesSpin})
        EXPECT_FALSE(window->IsControlShown(id)) << id;

    // Unit 2 is neither seconds nor minutes and the range is then shown in hours: 90 / 3600 =
    // 0.025. The bar is told of the change through UpdateTimeUnit, and the time range is chosen
    // again because automatic scaling had hidden its edit.
    options.unit = 2;
    bar.UpdateTimeUnit();
    ASSERT_TRUE(bar.Click(ScanIds::kTimeRange));
    window->OnCommand(unsigned(ScanIds::kTimeRange), 0, nullptr);
    EXPECT_DOUBLE_EQ(std::stod(window->TimeRangeText()), 0.025);
}

} // namespace
} // namespace ostra
