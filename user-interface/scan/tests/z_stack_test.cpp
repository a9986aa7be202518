// Tests of the z-stack page's arithmetic on a fake recording, focus drive, fine z drive and range
// selection: marks, intervals and slice counts against their limits and the fine z drive's range,
// the current slice, the range drawn in an image window, the tabs and the focus moves.
#include <user-interface/scan/z_stack.h>

#include <user-interface/scan/tests/fake_scan_server.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using test_support::FakeServerObject;
using test_support::RecordingUi;
using V = platform::Variant;
using Focus = kyr7vba::IMavikFocus;
using Zdr = kyr7vba::IMavikZdr;

// A focus drive that moves by MoveRelative and logs where it was sent.
class FakeFocus final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    // Holds absolute positions for both kinds of movement, so a test can check how often the drive
    // was sent somewhere as well as where it ended.
    std::vector<double> targets;
    double position() const { return values.at(Focus::Position.id).toR8().valueOr(-1); }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        // The relative move is turned into a new position here, before the base class handles the
        // call. The argument is dereferenced because it may be passed by reference.
        if (id == Focus::MoveRelative.id) {
            const double target = position() + args[0].deref().toR8().valueOr(0);
            values[Focus::Position.id] = V(target);
            targets.push_back(target);
        }
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // Read after the base class has handled the write, so that the logged position is the new
        // one.
        if (id == Focus::Position.id && kind == platform::InvokeKind::PropertyPut)
            targets.push_back(position());
        return status;
    }
};

class ZStackTest : public testing::Test {
protected:
    // The starting point that the worked numbers below build on: the focus at 100, eleven slices
    // of 1 µm with the first one current, a smallest step of 0.05 and a fine z drive that can scan
    // 100 µm. The drives are put into the state's proxies, which is where the stack code gets them
    // from.
    ZStackTest() {
        state.proxy(HardwareProxy::Focus) = focus;
        state.proxy(HardwareProxy::Zdr) = zdr;
        focus->values[Focus::IsSelected.id] = V(true);
        focus->values[Focus::Position.id] = V(100.0);
        focus->values[Focus::MinStackStep.id] = V(0.05);
        zdr->values[Zdr::IsSelected.id] = V(true);
        zdr->values[Zdr::GetMinPosition.id] = V(0.0);
        zdr->values[Zdr::GetMaxPosition.id] = V(150.0);
        zdr->values[Zdr::GetMaxScanSize.id] = V(100.0);
        zdr->values[Zdr::GetMinCalibrate.id] = V(-5.0);
        zdr->values[Zdr::GetMaxCalibrate.id] = V(5.0);
        zdr->values[Zdr::Calibrate.id] = V(1.5);
        Set(IOstraRecording::FramesPerStack, V(std::int32_t{11}));
        Set(IOstraRecording::FrameSpacing, V(1.0));
        Set(IOstraRecording::Sample0Z, V(0.0));
        Set(IOstraRecording::SampleSpacing, V(0.2));
        for (const auto* row : {&IKyr7::SelectedLowerPosition, &IKyr7::SelectedUpperPosition,
                                &IKyr7::SelectedCurrentPosition})
            server.root->values[row->id] = V(0.0);
    }
    // Changes the stored value without a call, so it leaves no write in the log that a test could
    // mistake for one by the stack.
    void Set(const platform::MemberInfo& row, V value) {
        server.recording->values[row.id] = std::move(value);
    }
    // Returns -999, a value that no test expects, if the stored value is not a number.
    double Get(const platform::MemberInfo& row) const {
        return server.recording->values.at(row.id).toR8().valueOr(-999);
    }
    double Selection(const platform::MemberInfo& row) const {
        return server.root->values.at(row.id).toR8().valueOr(-999);
    }
    // Sets the page index alone. Unlike ChangePage it carries no stack over and moves no drive, so
    // a test can begin on a page with values of its own.
    void Page(int page) { state.scan.zTabIndex = static_cast<std::int16_t>(page); }

