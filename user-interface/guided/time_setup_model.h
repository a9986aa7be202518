// Step 4's rules without its window (RoutineTimeControlFrm, "Time Setup"): the time series the
// method brought into the current recording. The step keeps no settings of its own: it reads
// the recording's start and stop conditions, its timers, markers and cycle count when shown and
// writes every change back at once.
//  - start and stop: the mode names and hints, the trigger outputs, the start and stop times
//    (edited as date-time texts; a text the recording refuses shows the stored time again);
//  - the interval: up to six timers, the one in use found at load from the first track's
//    TimeBetweenStacks, its interval on a slider in minutes, seconds or milliseconds; a new
//    value is the timer's TimeInterval and the first track's TimeBetweenStacks;
//  - up to seven markers: their texts (stored on Enter), "Set n" during the run;
//  - Start, Stop, Pause/Resume, New Image, Stage, and the scan controller's state.
//
// Rules beyond the plain reading of the step:
//  - a series that ends (a scan-stopped or a ready state event) shows "Pause" again and clears
//    the paused state, so that the next series does not start with "Resume";
//  - an interval that is not finite or below 0, and a cycle count below 1, are refused with a
//    message naming the range; nothing is written;
//  - more than six timers or seven markers: the first six and seven are shown, and the frame
//    says "6 of n" ("7 of n").
//
// Handlers raise what the server raised, for the window's guard; Update ends silently at its
// first failure and leaves "Timecontrol Update Error" in the trace. User-interface thread only.
#pragma once

#include <user-interface/guided/method_steps.h>
#include <user-interface/scan/time_control_model.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>

#include <platform/automation/dispatch.h>

#include <array>
#include <cstdint>
#include <string>

namespace kyr710 {

class Blende;
class ScanFkt;
class Tools;
struct GuideState;

// The interval slider's range in its unit, and the cycle slider's lower end.
inline constexpr double kIntervalSliderMin = 0;
inline constexpr double kIntervalSliderMax = 1000;
inline constexpr double kCyclesMin = 1;
inline constexpr const char* kTimeSetupRefusedTitle = "Time Setup";
inline constexpr const char* kTimeSetupUpdateError = "Timecontrol Update Error";

struct TimeSetupMarkerView {
    bool shown = false;
    std::string text;                // EdEventMark(n), as typed
    std::string triggerIn = "None";  // LMarkTriggerIn(n)
    std::string triggerOut = "None"; // LMarkTriggerOut(n)
};

struct TimeSetupView {
    // "Start & End"
    std::string startName; // Start
    std::string startHint; // Starttext1
    bool startHintShown = true;
    std::string startTime; // Starttext
    bool startTimeShown = false;
    std::string startTriggerOut; // LStartTriggerOut
    std::string stopName;        // Ende
    std::string stopHint;        // Endtext1
    bool stopHintShown = true;
    std::string stopTime; // Endtext
    bool stopTimeShown = false;
    std::string stopTriggerOut; // LEndTriggerOut
    double cycles = 1;          // SlTimeNumber
    double cyclesMax = 1;
    bool cyclesEnabled = true;
    // The interval frame ActiveFrame(0).
    std::string intervalCaption = "Time Delay";
    int timerCount = 0; // RbMainTime shown
    std::array<std::string, time_series::kTimerButtons> timerCaptions;
    int chosenTimer = 0;         // MainTimerIndex
    double slider = 0;           // SlMainTimer
    int unitIndex = 1;           // CbMainUnit: 0 min, 1 sec, 2 ms
    std::string intervalText;    // LMainIntervall
    std::string timerTriggerIn;  // LMainTriggerIn
    std::string timerTriggerOut; // LmainTriggerOut
    // The marker frame ActiveFrame(4).
    std::string markerCaption = "Marker";
    std::array<TimeSetupMarkerView, time_series::kMarkerRows> markers;
    // ObPause
    bool paused = false;
    std::string pauseCaption = "Pause";
    // LScanState
    time_series::ScanStateLook scanState;
    ScanTypeView scanType;
};

class TimeSetupModel {
public:
    TimeSetupModel(ShellState& state, GuideState& guide, Tools& tools, ScanFkt& scan,
                   Blende& blende);

    const TimeSetupView& View() const { return m_view; }
    double UnitFactor() const { return m_unitFactor; }

    // The form's load: the series on, the method's special mode, every setting, the state.
    void Load();

    // ---- a person's actions ----
    void Start();
    void Stop();
    // ObPause clicked into `pressed`.
    void Pause(bool pressed);
    void SetMarker(int row);
    // A marker box's text as typed (nothing stored), and Enter in it (stored).
    void MarkerTyped(int row, const std::string& text);
    void MarkerEntered(int row);
    // Enter in the start or stop time box, or the box losing the focus.
    void StartTimeEntered(const std::string& text);
    void StopTimeEntered(const std::string& text);
    void CyclesChanged(double cycles);
    void TimerChosen(int index);
    // The interval slider while it is dragged (display only), and its new value.
    void IntervalMoving(double value);
    void IntervalSet(double value);
    void UnitChosen(int index);
    void NewImage();
    void StageDialog();

    // ---- what the step engine calls by name ----
    void Update(const FullEvent& event);
    void StopEvent();

private:
    platform::ComPtr<platform::IDispatch> TimerAt(int index);
    platform::ComPtr<platform::IDispatch> MarkerAt(int index);
    void ShowStartSettings();
    void ShowStopSettings();
    void ShowTimers();
    void ShowMarkers();
    // ShowTimer: the timer's interval, unit and triggers; false when the recording has no such
    // timer.
    bool ShowTimer(int index);
    void ChooseTimer(int index);
    double Interval() const { return m_view.slider * m_unitFactor; }
    void StoreInterval();
    void SetCycleTime(double seconds);
    void ShowScanState(std::int32_t state, double seconds);
    void ClearScanState();
    void EndPause();
    std::string Duration(double seconds);

    ShellState& m_state;
    GuideState& m_guide;
    Tools& m_tools;
    ScanFkt& m_scan;
    Blende& m_blende;
    TimeSetupView m_view;
    platform::ComPtr<platform::IDispatch> m_timer; // MainTimer
    double m_unitFactor = 1;                       // MainUnitFactor
    std::int32_t m_startMode = 0;
    std::int32_t m_stopMode = 0;
    std::int32_t m_timersTotal = 0;
};

} // namespace kyr710
