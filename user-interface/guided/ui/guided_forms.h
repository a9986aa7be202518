// GuidedForms: the guided mode in the program: its engine (GlobGuide) with the module variables,
// the single instances of the seven step windows, the step menu and the wait box, and the way
// in from the switchboard, the guided-mode database and the stored method list that step 0 and
// the method loading dialog work with. The program makes one for its whole life, so that the steps
// visited stay known from one guided-mode run to the next. User-interface thread only.
#pragma once

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/ui/experiment_wizzard_intermezzo.h>
#include <user-interface/guided/ui/experiment_wizzard_main.h>
#include <user-interface/guided/ui/experiment_wizzard_track.h>
#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/guided/ui/method_sources.h>
#include <user-interface/guided/ui/record_load.h>
#include <user-interface/guided/ui/test_data_frm.h>

#include <platform/ui/forms/form_slot.h>

#include <array>
#include <functional>
#include <memory>

namespace kyr710 {

class ShellForms;

class GuidedForms final : public IGuideWindows, public IMethodSources {
public:
    using DatabaseFactory = std::function<std::unique_ptr<IMethodDatabase>()>;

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
    ExperimentWizzardMain* LoadedMain() const;
    RecordLoad* LoadedMethodLoading() const;
    // The recording-parameter viewer: shown modeless in its normal state (loaded when needed),
    // hidden (it stays loaded), and while it is loaded.
    void ShowRecordingViewer();
    void HideRecordingViewer();
    TestDataFrm* LoadedRecordingViewer() const;

    // Tests: where the database and the method list come from instead of the automation server
    // and the user's registry store.
    void SetMethodSources(DatabaseFactory database, std::unique_ptr<IMethodListStore> store);

    // IMethodSources
    IMethodDatabase& OpenMethodDatabase() override;
    void ReleaseMethodDatabase() override;
    IMethodListStore& MethodListStore() override;
    void ShowMethodLoading() override;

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
    platform::FormSlot<RecordLoad> m_methodLoading;
    platform::FormSlot<TestDataFrm> m_viewer;
    DatabaseFactory m_databaseFactory;
    std::unique_ptr<IMethodDatabase> m_database;
    std::unique_ptr<IMethodListStore> m_methodList;
};

} // namespace kyr710
