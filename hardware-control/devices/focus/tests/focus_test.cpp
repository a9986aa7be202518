// Focus drives: binding and the simulated stand, the position model with the fine z drive,
// moves and their failures, z-sections with their step corrections, the worker and the end
// search seen through the item and IFocus.
#include <hardware-control/devices/focus/focus.h>

#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/focus/focus_neighbours.h>
#include <hardware-control/devices/focus/tests/focus_test_support.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/focus_interface.h>

#include <platform/automation/hresult.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <thread>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeStand;
using test_support::FineZProcessor;
using test_support::FiredEvent;

// "Focus": the motor focus on CAN, 0.1 µm per step. "Sim": the same simulated. "FS": a
// simulated fixed-stage focus with a minimal stack step below its step size.
constexpr const char* kFocusRows = R"sql(
DELETE FROM "Mavik Focus";
INSERT INTO "Mavik Focus" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "Control Manual", "SubBus Delay", "Step Size", "Speed",
    "Motor Acceleration", "Motor Pol", "Motor Gain", "Motor Zero", "Min Speed",
    "Minimal StackStep Size") VALUES
  ('Focus', 'Focus', 'connected', 'stand', 'CANF', '0', 0, 0, 0.1, 100.0, 300, 1, 2, 3, 10.0, 0.5),
  ('Sim', 'Focus', 'Dummy', 'simulated', 'CANF', '0', 0, 0, 0.1, 100.0, 10, 1, 2, 3, 10.0, 0.05),
  ('FS', 'Focus FS', 'Dummy', 'fixed stage', 'CANF', '0', 0, 0, 0.1, 100.0, 0, 0, 0, 0, 0.0, 0.5);
)sql";

