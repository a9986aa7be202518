// MicroscopeSetupForm: what the two windows of guided mode's step 1, the microscope setup, share:
// the step frame (guide_step_form.h) with the stand controls in `Frame1` on the step's model
// (microscope_setup_model.h), "Stage" for the stage dialog, the hardware's property events shown
// while the step is active, and "Next >>" selecting the scanning state once the window is gone.
// Each stand's window lays out its own controls. A handler whose automation call fails reports
// it in the run-time error box; the calls of the step engine end silently. User-interface thread
// only.
#pragma once

#include <user-interface/configuration/ui/stand_panel.h>
#include <user-interface/guided/microscope_setup_model.h>
#include <user-interface/guided/ui/guide_step_form.h>

#include <memory>

namespace platform {
class PackButton;
class PackFrame;
} // namespace platform

namespace kyr710 {

class MicroscopeSetupForm : public GuideStepForm {
    Q_OBJECT
public:
    // The window's client area and the places of `Frame1` and "Stage", in twips; with
    // `onPicture` they sit on a picture box over the window above the buttons.
    struct Layout {
        int width, height, buttonsTop;
        int frameLeft, frameTop, frameWidth, frameHeight;
        int stageLeft, stageTop;
        bool onPicture = false;
    };

    const MicroscopeSetupModel& Model() const { return *m_model; }

    void Update(const FullEvent& event) override;

    // The picture box that holds `Frame1` and "Stage"; none when they sit on the window.
    QWidget* Picture1 = nullptr;
    platform::PackFrame* Frame1;
    platform::PackButton* SSTable;
    // What both stands have.
    platform::ComboBox* TurretCmb = nullptr;
    platform::ComboBox* ObjectivesCmb = nullptr;
    platform::PackSlider* TransIntens = nullptr;
    QLabel* TransIntensDisplay = nullptr;
    platform::CheckBox* TransmittedSwitch = nullptr;
    platform::CheckBox* KelvinSwitch = nullptr;
    platform::CheckBox* DigitalRemoteSwitch = nullptr;

protected:
    MicroscopeSetupForm(ShellForms& forms, GlobGuide& glob, GuideWindow window,
                        const StandDescription& stand, const Layout& layout);

    // The width of a column of stand controls in `Frame1`, in twips.
    static constexpr int kColumnWidth = 2640;

    // The stand controls, placed in `Frame1`.
    StandPanel& Panel() { return *m_panel; }
    // The headed turret and objective lists, in a column at `left`, at `turretTop` and
    // `objectiveTop`.
    void AddTurretAndObjective(int left, int turretTop, int objectiveTop);
    // The transmitted-light lamp's heading with "On", its intensity and "Light Remote" and
    // "3200 K", in a column at `left`, `top`.
    void AddLampControls(int left, int top);

    void onLoad() override;
    void OnNext() override;

private:
    void Render() override;

    std::unique_ptr<MicroscopeSetupModel> m_model;
    std::unique_ptr<StandPanel> m_panel;
};

} // namespace kyr710
