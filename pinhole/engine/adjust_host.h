// IAdjustHost: what the pinhole adjustment asks of the program it runs in: the warning box and
// the Yes/No question, the beep, one pass of the pending events, the Escape flag and the clock.
// The library's windows implement it (pinhole/library/ui/qt_adjust_host.h); tests implement it
// with a recording host, so the adjustment itself never touches a window.
#pragma once

#include <platform/base/clock.h>

#include <string_view>

namespace pinhole {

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
};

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