class FocusTest : public ::testing::Test {
protected:
    // Prepares the table and the link without creating the drives. A test can still set the
    // stand's position or change rows before it calls Boot().
    void SetUp() override {
        root.Sql(kFocusRows);
        root.AddLink("CANF", stand.get());
    }
    // Creates the family and its drives, and may be called again within a test to start from fresh
    // objects. By default the traffic of the start is dropped; keepCalls keeps it for tests that
    // check the initialisation itself.
    void Boot(bool keepCalls = false) {
        family = platform::makeCom<CFocusOle>();
        // The clock is handed over before the objects are created, so that their initialisation
        // already runs with it.
        family->SetClock(&clock);
        root.AddCollection(CFocusColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        if (!keepCalls)
            stand->ClearCalls();
        root.clearEvents();
        root.clearReports();
    }
    // Looks the drive up by name at each call. A reference obtained before another Boot() belongs
    // to the earlier family and must be fetched again.
    CFocus& Item(std::string_view name) {
        auto* item = dynamic_cast<CFocus*>(root.FindObject(CFocusColl::kTable, name));
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }
    std::vector<FiredEvent> FocusEvents() const {
        std::vector<FiredEvent> events;
        for (const auto& e : root.events())
            if (e.code == eEventFocus)
                events.push_back(e);
        return events;
    }
    // Collects just the absolute moves, in the order sent. Jogs, stops and settings use other
    // command letters and are left out.
    Commands Moves() const {
        Commands moves;
        for (const auto& c : stand->Commands())
            if (c.rfind("send ZT", 0) == 0)
                moves.push_back(c);
        return moves;
    }

    // Declared first and so destroyed last: the family below works with a pointer to this clock.
    platform::ManualClock clock{0, 1'000'000};
    test_support::FocusTestRoot root;
    ComPtr<FakeStand> stand = platform::makeCom<FakeStand>("CANF");
    ComPtr<CFocusOle> family;
};

TEST_F(FocusTest, InitSetsUpTheStandAndReadsItsState) {
    // Set before Boot(), because the drive reads its position while it initialises: 1000 steps of
    // 0.1 µm are the 100.0 expected below.
    stand->position = 1000;
    Boot(true);
    CFocus& focus = Item("Focus");
    EXPECT_EQ(focus.GetStatusText(), "connected");
    EXPECT_DOUBLE_EQ(focus.GetHardwarePosition(), 100.0);
    EXPECT_EQ(focus.ReadStepPosition(), 1000);
    EXPECT_DOUBLE_EQ(focus.GetUpperLimit(), 5000.0);
    EXPECT_DOUBLE_EQ(focus.GetLowerLimit(), -5000.0);
    // The step correction does not start at zero. The first corrected step of a section adds these
    // 0.2 µm to its target.
    EXPECT_NEAR(focus.GetZCorrection(), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(focus.ReadMinStackStep(), 0.5);
    // Motor parameters clamped to a byte, then the speed in steps per control period.
    const Commands init = test_support::SendsOf(stand->Commands());
    // The row's acceleration of 300 does not fit a byte and goes out as 255. A speed of 100 µm/s
    // at 0.1 µm per step is 1000 steps/s, which comes to one step per control period.
    EXPECT_EQ(init, (Commands{"send ZR32,3\r", "send ZR33,1\r", "send ZR34,2\r", "send ZA255\r",
                              "send ZV1\r", "send ZM2,1\r", "send ZM4,1\r"}));
}

TEST_F(FocusTest, TheSimulatedStandMovesWithinItsLimitsAndFiresPositionEvents) {
    Boot();
    CFocus& sim = Item("Sim");
    ComPtr<IDispatch> face(&sim);
    EXPECT_DOUBLE_EQ(platform::call<IFocus::dLowerLimit>(face).valueOr(0.0), -10000.0);
    EXPECT_DOUBLE_EQ(platform::call<IFocus::dUpperLimit>(face).valueOr(0.0), 250.0);
    // The row asks for 0.05, which is less than one motor step of 0.1, and the drive answers 0.2
    // instead.
    EXPECT_DOUBLE_EQ(platform::call<IFocus::dMinStackStep>(face).valueOr(0.0), 0.2);

    // Targets are rounded to whole motor steps: 100.04 is 1000.4 steps and ends at step 1000.
    ASSERT_TRUE(platform::put<IFocus::dPosition>(face, 100.04));
    EXPECT_DOUBLE_EQ(platform::call<IFocus::dPosition>(face).valueOr(0.0), 100.0);
    // Lowering the limit below the present position also moves the focus. It stood at 100 and has
    // to be at 50 afterwards.
    ASSERT_TRUE(platform::put<IFocus::dUpperLimit>(face, 50.0));
    EXPECT_DOUBLE_EQ(sim.GetHardwarePosition(), 50.0);
    // With the limits switched off a move passes them, as on a stand; switched on again they hold.
    ASSERT_TRUE(platform::put<IFocus::bLimits>(face, std::int16_t{0}));
    ASSERT_TRUE(platform::put<IFocus::dPosition>(face, 700.0));
    EXPECT_DOUBLE_EQ(sim.GetHardwarePosition(), 700.0);
    ASSERT_TRUE(platform::put<IFocus::bLimits>(face, std::int16_t{-1}));
    ASSERT_TRUE(platform::put<IFocus::dPosition>(face, 700.0));
    EXPECT_DOUBLE_EQ(sim.GetHardwarePosition(), 50.0);
    // The work position of the simulated stand is its lower limit.
    ASSERT_TRUE(platform::call<IFocus::GoToWorkPosition>(face, std::int16_t{0}));
    EXPECT_DOUBLE_EQ(sim.GetHardwarePosition(), -10000.0);

    // One event per position change; the same position again fires nothing.
    root.clearEvents();
    // The position has not changed since the last event, so this call has nothing to announce.
    sim.NotifyPosition(false);
    EXPECT_TRUE(FocusEvents().empty());
    ASSERT_TRUE(platform::call<IFocus::Zero>(face));
    const auto events = FocusEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 1);
    EXPECT_DOUBLE_EQ(events[0].data.realValue(), 0.0);
    // The fallback of valueOr differs from the expected value on purpose, so that a failed call
    // cannot pass as the right answer.
    EXPECT_DOUBLE_EQ(platform::call<IFocus::dPosition>(face).valueOr(1.0), 0.0);

    EXPECT_EQ(platform::call<IFocus::bSwitchOnManual>(ComPtr<IDispatch>(&Item("FS"))).valueOr(0),
              1);
}

TEST_F(FocusTest, AFailedMoveKeepsTheKnownPositionAndIdleWaitsAreBounded) {
    stand->position = 1000;
    Boot();
    CFocus& focus = Item("Focus");
    // 100.0 µm is step 1000 or hex 3E8, where the focus already stands. The move is still sent, so
    // the failure reaches the caller, and the known position must survive it.
    stand->Fail("ZT0003E8\r");
    EXPECT_FALSE(focus.MoveToPosition(100.0, true));
    EXPECT_DOUBLE_EQ(focus.GetHardwarePosition(), 100.0);
    EXPECT_EQ(focus.GetLastErrorCode(), 33);

    // A stand that never reports idle: the move gives up instead of waiting for ever.
    stand->ClearCalls();
    // The same answer comes back for each poll, so the stand looks busy for as long as the drive
    // asks.
    stand->Script("Zm1\r", {"PF1"});
    const std::int64_t before = clock.tickMilliseconds();
    EXPECT_FALSE(focus.MoveToPosition(50.0, true));
    // The wait is measured on the manual clock. The additional 100 ms leave room for the last poll
    // interval.
    EXPECT_LE(clock.tickMilliseconds() - before, CFocus::kIdleWaitMs + 100);
    // Waiting for idle comes before sending, so a move that gives up must not have reached the
    // link.
    EXPECT_TRUE(Moves().empty());
    EXPECT_DOUBLE_EQ(focus.GetHardwarePosition(), 100.0);
}

// A stop is a jog with speed 0. If it left a stop request pending, the following move would be
// cancelled before it began.
TEST_F(FocusTest, AStopWithNothingRunningDoesNotHoldBackTheNextMove) {
    stand->position = 1000;
    Boot();
    CFocus& focus = Item("Focus");
    ASSERT_TRUE(focus.GoWithSpeed(0.0));
    ASSERT_TRUE(focus.MoveToPosition(50.0, true));
    // 50.0 µm at 0.1 µm per step is step 500, hex 1F4.
    EXPECT_EQ(Moves(), Commands{"send ZT0001F4\r"});
}

struct ApproachCase {
    double step;
    // In motor steps. The slice at 95.0 is approached from 95.0 - 3 * 1.0 = 92.0 or step 920, and
    // with the small step from 95.0 - 14 * 0.2 = 92.2 or step 922.
    std::int32_t firstMove;
    int correctedSteps;
};

TEST_F(FocusTest, ASynchronousStartApproachesTheFirstSliceFromBelow) {
    for (const ApproachCase& c : {ApproachCase{1.0, 920, 3}, ApproachCase{0.2, 922, 14}}) {
        // Put back for each case, since the section before it has moved the stand.
        stand->position = 1000;
        Boot();
        CFocus& focus = Item("Focus");
        ASSERT_TRUE(focus.ZSectStartSync(5.0, c.step, 10.0, true));
        const Commands moves = Moves();
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.front(), "send ZT" + CCmdFocus::PositionHex(c.firstMove) + "\r");
        // The first argument is the distance below the present position: 100.0 - 5.0 = 95.0.
        EXPECT_DOUBLE_EQ(focus.GetSectionBase(), 95.0);
        // The corrected steps have to end exactly on the first slice, whatever the step size.
        EXPECT_EQ(stand->position, 950) << c.step;
        EXPECT_TRUE(focus.IsZSectRunning());
        ASSERT_TRUE(focus.ZSectFinishSync());
        EXPECT_FALSE(focus.IsZSectRunning());
    }
}

