// The xy stage item: reading its row, speed words, moves in steps with one correction pass,
// targets that replace each other, manual operation, zero, limits, events, the serial
// controller's timed moves, and polling beside moves.
#include "stage_fixture.h"

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/interface/stage_interface.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace mavik {
namespace {

using stage_test::Eventually;
using stage_test::FakeSerialLine;
using stage_test::FakeStageController;
using Texts = std::vector<std::string>;
using platform::Variant;

// Rows that exercise the speed words, each on its own controller: "Words" computes axis words
// of 64 and 80, "Capped" 200 and 200; "Bad" breaks every rule of the row.
constexpr const char* kSpeedRows = R"sql(
DELETE FROM "Mavik Stage";
INSERT INTO "Mavik Stage" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
    "X Step Size", "Y Step Size", "X Dir", "Y Dir", "X Speed", "Y Speed",
    "Motor X Acceleration", "Motor Y Acceleration", "Motor X Pol", "Motor Y Pol", "Motor X Gain",
    "Motor Y Gain", "Motor X Zero", "Motor Y Zero", "Min X Speed", "Min Y Speed", "Max X Speed",
    "Max Y Speed", "Frequency", "Speed 0", "Speed 1", "Speed 2", "Mark Distance") VALUES
  ('Words', 'Stage', 'connected', '', 'CANW', 0, 1.5625, 1.25, 1, 1, 100.0, 100.0,
    5, 5, 1, 1, 1, 1, 1, 1, 1.0, 1.0, 1000.0, 1000.0, 1024.0, 10.0, 50.0, 400.0, 1000.0),
  ('Capped', 'Stage', 'connected', '', 'CANC', 0, 0.5, 0.5, 1, 1, 100.0, 100.0,
    5, 5, 1, 1, 1, 1, 1, 1, 1.0, 1.0, 1000.0, 1000.0, 1024.0, 100.0, 150.0, 200.0, 1000.0),
  ('Bad', 'Stage', 'connected', '', 'CANB', 0, 0.0, 1.0, 2, 1, 5000.0, -3.0,
    -5, 7, 300, 1, -5, 1, 1, 1, 0.0, 1.0, 1000.0, -1.0, 0.0, 1.0, 1.0, 1.0, 1000.0);
)sql";

// Each test boots for itself, because rows, clock and extra links differ and the links have to be
// registered before Boot().
class StageTest : public stage_test::StageFixture {};

// Swaps the first occurrence. A missing pattern fails the test, so an edit to the shared row
// cannot silently turn the replacement into nothing.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(StageTest, TheRowIsCheckedAndClampedAsItIsRead) {
    // One controller per row keeps the texts of the three stages apart.
    auto words = platform::makeCom<FakeStageController>();
    auto capped = platform::makeCom<FakeStageController>();
    auto bad = platform::makeCom<FakeStageController>();
    root.AddLink("CANW", words.get());
    root.AddLink("CANC", capped.get());
    root.AddLink("CANB", bad.get());
    Boot(kSpeedRows);

    for (const char* report : {"StepSize X Error", "Direction X Error", "MinSpeed X Error",
                               "MaxSpeed Y Error", "Frequency Error"})
        EXPECT_TRUE(root.Reported(report)) << report;
    // Motor filter values within 0..255, accelerations not negative.
    const Texts motor = bad->TextsStartingWith("XK");
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(motor.size(), 3u);
    // The row asks for 300 and is cut to 255; the gain of -5 below is raised to 0.
    EXPECT_EQ(motor[0], "XKP255\r");
    EXPECT_EQ(motor[1], "XKG0\r");
    EXPECT_EQ(bad->TextsStartingWith("XA"), (Texts{"XA0\r"}));

    // Speed words relative to the x axis, capped at the smaller axis word.
    CStage& stage = Item("Words");
    // With this row's frequency a word equals steps per second: 10 / 1.5625 = 6.4 gives 6, 50 /
    // 1.5625 = 32, and 400 / 1.5625 = 256 is cut to 64, the smaller of the axis words 64 and 80.
    EXPECT_EQ(stage.GetSpeedWord(0), 6);
    EXPECT_EQ(stage.GetSpeedWord(1), 32);
    EXPECT_EQ(stage.GetSpeedWord(2), 64);
    EXPECT_TRUE(root.Reported("Speed 2 too large (256->64)!"));
    // The axis word goes out first, then the word of speed 1, the index in force after a boot.
    EXPECT_EQ(words->TextsStartingWith("XV"), (Texts{"XV64\r", "XV32\r"}));
    // Words of 200 are capped at 127, not at 128.
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Item("Capped").GetSpeedWord(i), 127) << i;
}

