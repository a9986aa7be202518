// An image view's state on a window manager without windows: positions clamped into the bars,
// the mouse modes, the subscribed mouse events, the status refresh with a running and a finished
// operation (whose end shows the bars again), and the stop request that holds the operation while
// it asks.
#include <data-server/views/recording_view_bar_control.h>
#include <data-server/views/recording_view_state.h>

#include <data-server/core/worker_thread.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/view_document_links.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeOperation;
using test_support::FakeViewOwner;
using test_support::FakeViewWindow;
using MouseAction = CRecordingViewState::MouseAction;

class RecordingViewState : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on links without an
    // owner.
    void SetUp() override { ASSERT_TRUE(m_links.Bind(&m_owner)); }

    FakeViewOwner m_owner;
    CViewDocumentLinks m_links;
    FakeViewWindow m_window;
    // Declared last because it is built from the links and the window: members are constructed in
    // declaration order and destroyed in reverse, so both outlive the state.
    CRecordingViewState m_state{m_links, m_window};
};

TEST_F(RecordingViewState, APositionIsClampedAndMovesPainterCutSliceBarAndAnimation) {
    // The arguments are channels, times, planes, lines and columns; the last four set the limits
    // that the positions below are clamped to.
    ASSERT_TRUE(m_owner.image.MakeImage(2, 4, 6, 300, 512));
    // Time 2 and plane 3 are in range and stay. Line -1 becomes 0 and column 600 becomes 511, the
    // last of 512.
    m_state.SetPosition(1, 2, 3, -1, 600);
    const auto& p = m_state.GetPosition();
    EXPECT_EQ(p.column, 511);
    EXPECT_EQ(p.line, 0);
    EXPECT_EQ(p.plane, 3);
    EXPECT_EQ(p.time, 2);
    const CDisplayFormat& format = m_owner.painter.GetFormat();
    EXPECT_EQ(format.GetColumnIndex(), 511);
    EXPECT_EQ(format.GetPlaneIndex(), 3);
    EXPECT_EQ(format.GetTimeIndex(), 2);
    EXPECT_EQ(format.GetCutCentreColumn(), 511);
    EXPECT_EQ(format.GetCutCentrePlane(), 3);
    m_owner.bars.slice.SetTimeRange(1, 4);
    m_owner.bars.slice.SetPlaneRange(1, 6);
    m_owner.bars.animate.SetSliceCount(24);
    // Time 9 is clamped to 3 and plane 9 to 5, both counted from 0. The slice bar counts from 1
    // and so shows 4 and 6, the upper ends of the ranges set above.
    m_state.SetPosition(0, 9, 9, 0, 0);
    EXPECT_EQ(m_owner.bars.slice.GetTimeIndex(), 4) << "time + 1";
    EXPECT_EQ(m_owner.bars.slice.GetPlaneIndex(), 6) << "plane + 1";
    // This comes to 24, the slice count set above: the last plane of the last time is the
    // animation's last slice.
    EXPECT_EQ(m_owner.bars.animate.GetCurrent(), 3 * 6 + 5 + 1) << "time x PS + plane, 1-based";
    // One immediate redraw for each of the two SetPosition calls, however many parts of the
    // position changed.
    EXPECT_EQ(m_window.redrawsNow, 2);
}

TEST_F(RecordingViewState, XzImagesAndLineTimeSeriesHaveOnePlaneOnTheSlider) {
    CImageContainer* xz = m_owner.image.MakeImage(1, 1, 40, 1, 512);
    xz->m_scanType = ImageScanKind::kZScan;
    EXPECT_EQ(m_state.GetPlaneSliderCount(), 1);
    // No scan kind is set this time. Several times together with a single line are enough to bring
    // the 40 planes down to one slider step; the same shape with 64 lines below keeps all 40.
    ASSERT_TRUE(m_owner.image.MakeImage(1, 3, 40, 1, 512));
    EXPECT_EQ(m_state.GetPlaneSliderCount(), 1);
    ASSERT_TRUE(m_owner.image.MakeImage(1, 3, 40, 64, 512));
    EXPECT_EQ(m_state.GetPlaneSliderCount(), 40);
}