// The correction is the difference between commanded and reached position, carried into the next
// step. Commanded 93.2 for a target of 93.0, an exact stand arrives 0.2 too high and the
// correction drops to 0. A stand that stops 2 steps short arrives at 93.0, and the 0.2 stays.
TEST_F(FocusTest, CorrectedStepsLearnTheStandsError) {
    struct Case {
        const char* what;
        std::int32_t readBackError; // steps below each target
        double correctionAfterFirstStep;
    };
    for (const Case& c : {Case{"exact stand", 0, 0.0}, Case{"0.2 µm short", 2, 0.2}}) {
        stand->position = 1000;
        // Cleared before Boot(), so that an error left by the previous case does not touch the
        // start. The error of this case is set once the drive exists.
        stand->arrivalError = 0;
        Boot();
        CFocus& focus = Item("Focus");
        stand->arrivalError = c.readBackError;
        ASSERT_TRUE(focus.ZSectStartSync(5.0, 1.0, 10.0, true));
        const Commands moves = Moves();
        ASSERT_GE(moves.size(), 3u) << c.what;
        // The approach to 92.0, then the first corrected step to 93.0 + 0.2.
        EXPECT_EQ(moves[0], "send ZT000398\r") << c.what;
        // Hex 3A4 is step 932, which is 93.2 µm. This step uses the starting correction, so the
        // text is the same for both cases.
        EXPECT_EQ(moves[1], "send ZT0003A4\r") << c.what;
        EXPECT_NEAR(focus.GetZCorrection(), c.correctionAfterFirstStep, 1e-9) << c.what;
        ASSERT_TRUE(focus.ZSectFinishSync());
    }

    // A stand stuck where it is: the error reaches 1 µm, is reported once and starts again.
    stand->position = 1000;
    stand->arrivalError = 0;
    Boot();
    CFocus& focus = Item("Focus");
    focus.SetZStepMode(0);
    ASSERT_TRUE(focus.ZSectStartSync(0.0, 2.0, 10.0, true));
    // The stand gets stuck after the start, so the approach to the first slice is still made
    // normally and just the step under test misses its target.
    stand->stuck = true;
    ASSERT_TRUE(focus.ZSectStepSync());
    const auto reports = root.reports();
    // Compared by its beginning, because the report goes on with further text behind the colon.
    EXPECT_EQ(
        std::count_if(reports.begin(), reports.end(),
                      [](const std::string& r) { return r.rfind("PosCorr exceed: ", 0) == 0; }),
        1);
    // After the report the correction is thrown away. Keeping it would push the following steps
    // off by more than a micrometre.
    EXPECT_DOUBLE_EQ(focus.GetZCorrection(), 0.0);
}

