// GlobGuide: the guided mode's engine ("Routine Mode"): the six-step table for the instrument's
// stand, the loaded method's step list and the searches through it, the captions, the position
// that every step window shares, the protocol of the step windows' buttons and closes, leaving
// guided mode, the system events handed on to the active step windows, and the wait box.
//
// Invariants:
//  1. One step window is on view at a time: a window left by "Next >>", "<< Previous" or the
//     step menu closes itself once the search has shown the next one (step 0 only hides).
//  2. GuideState::stepActive[n] is true exactly while step n's window is open (step 5: from the
//     end of its first showing); InitGuideSteps clears them.
//  3. GuideState::formPosition is where the next step window opens: every step window writes its
//     own place back when it is left or closed.
//  4. A search that finds no step leaves the caller's window where it is (and beeps).
//
// States: off --Switchboard's routine button + InitGuideSteps--> step 0 on view --Next--> steps
// 1-5 --Cancel/Finish (LeaveGuidedMode)--> off, guidedMode cleared; --close box
// (LeaveByCloseBox)--> the start form with guidedMode still set until the next mode choice.
//
// The event dispatches and the slider handling end silently at their first failure; leaving
// guided mode goes on past every failure. User-interface thread only.
#pragma once

#include <user-interface/guided/guide_steps.h>
#include <user-interface/guided/guide_windows.h>
#include <user-interface/guided/method_choice.h>
#include <user-interface/guided/method_list_store.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/tools.h>
#include <user-interface/shell/window_pos.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kyr710 {

class ScanFkt;

// The guided mode's module variables; the program keeps one for its whole life.
struct GuideState {
    // gGuideSteps: the window of each step; none until InitGuideSteps.
    std::array<IGuideStep*, kGuideStepCount> steps{};
    // gGuideStepActive
    std::array<bool, kGuideStepCount> stepActive{};
    // gGuideStepList
    std::string stepList;
    // gGuideFormLeft, gGuideFormTop
    TwipsPoint formPosition;
    // gStandardMethodChosen, elements 0-4.
    std::array<bool, 5> standardMethodChosen{};
    // gGuideAutoBcRunning
    bool autoBcRunning = false;
    // The standard slots and the user-method pool that step 0 and the method loading dialog
    // work with (gStandardMethodIds, gFreeMethodIds).
    MethodSelection methods;
    // The method applied last.
    AppliedMethod method;
    // gGuideScanTimeText, gGuideOpticalSliceText: the frame time and the optical slice that the
    // image setup step showed last, for the save step.
    std::string scanTimeText;
    std::string opticalSliceText;
    // The step menu's: the step its buttons last switched to (gTrackCurrentStep), and the
    // entries shown since the program started (gGuideStepVisited), never cleared.
    int trackCurrentStep = kGuideStepCount - 1;
    std::array<bool, kMenuEntryCount> stepVisited{};
};

class GlobGuide {
public:
    GlobGuide(ShellState& state, GuideState& guide, Tools& tools, IShellUi& ui,
              ISystemStateSelection& systemState, ScanFkt& scan, IGuideWindows& windows)
        : m_state(state), m_guide(guide), m_tools(tools), m_ui(ui), m_systemState(systemState),
          m_scan(scan), m_windows(windows) {}

    GuideState& Guide() { return m_guide; }
    ShellState& State() { return m_state; }
    IGuideWindows& Windows() { return m_windows; }
    ScanFkt& Scan() { return m_scan; }

    // Fills the step table for the stand and clears the active flags.
    void InitGuideSteps();
    // The window of step `step` (0-5); throws when the step table is empty.
    IGuideStep& StepWindow(int step);

    // The searches: the step shown, or none (after a beep) when the list holds no step to reach.
    std::optional<int> ShowStep(int from);
    std::optional<int> ShowStepBack(int from);
    void SetStepCaption(int step);
    void LeaveGuidedMode(int step);

    // ---- the step windows' protocol ----
    // Load: the flag of steps 1-4 is set; the answer is where the window opens.
    TwipsPoint OnStepLoad(int step);
    // Step 5's flag is set at the end of its activation.
    void OnStepActivated(int step);
    // "Next >>" and "<< Previous" from `step` at `position`: true when another step is on view,
    // and the caller closes itself.
    bool OnNext(int step, TwipsPoint position);
    bool OnPrevious(int step, TwipsPoint position);
    // Any close of steps 1-5: the place is shared, the flag cleared.
    void OnStepClose(int step, TwipsPoint position);
    // A step window closed from its frame by the user: back to the start form, guided mode still
    // set until the start form's next mode choice.
    void LeaveByCloseBox(int step, TwipsPoint position);

    // ---- events, handed on by the shell's dispatch ----
    void OnSystemEvent(std::int32_t code, const platform::Variant& value);
    void OnFullSystemEvent(const FullEvent& event);
    void ApplyTubusSliderState();
    void OnStopScanEvent();

    // ---- the wait box ----
    // Without a text: shown, with the window messages let run before and after; with a text:
    // its label, the box not shown by this.
    void ShowWaitBox(const std::optional<std::string>& text = std::nullopt);
    void CloseWaitBox();

private:
    void ShowFound(const StepFound& found);
    void DispatchSystemEvent(std::int32_t code);
    void DispatchFullEvent(const FullEvent& event);
    // The steps that go back to the start form, each past any failure.
    void HideStageDialog();
    void StopScanAndCloseServerWindows();
    bool IsActive(int step) const;

    ShellState& m_state;
    GuideState& m_guide;
    Tools& m_tools;
    IShellUi& m_ui;
    ISystemStateSelection& m_systemState;
    ScanFkt& m_scan;
    IGuideWindows& m_windows;
};

} // namespace kyr710
