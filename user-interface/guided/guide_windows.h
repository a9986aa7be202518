// The guided mode's windows as its engine (GlobGuide) sees them: the step windows, the floating
// step menu, the wait box and the start form. The program implements them with its forms (ui/);
// tests implement them with recorders. User-interface thread only.
#pragma once

#include <user-interface/guided/guide_steps.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/window_pos.h>

#include <string>

namespace kyr710 {

// What a step window without the called member raises: DISP_E_UNKNOWNNAME, as a late-bound
// call of a missing member does.
[[noreturn]] void NoSuchStepMember(const char* member);

// One step window, by its single instance. A reference does not open it; asking for its place
// or moving it does (its load runs), as with any form.
class IGuideStep {
public:
    virtual ~IGuideStep() = default;

    virtual bool IsOpen() const = 0;
    // Shows it without blocking, opening it first when it is closed.
    virtual void Show() = 0;
    // Hidden, it stays open.
    virtual void Hide() = 0;
    // Closes it by code (not the close-box path); a closed window stays closed.
    virtual void Close() = 0;
    virtual TwipsPoint Position() = 0;
    virtual void MoveTo(TwipsPoint position) = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // The members the engine calls by name. A window without one raises DISP_E_UNKNOWNNAME,
    // which ends that dispatch, as any failure in them does.
    virtual void Update(const FullEvent& event);
    virtual void CropSelect();
    virtual void CalculateNewLineScan();
    virtual void CalculateNewCutLine();
    virtual void CalculateNewZRange();
    virtual void StopEvent();
};

// The floating step menu, ExperimentWizzardTrack.
class IStepMenuWindow {
public:
    virtual ~IStepMenuWindow() = default;
    virtual bool Exists() const = 0;
    // Highlights the step on view; creates the menu, hidden, when it does not exist.
    virtual void SetButtonStatus(int step) = 0;
    // Shows it without blocking, creating it first when needed.
    virtual void Show() = 0;
    // Closes it and lets its instance go; nothing when it does not exist.
    virtual void Close() = 0;
};

class IGuideWindows {
public:
    virtual ~IGuideWindows() = default;
    virtual IGuideStep& StepWindow(GuideWindow window) = 0;
    virtual IStepMenuWindow& StepMenu() = 0;
    // The switchboard, shown again.
    virtual void ShowStartForm() = 0;
    // One pass of the window-message loop.
    virtual void DoEvents() = 0;

    // The wait box, ExperimentWizzardIntermezzo: shown without blocking; its text set (which
    // opens it, hidden, when it is closed); whether it shows; closed with its instance.
    virtual void ShowWaitBox() = 0;
    virtual void SetWaitBoxText(const std::string& text) = 0;
    virtual bool IsWaitBoxShowing() const = 0;
    virtual void CloseWaitBox() = 0;
};

} // namespace kyr710
