// The hardware operations of the current measurement settings against a recording correlation
// controller whose answers a test sets: starts with and without initialised drives, the
// hardware fault check, the waits (on the fake control's manual tick clock), the lighting
// switch and what every operation gives without a controller.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include "fake_fcs_control.h"

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ostra::method_hardware_test {
namespace {

using platform::ComPtr;
using platform::Variant;
using testing::FakeControl;

// The box texts are compared whole, so a change of wording or line breaks in the program has to be
// made here too.
constexpr const char* kNoHardware = "No connection to hardware !";
constexpr const char* kHardwareFault =
    "A hardware error has been reported.\nSee the error log for details.\nPlease call the "
    "technical support.\n\nA measurement can only be started\nafter the system has been "
    "restarted.";

class MeasureParametersHardwareTest : public ::testing::Test {
protected:
    // Attaching itself makes calls on the controller, so the mark is taken last and the calls
    // checked by a test are those of the operation under test alone.
    void SetUp() override {
        m_method = platform::makeCom<CFcsMeasureParameters>([] { return 45000.0; });
        // The waits read the fake's clock, so a time-out of seconds passes without real waiting
        // and the number of pauses is exact.
        m_method->SetTickClock(m_control.clock);
        ASSERT_TRUE(m_method->AttachController(&m_control));
        Answer("IsHardwareOk", 1);
        Answer("IsStageInitialized", 1);
        Answer("IsFocusInitialized", 1);
        Answer("IsMeasureRunning", 0);
        Answer("GetMeasureState", 0);
        Answer("IsPinholeAdjustRunning", 0);
        m_mark = Controller().calls.size();
    }
    // The method is unbound while the fake control it points to still exists.
    void TearDown() override { m_method->AttachController(nullptr); }

    testing::RecordingFcsController& Controller() { return *m_control.controller; }
    // The two state members answer with a 32-bit integer and the others with a 16-bit one. The
    // comparison goes through std::string because comparing two char pointers would compare
    // addresses, not text.
    void Answer(const char* member, std::int32_t value) {
        Controller().answers[member] =
            member == std::string("GetMeasureState") || member == std::string("GetSystemState")
                ? Variant(value)
                : Variant(static_cast<std::int16_t>(value));
    }
    std::vector<std::string> Calls() const { return m_control.controller->CallsFrom(m_mark); }
    // The calls of one member since the mark.
    std::size_t Count(const char* member) const {
        // A second recorder is filled with the calls since the mark only to use its counting;
        // nothing is called on it.
        testing::RecordingFcsController since;
        since.calls = Calls();
        return since.CountOf(member);
    }
    std::vector<std::string> Boxes() const { return m_host.host.texts(); }

    testing::RegisteredFakeHost m_host;
    FakeControl m_control;
    ComPtr<CFcsMeasureParameters> m_method;
    std::size_t m_mark = 0;
};

// The whole call list is compared, which fixes the order too: fault check, stage, focus, then the
// start, with no prompt and no abort in between.
TEST_F(MeasureParametersHardwareTest, AStartWithInitialisedDrivesAsksNothing) {
    EXPECT_TRUE(m_method->StartMeasure());
    EXPECT_TRUE(m_control.prompts.empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"IsHardwareOk()", "IsStageInitialized()",
                                                 "IsFocusInitialized()", "StartMeasure()"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MeasureParametersHardwareTest, TheDrivesThatAreNotInitialisedAreAskedFor) {
    struct Case {
        const char* name;
        std::int32_t stageReady;
        std::int32_t focusReady;
        std::int32_t carrierPositions; // 1: a carrier with one position; 0: no carrier
        bool continueAfterPrompt;
        std::string prompt;
        bool started;
    };
    for (const Case& c : std::vector<Case>{
             {"both", 0, 0, 0, true, "stage+focus", true},
             {"stage only", 0, 1, 0, true, "stage", true},
             {"focus only", 1, 0, 0, true, "focus", true},
             {"a carrier without focus", 0, 0, -1, true, "stage", true},
             {"a carrier without focus, focus idle", 1, 0, -1, true, "", true},
             {"cancelled", 0, 0, 0, false, "stage+focus", false},
         }) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once per test, so each row runs it again by hand to get a new
        // method and the default answers; the row's own answers must therefore be set after it.
        SetUp();
        Answer("IsStageInitialized", c.stageReady);
        Answer("IsFocusInitialized", c.focusReady);
        m_control.continueAfterPrompt = c.continueAfterPrompt;
        m_control.prompts.clear();
        // Asking for the carrier is what gives a method one, so a row with 0 must not ask at all.
        if (c.carrierPositions)
            m_method->GetSampleCarrierObject()->PutNumberSamplePositions(c.carrierPositions);
        // Marked again because preparing the row may have reached the controller as well.
        m_mark = Controller().calls.size();
        EXPECT_EQ(m_method->StartMeasure(), c.started);
        EXPECT_EQ(m_control.prompts,
                  c.prompt.empty() ? std::vector<std::string>{} : std::vector{c.prompt});
        // One prompt goes with one abort for each of the two drives, even where only one drive was
        // asked for: the row "stage only" expects an abort for focus too, and so does the
        // cancelled row. Without a prompt neither is aborted.
        const std::size_t aborts = c.prompt.empty() ? 0 : 1;
        EXPECT_EQ(Count("AbortInitializeStage"), aborts);
        EXPECT_EQ(Count("AbortInitializeFocus"), aborts);
        EXPECT_EQ(Count("StartMeasure"), c.started ? 1u : 0u);
        TearDown();
    }
}

TEST_F(MeasureParametersHardwareTest, AOnePositionStartNeedsTheMethodsCarrier) {
    // A new method holds no carrier, so the start is refused quietly: no box and no start sent.
    // The GetSampleCarrierObject call below supplies the carrier, after which position 4 is passed
    // on unchanged.
    EXPECT_FALSE(m_method->StartMeasureOnePosition(0));
    EXPECT_EQ(Count("StartMeasureOnePosition"), 0u);
    EXPECT_TRUE(Boxes().empty());

    ASSERT_NE(m_method->GetSampleCarrierObject(), nullptr);
    EXPECT_TRUE(m_method->StartMeasureOnePosition(4));
    const auto calls = Calls();
    EXPECT_EQ(calls.back(), "StartMeasureOnePosition(4)");
}

TEST_F(MeasureParametersHardwareTest, AHardwareFaultShowsItsBoxAndStartsNothing) {
    Answer("IsHardwareOk", 0);
    ASSERT_NE(m_method->GetSampleCarrierObject(), nullptr);
    // Taken after the carrier exists, so that the call list below holds the two starts alone.
    m_mark = Controller().calls.size();
    EXPECT_FALSE(m_method->StartMeasure());
    EXPECT_FALSE(m_method->StartMeasureOnePosition(0));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kHardwareFault, kHardwareFault}));
    // The fault check comes first and ends the start: each attempt makes this one call and shows
    // its own box, and the drives are not even queried.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"IsHardwareOk()", "IsHardwareOk()"}));
}

