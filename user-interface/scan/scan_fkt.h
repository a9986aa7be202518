// ScanFkt: every way in which the user interface starts or stops a scan, and the helpers the scan
// forms share. A scan starts by asking the automation server to start it on the current
// recording (ShellState::recording) and stops by asking it to wait for the scan's end with a
// stop; the data server and the hardware program do the rest. The scan flags live in
// ShellState::scan, which the shell resets.
//
// Results: true when the procedure ran to its end (also when the start was refused with a
// beep); false when a call failed, a stop did not end in time or the stack is too deep for the
// objective. A procedure that sets a temporary parameter set writes the saved values back on
// every way out. User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kyr710 {

// What the scan procedures need of the windows around them.
class IScanWindows {
public:
    virtual ~IScanWindows() = default;
    // One pass of the window-message loop.
    virtual void DoEvents() = 0;
    // The Scan Control form shows its page again (loaded hidden when it was not).
    virtual void UpdataDisplayMode() = 0;
};

// The recording's properties that a temporary parameter set saves and restores.
enum class ScanProperty : std::uint8_t {
    ScanMode,
    SpecialScanMode,
    FramesPerStack,
    FrameSpacing,
    LinesPerFrame,
    TimeSeries,
};

// The scan-mode and special-mode numbers, whose names the automation server gives.
namespace scan_mode {
inline constexpr std::int32_t kPoint = 0;
inline constexpr std::int32_t kLine = 1;
inline constexpr std::int32_t kLineSelect = 2;
inline constexpr std::int32_t kFrame = 3; // "Plane"
inline constexpr std::int32_t kStack = 4;
inline constexpr std::int32_t kZScan = 5;
inline constexpr std::int32_t kNoSpecialMode = 0;
inline constexpr std::int32_t kFocusStep = 1;
inline constexpr std::int32_t kOnTheFly = 2;
inline constexpr std::int32_t kZScanner = 4;
} // namespace scan_mode

// One scan with a temporary parameter set: what it saves (in this order), what it sets, how it
// starts and in which order it writes the saved values back.
struct TemporaryScan {
    enum class Start : std::uint8_t { Single, Continuous };
    enum class Set : std::uint8_t {
        NoSpecialMode,
        ModeLineSelect,
        ModeLine,
        ModePlane,
        OneFrame,        // FramesPerStack 1
        SquareIfOneLine, // LinesPerFrame := SamplesPerLine when it is 1
        TimeSeriesOff,
    };
    const char* trace;
    std::vector<ScanProperty> saved;
    std::vector<Set> temporary;
    Start start;
    std::vector<ScanProperty> restored;
    bool saveGeometryFirst = false;
    bool lineSelectAfter = false;
};

class ScanFkt {
public:
    ScanFkt(ShellState& state, Tools& tools, ISystemStateSelection& systemState,
            IScanWindows& windows)
        : m_state(state), m_tools(tools), m_systemState(systemState), m_windows(windows) {}

    // ---- scans ----
    // Stops a running scan and waits for its end (at most 8 s); false when it did not end (the
    // user was told) or the wait failed.
    bool StopScan();
    bool StartSingleScan();
    bool StartContinuousScan();
    bool StartAutoBC(std::int32_t multiplexOrder);
    // The scan ends when its current pass is complete.
    void FinishScan();
    bool StartLineSelectScan();
    bool StartLineSelectScanStack();
    // The end of a scan: the automatic brightness and contrast run is over.
    void OnStopScanEvent();
    // A scan with a temporary parameter set (the line-select and blende procedures).
    bool RunTemporaryScan(const TemporaryScan& scan);
    // Reads the scan parameters the way the start procedures do before a start.
    void ReadScanParameters();

    // ---- geometry and positions ----
    void SaveScanGeometry();
    void DiscardScanGeometry();
    void RestoreScanGeometry();
    void ReadStagePositions();
    void UpdatePositionsFromEvent(const FullEvent& event);

    // ---- scan parameters ----
    // The pixel time of a speed index for a track; 0 without a scan control, 1 when it fails.
    double CalculateSampleObservationTime(std::int32_t speed, std::int32_t trackIndex);
    // The pixel time of the track of multiplex order 0; nothing without that track.
    void SetScanSpeed(std::int32_t speed);
    void SetSamplingNumber(std::int32_t number);
    void SetRecordingBitsPerSample(const Object& recording, std::int16_t bits);
    // "1 h 2 min", "1 min 5 sec", "1.2 sec", "12.3 msec".
    std::string FormatDuration(double seconds);

    // ---- form helpers ----
    // The stand form of the stand type, while logged in; none for another stand.
    std::optional<EventForm> StandForm();
    // True when a form behind the password may be shown: logged in, and the check passed.
    bool PasswordAccepted();

    // The name of a scan mode or special mode, as the automation server spells it.
    std::string ModeName(std::int32_t mode);
    std::string SpecialModeName(std::int32_t mode);
    // The recording's scan mode.
    std::string ScanMode();
    bool IsScanning();

private:
    bool StartOnRecording(bool continuous);

    ShellState& m_state;
    Tools& m_tools;
    ISystemStateSelection& m_systemState;
    IScanWindows& m_windows;
};

// The recording's track of that multiplex order; null when there is none.
Object TrackOfOrder(const Object& recording, std::int32_t order);

// The index of the first entry equal to `text`; 0 when none is and the list is not empty; -1 for
// an empty list.
int SelectComboIndex(std::span<const std::string> entries, const std::string& text);

} // namespace kyr710
