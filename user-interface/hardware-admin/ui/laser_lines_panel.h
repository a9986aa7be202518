// User_LaserLines: the laser-line panel's window over its model (laser_lines_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/laser_lines_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

class LaserLinesPanel final : public AdminPanelWidget {
public:
    LaserLinesPanel(QWidget* parent, LaserLinesPanelModel& model);
    void Refresh() override;

    platform::PackStaticText* Laser;
    platform::CheckBox* LaserOn;
    platform::PackSlider* ChannelPower;
    platform::PackStaticText* ChannelVoltage;
    platform::CheckBox* ChannelOn;
    platform::CheckBox* SetConst;
    platform::PackStaticText* AttenuatorType;

private:
    LaserLinesPanelModel& m_model;
};

} // namespace kyr710