TEST_F(StageTest, SpeedIndexSpeedsAndMarkDistanceThroughIStage) {
    Boot();
    auto stage = Dispatch();
    // Drops what the boot sent, so that the whole list can be compared below.
    can->ClearTexts();
    ASSERT_TRUE(platform::put<IStage::lMotorSpeed>(stage, 7).ok());
    // Index 7 is clamped to 2, the highest of the three speeds. The fallback of -1 makes a failed
    // call fail the check.
    EXPECT_EQ(platform::call<IStage::lMotorSpeed>(stage).valueOr(-1), 2);
    // 100 µm/s at 0.25 µm is 400 steps per second, and a tick of 1/16 s makes that 25, sent to
    // both axes.
    EXPECT_EQ(can->Texts(), (Texts{"XV25\r", "YV25\r"}));
    ASSERT_TRUE(platform::put<IStage::lMotorSpeed>(stage, -3).ok());
    EXPECT_EQ(Item().GetMotorSpeedIndex(), 0);

    // Reading a speed clamps its index in the same way: 5 reads speed 2 and -1 reads speed 0.
    EXPECT_EQ(platform::call<IStage::dGetStageSpeed>(stage, 5).valueOr(0.0), 100.0);
    EXPECT_EQ(platform::call<IStage::dGetStageSpeed>(stage, -1).valueOr(0.0), 10.0);

    // A distance that is no finite number would make every position near every mark.
    for (double refused : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        ASSERT_TRUE(platform::put<IStage::MinMarkDist>(stage, refused).ok());
    // The refused puts still return success; the refusal shows just in the value from the row
    // being kept.
    EXPECT_EQ(platform::call<IStage::MinMarkDist>(stage).valueOr(0.0), 1000.0);
    ASSERT_TRUE(platform::put<IStage::MinMarkDist>(stage, 250.0).ok());
    EXPECT_EQ(platform::call<IStage::MinMarkDist>(stage).valueOr(0.0), 250.0);
}

TEST_F(StageTest, AMoveGoesOutInStepsAndEachAxisIsCorrectedOnce) {
    Boot();
    CStage& stage = Item();
    can->ClearTexts();
    root.clearEvents();
    // x arrives 3 steps short, y one step short; the corrections arrive exactly.
    can->Edit([](auto& x, auto& y) {
        // Errors are in controller steps: x is sent to -40 and stops at -37, y is sent to 20 and
        // stops at 19.
        x.arrivalErrors = {3};
        y.arrivalErrors = {-1};
    });
    // 10.1 µm at 0.25 µm per step, x reversed: floor(-40.4 + 0.5) = -40.
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(Dispatch(), 10.1, 5.0).ok());
    // The move runs on the stage's own thread, so the texts and positions are complete only after
    // this wait.
    ASSERT_TRUE(Settles());

    // x: 2 x -40 - (-37) = -43; y: 3 x 20 - 2 x 19 = 22.
    EXPECT_EQ(can->TextsStartingWith("XT"), (Texts{"XTFFFFD8\r", "XTFFFFD5\r"}));
    // Targets are 24-bit two's complement in hex: FFFFD8 is -40, FFFFD5 is -43, 14 is 20 and 16 is
    // 22. The x correction adds its miss of 3 once, the y correction its miss of 1 twice.
    EXPECT_EQ(can->TextsStartingWith("YT"), (Texts{"YT000014\r", "YT000016\r"}));
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(stage.GetStagePositionfromMemory(x, y));
    // -43 steps x 0.25 µm, reversed, is 10.75, and 22 x 0.25 is 5.5. The corrections land exactly
    // here, so their overshoot stays: there is no second pass to take it out.
    EXPECT_DOUBLE_EQ(x, 10.75);
    EXPECT_DOUBLE_EQ(y, 5.5);
    const auto events = root.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().code, eEventStage);
    EXPECT_EQ(events.back().name, "Stage");
    EXPECT_FALSE(stage.IsBusy());
}

