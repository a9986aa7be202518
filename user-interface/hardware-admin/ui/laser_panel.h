// User_Laser: the laser panel's window over its model (laser_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/laser_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

#include <platform/ui/control_array.h>

namespace kyr710 {

class LaserPanel final : public AdminPanelWidget {
public:
    LaserPanel(QWidget* parent, LaserPanelModel& model);
    void Refresh() override;

    platform::CheckBox* Laser_Check_OffOnExit;
    BusyIndicator* StatusBar8;
    platform::PackStaticText* Laser_Current;
    platform::PackStaticText* Laser_ActPower;
    platform::PackButton* Laser_GetPower;
    platform::PackStaticText* Laser_SollPower;
    platform::PackButton* Laser_SetPower;
    platform::PackSlider* Laser_Power;
    platform::PackStaticText* Laser_Lines;
    std::array<platform::PackStaticText*, 3> Laser_Wavelength{};
    platform::PackStaticText* Laser_MaxPowerMW;
    std::array<platform::PackRadio*, 3> Laser_State{};
    platform::PackButton* Laser_Boot;

private:
    LaserPanelModel& m_model;
};

} // namespace kyr710
