// User_Lamp: the lamp panel's window over its model (lamp_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/lamp_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

class LampPanel final : public AdminPanelWidget {
public:
    LampPanel(QWidget* parent, LampPanelModel& model);
    void Refresh() override;

    platform::CheckBox* Lamp_OnOff;
    platform::CheckBox* Lamp_3200K;
    platform::CheckBox* Lamp_Remote;
    platform::PackButton* Lamp_Boot;
    platform::PackStaticText* Lamp_IstPercent;
    platform::PackSlider* Lamp_ScrPercent;
    platform::PackStaticText* Lamp_SollPercent;
    platform::PackButton* Lamp_GetPercent;
    platform::PackButton* Lamp_SetPercent;
    platform::PackStaticText* Lamp_IstVoltage;
    platform::PackSlider* Lamp_ScrVoltage;
    platform::PackStaticText* Lamp_Sollvoltage;
    platform::PackButton* Lamp_GetVoltage;
    platform::PackButton* Lamp_SetVoltage;

private:
    LampPanelModel& m_model;
};

} // namespace kyr710