TEST_F(StageTest, ATargetReplacesOneNotYetTakenAndTheLastSentTargetEmptiesTheSlot) {
    Boot();
    CStage& stage = Item();
    can->ClearTexts();
    // The controller reports a move in progress, so the thread waits before taking targets.
    can->Edit([](auto&, auto& y) { y.busy = 1000000; });
    // Neither target can be taken while y reports busy. The second overwrites the first in the
    // slot, so the stage never heads for -25. The busy count is large enough not to run out in
    // between.
    ASSERT_TRUE(stage.MoveToPositionThread(-25.0, 0.0));
    ASSERT_TRUE(stage.MoveToPositionThread(-50.0, 0.0));
    EXPECT_TRUE(stage.IsBusy());
    can->Edit([](auto&, auto& y) { y.busy = 0; });
    ASSERT_TRUE(Settles());
    // Just the second target was sent: -50 µm is 200 steps with x reversed, C8 in hex.
    EXPECT_EQ(can->TextsStartingWith("XT"), (Texts{"XT0000C8\r"}));

    // Back to where the stage was last sent while another target waits: nothing moves.
    can->ClearTexts();
    // Blocks the thread again before the new targets, or -100 could be taken before -50 replaces
    // it.
    can->Edit([](auto&, auto& y) { y.busy = 1000000; });
    ASSERT_TRUE(stage.MoveToPositionThread(-100.0, 0.0));
    // -50 is where the stage was last sent, so this call clears the waiting -100 and leaves
    // nothing to do.
    ASSERT_TRUE(stage.MoveToPositionThread(-50.0, 0.0));
    can->Edit([](auto&, auto& y) { y.busy = 0; });
    ASSERT_TRUE(Settles());
    EXPECT_TRUE(can->TextsStartingWith("XT").empty());
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(stage.GetStagePosition(x, y));
    EXPECT_DOUBLE_EQ(x, -50.0);
}

TEST_F(StageTest, TargetsBeyondTheTravelOrNoNumberAreRefusedAndMoveNothing) {
    Boot();
    CStage& stage = Item();
    auto face = Dispatch();
    can->ClearTexts();
    root.clearEvents();
    // 0.25 µm per step: the controllers carry 24-bit counts, so 2^23 steps (2097152 µm) is one
    // too far; x is reversed.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Counts run from -8388608 to 8388607. With x reversed, x = -2097152 would be step +8388608,
    // one above the top, and x = 2097152.25 would be step -8388609, one below the bottom. For y
    // the signs are the other way round.
    const std::pair<double, double> refused[] = {
        {nan, 0.0},        {0.0, inf},       {-inf, 0.0},       {1e300, 0.0},      {0.0, -1e300},
        {-2097152.0, 0.0}, {0.0, 2097152.0}, {2097152.25, 0.0}, {0.0, -2097152.25}};
    for (const auto& [x, y] : refused) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        // Both ways in are tried: the direct call answers false, the automation call an overflow
        // code.
        EXPECT_FALSE(stage.MoveToPositionThread(x, y));
        EXPECT_EQ(platform::call<IStage::MoveToPosition>(face, x, y).code(),
                  platform::DISP_E_OVERFLOW);
        // A refused target must not stay in the slot, or the stage would report busy with nothing
        // to do.
        EXPECT_FALSE(stage.IsBusy());
    }
    EXPECT_TRUE(can->TextsStartingWith("XT").empty());
    EXPECT_TRUE(can->TextsStartingWith("YT").empty());
    EXPECT_TRUE(root.events().empty());
    // Started at 1 so that the zeros below prove the call wrote them.
    double x = 1.0;
    double y = 1.0;
    ASSERT_TRUE(stage.GetStagePositionfromMemory(x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    // The farthest counts either way are still sent.
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(face, -2097151.75, -2097152.0).ok());
    ASSERT_TRUE(Settles());
    EXPECT_EQ(can->TextsStartingWith("XT").front(), "XT7FFFFF\r");
    EXPECT_EQ(can->TextsStartingWith("YT").front(), "YT800000\r");
}

