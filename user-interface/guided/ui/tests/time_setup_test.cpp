// Step 4's rules on the fake automation server: the interval units and what a unit change writes,
// the timer in use found at load, the interval and scan-state events, the start time entry, the
// markers, pause and resume, and the refusals of intervals and cycle counts out of range.
#include <user-interface/guided/time_setup_model.h>

#include <user-interface/guided/ui/tests/guided_step_fixture.h>
#include <user-interface/scan/tests/fake_series_recording.h>

#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/ostra_item_object_rows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraMarkers;
using kyr7vba::IOstraTimers;
using kyr7vba::IOstraTrack;
using test_support::FakeServerObject;
using V = platform::Variant;
using R = kyr7vba::IOstraRecording;

// The series recording, except that it refuses every start or stop time written to it.
class RefusingStartTimes final : public FakeServerObject {
public:
    // Shares the log with the wrapped recording and holds a reference to it, so the inner object
    // lives at least as long as this one.
    RefusingStartTimes(std::shared_ptr<Log> log, platform::ComPtr<FakeServerObject> inner)
        : FakeServerObject(std::move(log), "IOstraRecording"), m_inner(std::move(inner)) {}
    // Whatever is not refused goes to the inner recording with its arguments unchanged, so reading
    // a start time still gives the stored one.
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        if (kind == platform::InvokeKind::PropertyPut &&
            (id == R::StartScanTime.id || id == R::StopScanTime.id)) {
            // Tells a test that the write was really attempted, and not given up before it reached
            // the recording.
            refused = true;
            return platform::automationError(platform::DISP_E_TYPEMISMATCH, "no date");
        }
        return m_inner->Invoke(id, kind, args, result);
    }
    bool refused = false;

private:
    platform::ComPtr<FakeServerObject> m_inner;
};

// The tests put timers, markers and property values on a fake series recording, call Loaded() and
// then act on the model as the form would, with entries, button calls and events. Results are
// checked on both sides: in the View(), and in the values and calls that reached the fakes. A
// timer's interval lives in two places, in the timer itself and in the first track's time between
// stacks, so many tests compare both. The same model is loaded again where a test has several
// cases.
class TimeSetupTest : public test_support::GuidedStepFixture {
protected:
    TimeSetupTest() {
        // From here on the state's recording is the series, so the values below are put on it
        // directly.
        state.recording = series;
        series->firstTrack = firstTrack;
        const auto set = [&](const platform::MemberInfo& row, V value) {
            series->values[row.id] = std::move(value);
        };
        set(R::ScanMode, V("Plane"));
        set(R::StartScanEvent, V(std::int32_t{0}));
        set(R::StopScanEvent, V(std::int32_t{3}));
        set(R::StacksPerRecord, V(std::int32_t{5}));
        set(R::FramesPerStack, V(std::int32_t{1}));
        set(R::GetActiveTrackCount, V(std::int32_t{1}));
        for (const platform::MemberInfo* trigger :
             {&R::StartScanTriggerIn, &R::StopScanTriggerIn, &R::StartScanTriggerOut,
              &R::StopScanTriggerOut})
            set(*trigger, V("None"));
        // Zero matches none of the timers the tests add with a positive interval, so by default
        // loading falls back to the first timer.
        firstTrack->values[IOstraTrack::TimeBetweenStacks.id] = V(0.0);
        server.options->values[kyr7vba::IKyr7Options::TimeIntervalInsteadOfCycleDelay.id] =
            V(false);
        scancontrol->values[kyr7vba::IMavikScancontrol::GetScanState.id] = V(std::int32_t{0});
        guide.method.scanMode = "Plane";
        guide.method.specialScanMode = "NoSpecialMode";
        // Step 4 has to be in the list, as it is the step under test; step 3 is left out.
        guide.stepList = "012*45*";
    }
    // Loads the same model every time, so a reference from an earlier call stays valid and shows
    // the new state.
    TimeSetupModel& Loaded() {
        model.Load();
        return model;
    }
    // In seconds. A value that cannot be read becomes NaN, which equals nothing, so the comparison
    // fails instead of passing on a default.
    double BetweenStacks() {
        return firstTrack->values[IOstraTrack::TimeBetweenStacks.id].toR8().valueOr(NAN);
    }
    static double Interval(const platform::ComPtr<FakeServerObject>& timer) {
        return timer->values[IOstraTimers::TimeInterval.id].toR8().valueOr(NAN);
    }
    std::size_t Calls(const FakeServerObject& object, const platform::MemberInfo& member) {
        return server.CallsTo(object, member.id).size();
    }
    // The user interface fake logs beeps and message boxes in one list; only the boxes matter for
    // the refusals.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const std::string& shown : ui.shown)
            if (shown != "beep")
                boxes.push_back(shown);
        return boxes;
    }

    platform::ComPtr<test_support::FakeSeriesRecording> series =
        platform::makeCom<test_support::FakeSeriesRecording>(server.log);
    platform::ComPtr<FakeServerObject> firstTrack =
        platform::makeCom<FakeServerObject>(server.log, "FirstTrack");
    // Declared after the series and the first track, and built before the constructor's body fills
    // them, so the model gets to see those values when it is loaded.
    TimeSetupModel model{state, guide, tools, scan, blende};
};