    // The order matters again: the server and the functions take the state, the two drives take
    // the server's log, and the stack takes the tools out of the functions.
    ShellState state;
    test_support::FakeScanServer server{state};
    platform::ComPtr<FakeFocus> focus = platform::makeCom<FakeFocus>(server.log, "Focus");
    platform::ComPtr<FakeServerObject> zdr = platform::makeCom<FakeServerObject>(server.log, "Zdr");
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    ZStack z{state, functions.ToolsModule()};
};

// With nine slices the last mark moves up to (9 + 1) x 0.05 = 0.5. The interval still uses the old
// distance of 0 and is raised to the lower limit of 0.05.
TEST_F(ZStackTest, CoincidingMarksSetTheLastAboveAndTheIntervalToItsLowerLimit) {
    Page(1);
    z.SetIntervalLimits();
    z.numberZ[1].Set(9);
    z.interval0.Set(2);
    state.scan.zFirstPosition = 0;
    state.scan.zLastPosition = 0;
    z.IntervalFromMarks();
    EXPECT_DOUBLE_EQ(state.scan.zLastPosition, 10 * 0.05) << "(slices + 1) x the lower limit";
    EXPECT_DOUBLE_EQ(z.interval0.value, 0.05) << "from the distance before: 0";

    // One slice has no intervals to divide the 30 µm by, so the interval must stay as it was.
    z.numberZ[1].Set(1);
    z.interval0.Set(2);
    state.scan.zLastPosition = 30;
    z.IntervalFromMarks();
    EXPECT_DOUBLE_EQ(z.interval0.value, 2) << "one slice keeps the interval";
}

// Marks at 100 and 110 are 10 µm apart, and eleven slices have ten intervals, which gives 1.0.
// When the interval becomes 2.0 the distance stays and the count follows: 10 / 2 + 1 = 6 slices.
TEST_F(ZStackTest, MarkingTenMicronsApartWithElevenSlicesGivesOneMicron) {
    Page(1);
    z.SetIntervalLimits();
    z.numberZ[1].Set(11);
    z.MarkFirst();
    focus->values[Focus::Position.id] = V(110.0);
    z.MarkLast();
    EXPECT_DOUBLE_EQ(z.interval0.value, 1.0);
    // An interval set elsewhere: the marks keep the stack and the slices follow.
    Set(IOstraRecording::FrameSpacing, V(2.0));
    z.SliceCountFromMarks();
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack), 6);
}

// Either value can make the stack too large, and the one being set is the one that gives way. For
// the interval, 100 / 10 - 0.0025 = 9.9975 keeps ten intervals just below 100 µm. For the count,
// 20 slices of 5 µm span 95 µm.
TEST_F(ZStackTest, AFineZStackLargerThanTheDriveCanScanIsClamped) {
    Page(2);
    state.scan.zStackWithFineZ = true;
    z.interval2.SetRange(0.005, 150);
    z.SetZInterval(20); // 10 intervals of 20 µm: 200 µm, the drive scans 100
    EXPECT_DOUBLE_EQ(z.interval2.value, 100.0 / 10 - 0.0025);
    EXPECT_DOUBLE_EQ(Get(IOstraRecording::FrameSpacing), 100.0 / 10 - 0.0025);

    Set(IOstraRecording::FrameSpacing, V(5.0));
    z.SetZSliceCount(41); // 200 µm again
    EXPECT_DOUBLE_EQ(z.numberZ[2].value, 100.0 / 5 + 1 - 1);
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack), 20);

    // With one slice the scan range does not limit the interval; 500 is only cut to the slider's
    // maximum of 150 set above.
    Set(IOstraRecording::FramesPerStack, V(std::int32_t{1}));
    z.SetZInterval(500);
    EXPECT_DOUBLE_EQ(z.interval2.value, 150) << "one slice: no division, the slider's limit";
}