TEST_F(StageTest, LimitsThatAreNoNumberAreRefusedAndNothingIsSent) {
    Boot();
    auto face = Dispatch();
    can->ClearTexts();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double limit : {nan, inf, -inf}) {
        SCOPED_TRACE(limit);
        // Just x and y: axis 2 stands for the fine z window, which is worked out from the drive's
        // borders.
        for (std::int32_t axis : {0, 1}) {
            EXPECT_EQ(platform::put<IStage::dUpperLimit>(face, axis, limit).code(),
                      platform::DISP_E_OVERFLOW);
            EXPECT_EQ(platform::put<IStage::dLowerLimit>(face, axis, limit).code(),
                      platform::DISP_E_OVERFLOW);
        }
    }
    for (const char* command : {"XU", "YU", "XL", "YL"})
        EXPECT_TRUE(can->TextsStartingWith(command).empty()) << command;
    // A finite limit does reach the controller, which shows that the silence above came from the
    // refusal.
    ASSERT_TRUE(platform::put<IStage::dUpperLimit>(face, 0, 1000.0).ok());
    EXPECT_FALSE(can->TextsStartingWith("XU").empty());
}

TEST_F(StageTest, ManualOperationReleasesTheMotorsAndMovesNothing) {
    Boot();
    auto stage = Dispatch();
    can->ClearTexts();
    root.clearEvents();
    // -1 is the automation value for true; it reads back as 1 below.
    ASSERT_TRUE(platform::put<IStage::bSwitchOnManual>(stage, 0, -1).ok());
    // Index 0 clears mode 2 on both axes and does nothing else.
    EXPECT_EQ(can->Texts(), (Texts{"XM2,0\r", "YM2,0\r"}));
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(platform::call<IStage::bSwitchOnManual>(stage, 0).valueOr(0), 1);

    // The call succeeds in manual operation, yet no target goes out and the axis stays at 0.
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 100.0, 0.0).ok());
    ASSERT_TRUE(Settles());
    EXPECT_TRUE(can->TextsStartingWith("XT").empty());
    EXPECT_EQ(can->X().position, 0);

    // The joystick index switches mode 8.
    can->ClearTexts();
    // Unlike index 0, switching this one on writes 1 to its mode word, not 0.
    ASSERT_TRUE(platform::put<IStage::bSwitchOnManual>(stage, 1, 1).ok());
    EXPECT_EQ(can->Texts(), (Texts{"XM8,1\r", "YM8,1\r"}));
    EXPECT_EQ(platform::call<IStage::bSwitchOnManual>(stage, 1).valueOr(0), 1);
}

TEST_F(StageTest, ZeroMakesThePresentPositionTheUserOrigin) {
    Boot();
    can->Edit([](auto& x, auto& y) {
        x.position = -160; // 40 µm, x reversed
        y.position = 8;
    });
    auto stage = Dispatch();
    ASSERT_TRUE(platform::call<IStage::Zero>(stage).ok());
    Variant x;
    Variant y;
    ASSERT_TRUE(platform::call<IStage::ReadPosition>(stage, platform::Variant::byRef(x),
                                                     platform::Variant::byRef(y))
                    .ok());
    EXPECT_EQ(x.toR8().valueOr(1.0), 0.0);
    EXPECT_EQ(y.toR8().valueOr(1.0), 0.0);
    // The offset is added to the raw position to give the user position, so raw 40 needs -40 to
    // read 0.
    EXPECT_EQ(Item().GetUserOffsetX(), -40.0);
    // A move to user 10 goes to raw 50.
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 10.0, 0.0).ok());
    ASSERT_TRUE(Settles());
    // User 10 minus the offset of -40 is raw 50, which is 200 steps, negative because x is
    // reversed.
    EXPECT_EQ(can->X().position, -200);
}

// The stage with its root offline and both neighbours present. The root is set offline before the
// boot, and events, reports and texts are cleared after it, so that a test counts just what it
// causes itself.
class OfflineStageTest : public stage_test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        root.offline = true;
        AddNeighbours();
        Boot();
        root.clearEvents();
        root.clearReports();
        can->ClearTexts();
    }
};

