// The rules of the time-series form without its window: the interval units of the timers, the
// limit of the cycle count, which start and end controls a condition enables, the status line of
// each scan state, the bleach buttons' states, the checks before a series starts and the marker
// text's length. The form (ui/time_control_frm.h) reads and writes the recording and shows what
// these rules give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kyr710::time_series {

// The start conditions of a series (the recording's StartScanEvent); the form's start radios
// carry these values as their indices.
enum class StartCondition : std::int32_t { User = 0, Trigger = 3, Time = 4 };
// The end conditions (StopScanEvent), the indices of the end radios.
enum class StopCondition : std::int32_t { User = 0, Trigger = 1, Time = 2 };

// The hardware program's scan states as the status line shows them.
enum class ScanState : std::int32_t {
    Ready = 0,
    Scanning = 1,
    Bleaching = 2,
    WaitingForTrigger = 3,
    WaitingForStartTime = 4,
    Pause = 5,
    WaitInterval = 6,
};

// The form shows six timers and seven marker rows; further ones are neither shown nor used.
inline constexpr int kTimerButtons = 6;
inline constexpr int kMarkerRows = 7;
// Characters of a marker description typed on the form.
inline constexpr std::size_t kMarkerTextLength = 30;

// Seconds per slider unit for an interval of `seconds`: 0.001 below 0.6 s, 1 below 60 s, else 60.
double GetTimeUnitFactor(double seconds);
// The unit radio of a factor: 2 "ms" for 0.001, 1 "sec" for 1, otherwise 0 "min".
int GetTimeUnitIndex(double factor);
// The factor of the unit radio `index` (0 "min", 1 "sec", 2 "ms"); 1 for any other index.
double UnitFactorOfIndex(int index);

// The upper bound of the "Number" slider: more cycles for line scans.
std::int32_t NumberOfCyclesLimit(bool lineScan);

// Which of a condition's controls are enabled; the trigger-out list always is.
struct ConditionControls {
    bool time = false;      // the time label, field and "Clear"
    bool triggerIn = false; // the trigger-in label and list
};
// Nothing for a value that is not a condition: the controls stay as they are.
std::optional<ConditionControls> StartControlsOf(std::int32_t startCondition);
std::optional<ConditionControls> EndControlsOf(std::int32_t stopCondition);

// Colours as the forms give them, 0x00BBGGRR; kButtonFace is the system's button-face colour.
using Colour = std::uint32_t;
inline constexpr Colour kButtonFace = 0x8000000F;

// The status line of a scan state; a colour left empty stays as it is.
struct ScanStateLook {
    std::string text;
    Colour back = kButtonFace;
    std::optional<Colour> fore;
};
// Nothing for a value that is not a scan state: the line stays as it is. `seconds` is the wait
// that the interval state reports.
std::optional<ScanStateLook> ScanStateLookOf(std::int32_t state, double seconds);

// What the bleach buttons show, from the recording's bleach track and the bleach region.
struct BleachFacts {
    bool bleachTrack = false;     // the recording has one (and it could be read)
    bool validBleachRoi = false;  // IKyr7.IsValidBleachRoi
    bool afterScanNumber = false; // the track's IsBleachAfterScanNumber
    bool veltanLaserModule = false;
};
struct BleachButtons {
    bool bleachEnabled = false;
    bool startBEnabled = false;
    // Both buttons are hidden (the Veltan laser module bleaches through its own dialog).
    bool hidden = false;
};
BleachButtons BleachButtonsOf(const BleachFacts& facts);

// How "Start T" (`withBleach` false) or "Start B" (true) goes, decided before anything changes.
struct SeriesStartFacts {
    bool withBleach = false;
    bool bleachTrack = false;
    std::int32_t bleachSamplingNumber = 1; // 0: continuous averaging
    bool validBleachRoi = false;
};
struct SeriesStart {
    // The bleach track takes part: its UseBleachParameters becomes `useBleachParameters`.
    bool usesBleachTrack = false;
    bool useBleachParameters = false;
    // Not empty: the start is refused with this error text and nothing is changed.
    std::string refusal;
};
SeriesStart PlanSeriesStart(const SeriesStartFacts& facts);

// The description stored for a typed marker text: its first 30 characters (UTF-8 characters,
// never half of one).
std::string MarkerDescription(std::string_view typed);

} // namespace kyr710::time_series
