// Step 4's rules: start and stop, the timers and their units, the markers, the scans, pause and
// resume, and the scan controller's state.
#include <user-interface/guided/time_setup_model.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/step_actions.h>
#include <user-interface/scan/blende.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <cmath>
#include <exception>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraMarkers;
using kyr7vba::IOstraTimers;
using kyr7vba::IOstraTrack;
using TimeSetupModelR = kyr7vba::IOstraRecording;
using Object = platform::ComPtr<platform::IDispatch>;
using V = platform::Variant;
namespace ts = time_series;

// For the interval event the property code is the timer's number counted from 1; for the scan
// state event it is the state, and the event's value carries the seconds.
constexpr std::int32_t kTimeIntervalEvent = 12;
constexpr std::int32_t kScanStateEvent = 13;
constexpr const char* kTimeSetupModelScanControlObject = "Dsp1";

// The mode names and hints; the leading blanks are part of the texts.
const char* StartModeName(std::int32_t mode) {
    // Start and stop modes are numbered differently: 3 is "Trigger" here but "Number" in
    // StopModeName. A mode outside the list gives an empty name.
    switch (mode) {
    case 0:
        return "  Manual";
    case 3:
        return "  Trigger";
    case 4:
        return "  Time";
    default:
        return "";
    }
}
const char* StopModeName(std::int32_t mode) {
    switch (mode) {
    case 0:
        return "  Manual";
    case 1:
        return "  Trigger";
    case 2:
        return "  Time";
    case 3:
        return "  Number";
    default:
        return "";
    }
}
constexpr const char* kStartHint = "     Press the start button when ready.";
constexpr const char* kStopHint = "     Press the stop button when finished.";

// An object handed out with the by-reference success flag; none when the flag is not set.
template <const platform::MemberInfo& Row>
Object TimeSetupModelDelivered(const Object& owner, std::int32_t index) {
    // The call reports success through this variant, which starts as "not found". A flag that
    // stays unset or does not convert to a boolean yields no object, so callers need to test only
    // the result.
    V found(std::int16_t{0});
    Object object = Call<Row>(owner, index, V::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}

// A date-time as the system's general date text.
std::string DateText(const V& value) {
    // A value that cannot be turned into text gives an empty string instead of an error.
    V date = value;
    return date.toString().valueOr("");
}

} // namespace

// Only references are kept, so the shell state, the guide state and the three helpers must outlive
// the model.
TimeSetupModel::TimeSetupModel(ShellState& state, GuideState& guide, Tools& tools, ScanFkt& scan,
                               Blende& blende)
    : m_state(state), m_guide(guide), m_tools(tools), m_scan(scan), m_blende(blende) {}

std::string TimeSetupModel::Duration(double seconds) {
    return m_scan.FormatDuration(seconds);
}

// The index counts from 0. The result is empty when the recording does not deliver such a timer,
// so each caller tests it before use.
Object TimeSetupModel::TimerAt(int index) {
    return TimeSetupModelDelivered<TimeSetupModelR::TimersObjectByIndex>(m_state.recording, index);
}

Object TimeSetupModel::MarkerAt(int index) {
    return TimeSetupModelDelivered<TimeSetupModelR::MarkersObjectByIndex>(m_state.recording, index);
}

// ---- load ------------------------------------------------------------------------------------

