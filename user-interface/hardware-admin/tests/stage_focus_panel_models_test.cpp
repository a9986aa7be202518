// The stage and focus panels without their windows, on fake devices: the map a stage panel
// describes, its menu and marks, its zero and ranges, and what the focus panel sends, refuses
// and enables while a z-section runs.
#include <user-interface/hardware-admin/focus_panel_model.h>
#include <user-interface/hardware-admin/stage_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>
#include <user-interface/hardware-admin/tests/fake_stage.h>

#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/stage_interface.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;
using Button = StagePanelModel::Button;

// Base of both panel tests. The shared ready flag stands at true, as after a finished start, so
// that a panel's setters reach the device; Choose and Update lower it while they run.
class PanelFixture : public test_support::AdminFixture {
protected:
    PanelFixture() { shared.adminPanelReady = true; }
    template <class Panel>
    void Choose(Panel& panel, const platform::ComPtr<FakeDevice>& device) {
        // The flag is down only for this scope and comes back when the guard is destroyed. While
        // it is down the panel writes no settings, so filling the controls does not echo their
        // values back to the drive.
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Choose({Object(device), device->name()});
    }
    template <class Panel>
    void Update(Panel& panel, std::int32_t subCode, const V& value) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Update(subCode, value);
    }
    // The members the device was called by, without the reads the panel makes to show itself.
    static Strings Sent(const platform::ComPtr<FakeDevice>& device, const Strings& of) {
        // The outer loop runs over the calls, so the result keeps the order in which the device
        // was called. Members match by prefix: "bZSect" catches start, step and finish, while
        // "dPosition=" with its equals sign catches only writes and leaves reads out.
        Strings sent;
        for (const std::string& call : device->Calls())
            for (const std::string& member : of)
                if (call.starts_with(member))
                    sent.push_back(call);
        return sent;
    }
};

// ---- stage ---------------------------------------------------------------------------------

class StagePanelTest : public PanelFixture {
protected:
    // Makes a fine z drive present in the hardware. Tests call it before Choose, which is when the
    // panel works out whether to offer the z range.
    void AddFineZDrive() { hardware->Item(mavik::kFineZInterface, "ZDR"); }

    // Must stay above the references below: members are initialised in the order they are
    // declared, and each reference binds to a part of this object. Writing through them changes
    // what the fake device reports, without a logged call.
    test_support::FakeStage fake{log};
    platform::ComPtr<FakeDevice>& stage = fake.device;
    std::array<double, 2>& position = fake.position;
    std::vector<std::array<double, 2>>& marks = fake.marks;
    std::array<double, 3>& lower = fake.lower;
    std::array<double, 3>& upper = fake.upper;
    StagePanelModel panel{state, shared};
};

TEST_F(StagePanelTest, TheFirstChoiceSetsTheLimitsAndShowsThePositionSpeedsAndCrossHair) {
    Choose(panel, stage);
    const auto& d = panel.Shown();
    EXPECT_EQ(d.actPos, (std::array<std::string, 2>{"1.200", "-0.300"}));
    EXPECT_EQ(d.position, (std::array<std::string, 2>{"1.200", "-0.300"}));
    // The limits are read back from the fake, so this proves the panel wrote them to the device.
    // The third pair is the z range that the fine z test draws on the map.
    EXPECT_EQ(lower, (std::array<double, 3>{-50000, -50000, -2000}));
    EXPECT_EQ(upper, (std::array<double, 3>{50000, 50000, 8000}));
    EXPECT_EQ(d.speedCaptions, (std::array<std::string, 3>{"1000", "2000", "3000"}));
    EXPECT_EQ(d.speed, 1);
    EXPECT_EQ(d.radius, "100");
    // Map coordinates count from the lower limit: 1200 + 50000 = 51200 across and -300 + 50000 =
    // 49700 down the list. The position labels above show the same values divided by 1000.
    EXPECT_EQ(d.map.crossX, 51200);
    EXPECT_EQ(d.map.crossY, 49700);
    // No fine z drive: nothing of it is offered or drawn.
    EXPECT_FALSE(d.zdrEnabled);
    EXPECT_TRUE(d.map.zdrLines.empty());
    // A later choice does not set the limits again.
    lower[0] = -1000;
    // The -1000 set just above would be overwritten with -50000 if every choice wrote the limits.
    Choose(panel, stage);
    EXPECT_EQ(lower[0], -1000);
}

