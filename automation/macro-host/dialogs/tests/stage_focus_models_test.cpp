// The stage and focus dialog without its windows: the stand's display frame and the arrow moves
// in it, the focus page's drives with the ZDR guard and its queued events, the stage page's
// marks list and map from what the stage answers, and where the marks map draws.
#include <automation/macro-host/dialogs/focus_page_model.h>
#include <automation/macro-host/dialogs/marks_map_layout.h>
#include <automation/macro-host/dialogs/stage_display_frame.h>
#include <automation/macro-host/dialogs/stage_page_model.h>
#include <automation/macro-host/dialogs/tests/fake_stage_hardware.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/hardware-objects/stored_step_size.h>
#include <automation/object-model/tools/tools.h>

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kyr7vba {
namespace {

using platform::Variant;
using test_support::FakeStageHardware;
using test_support::Writes;

// The signs apply to the display's axes: +1 for x and -1 for y turn the hardware point (3, 5) into
// (3, -5). The last member tells whether the two axes are exchanged.
constexpr StageDisplayFrame kUpright = {1, -1, false};
constexpr StageDisplayFrame kInverted = {-1, 1, false};
// The axes are exchanged before the signs apply: display x is minus the hardware y and display y
// is the hardware x, so (3, 5) shows as (-5, 3).
constexpr StageDisplayFrame kSidePort = {-1, 1, true};

// The side port counts only on a tall stand: both rows that are not tall expect the upright frame.
// Converting back must undo the exchange as well as the signs, which the unequal coordinates 3 and
// 5 reveal.
TEST(StageDisplayFrame, TheStandGivesTheSignsAndTheExchangeAndBothWaysMeet) {
    const struct {
        bool tall, sidePort;
        StageDisplayFrame frame;
        StagePoint display; // of the hardware point (3, 5)
    } cases[] = {
        {false, false, kUpright, {3, -5}},
        {false, true, kUpright, {3, -5}},
        {true, false, kInverted, {-3, 5}},
        {true, true, kSidePort, {-5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tall << c.sidePort);
        const StageDisplayFrame frame = StageFrameForStand(c.tall, c.sidePort);
        EXPECT_EQ(frame.directionX, c.frame.directionX);
        EXPECT_EQ(frame.directionY, c.frame.directionY);
        EXPECT_EQ(frame.swapXY, c.frame.swapXY);
        const StagePoint d = HardwareToDisplay(frame, {3, 5});
        EXPECT_DOUBLE_EQ(d.x, c.display.x);
        EXPECT_DOUBLE_EQ(d.y, c.display.y);
        const StagePoint back = DisplayToHardware(frame, d);
        EXPECT_DOUBLE_EQ(back.x, 3);
        EXPECT_DOUBLE_EQ(back.y, 5);
    }
}

TEST(StageDisplayFrame, EachArrowMovesTheHardwareAxisItsFrameNames) {
    // In the display's frame all rows follow one rule: Up adds the step to y, Down takes it off,
    // Left adds it to x and Right takes it off. Side port left, for example, starts at display x =
    // -200 and goes to -190, which is hardware y = 190.
    const struct {
        const char* what;
        StageDisplayFrame frame;
        StageArrow arrow;
        StagePoint target; // from (100, 200), step 10
    } cases[] = {
        {"upright up lowers y", kUpright, StageArrow::Up, {100, 190}},
        {"upright down raises y", kUpright, StageArrow::Down, {100, 210}},
        {"upright left raises x", kUpright, StageArrow::Left, {110, 200}},
        {"upright right lowers x", kUpright, StageArrow::Right, {90, 200}},
        {"inverted up raises y", kInverted, StageArrow::Up, {100, 210}},
        {"inverted left lowers x", kInverted, StageArrow::Left, {90, 200}},
        {"side port left moves y", kSidePort, StageArrow::Left, {100, 190}},
        {"side port right moves y", kSidePort, StageArrow::Right, {100, 210}},
        {"side port up moves x", kSidePort, StageArrow::Up, {110, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last target equals the reading, so both possible starting points give the same
        // result. It is made anew for each row because MoveBy stores the new target in it.
        StageLastTarget last{100, 200};
        const auto target = MoveBy(c.frame, c.arrow, 10, {100, 200}, last);
        ASSERT_TRUE(target);
        EXPECT_DOUBLE_EQ(target->x, c.target.x);
        EXPECT_DOUBLE_EQ(target->y, c.target.y);
    }
}

// Each move goes on from the previous one's last target, so the order of the three moves matters.
// The start is chosen by the distance between reading and last target: 0.6 keeps the target, 2
// takes the reading.
TEST(StageDisplayFrame, QuickClicksMoveFromTheLastTargetWhileTheReadingIsWithinAMicrometre) {
    StageLastTarget last{0, 0};
    const StagePoint stale{0, 0};
    auto first = MoveBy(kUpright, StageArrow::Right, 10, stale, last);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->x, -10);
    // The stage has not reported yet, but the reading is 0.6 µm from the target.
    auto second = MoveBy(kUpright, StageArrow::Right, 10, {-9.4, 0}, last);
    ASSERT_TRUE(second);
    // Starting from the reading would give -19.4, and quick clicks would lose part of a step each
    // time.
    EXPECT_DOUBLE_EQ(second->x, -20) << "two steps from the first target";
    EXPECT_DOUBLE_EQ(last.x, -20);

    // A reading 2 µm off: the stage went elsewhere, the move starts from where it is.
    auto third = MoveBy(kUpright, StageArrow::Right, 10, {-22, 0}, last);
    ASSERT_TRUE(third);
    // Starting from the last target would give -30 instead.
    EXPECT_DOUBLE_EQ(third->x, -32);
}

// NaN and infinity need their own cases: a NaN compares false with every number, and infinity is
// greater than zero, so a plain test of the sign does not cover both.
TEST(StageDisplayFrame, AStepThatIsNoPositiveFiniteNumberSendsNothing) {
    for (const double step : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(step);
        StageLastTarget last{1, 2};
        EXPECT_FALSE(MoveBy(kUpright, StageArrow::Up, step, {1, 2}, last));
        // A refused move leaves the last target as it was, otherwise the next click would start
        // from a place the stage was never sent to. Up in the upright frame changes y, so y is the
        // coordinate to check.
        EXPECT_DOUBLE_EQ(last.y, 2);
    }
}

// GoogleTest builds a new fixture for each test, so no stored step size or logged write carries
// over. The order of the members matters: the folder comes before the store that uses its path,
// and the hardware before the driver and the reference that are made from it.
class StageFocusModelsTest : public ::testing::Test {
protected:
    void SetUp() override { SetStepSizeSettings(tools); }
    // The step size settings are set through a free function and would outlast the fixture, so
    // they are taken back before the tools and their folder go.
    void TearDown() override { SetStepSizeSettings(nullptr); }

    platform::testing::TempFolder folder;
    std::shared_ptr<CTools> tools =
        std::make_shared<CTools>(std::make_shared<platform::RegistryStore>(folder.path()));
    platform::ComPtr<FakeStageHardware> hardware = platform::makeCom<FakeStageHardware>();
    CDispatchDriver<HardwareFace> driver{hardware};
    // This refers to the fake's own log, so clearing it here drops what the fake has recorded so
    // far.
    Writes& writes = hardware->writes;
};

// One step is 0.5: inverted, up goes from 5 to 4.5 and down returns to 5; otherwise up goes to
// 5.5. Each pass ends at 5, so the second starts from the same position as the first.
TEST_F(StageFocusModelsTest, OnAnInvertedStandZdrUpLowersTheZdrByOneStep) {
    hardware->AddAll();
    hardware->Zdr().position = 5;
    hardware->Zdr().step = 0.5;
    for (const bool inverted : {true, false}) {
        SCOPED_TRACE(inverted);
        CFocusPageModel model(&driver, inverted);
        writes.clear();
        EXPECT_TRUE(model.ZdrUp());
        EXPECT_TRUE(model.ZdrDown());
        EXPECT_EQ(writes, (Writes{inverted ? "ZDR.dPosition=4.5" : "ZDR.dPosition=5.5",
                                  "ZDR.dPosition=5"}));
    }
}

TEST_F(StageFocusModelsTest, TheZdrButtonsAreGuardedOnlyWhileScanningInTheZdrScanMode) {
    hardware->AddAll();
    auto& scan = *hardware->scanController;
    // One model serves all the rows, so the guard has to follow the scan controller's state at
    // each press and not the state when the model was built.
    CFocusPageModel model(&driver, false);
    // The guard needs both conditions: scanning or bleaching, and special scan mode 3. The first
    // two rows set each flag alone, the next two scan in other modes, and the last row shows that
    // mode 3 without a scan does not guard.
    const struct {
        std::int16_t scanning, bleaching;
        std::int32_t mode;
        bool guarded;
    } cases[] = {
        {1, 0, 3, true},  {0, 1, 3, true},  {1, 0, 1, false}, {1, 0, 2, false},
        {0, 0, 0, false}, {0, 0, 1, false}, {0, 0, 2, false}, {0, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scanning << c.bleaching << c.mode);
        scan.scanning = c.scanning;
        scan.bleaching = c.bleaching;
        scan.specialScanMode = c.mode;
        writes.clear();
        EXPECT_EQ(model.ZdrUp(), !c.guarded);
        EXPECT_EQ(model.ZdrDown(), !c.guarded);
        EXPECT_EQ(model.ZdrLevel(), !c.guarded);
        // The message is evaluated when the expectation fails, which means the log has an entry,
        // so front() is not called on an empty one. Unguarded, the three buttons give one write
        // each.
        if (c.guarded)
            EXPECT_TRUE(writes.empty()) << writes.front();
        else
            EXPECT_EQ(writes.size(), 3u);
        // The focus still moves.
        writes.clear();
        model.FocusUp();
        EXPECT_EQ(writes.size(), 1u);
    }
}

TEST_F(StageFocusModelsTest, FocusButtonsMoveByTheStoredStepAndTheWheelAndPositionsReachTheDrive) {
    hardware->AddAll();
    hardware->Focus().position = 100;
    CFocusPageModel model(&driver, false);
    model.FocusStepChosen(2.5);
    // Choosing the step is preparation; the log is emptied so that the list below holds the button
    // actions alone.
    writes.clear();
    model.FocusUp();
    model.FocusDown();
    model.FocusZero();
    model.GoToWorkPosition(true);
    model.GoToWorkPosition(false);
    model.SetFocusWheel(true);
    EXPECT_EQ(writes, (Writes{"Focus.dPosition=102.5", "Focus.dPosition=100", "Focus.Zero",
                              "Focus.GoToWorkPosition=1", "Focus.GoToWorkPosition=0",
                              "Focus.bSwitchOnManual=1"}));
    const FocusControls c = model.ReadFocusControls();
    EXPECT_TRUE(c.enabled);
    EXPECT_DOUBLE_EQ(c.lower, 0.1);
    EXPECT_DOUBLE_EQ(c.fineStep, 0.1);
    EXPECT_DOUBLE_EQ(c.smallStep, 0.5);
    EXPECT_DOUBLE_EQ(c.largeStep, 1.0);
    EXPECT_DOUBLE_EQ(c.step, 2.5);
    EXPECT_TRUE(c.wheelChecked);
    EXPECT_EQ(model.Readout(), "100.000 µm");
}

// The fake starts without any drives, since AddAll is not called. The driver itself is bound here,
// so this covers hardware that answers but has no focus or ZDR.
TEST_F(StageFocusModelsTest, WithoutDrivesTheControlsAreOffAndNothingIsSent) {
    CFocusPageModel model(&driver, false);
    EXPECT_FALSE(model.HasFocus());
    EXPECT_FALSE(model.HasZdr());
    EXPECT_FALSE(model.ReadFocusControls().enabled);
    model.FocusUp();
    (void)model.ZdrUp();
    EXPECT_TRUE(writes.empty());
    // A null driver is accepted too and counts as having no focus drive.
    CFocusPageModel none(nullptr, false);
    EXPECT_FALSE(none.HasFocus());
}

TEST_F(StageFocusModelsTest, FocusAndZdrEventsSetWhatTheyCarryWhenItIsADouble) {
    hardware->AddAll();
    hardware->Zdr().step = 0.5;
    CFocusPageModel model(&driver, false);
    EXPECT_DOUBLE_EQ(model.ZdrStep(), 0.5) << "the drive's step from the start";
    using E = FocusEventReaction;
    // The rows run in order on one model, so a readout or step stays until a later row changes it.
    // An integer or a text is not converted: the old value remains, though the reaction is the
    // same as for a double. A wrong name or property gives None.
    const struct {
        std::int32_t eventNr;
        const char* name;
        std::int32_t property;
        Variant value;
        E reaction;
        const char* readout;
        double zdrStep;
    } cases[] = {
        {5, "Focus", 1, Variant(12.3456), E::Readout, "12.346 µm", 0.5},
        {5, "Focus", 1, Variant(std::int32_t{7}), E::Readout, "12.346 µm", 0.5},
        {5, "Focus", 2, Variant(99.0), E::None, "12.346 µm", 0.5},
        {5, "Stage", 1, Variant(99.0), E::None, "12.346 µm", 0.5},
        {11, "ZDR", 5, Variant(0.25), E::ZdrStep, "12.346 µm", 0.25},
        {11, "ZDR", 5, Variant("0.75"), E::ZdrStep, "12.346 µm", 0.25},
        {11, "ZDR", 4, Variant(0.75), E::None, "12.346 µm", 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eventNr << c.name << c.property);
        EXPECT_EQ(model.OnPropertyEvent(c.eventNr, c.name, c.property, c.value), c.reaction);
        EXPECT_EQ(model.Readout(), c.readout);
        EXPECT_DOUBLE_EQ(model.ZdrStep(), c.zdrStep);
    }
    // While an event is handled the slider's own change is not written back.
    writes.clear();
    {
        // The suppression lasts as long as this object, so the inner braces decide which calls it
        // covers.
        const CFocusPageModel::EventScope scope(model);
        model.ZdrStepChosen(0.9);
    }
    EXPECT_TRUE(writes.empty());
    // The same 0.9 is written now, so the value given inside the scope does not count as already
    // sent.
    model.ZdrStepChosen(0.9);
    EXPECT_EQ(writes, Writes{"ZDR.dStep=0.9"});
}

TEST_F(StageFocusModelsTest, TheMarksListShowsZOnlyForMarksThatHaveOneAndSelectsTheOrigin) {
    hardware->AddAll();
    auto& stage = hardware->Stage();
    // The marks are in hardware coordinates, with z as an optional third value. A mark without z
    // gets no z column, which keeps it apart from a mark whose z is 0.
    stage.marks = {{10, 20, 1.5}, {0, 0}, {-5, 7}};
    CStagePageModel model(&driver, kUpright);
    const StageMarksList list = model.MarksList();
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.lines[0], "  1:  x =    10.00  y =   -20.00  z =    1.500");
    // The upright frame multiplies y by -1, which turns 0 into a negative zero in floating point;
    // the text must still show 0.00 without a minus sign.
    EXPECT_EQ(list.lines[1], "  2:  x =     0.00  y =     0.00");
    EXPECT_EQ(list.lines[2], "  3:  x =    -5.00  y =    -7.00");
    // The selection counts from 0 while the lines are numbered from 1, so the second mark is index
    // 1.
    EXPECT_EQ(list.selected, 1) << "the mark at the display origin";

    stage.marks = {{1, 1}, {2, 2}};
    EXPECT_EQ(model.MarksList().selected, 0) << "none at the origin: the first";
    stage.marks.clear();
    EXPECT_EQ(model.MarksList().selected, -1);

    const auto map = [&] {
        stage.marks = {{10, 20}, {-5, 7}};
        return model.MapMarks();
    }();
    ASSERT_EQ(map.size(), 2u);
    // Marks on the map carry the list's numbers, counted from 1, so the second entry is mark 2.
    EXPECT_EQ(map[1].number, 2);
    EXPECT_DOUBLE_EQ(map[1].x, -5);
    EXPECT_DOUBLE_EQ(map[1].y, -7);
}

// The stage reports the count, so it can disagree with the marks that exist. A count out of range
// is taken as 0 and not cut down to kMaxStageMarks, so even the largest 32-bit value starts no
// long run of queries.
TEST_F(StageFocusModelsTest, AMarkCountPastItsBoundsListsAndDrawsNothing) {
    hardware->AddAll();
    auto& stage = hardware->Stage();
    stage.marks = {{1, 1}};
    CStagePageModel model(&driver, kUpright);
    for (const std::int32_t count :
         {-1, kMaxStageMarks + 1, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(count);
        stage.markCount = count;
        EXPECT_EQ(model.MarkCount(), 0);
        EXPECT_TRUE(model.MarksList().lines.empty());
        EXPECT_TRUE(model.MapMarks().empty());
    }
}

TEST_F(StageFocusModelsTest, StageButtonsAndEventsReachTheStageInItsFrame) {
    hardware->AddAll();
    auto& stage = hardware->Stage();
    stage.x = 100;
    stage.y = 200;
    hardware->Focus().position = 42;
    CStagePageModel model(&driver, kUpright);
    model.ReadPosition();
    EXPECT_EQ(model.PositionXText(), "x = 100.00 µm");
    EXPECT_EQ(model.PositionYText(), "y = -200.00 µm");
    writes.clear();
    model.Arrow(StageArrow::Up, 10);
    // The NaN step sends nothing, which is why four calls leave three writes below.
    model.Arrow(StageArrow::Up, std::numeric_limits<double>::quiet_NaN());
    // The mark takes the position read, 100,200, and not the arrow's target 100,190. Its z is the
    // focus position, 42.
    model.MarkPosition();
    model.MoveToOrigin();
    EXPECT_EQ(writes, (Writes{"Stage.MoveToPosition=100,190", "Stage.lAddMarkZ=100,200,42",
                              "Stage.MoveToPosition=0,0"}));

    using E = StageEventReaction;
    EXPECT_EQ(model.OnPropertyEvent(6, "Stage", 1, Variant(1.25)), E::Position);
    EXPECT_EQ(model.OnPropertyEvent(6, "Stage", 2, Variant("7")), E::Position);
    EXPECT_EQ(model.PositionXText(), "x = 1.25 µm");
    EXPECT_EQ(model.PositionYText(), "y = -200.00 µm") << "a y that is no double is not taken";
    EXPECT_EQ(model.OnPropertyEvent(6, "Stage", 3, Variant(0.0)), E::Settings);
    EXPECT_EQ(model.OnPropertyEvent(6, "Stage", 4, Variant(0.0)), E::Marks);
    // Another device's name or another event number gives None, even when the property number
    // fits.
    EXPECT_EQ(model.OnPropertyEvent(6, "Stage2", 1, Variant(9.0)), E::None);
    EXPECT_EQ(model.OnPropertyEvent(5, "Stage", 1, Variant(9.0)), E::None);

    // Without a focus drive the mark has no z.
    hardware->focuses->items.clear();
    stage.x = 3;
    stage.y = 4;
    CStagePageModel withoutFocus(&driver, kUpright);
    withoutFocus.ReadPosition();
    writes.clear();
    withoutFocus.MarkPosition();
    EXPECT_EQ(writes, Writes{"Stage.lAddMark=3,4"});
}

TEST(MarksMapLayout, TheFarthestMarkReachesTheAreasEdgeAndNumbersSitBelowRight) {
    // A 200 x 100 frame, text 10 high, widest character 8: the area is 20..180 x 12..88.
    const MarksMapLayout layout =
        LayOutMarksMap({0, 0, 200, 100}, 10, 8, {{1, 40, -10}, {2, -20, 5}});
    EXPECT_EQ(layout.area.left, 18);
    EXPECT_EQ(layout.area.right, 182);
    EXPECT_EQ(layout.area.top, 12);
    EXPECT_EQ(layout.area.bottom, 88);
    // The scale is the area's width over twice the farthest distance from the origin: 182 - 18 =
    // 164 over 2 * 40 gives 2.05 across, and 76 over 2 * 10 gives 3.8 down. Each axis has its own
    // scale, and the origin stays in the middle at (100, 50).
    EXPECT_DOUBLE_EQ(layout.scaleX, 164.0 / 80);
    EXPECT_DOUBLE_EQ(layout.scaleY, 76.0 / 20);
    ASSERT_EQ(layout.crosses.size(), 2u);
    EXPECT_EQ(layout.crosses[0].x, 182) << "the farthest x at the right edge";
    EXPECT_EQ(layout.crosses[0].y, 12) << "the farthest y at the top";
    // Smaller y lies higher on the map: 50 - 10 * 3.8 = 12.
    EXPECT_EQ(layout.crosses[1].x, 100 - 41);
    EXPECT_EQ(layout.crosses[1].y, 50 + 19);
    EXPECT_EQ(layout.crosses[1].halfSize, 5);
    // The label starts 2 to the right of the cross's centre and 2 below it: 59 + 2 and 69 + 2.
    EXPECT_EQ(layout.crosses[1].label.left, 61);
    EXPECT_EQ(layout.crosses[1].label.top, 71);
    EXPECT_EQ(layout.crosses[1].label.Width(), 14);
    EXPECT_EQ(layout.crosses[1].label.Height(), 8);

    // One mark at the origin: scale 1, the cross in the middle.
    const MarksMapLayout centred = LayOutMarksMap({0, 0, 200, 100}, 10, 8, {{1, 0, 0}});
    // The farthest distance is 0 here, so there is nothing to divide the area by and the scale
    // falls back to 1.
    EXPECT_DOUBLE_EQ(centred.scaleX, 1.0);
    EXPECT_EQ(centred.crosses[0].x, 100);
    EXPECT_EQ(centred.crosses[0].y, 50);
}

} // namespace
} // namespace kyr7vba