TEST_F(FocusTest, StepModeOneSplitsAStepIntoWholeMotorSteps) {
    stand->position = 1000;
    Boot();
    CFocus& focus = Item("Focus");
    focus.SetZStepMode(1);
    ASSERT_TRUE(focus.ZSectStartSync(0.0, 0.5, 2.0, true));
    // Removes the moves of the start, so that the list holds the moves of one step.
    stand->ClearCalls();
    ASSERT_TRUE(focus.ZSectStepSync());
    // 0.5 µm is 5 motor steps, which cannot be halved. The first move takes three to 1003, the
    // second the remaining two to 1005.
    EXPECT_EQ(Moves(), (Commands{"send ZT0003EB\r", "send ZT0003ED\r"}));
}

TEST_F(FocusTest, AClientStackReturnsToWhereItStarted) {
    stand->position = 1234;
    Boot();
    CFocus& focus = Item("Focus");
    ComPtr<IDispatch> face(&focus);
    // A step without a started section is refused with 0.
    ASSERT_EQ(platform::call<IFocus::bZSectStep>(face).valueOr(1), 0);
    ASSERT_EQ(platform::call<IFocus::bZSectStart>(face, 2.0, 0.5, 4.0).valueOr(0), 1);
    // The call returns as soon as the worker has taken the section over. Each following operation
    // needs this wait, since a busy worker refuses it.
    ASSERT_TRUE(test_support::Eventually([&] { return !focus.IsWorkerBusy(); }));
    EXPECT_TRUE(focus.IsZSectRunning());
    // Setters are ignored while the stack runs.
    ASSERT_TRUE(platform::put<IFocus::lZStepMode>(face, 1));
    EXPECT_EQ(focus.GetZStepMode(), 3);
    ASSERT_EQ(platform::call<IFocus::bZSectStep>(face).valueOr(0), 1);
    ASSERT_TRUE(test_support::Eventually([&] { return !focus.IsWorkerBusy(); }));
    ASSERT_EQ(platform::call<IFocus::bZSectFinish>(face).valueOr(0), 1);
    ASSERT_TRUE(test_support::Eventually([&] { return !focus.IsWorkerBusy(); }));
    EXPECT_FALSE(focus.IsZSectRunning());
    // The finish returns to the position before the start, step 1234, and not to the section base
    // 2 µm below it.
    EXPECT_EQ(stand->position, 1234);
}