// The raised interval has to reach the recording as well as both sliders; otherwise the display
// and the scan would differ.
TEST_F(ZStackTest, AnIntervalBelowTheLimitsIsRaisedToThemAndTheCurrentSliceIsTheFirst) {
    Set(IOstraRecording::FrameSpacing, V(0.001));
    Set(IOstraRecording::Sample0Z, V(5.0));
    z.DisplayZStack();
    EXPECT_DOUBLE_EQ(z.interval0.value, 0.05);
    EXPECT_DOUBLE_EQ(z.interval2.value, 0.05);
    EXPECT_DOUBLE_EQ(Get(IOstraRecording::FrameSpacing), 0.05);
    // An interval the recording keeps below the limits: ten of them are still below.
    Set(IOstraRecording::FrameSpacing, V(0.0001));
    z.DisplayCurrentSlice();
    EXPECT_DOUBLE_EQ(z.current.value, 1);

    Set(IOstraRecording::FrameSpacing, V(0.5));
    Set(IOstraRecording::Sample0Z, V(2.0));
    z.DisplayZStack();
    // The first slice lies 2.0 below the current position, so the current one is 2.0 / 0.5 + 1 =
    // 5. The slider's maximum follows the number of slices, here 11.
    EXPECT_DOUBLE_EQ(z.current.value, 5);
    EXPECT_DOUBLE_EQ(z.numberZ[0].value, 11);
    EXPECT_DOUBLE_EQ(z.current.max, 11);
    // The image windows' range around the current position.
    server.root->values[IKyr7::SelectedCurrentPosition.id] = V(30.0);
    z.DisplayZStack();
    // The range starts 2.0 below the position of 30, at 28, and extends over ten intervals of 0.5
    // up to 33.
    EXPECT_DOUBLE_EQ(Selection(IKyr7::SelectedLowerPosition), 28);
    EXPECT_DOUBLE_EQ(Selection(IKyr7::SelectedUpperPosition), 33);
}

// The first display may still adjust values, so the log is cleared after it and only the second
// one is checked. Sections of the display that write unconditionally to the recording would fail
// here.
TEST_F(ZStackTest, ARefreshWritesNothingTheRecordingHolds) {
    Set(IOstraRecording::FrameSpacing, V(0.5));
    Set(IOstraRecording::Sample0Z, V(2.0));
    z.DisplayZStack();
    server.log->clear();
    z.DisplayZStack();
    for (const auto& call : server.recording->callsTo())
        EXPECT_NE(call.kind, platform::InvokeKind::PropertyPut) << call.id;
}

// On-the-fly mode lowers both the limit and the slider's step to 0.0001. Switching it off brings
// back 0.05, the smallest step that the focus drive reports in this fixture.
TEST_F(ZStackTest, OnTheFlyLowersTheIntervalLimit) {
    z.DisplayZStack();
    EXPECT_DOUBLE_EQ(z.interval0.min, 0.05);
    z.OnTheFly(true);
    EXPECT_DOUBLE_EQ(z.interval0.min, 0.0001);
    EXPECT_DOUBLE_EQ(z.interval0.step, 0.0001);
    EXPECT_DOUBLE_EQ(z.numberZ[0].max, 2000);
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack), 11) << "the stack keeps its size";
    z.OnTheFly(false);
    EXPECT_DOUBLE_EQ(z.interval0.min, 0.05);
}

TEST_F(ZStackTest, ARangeWhoseLowerMarkerPassedTheCurrentPositionKeepsTheSlice) {
    // 11 slices of 1 µm, current slice 4 at 3 µm.
    z.DisplayZStack();
    z.OnCurrentSlice(4);
    // Equal to the current position set in the next line, so the current marker does not count as
    // moved and only the range is worked out anew.
    z.rangeCurrentOffset = 3;
    server.root->values[IKyr7::SelectedCurrentPosition.id] = V(3.0);
    server.root->values[IKyr7::SelectedLowerPosition.id] = V(5.0);
    server.root->values[IKyr7::SelectedUpperPosition.id] = V(12.0);
    z.CalculateNewZRange(false);
    EXPECT_DOUBLE_EQ(z.current.value, 4);
    // Slice 4 lies three intervals of 1 µm above the first, so the lower marker goes to 3 - 3 = 0.
    EXPECT_DOUBLE_EQ(Selection(IKyr7::SelectedLowerPosition), 0) << "back below the position";
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack), 7) << "the range kept its interval";
}