TEST_F(OfflineStageTest, MovesArriveAtOnceAndFireAnEventPerChangedAxis) {
    auto stage = Dispatch();
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 100.0, 200.0).ok());
    Variant x;
    Variant y;
    ASSERT_TRUE(platform::call<IStage::ReadPosition>(stage, platform::Variant::byRef(x),
                                                     platform::Variant::byRef(y))
                    .ok());
    EXPECT_EQ(x.toR8().valueOr(0.0), 100.0);
    EXPECT_EQ(y.toR8().valueOr(0.0), 200.0);
    // Value 1 announces x and 2 announces y, each carrying its new position as data.
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(root.events()[1].data.toR8().valueOr(0.0), 200.0);
    EXPECT_EQ(platform::call<IStage::bIsBusy>(stage).valueOr(-1), 0);

    root.clearEvents();
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 100.0, 300.0).ok());
    // x was already at 100, so y alone is announced.
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(can->Texts().empty());
}

TEST_F(OfflineStageTest, TheFineZWindowFollowsTheStageX) {
    auto stage = Dispatch();
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 2000.0, 0.0).ok());
    ASSERT_TRUE(platform::call<IStage::ZdrNull>(stage).ok());
    // The drive is told millimetres: 2000 µm arrive as 2.0.
    EXPECT_EQ(fineZ->nulls.back(), 2.0);
    EXPECT_EQ(EventValues().back(), 3);

    // 6 mm from the null: outside the 0..5 mm window, reported, the event fired all the same.
    root.clearEvents();
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 8000.0, 0.0).ok());
    // 8000 - 2000 = 6000 µm from the null, handed over as 6.0. The fake drive accepts 0 to 5 and
    // answers false, which leads to the report.
    EXPECT_EQ(fineZ->calibrations.back(), 6.0);
    EXPECT_TRUE(root.Reported("Stage Position out of ZDR-Range"));
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{1}));

    // Window in stage x: upper border 5 mm, user offset -1000, null 2000.
    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 1000.0, 0.0).ok());
    ASSERT_TRUE(platform::call<IStage::Zero>(stage).ok());
    // Border plus null plus offset: 5000 + 2000 - 1000 = 6000, and 0 + 2000 - 1000 = 1000 for the
    // lower one.
    EXPECT_EQ(platform::call<IStage::dUpperLimit>(stage, 2).valueOr(0.0), 6000.0);
    EXPECT_EQ(platform::call<IStage::dLowerLimit>(stage, 2).valueOr(0.0), 1000.0);
    // Zero set the axis limits around the new origin; puts are kept offline.
    EXPECT_EQ(platform::call<IStage::dLowerLimit>(stage, 0).valueOr(0.0), -51000.0);
    ASSERT_TRUE(platform::put<IStage::dUpperLimit>(stage, 1, 123.5).ok());
    EXPECT_EQ(platform::call<IStage::dUpperLimit>(stage, 1).valueOr(0.0), 123.5);
}

TEST_F(OfflineStageTest, TheLimitSearchTakesAPauseAndLeavesTheOutputs) {
    auto stage = Dispatch();
    // Marker values: the offline search answers success but must not write a position that nobody
    // measured.
    Variant x(std::int32_t{7});
    Variant y(std::int32_t{8});
    EXPECT_EQ(platform::call<IStage::bFindLowerLimit>(stage, platform::Variant::byRef(x),
                                                      platform::Variant::byRef(y))
                  .valueOr(0),
              1);
    EXPECT_EQ(x.toI4().valueOr(0), 7);
    EXPECT_TRUE(can->Texts().empty());
}