TEST_F(MeasureParametersHardwareTest, StopMeasureAndWaitStopsOnceAndPollsUntilTheTimeOut) {
    struct Case {
        const char* name;
        std::int32_t timeoutMs;
        int runningPolls; // polls after the stop that still find it running; -1: for ever
        bool stopped;
        // A pause moves the fake clock by 100 ms, so a measurement that never stops under a
        // time-out of 1000 ms gives 1000 / 100 = 10 pauses. A time-out of 0 checks once and never
        // pauses.
        int pauses;
    };
    for (const Case& c : std::vector<Case>{
             {"no time-out, still running", 0, -1, false, 0},
             {"no time-out, stopped at once", 0, 0, true, 0},
             {"stops after three polls", 5000, 3, true, 3},
             {"never stops", 1000, -1, false, 10},
         }) {
        SCOPED_TRACE(c.name);
        SetUp();
        Answer("IsMeasureRunning", 1);
        // Both callbacks below hold this by reference, so they are cleared at the end of the row
        // before it goes out of scope.
        int left = c.runningPolls;
        // With 0 polls left the measurement ends within the stop call itself, so the first check
        // after it already succeeds.
        Controller().onCall = [&](std::string_view member) {
            if (member == "StopMeasure" && left == 0)
                Answer("IsMeasureRunning", 0);
        };
        m_control.pauses = 0;
        // Counts down once per pause: from 3 the answer changes in the third pause and the next
        // poll ends the wait. A value of -1 fails the test for left > 0 and so runs for ever.
        m_control.onPause = [&] {
            if (left > 0 && --left == 0)
                Answer("IsMeasureRunning", 0);
        };
        const std::int64_t start = m_control.clock.tickMilliseconds();
        EXPECT_EQ(m_method->StopMeasureAndWait(c.timeoutMs), c.stopped);
        EXPECT_EQ(Count("StopMeasure"), 1u);
        EXPECT_EQ(m_control.pauses, c.pauses);
        // The wait may not overrun its time-out; for a time-out of 0 the clock must not move at
        // all.
        EXPECT_LE(m_control.clock.tickMilliseconds() - start, c.timeoutMs);
        Controller().onCall = nullptr;
        m_control.onPause = nullptr;
        TearDown();
    }
}