TEST_F(StagePanelTest, OnlyARightPressAndReleaseInTheMapOpensTheMenuEnabledByMarksAndBusy) {
    Choose(panel, stage);
    EXPECT_FALSE(panel.ReleaseMap(Button::Right, 10, 10)) << "a release without a press";
    // Press and release of the same button are still not enough when that button is not the right
    // one.
    for (const Button b : {Button::Left, Button::Middle}) {
        panel.PressMap(b);
        EXPECT_FALSE(panel.ReleaseMap(b, 10, 10));
    }
    panel.PressMap(Button::Right);
    // The release point is turned into a stage target by subtracting 50000 and rounding: 60000.4
    // gives 10000.4 and then 10000, and 50000.5 gives 0.5, which rounds to the even 0. The menu
    // actions later work on this stored target.
    auto menu = panel.ReleaseMap(Button::Right, 60000.4, 50000.5);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->clearEnabled);
    EXPECT_TRUE(menu->moveEnabled);
    EXPECT_EQ(panel.TargetX(), 10000);
    EXPECT_EQ(panel.TargetY(), 0) << "ties to even";
    EXPECT_FALSE(panel.ReleaseMap(Button::Right, 10, 10)) << "the press is used up";

    marks.push_back({0, 0});
    // The two menu entries depend on different things: one mark is enough to enable clearing, and
    // a busy stage disables only the move.
    stage->values["bIsBusy"] = V(std::int16_t{1});
    panel.PressMap(Button::Right);
    menu = panel.ReleaseMap(Button::Right, 1, 1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->clearEnabled);
    EXPECT_FALSE(menu->moveEnabled);
    EXPECT_TRUE(panel.Idle());
}

TEST_F(StagePanelTest, MoveToPositionGoesToANearMarkOrToTheRoundedPointAndMarksAreDrawn) {
    Choose(panel, stage);
    marks.push_back({20000, 10000});
    struct Case {
        double mapX, mapY;
        std::array<double, 2> reached;
    };
    // The first point is stage 20050, 10030, which lies 50 and 30 away from the mark, so the stage
    // goes to the mark itself. The second is -9999.3, -19999.8 with no mark near, so it goes to
    // the rounded point.
    for (const Case c :
         {Case{70050, 60030, {20000, 10000}}, Case{40000.7, 30000.2, {-9999, -20000}}}) {
        panel.PressMap(Button::Right);
        ASSERT_TRUE(panel.ReleaseMap(Button::Right, c.mapX, c.mapY));
        panel.MenuMoveTo();
        EXPECT_EQ(position, c.reached) << c.mapX;
    }
    // Set MarkAndFind at a point near the mark is refused silently; elsewhere it is drawn.
    for (const double mapX : {70050.0, 10000.0}) {
        // 70050 is stage 20050, only 50 from the mark at 20000, so nothing is added. 10000 is
        // stage -40000, far from any mark, and becomes the second one.
        panel.PressMap(Button::Right);
        ASSERT_TRUE(panel.ReleaseMap(Button::Right, mapX, 60000));
        panel.MenuSetMark();
    }
    ASSERT_EQ(marks.size(), 2U);
    const auto& map = panel.Shown().map;
    ASSERT_EQ(map.marks.size(), 2U);
    // Marks are drawn in map coordinates again: stage -40000, 10000 plus 50000 on each axis gives
    // 10000, 60000.
    EXPECT_EQ(map.marks[1].x, 10000);
    EXPECT_EQ(map.marks[1].y, 60000);
    EXPECT_EQ(map.marks[1].radius, 100);
    EXPECT_EQ(panel.Shown().markCount, "2");
    // "Add" at the slider position, on the mark that MoveToPosition reached: refused.
    panel.MoveXSlider(20000);
    panel.MoveYSlider(10000);
    panel.Add();
    EXPECT_EQ(marks.size(), 2U);
    EXPECT_TRUE(ui.shown.empty());
    // A mark another client adds shows at the next redraw, not at code 4.
    marks.push_back({-40000, -40000});
    Update(panel, 4, V(std::int32_t{0}));
    EXPECT_EQ(panel.Shown().map.marks.size(), 2U);
    Update(panel, 3, V(std::int32_t{0}));
    EXPECT_EQ(panel.Shown().map.marks.size(), 3U);
    // Clearing where there is no mark beeps.
    panel.PressMap(Button::Right);
    // Map 0, 0 is stage -50000, -50000. The closest mark, at -40000, -40000, is far outside the
    // mark radius of 100, so there is nothing to clear.
    ASSERT_TRUE(panel.ReleaseMap(Button::Right, 0, 0));
    panel.MenuClearMark();
    EXPECT_EQ(ui.shown, (Strings{"beep"}));
    EXPECT_EQ(marks.size(), 3U);
}

