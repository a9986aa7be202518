// User_Status: the status panel's window over its model (status_panel_model.h): eight rows of a
// signal's name and state, the status byte, "Read" and "Boot".
#pragma once

#include <user-interface/hardware-admin/status_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

#include <array>

namespace kyr710 {

class StatusPanel final : public AdminPanelWidget {
public:
    StatusPanel(QWidget* parent, StatusPanelModel& model);
    void Refresh() override;

    std::array<platform::PackStaticText*, StatusPanelModel::kRows> Status_Characteristic;
    std::array<platform::PackStaticText*, StatusPanelModel::kRows> Status_IsStatus;
    platform::PackStaticText* Status_StatusByte;
    platform::PackButton* Status_ReadAll;
    platform::PackButton* Laser_Boot;

private:
    StatusPanelModel& m_model;
};

} // namespace kyr710