// With an interval of 1 and the lower marker at 0.5, position 3.0 gives 2.5 and rounds down to 2,
// while 4.0 gives 3.5 and rounds up to 4. Rounding halves upwards would give 3 in the first case.
// 5.7 gives 5.2, an ordinary rounding to 5.
TEST_F(ZStackTest, ARangeRoundsTheCurrentSliceHalvesToEven) {
    struct Case {
        double position;
        double slice;
    };
    // Lower marker moved to 0.5: k = (position - 0.5) / 1.
    for (const Case& c : {Case{3.0, 2}, Case{4.0, 4}, Case{5.7, 5}}) {
        // Each round begins with a fresh display, because the round before changed the slice and
        // the recording.
        z.DisplayZStack();
        z.current.Set(1);
        z.rangeCurrentOffset = c.position;
        server.root->values[IKyr7::SelectedCurrentPosition.id] = V(c.position);
        server.root->values[IKyr7::SelectedLowerPosition.id] = V(0.5);
        server.root->values[IKyr7::SelectedUpperPosition.id] = V(10.5);
        z.CalculateNewZRange(false);
        EXPECT_DOUBLE_EQ(z.current.value, c.slice) << c.position;
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::Sample0Z), c.slice - 1) << c.position;
    }
}

// The marker went from the remembered offset 2 to 5, so the focus follows by 3, from 100 to 103,
// in a single move. The new offset is remembered; otherwise the same movement would be applied
// again at the next call.
TEST_F(ZStackTest, AMovedCurrentMarkerTakesTheFocusAndTheRangeAlong) {
    z.rangeCurrentOffset = 2;
    server.root->values[IKyr7::SelectedCurrentPosition.id] = V(5.0);
    server.root->values[IKyr7::SelectedLowerPosition.id] = V(0.0);
    server.root->values[IKyr7::SelectedUpperPosition.id] = V(10.0);
    z.CalculateNewZRange(false);
    EXPECT_EQ(focus->targets, std::vector<double>{103});
    EXPECT_DOUBLE_EQ(z.rangeCurrentOffset, 5);
}

// On page 0 the first slice is 2 µm below the focus at 98, so the middle is 98 + 5 = 103 and the
// last 98 + 10 = 108. Page 1 goes to the marks themselves, with the middle at (90 + 96) / 2 = 93.
// On page 2 the first and last buttons both lead to middle slice 6, three slices above the current
// one.
TEST_F(ZStackTest, TheMoveButtonsSendTheFocusToTheFirstMiddleAndLastSlice) {
    struct Case {
        int page;
        ZMove move;
        double focus;
        double slice;
    };
    // 11 slices of 1 µm, the focus at 100 on slice 3 (Sample0Z 2); marks at 90 and 96.
    const Case cases[] = {
        {0, ZMove::First, 98, 1},  {0, ZMove::Mid, 103, 6},  {0, ZMove::Last, 108, 11},
        {1, ZMove::First, 90, 1},  {1, ZMove::Mid, 93, 6},   {1, ZMove::Last, 96, 11},
        {2, ZMove::First, 103, 6}, {2, ZMove::Last, 103, 6},
    };
    for (const Case& c : cases) {
        Page(c.page);
        // A move changes both the focus and the current slice, so each case sets them again.
        focus->values[Focus::Position.id] = V(100.0);
        Set(IOstraRecording::Sample0Z, V(2.0));
        state.scan.zFirstPosition = 90;
        state.scan.zLastPosition = 96;
        z.numberZ[static_cast<std::size_t>(c.page)].Set(11);
        z.interval0.Set(1);
        z.interval2.Set(1);
        ASSERT_TRUE(z.Move(c.move));
        EXPECT_DOUBLE_EQ(focus->position(), c.focus) << c.page << static_cast<int>(c.move);
        EXPECT_DOUBLE_EQ(z.current.value, c.slice) << c.page << static_cast<int>(c.move);
    }
    // Without a selected focus drive the move reports failure.
    focus->values[Focus::IsSelected.id] = V(false);
    EXPECT_FALSE(z.Move(ZMove::First));
}