TEST_F(TimeSetupTest, AnIntervalIsShownInTheUnitItsSizeCallsFor) {
    struct Row {
        double seconds;
        int unit; // 0 min, 1 sec, 2 ms
        double slider;
    };
    // The limits are part of the rule: 0.5 s still counts as milliseconds and 60 s already as
    // minutes. Zero is shown in milliseconds.
    const Row rows[] = {{0.5, 2, 500}, {0.6, 1, 0.6}, {59.9, 1, 59.9}, {60, 0, 1}, {0, 2, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        // The model and the series outlive a round, so the timer of the previous row has to go;
        // otherwise it would stay the first one.
        series->timers.clear();
        series->AddTimer(row.seconds);
        const TimeSetupView& view = Loaded().View();
        EXPECT_EQ(view.unitIndex, row.unit);
        EXPECT_NEAR(view.slider, row.slider, 1e-9);
        // UnitFactor() is the number of seconds in one slider unit: 500 on the slider in
        // milliseconds gives 0.5 s, and 1 in minutes gives 60 s.
        EXPECT_NEAR(model.UnitFactor() * view.slider, row.seconds, 1e-9);
    }
}

// The number on the slider stays and its meaning changes: 5 seconds become 5 minutes, so 5 * 60 =
// 300 s goes to the timer and to the first track.
TEST_F(TimeSetupTest, AnotherUnitKeepsTheSliderAndWritesTheIntervalItNowMeans) {
    auto timer = series->AddTimer(5);
    TimeSetupModel& step = Loaded();
    ASSERT_EQ(step.View().unitIndex, 1);
    ASSERT_DOUBLE_EQ(step.View().slider, 5);
    step.UnitChosen(0); // "min"
    EXPECT_DOUBLE_EQ(Interval(timer), 300);
    EXPECT_DOUBLE_EQ(BetweenStacks(), 300);
    EXPECT_DOUBLE_EQ(step.View().slider, 5);
    EXPECT_EQ(step.View().timerCaptions[0], scan.FormatDuration(300));

    // A new slider value in seconds again.
    step.UnitChosen(1);
    step.IntervalSet(7);
    EXPECT_DOUBLE_EQ(Interval(timer), 7);
    EXPECT_DOUBLE_EQ(BetweenStacks(), 7);
    // Dragging shows the interval and writes nothing.
    step.IntervalMoving(9);
    EXPECT_EQ(step.View().intervalText, scan.FormatDuration(9));
    EXPECT_DOUBLE_EQ(Interval(timer), 7);
}

TEST_F(TimeSetupTest, TheTimerInUseIsTheLastOneMatchingTheFirstTracksDelay) {
    struct Row {
        const char* what;
        double delay;
        int chosen;
    };
    // The intervals are 1, 2, 2 and 3 s. A delay of 2 fits indexes 1 and 2 and the later one wins;
    // 4.5 fits none, so index 0 is taken.
    const Row rows[] = {{"two match: the later", 2.0, 2}, {"none matches: the first", 4.5, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        series->timers.clear();
        for (double seconds : {1.0, 2.0, 2.0, 3.0})
            series->AddTimer(seconds);
        firstTrack->values[IOstraTrack::TimeBetweenStacks.id] = V(row.delay);
        // Drops the calls of the previous round so that exactly one activation can be expected
        // from this load.
        server.log->clear();
        const TimeSetupView& view = Loaded().View();
        EXPECT_EQ(view.chosenTimer, row.chosen);
        // Loading also brings the track into line with the timer chosen: with no match the delay
        // of 4.5 s is replaced by the first timer's 1 s.
        EXPECT_DOUBLE_EQ(BetweenStacks(), Interval(series->timers[row.chosen]));
        const auto told = server.CallsTo(*series, R::TimeIntervalActivated.id);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].args.at(0).toI4().valueOr(-1), row.chosen);
    }
}