void TimeSetupModel::Load() {
    // The factor and the chosen timer return to their defaults first; ShowTimers replaces them
    // when the recording has timers.
    m_unitFactor = 1;
    m_view.chosenTimer = 0;
    m_view.scanType = StepScanType(m_scan, m_guide);
    const Object& recording = m_state.recording;
    // Both values are written before any setting is read, so what the step shows is the
    // recording's state after these changes.
    Put<TimeSetupModelR::TimeSeries>(recording, true);
    Put<TimeSetupModelR::SpecialScanMode>(recording, m_guide.method.specialScanMode);
    m_view.paused = false;
    m_view.pauseCaption = "Pause";
    // CyclesChanged checks entries against this limit, which depends on whether the method is
    // line-like.
    m_view.cyclesMax = ts::NumberOfCyclesLimit(MethodIsLineLike(m_scan, m_guide.method));
    ShowStartSettings();
    ShowStopSettings();
    ShowTimers();
    ShowMarkers();
    ClearScanState();
    m_view.intervalCaption =
        Call<kyr7vba::IKyr7Options::TimeIntervalInsteadOfCycleDelay>(m_state.kyr7Options)
            ? "Time Interval"
            : "Time Delay";
    // Uses the total that ShowTimers has just stored, so it must come after that call. With nine
    // timers the caption reads "Time Delay (6 of 9)".
    if (m_timersTotal > ts::kTimerButtons)
        m_view.intervalCaption +=
            " (" + std::to_string(ts::kTimerButtons) + " of " + std::to_string(m_timersTotal) + ")";
    // A wait that is under way when the step opens shows with the next state event, which
    // carries its seconds.
    const std::int32_t state =
        Call<kyr7vba::IMavikScancontrol::GetScanState>(m_state.proxy(HardwareProxy::Scancontrol));
    if (state != static_cast<std::int32_t>(ts::ScanState::WaitInterval))
        ShowScanState(state, 0);
}

// Reads everything anew from the recording. StartTimeEntered relies on this to replace the typed
// text with the stored time, whether or not the entry was accepted.
void TimeSetupModel::ShowStartSettings() {
    const Object& recording = m_state.recording;
    m_startMode = Call<TimeSetupModelR::StartScanEvent>(recording);
    m_view.startName = StartModeName(m_startMode);
    m_view.startTriggerOut = Call<TimeSetupModelR::StartScanTriggerOut>(recording);
    switch (m_startMode) {
    case 0:
        m_view.startTimeShown = false;
        m_view.startHintShown = true;
        m_view.startHint = kStartHint;
        break;
    case 3:
        m_view.startTimeShown = false;
        m_view.startHintShown = true;
        // The hint box is reused here for the trigger input, in place of the manual mode's
        // instruction.
        m_view.startHint = Call<TimeSetupModelR::StartScanTriggerIn>(recording);
        break;
    case 4:
        m_view.startHintShown = false;
        m_view.startTimeShown = true;
        m_view.startTime = DateText(V(Call<TimeSetupModelR::StartScanTime>(recording)));
        break;
    default:
        break;
    }
}

void TimeSetupModel::ShowStopSettings() {
    const Object& recording = m_state.recording;
    m_stopMode = Call<TimeSetupModelR::StopScanEvent>(recording);
    m_view.stopTriggerOut = Call<TimeSetupModelR::StopScanTriggerOut>(recording);
    m_view.stopName = StopModeName(m_stopMode);
    // The cycle count is read in every stop mode, not only when the mode is "Number".
    m_view.cycles = Call<TimeSetupModelR::StacksPerRecord>(recording);
    switch (m_stopMode) {
    case 0:
        m_view.stopTimeShown = false;
        m_view.stopHintShown = true;
        m_view.stopHint = kStopHint;
        break;
    case 1:
        m_view.stopTimeShown = false;
        m_view.stopHintShown = true;
        m_view.stopHint = Call<TimeSetupModelR::StopScanTriggerIn>(recording);
        break;
    case 2:
        m_view.stopHintShown = false;
        m_view.stopTimeShown = true;
        m_view.stopTime = DateText(V(Call<TimeSetupModelR::StopScanTime>(recording)));
        break;
    default:
        break;
    }
}