// The window's erase counter is followed through a chain of mode changes, so each expected number
// builds on the steps before it. Entering mode 6 adds one and leaving it adds one, and only
// leaving ends the ROI edit.
TEST_F(RecordingViewState, OnlyEnteringOrLeavingMode6RedrawsAndLeavingEndsTheEdit) {
    m_state.SetMouseMode(MouseMode::kRoiEdit);
    EXPECT_EQ(m_window.erased, 1);
    EXPECT_TRUE(m_owner.painter.GetAlternativeOverlay(OverlayEditMode::kRoi) == nullptr)
        << "no model handed over yet, but the mode's flag is set";
    m_state.SetMouseMode(MouseMode::kNone);
    EXPECT_EQ(m_window.erased, 2);
    EXPECT_EQ(m_window.roi.editsEnded, 1);
    m_state.SetMouseMode(MouseMode::kRoiEdit);
    EXPECT_EQ(m_window.erased, 3);
    m_state.SetMouseMode(MouseMode::kZoom);
    // Read after mode 6 has been left for the zoom mode, so that the comparison below measures
    // only the step from zoom to none.
    const int erased = m_window.erased;
    EXPECT_EQ(m_owner.bars.zoom.GetCheck(ZoomBarButton::kMouse), 1);
    m_state.SetMouseMode(MouseMode::kNone);
    EXPECT_EQ(m_window.erased, erased) << "2 -> 0 redraws nothing";
    EXPECT_EQ(m_owner.bars.zoom.GetCheck(ZoomBarButton::kMouse), 0);
    // Mode 7 reports its changed position on the way out, and the count of one shows that entering
    // it reports nothing.
    m_state.SetMouseMode(MouseMode::kPositionEdit);
    m_state.SetMouseMode(MouseMode::kNone);
    EXPECT_EQ(m_window.position.positionsChanged, 1) << "leaving 7";
    EXPECT_EQ(m_owner.mouseMode, MouseMode::kNone) << "the window manager holds the mode";
}

TEST_F(RecordingViewState, LeavingCropReleasesTheButtonAndPostsItsCommand) {
    m_owner.bars.select.EnableCropButton(true);
    m_owner.bars.select.SetCropCheck(true);
    m_state.SetMouseMode(MouseMode::kCrop);
    EXPECT_EQ(m_owner.bars.select.IsCropChecked(), 1) << "mode 5 keeps it";
    m_state.SetMouseMode(MouseMode::kNone);
    EXPECT_EQ(m_owner.bars.select.IsCropChecked(), 0);
    // Comparing the whole list also shows that entering the crop mode posted nothing.
    EXPECT_EQ(m_window.posted, std::vector<std::int32_t>{1010});
}

TEST_F(RecordingViewState, ToolModesKeepOnlyTheirOwnBarsTools) {
    // A tool is selected in both bars first, so that each mode change has one tool to keep and one
    // to drop.
    m_owner.bars.overlay.SelectSelectionTool();
    m_owner.bars.profile.SelectSetLine();
    m_state.SetMouseMode(MouseMode::kTools);
    EXPECT_EQ(m_owner.bars.overlay.IsSelectionTool(), 1) << "mode 1 keeps the overlay tools";
    EXPECT_EQ(m_owner.bars.profile.IsSetLineMode(), 0);
    // Entering mode 1 has just dropped the line tool. It is selected again so that mode 4 has
    // something to keep.
    m_owner.bars.profile.SelectSetLine();
    m_state.SetMouseMode(MouseMode::kProfileTools);
    EXPECT_EQ(m_owner.bars.profile.IsSetLineMode(), 1) << "mode 4 keeps the profile tools";
    EXPECT_EQ(m_owner.bars.overlay.IsNoToolSelected(), 1);
    // The changes above have already told the window about overlay tools; clearing the list leaves
    // just what the zoom mode sends.
    m_window.overlayTools.clear();
    m_state.SetMouseMode(MouseMode::kZoom);
    EXPECT_EQ(m_window.overlayTools, (std::vector<std::int32_t>{0, 0}));
}

