// GuideStepForm: the frame every guided-mode step window shares: it opens at the place the step
// windows share (step 0 at its own stored place), carries the program's icon and the tiled
// background, and has "<< Previous", "Next >>" and "Cancel" (step 0 no "<< Previous", step 5
// "Finish" besides, which leaves guided mode as "Cancel" does). A step
// left by its buttons closes itself once the next one is on view (step 0 only hides); a close
// from the window's frame goes back to the start form. The steps whose own windows are not part
// of the program yet show their title on this frame alone; step 0 is ExperimentWizzardMain.
//
// The members the engine calls by name are virtual here. Every step has Update (the frame's shows
// nothing); a step without one of the others raises as a late-bound call of a missing member does.
// User-interface thread only.
#pragma once

#include <user-interface/guided/glob_guide.h>

#include <platform/ui/forms/form.h>

#include <functional>

namespace platform {
class Label;
class PackButton;
} // namespace platform

namespace kyr710 {

class ShellForms;

// The frame's client area, in twips.
inline constexpr int kGuideStepWidth = 7200;
inline constexpr int kGuideStepHeight = 4800;
// The save step's window, on which the step menu first comes into view.
inline constexpr int kSaveStepWidth = 8160;
inline constexpr int kSaveStepHeight = 7200;

class GuideStepForm : public platform::Form {
    Q_OBJECT
public:
    GuideStepForm(ShellForms& forms, GlobGuide& glob, GuideWindow window);

    int Step() const { return m_step; }
    TwipsPoint Place() const;

    virtual void Update(const FullEvent& event);
    virtual void CropSelect();
    virtual void CalculateNewLineScan();
    virtual void CalculateNewCutLine();
    virtual void CalculateNewZRange();
    virtual void StopEvent();

    platform::PackButton* CmdPrevious = nullptr; // none on step 0
    platform::PackButton* CmdNext;
    platform::PackButton* CmdFinish = nullptr; // only on step 5
    platform::PackButton* CmdCancel;
    platform::Label* LTitle;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void showEvent(QShowEvent* event) override;

    virtual void OnNext();
    virtual void OnPrevious();
    void OnCancel();

    // ---- for the steps with windows of their own ----
    // Neither the frame's title nor its note; the client area `width` x `height` twips, the
    // "Cancel" button left and the others right along `buttonsTop`.
    void UseOwnLayout(int width, int height, int buttonsTop);
    // A handler's action, then Render; a failed call is reported.
    void Act(const std::function<void()>& action);
    // A call of the step engine, then Render; a failure goes on to the engine, which ends the
    // dispatch, and the window shows what was done up to it.
    void Dispatched(const std::function<void()>& call);
    // Shows the step's model; the plain frame shows nothing of its own. The controls' own change
    // notifications during it are not a person's.
    virtual void Render() {}
    // Render, with the controls' notifications marked as its own.
    void ShowModel();
    // `handler` with the signal's arguments inside Act, for a person's changes only.
    template <class Control, class Signal, class Handler>
    void OnPersonsChange(Control* control, Signal signal, Handler handler) {
        connect(control, signal, this, [this, handler](auto... value) {
            if (!Rendering())
                Act([&] { handler(value...); });
        });
    }
    bool Rendering() const { return m_rendering != 0; }

    ShellForms& m_forms;
    GlobGuide& m_glob;

private:
    int m_step;
    int m_rendering = 0;
};

} // namespace kyr710