TEST_F(TimeSetupTest, TimerEventsShowTheTimerAndStateEventsTheWait) {
    for (double seconds : {1.0, 2.0, 3.0})
        series->AddTimer(seconds);
    TimeSetupModel& step = Loaded();
    // Set after loading, to a value that no timer has, so any write by an event would show.
    firstTrack->values[IOstraTrack::TimeBetweenStacks.id] = V(-1.0);
    server.log->clear();
    // Timer events count from 1. With three timers neither 0 nor 7 names one, and the choice stays
    // where it was.
    for (std::int32_t ignored : {0, 7}) {
        step.Update({12, "Timer", ignored, V()});
        EXPECT_EQ(step.View().chosenTimer, 0) << ignored;
    }
    // Number 3 is index 2. The event reports a change already made, so the step only shows it and
    // writes nothing back, which could set off further events.
    step.Update({12, "Timer", 3, V()});
    EXPECT_EQ(step.View().chosenTimer, 2);
    EXPECT_DOUBLE_EQ(step.View().slider, 3);
    EXPECT_DOUBLE_EQ(BetweenStacks(), -1) << "nothing written";
    EXPECT_EQ(Calls(*series, R::TimeIntervalActivated), 0U);

    struct Row {
        double seconds;
        const char* text;
    };
    // A wait of 12.3 s is shown in whole seconds, while one below a second keeps its fraction.
    for (const Row& row :
         {Row{12.3, "Wait Interval: 12 sec"}, Row{0.5, "Wait Interval: 0.5 sec"}}) {
        step.Update({13, "Scan", 6, V(row.seconds)});
        EXPECT_EQ(step.View().scanState.text, row.text);
        EXPECT_EQ(step.View().scanState.back, 0x00404040U);
        EXPECT_EQ(step.View().scanState.fore, 0x00FFFFFFU);
    }
    // The scan controller's own object clears the field first.
    step.Update({8, "Dsp1", 0, V()});
    EXPECT_EQ(step.View().scanState.text, "");
}

// The length of a wait comes with the scan event, and the state number read at load does not carry
// it. State 6 therefore shows nothing, while state 1 needs no time and reads "Scanning".
TEST_F(TimeSetupTest, AWaitUnderWayAtLoadLeavesTheStateFieldEmpty) {
    series->AddTimer(1);
    scancontrol->values[kyr7vba::IMavikScancontrol::GetScanState.id] = V(std::int32_t{6});
    EXPECT_EQ(Loaded().View().scanState.text, "");
    scancontrol->values[kyr7vba::IMavikScancontrol::GetScanState.id] = V(std::int32_t{1});
    EXPECT_EQ(Loaded().View().scanState.text, "Scanning");
}