void TimeSetupModel::ShowTimers() {
    const Object& recording = m_state.recording;
    // The full count is kept for the caption in Load, while timerCount is capped at the number of
    // buttons because timerCaptions has no room for more.
    const std::int32_t count = Call<TimeSetupModelR::TimersCount>(recording);
    m_timersTotal = count;
    const Object track = TimeSetupModelDelivered<TimeSetupModelR::TrackObjectByIndex>(recording, 0);
    const std::string inUse = Duration(track ? Call<IOstraTrack::TimeBetweenStacks>(track) : 0.0);
    m_view.timerCount = std::min<std::int32_t>(count, ts::kTimerButtons);
    // The timer in use is found by comparing formatted durations, not the raw numbers, so
    // intervals that read the same count as equal. The last match wins: with timers of 1, 5 and 5
    // seconds and a track delay of 5 seconds, index 2 is chosen. Without a match it is the first
    // timer.
    int chosen = 0;
    for (int i = 0; i < m_view.timerCount; ++i) {
        const Object timer = TimerAt(i);
        const double t = timer ? Call<IOstraTimers::TimeInterval>(timer) : 0.0;
        m_unitFactor = ts::GetTimeUnitFactor(t);
        m_view.timerCaptions[static_cast<std::size_t>(i)] = Duration(t);
        if (m_view.timerCaptions[static_cast<std::size_t>(i)] == inUse)
            chosen = i;
    }
    // This is more than display: the chosen timer's interval is written to the track and the timer
    // is activated, so loading the step can change the track's delay when no timer matched it.
    // With no timers, ShowTimer fails and nothing is written.
    ChooseTimer(chosen);
}

void TimeSetupModel::ShowMarkers() {
    const std::int32_t count = Call<TimeSetupModelR::MarkersCount>(m_state.recording);
    const auto shown = std::min<std::int32_t>(count, ts::kMarkerRows);
    m_view.markerCaption = count > ts::kMarkerRows ? "Marker (" + std::to_string(shown) + " of " +
                                                         std::to_string(count) + ")"
                                                   : "Marker";
    for (int i = 0; i < ts::kMarkerRows; ++i) {
        TimeSetupMarkerView& row = m_view.markers[static_cast<std::size_t>(i)];
        // Each row is reset before it is filled, so texts from an earlier load do not linger. A
        // row beyond the count, or one whose marker is not delivered, stays hidden.
        row = TimeSetupMarkerView{};
        if (i >= shown)
            continue;
        const Object marker = MarkerAt(i);
        if (!marker)
            continue;
        row.shown = true;
        row.text = Call<IOstraMarkers::Description>(marker);
        const std::string in = Call<IOstraMarkers::TriggerIn>(marker);
        const std::string out = Call<IOstraMarkers::TriggerOut>(marker);
        // An empty trigger name leaves the row's default, "None", in place.
        if (!in.empty())
            row.triggerIn = in;
        if (!out.empty())
            row.triggerOut = out;
    }
}

// ---- timers ------------------------------------------------------------------------------------

bool TimeSetupModel::ShowTimer(int index) {
    // The member is replaced even when the lookup fails; it is then empty, and StoreInterval does
    // nothing until a timer is shown again.
    m_timer = TimerAt(index);
    if (!m_timer)
        return false;
    const double t = Call<IOstraTimers::TimeInterval>(m_timer);
    m_unitFactor = ts::GetTimeUnitFactor(t);
    m_view.unitIndex = ts::GetTimeUnitIndex(m_unitFactor);
    // The index must be below kTimerButtons, as the array is not checked here. TimerChosen and
    // Update test their index before coming here, and ShowTimers picks one within the capped
    // count.
    m_view.timerCaptions[static_cast<std::size_t>(index)] = Duration(t);
    // The slider holds the interval in the chosen unit, and Interval() multiplies it back. With a
    // factor of 60, an interval of 120 seconds puts the slider at 2, and 2 * 60 gives 120 again.
    m_view.slider = t / m_unitFactor;
    m_view.intervalText = Duration(t);
    m_view.timerTriggerIn = Call<IOstraTimers::TriggerIn>(m_timer);
    m_view.timerTriggerOut = Call<IOstraTimers::TriggerOut>(m_timer);
    return true;
}

// Selects a timer for the run: it is shown, its interval becomes the track's delay, and then the
// recording is told which timer is active. Update uses ShowTimer instead, so an event from the
// recording is displayed without being written back.
void TimeSetupModel::ChooseTimer(int index) {
    m_view.chosenTimer = index;
    if (!ShowTimer(index))
        return;
    SetCycleTime(Interval());
    Call<TimeSetupModelR::TimeIntervalActivated>(m_state.recording, std::int32_t{index});
}

void TimeSetupModel::TimerChosen(int index) {
    if (index < 0 || index >= m_view.timerCount)
        return;
    ChooseTimer(index);
}