TEST_F(FocusTest, OnlyOneWorkerOperationRunsAtATime) {
    stand->position = 1000;
    Boot();
    CFocus& focus = Item("Focus");
    // Holds the worker inside its first move, so the overlap with the later calls does not depend
    // on timing.
    stand->holdMoves = true;
    ASSERT_TRUE(focus.MoveToPositionThread(50.0));
    // Without this wait the second request could come before the worker has reached the stand.
    ASSERT_TRUE(test_support::Eventually([&] { return stand->MovesHeld() > 0; }));
    EXPECT_FALSE(focus.MoveToPositionThread(60.0));
    EXPECT_TRUE(focus.IsBusy());
    // The end search shares the worker with the moves. Its refusal is also announced as an event
    // with value 4, which a client sees without asking.
    EXPECT_FALSE(focus.FindLowerEndStart());
    const auto events = FocusEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().value, 4);
    EXPECT_EQ(events.back().data.stringValue(), "an other focus thread is running");
    // Released before the wait below, which could not end while the worker is held.
    stand->holdMoves = false;
    ASSERT_TRUE(test_support::Eventually([&] { return !focus.IsWorkerBusy(); }));
    // 50.0 µm is step 500. The refused move to 60.0 must not have been queued for later.
    EXPECT_EQ(stand->position, 500);
}

TEST_F(FocusTest, TheEndSearchRunsOnTheWorkerAndCanBeAborted) {
    stand->position = 5000;
    Boot();
    CFocus& focus = Item("Focus");
    ComPtr<IDispatch> face(&focus);
    // The settings that the search saves before it changes the stand. Without answers it would
    // already fail while preparing and never come to polling.
    stand->Script("Zv\r", {"PF40"});
    stand->Script("Za\r", {"PF9"});
    stand->Script("Zm5\r", {"PF1"});
    stand->holdStatus = true; // the focus never reaches the switch
    ASSERT_EQ(platform::call<IFocus::bFindLowerEnd>(face).valueOr(0), 1);
    // Some polls have to pass first, so that the abort meets a running search and not one still
    // being prepared.
    ASSERT_TRUE(test_support::Eventually([&] { return stand->StatusPolls() > 2; }));
    EXPECT_EQ(platform::call<IFocus::bFindEndReady>(face).valueOr(1), 0);
    ASSERT_TRUE(platform::call<IFocus::FindEndDoAbort>(face));
    ASSERT_TRUE(test_support::Eventually([&] { return !focus.IsWorkerBusy(); }));
    EXPECT_TRUE(root.ReportedAnywhere("aborted by user (reported by FindEndPos ()"));
    // An aborted search counts as finished too. A client that polls for the end must not wait for
    // ever after its own abort.
    EXPECT_EQ(platform::call<IFocus::bFindEndReady>(face).valueOr(0), 1);
    EXPECT_EQ(platform::call<IFocus::bIsBusy>(face).valueOr(1), 0);
    const auto events = FocusEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().value, 3);

    // The upper end is refused on the worker; the search is not counted as finished.
    root.clearReports();
    // Answers 1 although the upper end is not supported: this value confirms the start of the
    // worker, and the refusal comes later from there.
    ASSERT_EQ(platform::call<IFocus::bFindUpperEnd>(face).valueOr(0), 1);
    ASSERT_TRUE(test_support::Eventually([&] { return !focus.IsWorkerBusy(); }));
    EXPECT_TRUE(root.ReportedAnywhere("wrong focus limit chosen for this stand"));
    // Starting the search clears the flag and the refusal does not set it again, so it remains 0
    // with the worker idle.
    EXPECT_EQ(platform::call<IFocus::bFindEndReady>(face).valueOr(1), 0);
}