// A series can end in two ways, by StopEvent() or by a scan event with state 0, and each has to
// undo a pause.
TEST_F(TimeSetupTest, PauseAndResumeReachTheRootAndTheEndOfASeriesShowsPauseAgain) {
    series->AddTimer(2);
    TimeSetupModel& step = Loaded();
    step.Pause(true); // no series runs: still asked
    EXPECT_EQ(step.View().pauseCaption, "Resume");
    EXPECT_EQ(Calls(*server.root, IKyr7::PauseTimeSeries), 1U);
    // Changed during the pause: resuming has to hand over the new 4 seconds and not the 2 the
    // timer had at load.
    step.IntervalSet(4);
    step.Pause(false);
    const auto resumed = server.CallsTo(*server.root, IKyr7::ResumeTimeSeries.id);
    ASSERT_EQ(resumed.size(), 1U);
    EXPECT_DOUBLE_EQ(resumed[0].args.at(0).toR8().valueOr(NAN), 4);

    // Paused when the series ends: the next one starts with "Pause".
    step.Pause(true);
    step.StopEvent();
    EXPECT_FALSE(step.View().paused);
    EXPECT_EQ(step.View().pauseCaption, "Pause");
    step.Pause(true);
    step.Update({13, "Scan", 0, V(0.0)});
    EXPECT_FALSE(step.View().paused);
    EXPECT_EQ(step.View().pauseCaption, "Pause");
}

// MarkerTyped() only keeps the text in the step; MarkerEntered() is what writes it to the marker.
// Without that split every keystroke would change the recording.
TEST_F(TimeSetupTest, MarkersStoreTheirTextOnEnterOnly) {
    series->AddTimer(1);
    auto marker = series->AddMarker("Drug in");
    marker->values[IOstraMarkers::TriggerIn.id] = V("");
    marker->values[IOstraMarkers::TriggerOut.id] = V("Invented Out 1");
    TimeSetupModel& step = Loaded();
    EXPECT_TRUE(step.View().markers[0].shown);
    // There is one marker, so the second row stays hidden.
    EXPECT_FALSE(step.View().markers[1].shown);
    EXPECT_EQ(step.View().markers[0].triggerIn, "None") << "an empty trigger leaves None";
    EXPECT_EQ(step.View().markers[0].triggerOut, "Invented Out 1");
    step.MarkerTyped(0, "Washed");
    EXPECT_EQ(marker->values[IOstraMarkers::Description.id].toString().valueOr(""), "Drug in");
    step.MarkerEntered(0);
    EXPECT_EQ(marker->values[IOstraMarkers::Description.id].toString().valueOr(""), "Washed");
    step.SetMarker(0);
    EXPECT_EQ(Calls(*server.root, IKyr7::SetMarker), 1U);
}

TEST_F(TimeSetupTest, AStartTimeTheRecordingRefusesShowsTheStoredOneAgain) {
    series->AddTimer(1);
    // With this start event the time entry is shown in place of the hint.
    series->values[R::StartScanEvent.id] = V(std::int32_t{4});
    // An OLE date counts days, so the fraction .395833 is a time of day of about half past nine.
    series->values[R::StartScanTime.id] = V(platform::OleDate{46386.395833});
    TimeSetupModel& step = Loaded();
    ASSERT_TRUE(step.View().startTimeShown);
    EXPECT_FALSE(step.View().startHintShown);
    const std::string shown = step.View().startTime;
    EXPECT_FALSE(shown.empty());
    // A text that is no date-time, and a date-time the recording refuses: the stored one again.
    step.StartTimeEntered("no date");
    EXPECT_EQ(step.View().startTime, shown);
    const platform::ComPtr<RefusingStartTimes> refusing =
        platform::makeCom<RefusingStartTimes>(server.log, series);
    // Swapped under a step that is already loaded. The wrapper reads from the same series, so the
    // stored time to fall back on is unchanged.
    state.recording = refusing;
    step.StartTimeEntered("2027-01-02 10:00:00");
    // Shows that the second text was accepted as a date-time and failed only when written, unlike
    // "no date".
    EXPECT_TRUE(refusing->refused);
    EXPECT_EQ(step.View().startTime, shown);
    EXPECT_TRUE(Boxes().empty()) << "silently";
}

