// ExperimentWizzardTrack: the floating step menu, "Routine Mode : Menu". One button per step of
// the loaded method, one under the other; the step on view is highlighted and a click jumps to a
// step. The user cannot close it; the guided mode closes it. The bullets and check boxes of its
// dormant step-list editor stand beyond its right edge. It draws its model (step_menu.h).
// User-interface thread only.
#pragma once

#include <user-interface/guided/step_menu.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/form.h>

#include <memory>

namespace platform {
class CheckBox;
class PackButton;
class PictureBox;
} // namespace platform

namespace kyr710 {

class ShellForms;

class ExperimentWizzardTrack final : public platform::Form {
    Q_OBJECT
public:
    ExperimentWizzardTrack(ShellForms& forms, GlobGuide& glob);
    ~ExperimentWizzardTrack() override;

    void SetButtonStatus(int step);
    const StepMenu& Model() const { return *m_model; }

    platform::PictureBox* Picture1;
    platform::PictureBox* Picture2;
    platform::ControlArray<platform::PackButton> Buttons;
    platform::ControlArray<platform::PictureBox> Bullet;
    platform::ControlArray<platform::CheckBox> Check;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void BuildControls();
    void KeepClearOfTheSteps();
    void LayOut();
    void Redraw();
    void OnButton(int entry);

    ShellForms& m_forms;
    GlobGuide& m_glob;
    std::unique_ptr<StepMenu> m_model;
};

} // namespace kyr710
