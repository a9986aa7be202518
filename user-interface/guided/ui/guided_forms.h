// GuidedForms: the guided mode in the program: its engine (GlobGuide) with the module variables,
// the single instances of the seven step windows, the step menu and the wait box, and the way
// in from the switchboard. The program makes one for its whole life, so that the steps visited
// stay known from one guided-mode run to the next. User-interface thread only.
#pragma once

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/ui/experiment_wizzard_intermezzo.h>
#include <user-interface/guided/ui/experiment_wizzard_track.h>
#include <user-interface/guided/ui/guide_step_form.h>

#include <platform/ui/forms/form_slot.h>

#include <array>
#include <memory>

namespace kyr710 {

class ShellForms;

class GuidedForms final : public IGuideWindows {
public:
    GuidedForms(ShellForms& forms, ScanFkt& scan);
    ~GuidedForms() override;
    GuidedForms(const GuidedForms&) = delete;
    GuidedForms& operator=(const GuidedForms&) = delete;

    GlobGuide& Glob() { return m_glob; }
    GuideState& Guide() { return m_guide; }

    // After the switchboard's routine-mode button: the step table for the stand, and step 0 on
    // view. The switchboard hides itself afterwards.
    void EnterGuidedMode();

    // The windows while they are loaded, else null.
    GuideStepForm* LoadedStep(GuideWindow window) const;
    ExperimentWizzardTrack* LoadedMenu() const;
    ExperimentWizzardIntermezzo* LoadedWaitBox() const;

    // IGuideWindows
    IGuideStep& StepWindow(GuideWindow window) override;
    IStepMenuWindow& StepMenu() override;
    void ShowStartForm() override;
    void DoEvents() override;
    void ShowWaitBox() override;
    void SetWaitBoxText(const std::string& text) override;
    bool IsWaitBoxShowing() const override;
    void CloseWaitBox() override;

private:
    class StepSlot;
    class MenuSlot;

    ShellForms& m_forms;
    GuideState m_guide;
    GlobGuide m_glob;
    std::array<std::unique_ptr<StepSlot>, kGuideWindowCount> m_steps;
    std::unique_ptr<MenuSlot> m_menu;
    platform::FormSlot<ExperimentWizzardIntermezzo> m_waitBox;
};

} // namespace kyr710