TEST_F(TimeSetupTest, IntervalsAndCycleCountsOutOfRangeAreRefusedAndNothingIsWritten) {
    auto timer = series->AddTimer(3);
    TimeSetupModel& step = Loaded();
    // NaN is false in every comparison, so a check that only asks whether a value is below or
    // above the limits would let it through.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        // Emptied for each value, so that one box per refusal can be counted.
        ui.shown.clear();
        step.IntervalSet(bad);
        EXPECT_DOUBLE_EQ(Interval(timer), 3) << bad;
        ASSERT_EQ(Boxes().size(), 1U) << bad;
        EXPECT_NE(Boxes()[0].find("from 0 to 1000"), std::string::npos) << Boxes()[0];
    }
    for (double bad : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        ui.shown.clear();
        step.CyclesChanged(bad);
        // 5 is the count set by the fixture; it must survive each refusal.
        EXPECT_EQ(series->values[R::StacksPerRecord.id].toI4().valueOr(-1), 5) << bad;
        ASSERT_EQ(Boxes().size(), 1U) << bad;
        EXPECT_NE(Boxes()[0].find("from 1 to"), std::string::npos) << Boxes()[0];
    }
    // A count within the range does get through, which shows that the refusals above are not
    // simply a write that never works.
    step.CyclesChanged(3);
    EXPECT_EQ(series->values[R::StacksPerRecord.id].toI4().valueOr(-1), 3);
}

TEST_F(TimeSetupTest, StartSwitchesTheSeriesOnScansAndHoldsTheCyclesUntilTheScanStops) {
    series->AddTimer(1);
    TimeSetupModel& step = Loaded();
    // Checked before Start(): loading the step already switches the recording to a time series.
    EXPECT_TRUE(series->values[R::TimeSeries.id].toBool().valueOr(false));
    EXPECT_EQ(series->values[R::SpecialScanMode.id].toString().valueOr(""), "NoSpecialMode");
    EXPECT_TRUE(step.View().cyclesEnabled);
    // The cycle count is locked from here until StopEvent(), so it cannot change under a running
    // series.
    step.Start();
    EXPECT_FALSE(step.View().cyclesEnabled);
    // If the scan did not start, the boxes printed here tell why.
    EXPECT_TRUE(server.root->wasCalled(IKyr7::StartScan.id)) << testing::PrintToString(Boxes());
    step.StopEvent();
    EXPECT_TRUE(step.View().cyclesEnabled);
}

// The form has six timer rows and seven marker rows. The captions give both numbers, shown and
// present, so that the rest is not lost without notice.
TEST_F(TimeSetupTest, MoreTimersAndMarkersThanRowsShowTheFirstOnes) {
    for (int i = 0; i < 8; ++i)
        series->AddTimer(i + 1);
    for (int i = 0; i < 9; ++i)
        series->AddMarker("M" + std::to_string(i));
    const TimeSetupView& view = Loaded().View();
    EXPECT_EQ(view.timerCount, 6);
    EXPECT_EQ(view.intervalCaption, "Time Delay (6 of 8)");
    EXPECT_EQ(view.markerCaption, "Marker (7 of 9)");
    EXPECT_TRUE(view.markers[6].shown);
    // Timers beyond the rows are not even asked for. An index that cannot be read counts as 99 and
    // fails the check.
    for (const auto& call : server.CallsTo(*series, R::TimersObjectByIndex.id))
        EXPECT_LT(call.args.at(0).toI4().valueOr(99), 6);
}

} // namespace
} // namespace kyr710
