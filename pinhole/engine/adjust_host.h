// IAdjustHost: what the pinhole adjustment asks of the program it runs in: the warning box and
// the Yes/No question, the beep, one pass of the pending events, the Escape flag and the clock;
// and what only the pinhole adjustment program shows (empty for the library): coloured lines of
// its error list, the first pane of its status bar, the indicators and the line curve of its
// plot, and the exclusion of a channel whose hardware failed. The library's windows implement
// it (pinhole/library/ui/qt_adjust_host.h); tests implement it with a recording host, so the
// adjustment itself never touches a window.
#pragma once

#include <platform/base/clock.h>

#include <cstdint>
#include <string_view>

namespace pinhole {

template <class T>
class IndexedVector;

// A line's colour, red, green and blue.
struct LineColour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(LineColour, LineColour) = default;
};
// Failures ("Can't adjust : ..."), warnings, and hardware and database advice.
inline constexpr LineColour kFailureColour{255, 0, 0};
inline constexpr LineColour kWarningColour{128, 128, 128};
inline constexpr LineColour kAdviceColour{128, 0, 0};

// Why a channel is excluded from the adjustment: its drive hangs (always), or its detector's gain
// reacts unreliably (only while a channel entry is adjusted).
enum class ExclusionCause { DriveHangs, UnreliableGain };

// The caption of every warning box of the adjustment.
inline constexpr const char* kAdjustCaption = "Automatical Adjustment";
// The caption of the question whether a full adjustment follows a failed fast one.
inline constexpr const char* kCriteriaCaption = "Adjustment Criteria not reached";

class IAdjustHost {
public:
    virtual ~IAdjustHost() = default;

    // A modal box with the warning icon and an OK button; returns when the user has confirmed
    // it. The beep that goes before it is the caller's (Beep).
    virtual void Warn(std::string_view text) = 0;
    // A modal Yes/No question with the error icon and no beep; true for Yes.
    virtual bool AskYesNo(std::string_view text, std::string_view caption) = 0;
    virtual void Beep() = 0;
    // Hands the pending events of the calling thread to their receivers once, without waiting
    // for new ones: this is where the caller's windows are served and CancelAdjust arrives.
    virtual void PumpEvents() = 0;
    // True once the Escape key has been pressed since the flag was last cleared.
    virtual bool EscapePressed() = 0;
    virtual void ClearEscape() = 0;
    // Ticks and sleeps of the adjustment.
    virtual platform::Clock& Clock() = 0;

    // ---- what only the pinhole adjustment program shows ----
    // A line of the error list; the pending events are handed out after it.
    virtual void ErrorLine(std::string_view /*text*/, LineColour /*colour*/) {}
    virtual void StatusPane(std::string_view /*text*/) {}
    // The plot's indicators and its line curve (elements 1 .. n).
    virtual void ShowIntensity(double /*intensity*/) {}
    virtual void ShowFocus(double /*micrometres*/) {}
    virtual void ShowPinholeX(std::int32_t /*position*/) {}
    virtual void ShowPinholeY(std::int32_t /*position*/) {}
    virtual void ShowAiry(double /*airyUnits*/) {}
    virtual void ShowLine(const IndexedVector<double>& /*line*/, std::int32_t /*n*/) {}
    // The channel under adjustment leaves the run (the program's document says why).
    virtual void ExcludeChannel(std::string_view /*reason*/, ExclusionCause /*cause*/) {}
};

// Whether the plot shows the smoothed line (the default) or the raw one; the program's window
// toggles it (the right Ctrl key). The intensity is always the smoothed line's. Process-wide.
bool ShowsSmoothedLine();
void ToggleLineDisplay();

// The host of the process: the one installed last, else a headless host that logs its boxes,
// answers No, pumps nothing and never sees Escape.
IAdjustHost& AdjustHost();
// The host stays installed until another (or null, for the headless one) replaces it; it must
// outlive every adjustment that runs meanwhile.
void InstallAdjustHost(IAdjustHost* host);
// Every pending event of the installed host is handed out once (its PumpEvents): long loops call
// it so that a second press of a button runs, and only sets flags.
void PumpMessages();

} // namespace pinhole