TEST_F(FocusTest, AFoundEndIsReportedAtOnceInStepsAndAsMicrometres) {
    Boot();
    CFocus& sim = Item("Sim");
    double end = 1.0;
    ASSERT_TRUE(sim.FindLowerEndWait(end));
    EXPECT_EQ(end, 0.0);
    root.clearEvents();
    // The simulated search is complete before this call returns. The test therefore reads the
    // event without waiting for the worker.
    ASSERT_TRUE(sim.FindLowerEndStart());
    const auto events = FocusEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 2);
    EXPECT_FALSE(sim.IsWorkerBusy());
}

// The collection object offers the same operations as a drive but has no stand. A move ends in a
// stub that reports the misuse under the name CFocusColl, although the object was created as
// CFocusOle.
TEST_F(FocusTest, TheCollectionObjectReportsItsStubsByPlainName) {
    Boot();
    EXPECT_FALSE(family->MoveToPosition(1.0, true));
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CFocusColl::MoveToPosition"));
    EXPECT_TRUE(family->IsZSectEnabled());
    EXPECT_FALSE(family->IsZSectRunning());
}

// ---- with the fine z drive ----

constexpr const char* kFineZRows = R"sql(
DELETE FROM "Mavik ZDR";
INSERT INTO "Mavik ZDR" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
    "Linear Upper Limit", "Linear Lower Limit", "Upper Limit", "Lower Limit",
    "Max Calibration Value", "Min Calibration Value", "Stage-Null", "Stage-Base",
    "Null-Position", "Correction Geometry", "Leveling", "Acceleration", "Retardation") VALUES
  ('ZDR', 'ZDR', 'Dummy', 'fine z', 'Dsp', 0, 100.0, -100.0, 200.0, 0.0, 5.0, -5.0, 0.0, 161.0,
   61.0, 1.0, 50.0, 1.0, 1.0);
)sql";

class FocusWithFineZTest : public FocusTest {
protected:
    void SetUp() override {
        // Has to come first, because it writes the focus rows that are renamed below. There the
        // name Focus is given up by the motor stand before the simulated one takes it, so no two
        // rows share it.
        FocusTest::SetUp();
        root.Sql(kFineZRows);
        // The fine z drive works with the focus named "Focus": here the simulated one.
        root.Sql(
            R"sql(UPDATE "Mavik Focus" SET "ID Available" = 'Stand' WHERE "ID Available" = 'Focus';
                      UPDATE "Mavik Focus" SET "ID Available" = 'Focus' WHERE "ID Available" = 'Sim')sql");
        root.AddObject("Mavik Dsps", "Dsp1", processor.get());
    }
    // The fine z drive is created before the focus, which looks for it when it boots. The
    // orientation is set ahead of both, and the final Boot() clears the events and reports of the
    // two starts.
    void BootBoth(bool objectivesBelow) {
        root.orientation.below = objectivesBelow;
        fineZ = platform::makeCom<CHighResFocOle>();
        root.AddCollection(CHighResFocColl::kTable, fineZ);
        ASSERT_TRUE(fineZ->CreateObjects());
        Boot();
    }
    ComPtr<FineZProcessor> processor = platform::makeCom<FineZProcessor>();
    ComPtr<CHighResFocOle> fineZ;
};

