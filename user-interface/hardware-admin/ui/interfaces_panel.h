// User_Interfaces: the interface panel's window over its model (interfaces_panel_model.h): the
// command to send with "Send" and "with answer", the answer, "ReadErrorbyte" and the firmware
// version.
#pragma once

#include <user-interface/hardware-admin/interfaces_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

class InterfacesPanel final : public AdminPanelWidget {
public:
    InterfacesPanel(QWidget* parent, InterfacesPanelModel& model);
    void Refresh() override;

    platform::Label* Label1;
    platform::TextBox* Command;
    platform::PackButton* Send;
    platform::CheckBox* check_answer;
    platform::Label* Label2;
    platform::PackStaticText* Answer;
    platform::PackButton* ReadError;
    platform::Label* Label3;
    platform::PackStaticText* Version;

private:
    InterfacesPanelModel& m_model;
};

} // namespace kyr710
