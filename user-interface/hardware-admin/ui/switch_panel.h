// User_Switch: the switch panel's window over its model (switch_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/switch_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

class SwitchPanel final : public AdminPanelWidget {
public:
    SwitchPanel(QWidget* parent, SwitchPanelModel& model);
    void Refresh() override;

    platform::PackRadio* OptionOn;
    platform::PackRadio* OptionOff;

private:
    SwitchPanelModel& m_model;
};

} // namespace kyr710