TEST_F(StagePanelTest, DefZeroShiftsBothRangesByTheActualPositionAndZeroesTheStage) {
    Choose(panel, stage);
    panel.DefZero();
    const auto& d = panel.Shown();
    // The actual position 1200, -300 becomes the new origin, so it is subtracted from both ends:
    // -50000 - 1200 = -51200 and 50000 - 1200 = 48800, and for y -50000 + 300 = -49700.
    EXPECT_EQ(d.x.min, -51200);
    EXPECT_EQ(d.x.max, 48800);
    EXPECT_EQ(d.y.min, -49700);
    EXPECT_EQ(d.y.max, 50300);
    EXPECT_EQ(d.x.value, 0);
    EXPECT_EQ(d.y.value, 0);
    // Setting the zero must not move the stage, so no move may appear beside the one call.
    EXPECT_EQ(Sent(stage, {"Zero", "MoveToPosition"}), (Strings{"Zero"}));
    // The cross hair stays where it was, because the position and the lower end shift together: 0
    // + 51200 is the same as 1200 + 50000.
    EXPECT_EQ(d.map.crossX, 51200);
}

TEST_F(StagePanelTest, UseZdrRangesPutsTheXValueOnTheNearerEndAndDrawsTheRange) {
    AddFineZDrive();
    Choose(panel, stage);
    EXPECT_TRUE(panel.Shown().zdrEnabled);
    const auto& lines = panel.Shown().map.zdrLines;
    ASSERT_EQ(lines.size(), 3U);
    // The lines stand at the lower end, the middle and the upper end of the z range -2000 to 8000,
    // each plus 50000: the middle is 3000 and so 53000.
    EXPECT_EQ(lines[0].x, 48000);
    EXPECT_EQ(lines[1].x, 53000);
    EXPECT_EQ(lines[1].rgb, 0xFF0000U);
    EXPECT_EQ(lines[2].x, 58000);
    // 30000 is 22000 from the upper end and 32000 from the lower, so it lands on 8000. -30000 is
    // 28000 from -2000 and 38000 from 8000, so it lands on -2000.
    for (const auto& [from, to] : {std::pair{30000.0, 8000.0}, std::pair{-30000.0, -2000.0}}) {
        // Puts the full x range back first, so that the slider starts from a value outside the z
        // range in each round.
        panel.SetUseZdr(false);
        panel.MoveXSlider(from);
        panel.SetUseZdr(true);
        EXPECT_EQ(panel.Shown().x.value, to) << from;
        // The map narrows to the z range as well: 8000 - (-2000) = 10000.
        EXPECT_EQ(panel.Shown().map.width, 10000);
    }
    panel.SetUseZdr(false);
    EXPECT_EQ(panel.Shown().x.min, -50000);
    EXPECT_EQ(panel.Shown().map.width, 100000);
}