// The second argument says whether the left button is down. It splits moves into two events, 201
// with the button and 202 without, while a press gives 203 and a release 204. The list is
// therefore in the order of the calls, not of the numbers.
TEST_F(RecordingViewState, MouseEventsGoOutOnlyWhenSubscribed) {
    m_state.OnMouseAction(MouseAction::Press, true);
    EXPECT_TRUE(m_window.event.events.empty());
    for (std::int32_t e : {201, 202, 203, 204})
        m_owner.events[e] = true;
    m_state.OnMouseAction(MouseAction::Press, true);
    m_state.OnMouseAction(MouseAction::Release, false);
    m_state.OnMouseAction(MouseAction::Move, true);
    m_state.OnMouseAction(MouseAction::Move, false);
    EXPECT_EQ(m_window.event.events, (std::vector<std::int32_t>{203, 204, 201, 202}));
    // Subscriptions are looked up at each action: once 202 is withdrawn, the same move adds
    // nothing to the four events.
    m_owner.events[202] = false;
    m_state.OnMouseAction(MouseAction::Move, false);
    EXPECT_EQ(m_window.event.events.size(), 4U);
    // The mode is set in the owner directly, past SetMouseMode. The state has to read it from
    // there when the mouse moves, as it keeps no mode of its own to rely on.
    m_owner.mouseMode = MouseMode::kPositionEdit;
    m_state.OnMouseAction(MouseAction::Move, true);
    m_state.OnMouseAction(MouseAction::Move, false);
    EXPECT_EQ(m_window.position.taken, 1) << "a move with the left button in mode 7";
}

class StatusRefresh : public ::testing::Test {};

// One refresh object is ticked through idle, running and finished, because the end notice depends
// on what earlier ticks saw. The order of the ticks is thus part of the test.
TEST(StatusRefreshTick, IdleShowsReadyAndARunningOperationItsProgressThenEndsOnce) {
    CStatusRefresh refresh;
    CStatusRefresh::Result idle = refresh.Tick(std::nullopt, ", 8 x 8 ");
    EXPECT_EQ(idle.status, (StatusLineValues{0, false, false, 101, 0, 0.0, ", 8 x 8 "}));
    EXPECT_EQ(idle.notice, CStatusRefresh::ScanNotice::None) << "no operation was seen yet";

    OperationStatus running;
    running.cancellable = true;
    running.message = "Scanning plane 3";
    running.code = 110;
    running.secondValue = 595;
    running.progress = 0.4;
    // While an operation runs, its own message takes the place of the description passed in, so
    // "unused" must not appear.
    const CStatusRefresh::Result busy = refresh.Tick(running, "unused");
    EXPECT_EQ(busy.status, (StatusLineValues{1, true, true, 110, 595, 0.4, "Scanning plane 3"}));
    EXPECT_EQ(busy.notice, CStatusRefresh::ScanNotice::None);
    // A running operation alone gives no notice; the progress notice needs this flag.
    running.updated = true;
    EXPECT_EQ(refresh.Tick(running, "").notice, CStatusRefresh::ScanNotice::Progress);

    OperationStatus finished = running;
    finished.finished = true;
    // A finished operation may still be handed in. The line goes back to text 101 and the
    // description, while 595 and 0.4 stay in its values. The flag for new progress is still set in
    // the copy, yet the end is what gets told.
    const CStatusRefresh::Result done = refresh.Tick(finished, ", 8 x 8 ");
    EXPECT_EQ(done.status, (StatusLineValues{0, false, false, 101, 595, 0.4, ", 8 x 8 "}));
    EXPECT_EQ(done.notice, CStatusRefresh::ScanNotice::Ended);
    EXPECT_EQ(refresh.Tick(finished, "").notice, CStatusRefresh::ScanNotice::None) << "once";
    EXPECT_EQ(refresh.Tick(std::nullopt, "").notice, CStatusRefresh::ScanNotice::None);
}

