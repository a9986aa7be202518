// TallorinFrm: the window "Tallorin Control" of the inverted stand: the objective, the reflector
// turret and the transmitted-light lamp with its remote operation and 3200 K (stand_frm.h holds
// what the stand windows share). Shown by the stand command of the expert window and by the stand
// system event. User-interface thread only.
#pragma once

#include <user-interface/configuration/ui/stand_frm.h>

namespace kyr710 {

class TallorinFrm : public StandFrm {
    Q_OBJECT
public:
    TallorinFrm(ShellForms& forms, std::uint32_t seed);

    platform::ComboBox* ObjectivesCmb;
    platform::ComboBox* TurretCmb;
    platform::PackSlider* TransIntens;
    QLabel* TransIntensDisplay;
    platform::CheckBox* TransmittedSwitch;
    platform::CheckBox* DigitalRemoteSwitch;
    platform::CheckBox* KelvinSwitch;
};

} // namespace kyr710