TEST_F(StagePanelTest, GetActualReadsACommaAsThePointAndTargetsOutsideTheLimitsAreRefused) {
    Choose(panel, stage);
    // Sub code 1 carries a new x position. It changes the label at once, but the slider only
    // follows when GetActual reads the label back and multiplies by 1000.
    Update(panel, 1, V(1234.0));
    EXPECT_EQ(panel.Shown().actPos[0], "1.234");
    EXPECT_EQ(LabelNumber("1,234"), 1.234);
    // Text without a number counts as 0 and raises no error.
    EXPECT_EQ(LabelNumber("abc"), 0);
    panel.GetActual();
    EXPECT_EQ(panel.Shown().x.value, 1234);
    panel.Goto();
    EXPECT_EQ(position, (std::array<double, 2>{1234, -300}));

    // Changes the limit on the device after the choice. The slider still holds 1234, now above
    // 1000, so the same Goto that succeeded before is refused, which shows that the limits are
    // checked at the time of the move.
    upper[0] = 1000;
    panel.Goto();
    EXPECT_EQ(position, (std::array<double, 2>{1234, -300}));
    ASSERT_EQ(ui.shown.size(), 2U);
    EXPECT_EQ(ui.shown[1], "error: The stage was not moved.|The target must lie within X -50000 "
                           "to 1000 and Y -50000 to 50000 \xC2\xB5m");
}

TEST_F(StagePanelTest, BusyShowsOnlyForOneAndAFailedCallShowsTheErrorBox) {
    Choose(panel, stage);
    // Busy is a value here, not a truth test: 2 is nonzero and still counts as ready.
    for (const auto& [busy, shown] : {std::pair{1, BusyState::Busy}, std::pair{2, BusyState::Ready},
                                      std::pair{0, BusyState::Ready}}) {
        stage->values["bIsBusy"] = V(static_cast<std::int16_t>(busy));
        panel.Timer();
        EXPECT_EQ(panel.Busy(), shown) << busy;
    }
    // Makes the device call fail. The panel must report it and be idle again afterwards, or a
    // failed call would leave it locked.
    stage->failing.insert("ClearAllMarks");
    panel.ClearAll();
    ASSERT_EQ(ui.shown.size(), 2U);
    EXPECT_EQ(ui.shown[1], "error: Stage_ClearAll_MF|ClearAllMarks: ClearAllMarks failed");
    EXPECT_TRUE(panel.Idle());
}

TEST_F(StagePanelTest, ManualJoystickAndSpeedWriteOnlyWhenReady) {
    Choose(panel, stage);
    {
        // Plays the state during a refresh: the controls change, but nothing may be written. The
        // inner block ends the guard, so the same setters do write below.
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.SelectSpeed(2);
        panel.SetManual(0, true);
    }
    EXPECT_TRUE(Sent(stage, {"lMotorSpeed=", "bSwitchOnManual="}).empty());
    EXPECT_TRUE(panel.Shown().joystickEnabled);
    panel.SelectSpeed(0);
    panel.SetManual(1, true);
    EXPECT_EQ(Sent(stage, {"lMotorSpeed=", "bSwitchOnManual="}),
              (Strings{"lMotorSpeed=0", "bSwitchOnManual=1"}));
}

// ---- focus ---------------------------------------------------------------------------------