void TimeSetupModel::SetCycleTime(double seconds) {
    // The track is the first in multiplex order; when there is none, nothing is written.
    if (const Object track = TimeSetupModelDelivered<TimeSetupModelR::TrackObjectByMultiplexOrder>(
            m_state.recording, 0))
        Put<IOstraTrack::TimeBetweenStacks>(track, seconds);
}

// Changes the texts only. The slider value in the view stays as it was, so Interval() still gives
// the last set value while the slider is dragged.
void TimeSetupModel::IntervalMoving(double value) {
    const double seconds = value * m_unitFactor;
    m_view.intervalText = Duration(seconds);
    m_view.timerCaptions[static_cast<std::size_t>(m_view.chosenTimer)] = m_view.intervalText;
}

void TimeSetupModel::IntervalSet(double value) {
    // The test for a finite value is needed because NaN would pass both range comparisons. Both
    // ends, 0 and 1000, are accepted.
    if (!std::isfinite(value) || value < kIntervalSliderMin || value > kIntervalSliderMax) {
        m_tools.ShowErrorMessage(kTimeSetupRefusedTitle,
                                 "The interval must be a number from " +
                                     platform::vb::Format(kIntervalSliderMin, "0") + " to " +
                                     platform::vb::Format(kIntervalSliderMax, "0"));
        return;
    }
    // Must precede StoreInterval, which computes the seconds from the slider in the view.
    m_view.slider = value;
    StoreInterval();
}

void TimeSetupModel::UnitChosen(int index) {
    if (index < 0 || index > 2)
        return;
    // The slider's number is kept and only its unit changes, so the interval itself changes: 5 on
    // the slider goes from 5 seconds to 5 minutes when minutes are chosen.
    m_unitFactor = ts::UnitFactorOfIndex(index);
    m_view.unitIndex = index;
    StoreInterval();
}

// The sequence of a new slider value: the timer's interval, its texts, the first track's delay.
void TimeSetupModel::StoreInterval() {
    if (!m_timer)
        return;
    const double seconds = Interval();
    // The recording is written before the texts, so if it raises, the captions still show the
    // previous interval.
    Put<IOstraTimers::TimeInterval>(m_timer, seconds);
    m_view.intervalText = Duration(seconds);
    m_view.timerCaptions[static_cast<std::size_t>(m_view.chosenTimer)] = m_view.intervalText;
    SetCycleTime(seconds);
}

// ---- start, stop, markers ----------------------------------------------------------------------

void TimeSetupModel::StartTimeEntered(const std::string& text) {
    try {
        Put<TimeSetupModelR::StartScanTime>(m_state.recording, text);
    } catch (const std::exception&) {
        // The box shows the stored time again.
    }
    // Runs after success as well, so an accepted entry appears in the general date format and not
    // as it was typed.
    ShowStartSettings();
}

void TimeSetupModel::StopTimeEntered(const std::string& text) {
    try {
        Put<TimeSetupModelR::StopScanTime>(m_state.recording, text);
    } catch (const std::exception&) {
        // The box shows the stored time again.
    }
    ShowStopSettings();
}

void TimeSetupModel::CyclesChanged(double cycles) {
    if (!std::isfinite(cycles) || cycles < kCyclesMin || cycles > m_view.cyclesMax) {
        m_tools.ShowErrorMessage(kTimeSetupRefusedTitle,
                                 "The number of cycles must be from 1 to " +
                                     platform::vb::Format(m_view.cyclesMax, "0"));
        return;
    }
    // Halves round to the even number: 2.5 becomes 2 and 3.5 becomes 4. The view takes the rounded
    // value, so it matches what the recording received.
    const auto whole = static_cast<std::int32_t>(platform::vb::bankersRound(cycles));
    Put<TimeSetupModelR::StacksPerRecord>(m_state.recording, whole);
    m_view.cycles = whole;
}

void TimeSetupModel::MarkerTyped(int row, const std::string& text) {
    if (row >= 0 && row < ts::kMarkerRows)
        m_view.markers[static_cast<std::size_t>(row)].text = text;
}