// Two answers decide: the measurement must not be running and its state must be 0. State 2 keeps
// the wait going although IsMeasureRunning answers 0, and 300 ms then pass in three pauses.
TEST_F(MeasureParametersHardwareTest, AMeasurementCountsAsStoppedOnlyInTheReadyState) {
    EXPECT_TRUE(m_method->StopMeasureAndWait(0));
    EXPECT_EQ(Count("StopMeasure"), 0u); // stopped already: nothing sent
    Answer("GetMeasureState", 2);        // waiting between positions
    EXPECT_FALSE(m_method->StopMeasureAndWait(300));
    EXPECT_EQ(Count("StopMeasure"), 1u);
    EXPECT_EQ(m_control.pauses, 3);
}

TEST_F(MeasureParametersHardwareTest, ThePinholeWaitEndsWithTheAdjustment) {
    // Nothing is being adjusted yet, so the wait returns true without a single pause.
    EXPECT_TRUE(m_method->WaitForPinholeAdjustEnd(5000));
    EXPECT_EQ(m_control.pauses, 0);
    Answer("IsPinholeAdjustRunning", 1);
    // The counter already includes the pause in progress, so the adjustment ends in the second
    // pause and the poll after it returns true.
    m_control.onPause = [&] {
        if (m_control.pauses == 2)
            Answer("IsPinholeAdjustRunning", 0);
    };
    EXPECT_TRUE(m_method->WaitForPinholeAdjustEnd(5000));
    EXPECT_EQ(m_control.pauses, 2);
    Answer("IsPinholeAdjustRunning", 1);
    m_control.onPause = nullptr;
    // With the callback gone the adjustment never ends, so only the time-out can finish this wait.
    EXPECT_FALSE(m_method->WaitForPinholeAdjustEnd(250));
}

TEST_F(MeasureParametersHardwareTest, TheLightingSwitchDropsWaitingMouseInput) {
    // The flag goes out as the automation boolean, -1 for true and 0 for false, and the mouse
    // input is drained once for each switch, off as well as on.
    EXPECT_EQ(m_method->DisableLighting(true), 1);
    EXPECT_EQ(m_method->DisableLighting(false), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DisableLighting(-1)", "DisableLighting(0)"}));
    EXPECT_EQ(m_control.mouseDrains, 2);
}

TEST_F(MeasureParametersHardwareTest, PassThroughCallsCarryTheirArgumentsAsTheControllerTakesThem) {
    // Booleans become -1 or 0, while numbers and texts go through unchanged and in the same order.
    EXPECT_TRUE(m_method->MoveDuringMeasure(true, 2, 0.001, false));
    EXPECT_EQ(m_method->SetCorrelationBuffer(2, 1, 3, 256, "T", "C", "U"), 1);
    EXPECT_TRUE(m_method->SetRawDataSaveParams(1, "raw", "/data"));
    EXPECT_EQ(m_method->SwitchCameraMirror(2), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"MoveDuringMeasure(-1,2,0.001,0)",
                                                 "SetCorrelationBuffer(2,1,3,256,T,C,U)",
                                                 "SetRawDataSaveParams(1,raw,/data)",
                                                 "SwitchCameraMirror(2)"}));
    Answer("GetSystemState", 2);
    EXPECT_TRUE(m_method->IsCorrelationSystemState());
    Answer("GetSystemState", 1);
    EXPECT_FALSE(m_method->IsCorrelationSystemState());
    // A NaN position is turned down before the controller is reached, so the count stays at the
    // one valid move made above.
    EXPECT_FALSE(m_method->MoveDuringMeasure(true, 2, std::nan(""), false)); // refused
    EXPECT_EQ(Count("MoveDuringMeasure"), 1u);
}