class FocusPanelTest : public PanelFixture {
protected:
    // The base values of the fake drive. The members declared further down are initialised before
    // this body runs, so focus and stepMode can be used here.
    FocusPanelTest() {
        auto& v = focus->values;
        v["dPosition"] = V(120.0);
        v["dUpperLimit"] = V(500.0);
        v["dLowerLimit"] = V(-500.0);
        v["bLimits"] = V(std::int16_t{1});
        v["dFocusStep"] = V(0.05);
        v["lZStepMode"] = V(std::int32_t{2});
        v["bSwitchOnManual"] = V(std::int16_t{0});
        v["bIsBusy"] = V(std::int16_t{0});
        v["bZSectStart"] = V(std::int16_t{1});
        // The drive keeps step modes 0 to 3.
        focus->handlers["lZStepMode"] = [this](std::span<V> args) {
            // One handler serves both directions: a call without arguments is a read, and one with
            // an argument is a write that keeps the low two bits. It returns what was kept, not
            // what was asked.
            if (!args.empty())
                stepMode = args[0].deref().toI4().valueOr(0) & 3;
            return V(stepMode);
        };
    }
    // The calls that move the drive or change its limits. An empty result for this list means that
    // a refused action had no effect on the device.
    static inline const Strings kMoves{
        "MoveToPositionCorr", "GoToWorkPosition", "bGoWithSpeed", "bZSect",
        "dPosition=",         "dUpperLimit=",     "dLowerLimit="};

    platform::ComPtr<FakeDevice> focus =
        platform::makeCom<FakeDevice>(log, "Focus", mavik::kFocusInterface.rows);
    std::int32_t stepMode = 2;
    FocusPanelModel panel{state, shared};
};

TEST_F(FocusPanelTest, AChoiceShowsTheDriveWithTheSliderOppositeToThePosition) {
    Choose(panel, focus);
    const auto& d = panel.Shown();
    EXPECT_EQ(d.actPos, "120.000");
    EXPECT_EQ(d.position.min, -500);
    EXPECT_EQ(d.position.max, 500);
    EXPECT_EQ(d.setPosition, "0.00");
    EXPECT_EQ(d.singleStep, "0");
    EXPECT_EQ(d.step, "0.05");
    EXPECT_EQ(d.stepMode, "2");
    EXPECT_EQ(d.zStartText, "0");
    EXPECT_EQ(d.zStepText, "10");
    EXPECT_EQ(d.zHeightText, "384");
    EXPECT_TRUE(d.useLimits);
    EXPECT_FALSE(d.connectZdrEnabled) << "no fine z drive";
    EXPECT_TRUE(d.movesEnabled);
    EXPECT_FALSE(d.sectionEnabled);
    // The slider runs against the drive's axis, so -42.5 on the slider is the position 42.5, both
    // in the text and in the call that Goto sends.
    panel.MovePositionSlider(-42.5);
    EXPECT_EQ(panel.Shown().setPosition, "42.50");
    panel.Goto();
    EXPECT_EQ(Sent(focus, kMoves), (Strings{"MoveToPositionCorr"}));
    EXPECT_EQ(log->back().args.at(0).toR8().valueOr(0), 42.5);

    hardware->Item(mavik::kFineZInterface, "ZDR");
    focus->values["bConnectZdrToFocus"] = V(std::int16_t{1});
    // Choosing the same drive again picks up the fine z drive and the connection state that were
    // added after the first choice.
    Choose(panel, focus);
    EXPECT_TRUE(panel.Shown().connectZdrEnabled);
    EXPECT_TRUE(panel.Shown().connectZdr);
}