void TimeSetupModel::MarkerEntered(int row) {
    if (row < 0 || row >= ts::kMarkerRows)
        return;
    // Stores the text that MarkerTyped collected, or the one read at load if nothing was typed. A
    // row without a marker in the recording is ignored.
    if (const Object marker = MarkerAt(row))
        Put<IOstraMarkers::Description>(marker, m_view.markers[static_cast<std::size_t>(row)].text);
}

void TimeSetupModel::SetMarker(int row) {
    Call<IKyr7::SetMarker>(m_state.kyr7, std::int32_t{row});
}

void TimeSetupModel::Start() {
    // The cycle count is locked from here until StopEvent unlocks it; the end of a pause alone
    // does not.
    m_view.cyclesEnabled = false;
    // For a line-like method the scan mode has to be in the recording before the scan starts.
    if (MethodIsLineLike(m_scan, m_guide.method))
        Put<TimeSetupModelR::ScanMode>(m_state.recording, m_guide.method.scanMode);
    m_blende.DoSingleScan();
}

void TimeSetupModel::Stop() {
    (void)m_scan.StopScan();
}

void TimeSetupModel::Pause(bool pressed) {
    m_view.paused = pressed;
    m_view.pauseCaption = pressed ? "Resume" : "Pause";
    // Resuming hands over the current interval, so a value set during the pause takes effect.
    if (pressed)
        Call<IKyr7::PauseTimeSeries>(m_state.kyr7);
    else
        Call<IKyr7::ResumeTimeSeries>(m_state.kyr7, Interval());
}

// Resets the button only and sends nothing to the application; it is for a series that has already
// ended.
void TimeSetupModel::EndPause() {
    m_view.paused = false;
    m_view.pauseCaption = "Pause";
}

void TimeSetupModel::NewImage() {
    OpenNewImageWindow(m_state);
}

void TimeSetupModel::StageDialog() {
    if (Call<IKyr7::IsLoggedIn>(m_state.kyr7))
        ShowStageDialog(m_state, true);
}

// ---- events --------------------------------------------------------------------------------

void TimeSetupModel::StopEvent() {
    m_view.cyclesEnabled = true;
    EndPause();
}

void TimeSetupModel::Update(const FullEvent& event) {
    try {
        // Clearing comes before the state check, so an event from this object that also carries a
        // state ends with the new state shown. The kept text colour is cleared with it.
        if (event.objectName == kTimeSetupModelScanControlObject)
            ClearScanState();
        // The code counts from 1 and the buttons from 0: code 1 selects button 0 and code 6 button
        // 5. Timers beyond the buttons are ignored.
        if (event.code == kTimeIntervalEvent && event.propertyCode >= 1 &&
            event.propertyCode <= ts::kTimerButtons) {
            m_view.chosenTimer = event.propertyCode - 1;
            (void)ShowTimer(m_view.chosenTimer);
        }
        if (event.code == kScanStateEvent) {
            V value = event.value;
            // The state is taken as a signed 16-bit number. A value that does not convert to a
            // number counts as 0 seconds.
            ShowScanState(static_cast<std::int16_t>(event.propertyCode), value.toR8().valueOr(0));
        }
    } catch (const std::exception&) {
        // What was already changed in the view before the failure stays; the error does not reach
        // the caller.
        m_tools.TraceText(kTimeSetupUpdateError);
    }
}

void TimeSetupModel::ClearScanState() {
    m_view.scanState = ts::ScanStateLook{};
}

void TimeSetupModel::ShowScanState(std::int32_t state, double seconds) {
    if (state == static_cast<std::int32_t>(ts::ScanState::Ready)) {
        // The series has ended: the next one starts unpaused.
        EndPause();
        ClearScanState();
        return;
    }
    const std::optional<ts::ScanStateLook> look = ts::ScanStateLookOf(state, seconds);
    // A state without a look of its own leaves the display unchanged.
    if (!look)
        return;
    // Saved before the look is replaced: a look that names no text colour keeps the colour of the
    // state before it.
    const std::optional<ts::Colour> fore = m_view.scanState.fore;
    m_view.scanState = *look;
    if (!look->fore)
        m_view.scanState.fore = fore;
}

} // namespace kyr710