TEST_F(StageTest, TheSerialStageWaitsOutTheTravelTimeOfEachMove) {
    // The stage waits on this clock, so two seconds of travel need not pass in real time.
    platform::ManualClock clock{0, 0};
    auto serial = platform::makeCom<FakeSerialLine>();
    root.AddLink("COMS", serial.get());
    serial->Answer("Xf;", {"108"});
    // The first position query reads 0 and later ones 400, which is 100 µm at 0.25 µm per step.
    serial->Answer("Xi;", {"0", "400"});
    serial->Answer("Yi;", {"0"});
    const std::string rows =
        Replaced(stage_test::kStageRow, "'CANS', 0, 0.25, 0.25, -1", "'COMS', 0, 0.25, 0.25, 1");
    // The row now names the serial link and runs x forward, so positive targets give positive
    // counts.
    Boot(rows, &clock);
    CStage& stage = Item();
    ASSERT_EQ(stage.GetStatusText(), "connected");
    root.clearReports();
    serial->ClearLog();

    // 100 µm at speed 1 (50 µm/s): two seconds of travel and the settling time.
    const std::int64_t start = clock.tickMilliseconds();
    ASSERT_TRUE(stage.MoveToPositionThread(100.0, 0.0));
    ASSERT_TRUE(Settles());
    // 100 µm / 50 µm/s = 2000 ms. The upper bound on the next line shows that the wait ended by
    // the computed travel time and not by the stop timeout.
    EXPECT_GE(clock.tickMilliseconds() - start, 2000 + CStage::kSettleMs);
    EXPECT_LT(clock.tickMilliseconds() - start, CStage::kStopTimeoutMs[1]);
    const Texts writes = serial->Writes();
    ASSERT_GE(writes.size(), 2u);
    // The target goes out in decimal steps, 100 / 0.25 = 400, and the position is asked for
    // afterwards.
    EXPECT_EQ(writes[0], "XA400;");
    EXPECT_EQ(writes[1], "Xi;");
    // No mode or busy query was tried on a controller that has none.
    EXPECT_TRUE(root.reports().empty()) << root.reports().front();
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(stage.GetStagePositionfromMemory(x, y));
    EXPECT_EQ(x, 100.0);
}

TEST_F(StageTest, PollingBesideMovesReadsAWholePosition) {
    // Sets "Control Manual" to 1, which puts the stage on the root's update list, as checked
    // below.
    const std::string rows = Replaced(stage_test::kStageRow, "'CANS', 0,", "'CANS', 1,");
    Boot(rows);
    CStage& stage = Item();
    ASSERT_TRUE(root.listed(stage));
    std::atomic<bool> done{false};
    // Polls without pause while the main thread moves the stage, so that reads fall into the
    // middle of moves.
    std::thread update([&] {
        while (!done) {
            stage.Update();
            double x = 0.0;
            double y = 0.0;
            (void)stage.GetStagePositionfromMemory(x, y);
            // Whole steps of each axis, in the directions moved.
            EXPECT_LE(x, 0.0);
            // x just goes down and y just goes up, so a wrong sign would betray a mixed-up or
            // half-written position.
            EXPECT_GE(y, 0.0);
            // Exact comparison works because 0.25 is a power of two and its multiples are held
            // without rounding.
            EXPECT_EQ(std::fmod(x, 0.25), 0.0);
        }
    });
    for (int i = 1; i <= 20; ++i) {
        // x takes one step and y two per round, ending at -5 and 10 µm.
        ASSERT_TRUE(stage.MoveToPositionThread(-0.25 * i, 0.5 * i));
        ASSERT_TRUE(Settles());
    }
    // Must come before the join, because the polling loop ends on nothing but this flag.
    done = true;
    update.join();
    EXPECT_FALSE(root.Reported("Update Error"));
}

TEST_F(StageTest, ARebootStopsTheMoveThreadAndBindsANewCommandSet) {
    Boot();
    CStage& stage = Item();
    ASSERT_TRUE(stage.MoveToPositionThread(1.0, 1.0));
    ASSERT_TRUE(Settles());
    // The thread outlives its move and waits for the next target; it takes the reboot to end it.
    EXPECT_TRUE(stage.IsMoveThreadRunning());
    can->ClearTexts();
    EXPECT_EQ(platform::call<FamilyCommonRows<kStageIds>::bReboot>(Dispatch()).valueOr(0), 1);
    EXPECT_FALSE(stage.IsMoveThreadRunning());
    // The new command set asked the controller again.
    EXPECT_EQ(can->TextsStartingWith("Xm0").size(), 1u);
    EXPECT_EQ(stage.GetStatusText(), "connected");

    // A link of another kind leaves the stage without a command set, and its calls refused.
    root.AddLink("CANS", &root.AddLink("NULL", hwtype::kNull));
    // The fallback is 1 here, so a call that fails outright is not mistaken for the expected
    // answer 0.
    EXPECT_EQ(platform::call<FamilyCommonRows<kStageIds>::bReboot>(Dispatch()).valueOr(1), 0);
    EXPECT_TRUE(root.Reported("no Interface"));
    EXPECT_FALSE(stage.MoveToPositionThread(1.0, 1.0));
    // The refused move leaves no target behind, so the stage does not report busy.
    EXPECT_FALSE(stage.IsBusy());
}

} // namespace
} // namespace mavik