TEST_F(FocusPanelTest, WhileBusyTheWaitingMovesBeepAndTheContinuousOnesAreSent) {
    Choose(panel, focus);
    // A valid step, so that RelativeMove is refused for being busy and not for its text, which
    // would add an error box to the beep.
    panel.EditSingleStep("5");
    focus->values["bIsBusy"] = V(std::int16_t{1});
    log->clear();
    panel.Goto();
    panel.RelativeMove(true);
    panel.RelativeMove(false);
    panel.GoToStandPosition(false);
    panel.GoToStandPosition(true);
    panel.StartSection();
    EXPECT_TRUE(Sent(focus, kMoves).empty());
    // One beep for each of the six calls above, and no error box.
    EXPECT_EQ(ui.shown, Strings(6, "beep"));
    EXPECT_FALSE(panel.Sectioning());
    for (const auto speed : {FocusPanelModel::Speed::SlowUp, FocusPanelModel::Speed::SlowDown,
                             FocusPanelModel::Speed::FastUp, FocusPanelModel::Speed::FastDown})
        panel.GoWithSpeed(speed);
    // Unlike Goto, this is sent while the drive is busy, as is the stop, which is a speed of 0.
    panel.GotoZero();
    panel.StopMove();
    Strings speeds;
    for (const auto& call : *log)
        if (call.member == "bGoWithSpeed" || call.member == "MoveToPositionCorr")
            speeds.push_back(call.member + " " + call.args.at(0).toString().valueOr("?"));
    EXPECT_EQ(speeds, (Strings{"bGoWithSpeed 20", "bGoWithSpeed -20", "bGoWithSpeed 250",
                               "bGoWithSpeed -250", "MoveToPositionCorr 0", "bGoWithSpeed 0"}));
    EXPECT_TRUE(panel.Idle());
}

TEST_F(FocusPanelTest, LimitsAboveThePositionMoveTheDriveAndBadLimitsAreRefused) {
    Choose(panel, focus);
    panel.EditUpperLimit("100");
    panel.EditLowerLimit("-50");
    panel.SetLimits();
    // The drive stands at 120, above the new upper limit of 100, so it is moved to 100 once that
    // limit is set and before the lower one is written.
    EXPECT_EQ(Sent(focus, kMoves),
              (Strings{"dUpperLimit=100", "dPosition=100", "dLowerLimit=-50"}));
    // The slider axis is reversed, so its ends swap: the upper limit 100 becomes the minimum -100
    // and the lower limit -50 becomes the maximum 50.
    EXPECT_EQ(panel.Shown().position.value, -100);
    EXPECT_EQ(panel.Shown().position.min, -100);
    EXPECT_EQ(panel.Shown().position.max, 50);

    struct Case {
        const char* upper;
        const char* lower;
    };
    // In order: no number, empty text, a lower limit above the upper, a number too large for a
    // double, and one value beyond each end of the allowed span. Both limits are checked before
    // either is written, so a bad lower one also keeps a good upper one from being sent.
    for (const Case c : {Case{"abc", "0"}, Case{"10", ""}, Case{"10", "20"}, Case{"1e999", "0"},
                         Case{"30000", "0"}, Case{"10", "-20001"}}) {
        log->clear();
        ui.shown.clear();
        panel.EditUpperLimit(c.upper);
        panel.EditLowerLimit(c.lower);
        panel.SetLimits();
        EXPECT_TRUE(Sent(focus, kMoves).empty()) << c.upper << " " << c.lower;
        EXPECT_EQ(ui.shown, (Strings{"beep", "error: The focus limits were not set.|Limits must "
                                             "lie within -20000 and 20000 \xC2\xB5m"}))
            << c.upper << " " << c.lower;
    }
}

TEST_F(FocusPanelTest, StepAndSectionTextsThatAreNotNumbersAboveZeroAreRefused) {
    Choose(panel, focus);
    for (const char* step : {"abc", "0", "-3", "1e999", ""}) {
        log->clear();
        ui.shown.clear();
        panel.EditSingleStep(step);
        panel.RelativeMove(true);
        EXPECT_TRUE(Sent(focus, kMoves).empty()) << step;
        EXPECT_EQ(ui.shown.size(), 2U) << step;
    }
    panel.EditSingleStep("2.5");
    log->clear();
    panel.RelativeMove(false);
    ASSERT_EQ(Sent(focus, kMoves), (Strings{"MoveToPositionCorr"}));
    // Moving down sends the step with its sign turned, as a distance; the second argument is 0.
    // The fallback of 9 on the next check makes a failed conversion fail the test instead of
    // passing as 0.
    EXPECT_EQ(log->back().args.at(0).toR8().valueOr(0), -2.5);
    EXPECT_EQ(log->back().args.at(1).toI2().valueOr(9), 0);
    // A step slider at its maximum gives a step of 0.
    ui.shown.clear();
    panel.MoveZStepSlider(100);
    panel.StartSection();
    EXPECT_FALSE(panel.Sectioning());
    EXPECT_EQ(ui.shown.size(), 2U);
}

