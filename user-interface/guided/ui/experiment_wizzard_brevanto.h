// ExperimentWizzardBrevantoForm: step 1 of guided mode on the upright stand, the microscope setup:
// reflector turret, objective, condenser turret with front lens and aperture, the reflected-light
// shutter and aperture, the two transmitted-light filter wheels as one transmission, the field
// diaphragm and the halogen lamp (microscope_setup_form.h holds what both setup windows share).
// Activating the window puts the focus on "Cancel". User-interface thread only.
#pragma once

#include <user-interface/guided/ui/microscope_setup_form.h>

namespace kyr710 {

class ExperimentWizzardBrevantoForm final : public MicroscopeSetupForm {
    Q_OBJECT
public:
    ExperimentWizzardBrevantoForm(ShellForms& forms, GlobGuide& glob);

    platform::ComboBox* CondensorCmb;
    platform::ComboBox* FilterFrontCmb;
    platform::ComboBox* FilterBackCmb;
    platform::PackSlider* FilterTrans;
    QLabel* FilterTransDisplay;
    platform::PackSlider* TransField;
    platform::PackSlider* CondApert;
    QLabel* CondApertDisplay;
    platform::PackSlider* ReflApert;
    QLabel* ReflApertDisplay;
    platform::CheckBox* FrontLensSwitch;
    platform::CheckBox* ReflectedSwitch;

protected:
    void onActivate() override;
};

} // namespace kyr710