TEST_F(RecordingViewState, StopAsksTheCurrentOperationAndHoldsItWhileItAsks) {
    auto* operation = new FakeOperation;
    ASSERT_TRUE(operation->Start());
    m_owner.operation = operation;
    // Taken once the operation has started, as the measure for the check after the stop.
    const std::int32_t references = operation->GetReferenceCount();
    m_state.StopCurrentOperation();
    EXPECT_TRUE(operation->WaitUntilEnded(30'000));
    // With a wait of 0 the request must already be there when asked for.
    EXPECT_TRUE(operation->WaitForStopRequest(0));
    // A lower count is accepted, since the operation has ended by now; a higher one would mean
    // that the stop request kept a reference.
    EXPECT_LE(operation->GetReferenceCount(), references) << "the view's reference is gone";
    // The owner lets go of the pointer before the test releases its own reference below, so the
    // second stop finds no operation at all.
    m_owner.operation = nullptr;
    m_state.StopCurrentOperation(); // none: nothing happens
    operation->Release();
}

TEST_F(RecordingViewState, TheEndOfTheOperationShowsTheBarsAgainOnce) {
    // Buttons that a running operation disables come back when it ends, though the image was
    // last reset (and the bars shown) while its thread still ran.
    auto* operation = new FakeOperation;
    ASSERT_TRUE(operation->Start());
    m_owner.operation = operation;
    // This refresh has to come while the operation runs: the state tells of an end only if an
    // earlier refresh saw the run.
    m_state.RefreshStatus();
    EXPECT_EQ(m_window.barsShown, 0) << "running";
    (void)operation->RequestStop();
    // The operation ends on its own thread, some time after the request. Refreshing without this
    // wait could still find it running.
    ASSERT_TRUE(operation->WaitUntilEnded(30'000));
    m_state.RefreshStatus();
    EXPECT_EQ(m_window.ends, 1);
    EXPECT_EQ(m_window.barsShown, 1) << "the operation ended";
    m_owner.operation = nullptr;
    m_state.RefreshStatus();
    EXPECT_EQ(m_window.barsShown, 1) << "once";
    operation->Release();
}

TEST_F(RecordingViewState, ButtonsWorkedOutWhileTheOperationRanComeBackWhenAnyRefreshFindsItEnded) {
    // The scan ended before the view's first refresh: no refresh saw it run, and so none tells
    // of its end; the buttons that its run disabled are worked out again all the same.
    auto* operation = new FakeOperation;
    ASSERT_TRUE(operation->Start());
    m_owner.operation = operation;
    CRecordingViewBarControl bars(m_links, m_state);
    // The button is worked out while the operation runs, and that is what the next refresh has to
    // make good. In the test above it was a refresh that saw the run; here none does.
    bars.EnableSliceButton(true);
    (void)operation->RequestStop();
    ASSERT_TRUE(operation->WaitUntilEnded(30'000));
    m_state.RefreshStatus();
    // The two counters part here: the window is not told of an end, but its bars are shown again.
    EXPECT_EQ(m_window.ends, 0) << "no end told: no refresh saw the run";
    EXPECT_EQ(m_window.barsShown, 1) << "the buttons are worked out again";
    m_state.RefreshStatus();
    EXPECT_EQ(m_window.barsShown, 1) << "once";
    m_owner.operation = nullptr;
    operation->Release();
}

TEST_F(RecordingViewState, TheRefreshSetsTheStatusBarWithTheDescription) {
    class Line final : public IStatusLineWindow {
    public:
        void RedrawProgress() override {}
        void Refresh(bool) override { ++refreshes; }
        int refreshes = 0;
    } line;
    m_owner.bars.status.AttachWindow(&line);
    ASSERT_TRUE(m_owner.image.MakeImage(2, 1, 1, 512, 512));
    // No operation is set, so the line takes the idle text 101 and the description of the image
    // just made.
    m_state.RefreshStatus();
    EXPECT_EQ(m_owner.bars.status.State().textId, 101U);
    EXPECT_EQ(m_owner.bars.status.State().text, ", 512 x 512 , 2 channels , 8 bit ");
    m_state.RefreshStatus();
    // The second refresh works out the same values as the first, and the status bar passes only
    // changes on to its window.
    EXPECT_EQ(line.refreshes, 1) << "nothing changed: nothing repainted";
    // The line is a local object while the owner belongs to the fixture and lives longer, so the
    // bar must drop its pointer before the test returns.
    m_owner.bars.status.AttachWindow(nullptr);
}

} // namespace
} // namespace ostra
