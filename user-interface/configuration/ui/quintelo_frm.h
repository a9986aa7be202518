// QuinteloFrm: the window "Quintelo Control" of the fixed-stage stand: the reflector turret and
// the objective in place shown as text, the condenser with its aperture and front lens, and the
// transmitted-light lamp (stand_frm.h holds what the stand windows share). Shown by the stand
// command of the expert window and by the stand system event. User-interface thread only.
#pragma once

#include <user-interface/configuration/ui/stand_frm.h>

namespace kyr710 {

class QuinteloFrm : public StandFrm {
    Q_OBJECT
public:
    QuinteloFrm(ShellForms& forms, std::uint32_t seed);

    platform::TextBox* TurretText;
    platform::TextBox* ObjectivText;
    platform::ComboBox* CondensorCmb;
    platform::PackSlider* CondApert;
    QLabel* CondApertDisplay;
    platform::CheckBox* FrontLensSwitch;
    platform::CheckBox* TransmittedSwitch;
    platform::PackSlider* TransIntens;
    QLabel* TransIntensDisplay;
    platform::CheckBox* KelvinSwitch;
};

} // namespace kyr710
