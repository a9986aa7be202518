// BrevantoFrm: the window "Brevanto Control" from which the microscopist drives the motorised
// parts of the upright stand: turret, objective, condenser, apertures, the transmitted-light
// filter wheels and the lamp (stand_frm.h holds what the stand windows share). Shown by the
// stand command of the expert window and by the stand system event. User-interface thread only.
#pragma once

#include <user-interface/configuration/ui/stand_frm.h>

namespace kyr710 {

class BrevantoFrm : public StandFrm {
    Q_OBJECT
public:
    BrevantoFrm(ShellForms& forms, std::uint32_t seed);

    platform::ComboBox* TurretCmb;
    platform::ComboBox* ObjectivesCmb;
    platform::ComboBox* CondensorCmb;
    platform::ComboBox* FilterFrontCmb;
    platform::ComboBox* FilterBackCmb;
    platform::PackSlider* CondApert;
    platform::PackSlider* TransField;
    platform::PackSlider* ReflApert;
    platform::PackSlider* FilterTrans;
    platform::PackSlider* TransIntens;
    QLabel* CondApertDisplay;
    QLabel* ReflApertDisplay;
    QLabel* FilterTransDisplay;
    QLabel* TransIntensDisplay;
    platform::CheckBox* FrontLensSwitch;
    platform::CheckBox* ReflectedSwitch;
    platform::CheckBox* TransmittedSwitch;
    platform::CheckBox* DigitalRemoteSwitch;
    platform::CheckBox* KelvinSwitch;
};

} // namespace kyr710