TEST_F(FocusWithFineZTest, TheCoupledFineZOffsetAddsWithTheStandsSign) {
    // Both orientations boot anew, so neither inherits the offset or position of the other.
    for (bool below : {false, true}) {
        BootBoth(below);
        CFocus& sim = Item("Focus");
        ASSERT_NE(sim.GetFineZ(), nullptr);
        ASSERT_TRUE(sim.GetConnectZdrToFocus());
        (void)sim.MoveToPosition(100.0, true);
        ASSERT_TRUE(sim.GetFineZ()->MoveToPosition(2.0));
        const double fine = sim.GetFineZ()->ReadPosition();
        EXPECT_NEAR(fine, 2.0, 0.05);
        // With the objectives above, 100 and a fine offset of 2 read as 102. With the objectives
        // below, the same offset counts downward and gives 98.
        EXPECT_NEAR(sim.ReadPosition(true), 100.0 + (below ? -fine : fine), 1e-9) << below;
        // A focus move takes the fine offset over and sends the drive home.
        ASSERT_TRUE(sim.MoveToPosition(100.0, true));
        // The motor takes the offset over in whole steps of 0.1 µm, hence the tolerance of one
        // step.
        EXPECT_NEAR(sim.GetHardwarePosition(), 100.0 + (below ? -fine : fine), 0.1);
        EXPECT_EQ(sim.GetFineZ()->ReadPosition(), 0.0);
    }
}