TEST_F(FocusPanelTest, ASectionDisablesTheMovesEvenWhenRefusedAndEndEnablesThem) {
    Choose(panel, focus);
    // The drive answers 0 to the start, which is a refusal. The panel still enters the section
    // state, and only EndSection leaves it.
    focus->values["bZSectStart"] = V(std::int16_t{0});
    panel.MoveZStartSlider(-7);
    panel.StartSection();
    EXPECT_TRUE(panel.Sectioning());
    EXPECT_FALSE(panel.Shown().movesEnabled);
    EXPECT_TRUE(panel.Shown().sectionEnabled);
    EXPECT_EQ(panel.Shown().zStartText, "7");
    // The start as the slider holds it.
    const auto& start = log->back();
    // The text shows 7 for a slider at -7, but the call carries -7. The logged entry is read
    // before StepSection adds further calls to the log.
    EXPECT_EQ(start.member, "bZSectStart");
    EXPECT_EQ(start.args.at(0).toR8().valueOr(0), -7);
    EXPECT_EQ(start.args.at(1).toR8().valueOr(0), 10);
    EXPECT_EQ(start.args.at(2).toR8().valueOr(0), 384);
    panel.StepSection();
    panel.EndSection();
    EXPECT_EQ(Sent(focus, {"bZSect"}), (Strings{"bZSectStart", "bZSectStep", "bZSectFinish"}));
    EXPECT_TRUE(panel.Shown().movesEnabled);
    EXPECT_FALSE(panel.Shown().sectionEnabled);
}

TEST_F(FocusPanelTest, StepModeReadsBackReducedTextEventsShowUnchangedAndZeroShiftsTheRange) {
    Choose(panel, focus);
    // 6 is binary 110, and its low two bits are 2. The panel shows the 2 it reads from the drive,
    // not the 6 that was typed.
    panel.EditStepMode("6");
    panel.SetStepMode();
    EXPECT_EQ(panel.Shown().stepMode, "2");
    // An event value can be text, which is shown as it comes; a number is shown with three
    // decimals.
    Update(panel, 1, V(std::string("drive error 7")));
    EXPECT_EQ(panel.Shown().actPos, "drive error 7");
    Update(panel, 1, V(12.34567));
    EXPECT_EQ(panel.Shown().actPos, "12.346");
    panel.MovePositionSlider(-120.4);
    panel.DefZero();
    // The slider runs against the axis, so the drive's position of 120 is added where the stage
    // panel subtracts: -500 + 120 = -380 and 500 + 120 = 620. The slider value of -120.4 plays no
    // part in the shift.
    EXPECT_EQ(panel.Shown().position.min, -380);
    EXPECT_EQ(panel.Shown().position.max, 620);
    EXPECT_EQ(panel.Shown().setPosition, "0.00");
    panel.SetUseLimits(false);
    EXPECT_EQ(Sent(focus, {"bLimits=", "Zero"}), (Strings{"Zero", "bLimits=0"}));
    for (const auto& [busy, shown] :
         {std::pair{1, BusyState::Busy}, std::pair{2, BusyState::Ready}}) {
        focus->values["bIsBusy"] = V(static_cast<std::int16_t>(busy));
        panel.Timer();
        EXPECT_EQ(panel.Busy(), shown);
    }
}

} // namespace
} // namespace kyr710