// The steps build on each other, each starting from the focus position and marks that the one
// before left. While scanning, the page must stay and only a beep is given.
TEST_F(ZStackTest, TabsCarryTheStackBetweenSectioningAndMarksAndCentreTheFineZDrive) {
    state.beepEnabled = true;
    EXPECT_FALSE(z.ChangePage(1, true));
    EXPECT_EQ(z.Page(), 0) << "refused while scanning";
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});

    z.interval0.Set(1);
    Set(IOstraRecording::Sample0Z, V(4.0));
    z.numberZ[1].Set(11);
    ASSERT_TRUE(z.ChangePage(1, false));
    // The first slice is 4 below the focus at 100, which puts the first mark at 96; ten intervals
    // of 1 put the last at 106.
    EXPECT_DOUBLE_EQ(state.scan.zFirstPosition, 96);
    EXPECT_DOUBLE_EQ(state.scan.zLastPosition, 106);

    // Marks set in the wrong order are swapped on the way back, so that the first is the lower one
    // before the focus goes there.
    state.scan.zFirstPosition = 106;
    state.scan.zLastPosition = 96;
    ASSERT_TRUE(z.ChangePage(0, false));
    EXPECT_DOUBLE_EQ(state.scan.zFirstPosition, 96) << "swapped";
    EXPECT_DOUBLE_EQ(focus->position(), 96);
    EXPECT_DOUBLE_EQ(Selection(IKyr7::SelectedUpperPosition), 106);

    z.numberZ[2].Set(11);
    z.interval2.Set(0.5);
    z.current.Set(1);
    ASSERT_TRUE(z.ChangePage(2, false));
    EXPECT_TRUE(state.scan.zStackWithFineZ);
    EXPECT_TRUE(zdr->wasCalled(Zdr::Leveling.id));
    // The middle of eleven slices is slice 6, five intervals of 0.5 above slice 1. The focus
    // therefore moves up by 2.5, and the first slice is then 2.5 below the current position.
    EXPECT_DOUBLE_EQ(z.current.value, 6);
    EXPECT_DOUBLE_EQ(focus->position(), 96 + 2.5) << "to the middle of the fine stack";
    EXPECT_DOUBLE_EQ(Get(IOstraRecording::Sample0Z), 2.5);
}

// The control is set first, as a user's change would leave it before its handler runs. With a scan
// running the handler puts back the value held by the recording or the drive, and that value stays
// untouched.
TEST_F(ZStackTest, HandlersRefusedWhileScanningPutTheRecordingsValueBack) {
    z.numberZ[0].Set(30);
    z.OnSliceCount(0, 30, true);
    EXPECT_DOUBLE_EQ(z.numberZ[0].value, 11);
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack), 11);
    z.interval0.Set(7);
    z.OnInterval(0, 7, true);
    EXPECT_DOUBLE_EQ(z.interval0.value, 1);
    z.OnZdrCalibration(3, true);
    EXPECT_DOUBLE_EQ(z.zdrCalibration.value, 1.5);
    EXPECT_DOUBLE_EQ(zdr->values.at(Zdr::Calibrate.id).toR8().valueOr(0), 1.5);
}

} // namespace
} // namespace kyr710