// While the fine z drive runs the section, the focus counts as running one too and refuses its own
// moves and sections. Finishing has to clear both states, or the focus would stay locked.
TEST_F(FocusWithFineZTest, AFineZSectionTakesTheFocusOverAndGivesItBack) {
    BootBoth(false);
    CFocus& sim = Item("Focus");
    ComPtr<IDispatch> face(&sim);
    ASSERT_EQ(platform::call<IFocus::bZSectStartZdr>(face, 0.0, 0.5, 5.0).valueOr(0), 1);
    EXPECT_TRUE(sim.IsFineZControl());
    EXPECT_TRUE(sim.IsZSectRunning());
    EXPECT_FALSE(sim.MoveToPosCorrSync(10.0, true)); // refused while the drive has control
    EXPECT_FALSE(sim.ZSectStartSync(0.0, 1.0, 2.0, true));
    ASSERT_EQ(platform::call<IFocus::bZSectStepZdr>(face).valueOr(0), 1);
    ASSERT_EQ(platform::call<IFocus::bZSectFinishZdr>(face).valueOr(0), 1);
    EXPECT_FALSE(sim.IsFineZControl());
    EXPECT_FALSE(sim.IsZSectRunning());
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// Here the section is started at the fine z drive and not at the focus. The focus must end up in
// the same held state by this way.
TEST_F(FocusWithFineZTest, TheFineZDrivesOwnSectionHoldsTheFocusAndHandsItBack) {
    BootBoth(false);
    CFocus& focus = Item("Focus");
    ASSERT_TRUE(focus.MoveToPosition(100.0, true));
    CHighResFoc& drive = *focus.GetFineZ();
    ComPtr<IDispatch> face(&drive);
    ASSERT_EQ(platform::call<IHighResFoc::bZSectStart>(face, 0.0, 0.5, 5.0).valueOr(0), 1);
    EXPECT_TRUE(focus.IsFineZControl());
    // Turning the manual knob would shift the stack under the fine z drive, so the knob is off
    // until the section is finished.
    EXPECT_FALSE(focus.GetManualKnobFlag());
    EXPECT_FALSE(focus.BeginZdrSection(0.0)); // already held
    EXPECT_FALSE(focus.ZSectStartThread(0.0, 1.0, 2.0));
    ASSERT_EQ(platform::call<IHighResFoc::bZSectFinish>(face).valueOr(0), 1);
    EXPECT_FALSE(focus.IsFineZControl());
    EXPECT_TRUE(focus.GetManualKnobFlag());
    // The focus is released once. A second release fails and so cannot undo a hold taken by a
    // later section.
    EXPECT_FALSE(focus.EndZdrSection()); // nothing to give back twice
    // The drive ends at its zero position, so no fine offset remains added to the focus position.
    EXPECT_EQ(drive.ReadPosition(), 0.0);
}

TEST_F(FocusTest, AnItemKeptAfterItsFamilyIsDeletedAnswersWithoutItsStand) {
    stand->position = 1000;
    Boot();
    // A counted reference: it keeps the drive alive after the collection has let go of it.
    ComPtr<CFocus> kept(&Item("Focus"));
    family->DeleteCollection();
    stand->ClearCalls();
    EXPECT_FALSE(kept->MoveToPosition(10.0, true));
    EXPECT_FALSE(kept->MoveToPositionThread(10.0));
    // Leaves open whether the start itself reports success, but no section may be running
    // afterwards.
    EXPECT_FALSE(kept->ZSectStartSync(0.0, 1.0, 2.0, true) && kept->IsZSectRunning());
    // The position falls back to 0 and not to the last known 100.0, since there is no stand left
    // to confirm it.
    EXPECT_EQ(kept->ReadPosition(true), 0.0);
    EXPECT_FALSE(kept->IsBusy());
    double end = 0.0;
    EXPECT_FALSE(kept->FindEndPos(end, true));
    EXPECT_TRUE(stand->Commands().empty());
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

TEST_F(FocusTest, AnOnTheFlyStartOnAFixedStageStandNeedsRoomToAccelerate) {
    // The FS row is simulated by default. It is switched to connected before Boot(), so that the
    // drive initialises against the fake stand.
    root.Sql(
        R"sql(UPDATE "Mavik Focus" SET "Status" = 'connected' WHERE "ID Available" = 'FS')sql");
    stand->position = 1000;
    Boot(true);
    CFocus& fs = Item("FS");
    ASSERT_EQ(fs.GetStatusText(), "connected");
    // The fixed-stage stand starts at its own jog speed with its limits off.
    const Commands sends = test_support::SendsOf(stand->Commands());
    EXPECT_NE(std::find(sends.begin(), sends.end(), "send ZV32\r"), sends.end());
    EXPECT_NE(std::find(sends.begin(), sends.end(), "send ZM5,0\r"), sends.end());
    root.clearReports();
    // No objective revolver: no free working distance to accelerate in.
    EXPECT_EQ(fs.ZSectStartOnTheFly(5.0, 1.0, 10.0, 100.0, true), 0);
    EXPECT_TRUE(root.Reported("FreeWorkingDistance too small"));
    EXPECT_TRUE(fs.IsZSectRunning());
    ASSERT_TRUE(fs.ZSectFinishSync());
    // Back where it started, give or take the step correction of the last step move.
    EXPECT_NEAR(stand->position, 1000, 2);
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

TEST_F(FocusTest, NonFiniteTargetsAreRefusedAtTheInterfaceAndMoveNothing) {
    Boot();
    CFocus& sim = Item("Sim");
    ComPtr<IDispatch> face(&sim);
    // A position away from 0 and from both limits, so that a wrongly accepted value would show as
    // a change.
    ASSERT_TRUE(platform::put<IFocus::dPosition>(face, 20.0));
    for (double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // The put is refused before limits are applied. Otherwise infinity could turn into a move
        // to the upper limit of 250, and NaN, for which every ordering comparison is false, could
        // slip past a range check.
        const platform::Status put = platform::put<IFocus::dPosition>(face, value);
        EXPECT_EQ(put.code(), platform::DISP_E_OVERFLOW) << value;
        EXPECT_FALSE(platform::call<IFocus::MoveToPositionCorr>(face, value, std::int16_t{1}));
        // The step size is the bad value here. The other two arguments are valid, so the refusal
        // has to come from checking each one.
        EXPECT_FALSE(platform::call<IFocus::bZSectStart>(face, 0.0, value, 10.0));
        EXPECT_FALSE(platform::put<IFocus::dUpperLimit>(face, value));
    }
    EXPECT_DOUBLE_EQ(sim.GetHardwarePosition(), 20.0);
    EXPECT_DOUBLE_EQ(sim.GetUpperLimit(), 250.0);
    EXPECT_FALSE(sim.IsZSectRunning());
}

} // namespace
} // namespace mavik