TEST_F(MeasureParametersHardwareTest, WithoutAControllerEveryOperationFailsAsItsGroupSays) {
    // The method stays attached; the control just has no controller to give from now on.
    m_control.connected = false;
    struct Case {
        const char* name;
        // Every operation is wrapped to return a double, so results of type bool, integer and
        // double fit one table.
        std::function<double()> call;
        double result;
        // The operations fall into two groups: some fail quietly, the others show the connection
        // box once. GetStageSpeed gives -1 instead of 0 as its failure value.
        bool reports;
    };
    CFcsMeasureParameters& m = *m_method;
    double x = 0.0, y = 0.0;
    for (const Case& c : std::vector<Case>{
             {"IsMeasureRunning", [&] { return double(m.IsMeasureRunning()); }, 0, false},
             {"StopMeasure", [&] { return double(m.StopMeasure()); }, 0, false},
             {"GetCorrelationBufferSize", [&] { return double(m.GetCorrelationBufferSize()); }, 0,
              false},
             {"SetCountRateBuffer",
              [&] { return double(m.SetCountRateBuffer(1, 1, 1, 1, "a", "b", "c")); }, 0, false},
             {"SetRawDataSaveParams", [&] { return double(m.SetRawDataSaveParams(1, "a", "b")); },
              0, false},
             {"IsStageInitialized", [&] { return double(m.IsStageInitialized()); }, 0, false},
             {"StartInitializeFocus", [&] { return double(m.StartInitializeFocus()); }, 0, false},
             {"StartMeasure", [&] { return double(m.StartMeasure()); }, 0, false},
             {"StartMeasureOnePosition", [&] { return double(m.StartMeasureOnePosition(0)); }, 0,
              false},
             {"GetStageSpeed", [&] { return m.GetStageSpeed(1); }, -1.0, true},
             {"GetCurrentStagePosition", [&] { return double(m.GetCurrentStagePosition(x, y)); }, 0,
              true},
             {"MoveFocusToPosition", [&] { return double(m.MoveFocusToPosition(0.001)); }, 0, true},
             {"FocusToLoadPosition", [&] { return double(m.FocusToLoadPosition()); }, 0, true},
             {"IsCorrelationSystemState", [&] { return double(m.IsCorrelationSystemState()); }, 0,
              true},
             {"EnsureDrivesInitialized", [&] { return double(m.EnsureDrivesInitialized()); }, 0,
              true},
             {"DisableLighting", [&] { return double(m.DisableLighting(true)); }, 0, true},
             {"StopMeasureAndWait", [&] { return double(m.StopMeasureAndWait(1000)); }, 0, true},
             {"WaitForPinholeAdjustEnd", [&] { return double(m.WaitForPinholeAdjustEnd(1000)); }, 0,
              true},
         }) {
        // Counted anew for each row, so a reporting operation must add exactly one box and a quiet
        // one none.
        const std::size_t boxes = Boxes().size();
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(Boxes().size(), boxes + (c.reports ? 1 : 0)) << c.name;
        if (c.reports && !Boxes().empty()) {
            EXPECT_EQ(Boxes().back(), kNoHardware) << c.name;
        }
    }
    EXPECT_TRUE(Calls().empty());
    // The two waits were given 1000 ms each but must give up at once, and the lighting switch must
    // leave the mouse input alone.
    EXPECT_EQ(m_control.pauses, 0);
    EXPECT_EQ(m_control.mouseDrains, 0);
}

} // namespace
} // namespace ostra::method_hardware_test
