// User_DIO: the DIO panel's window over its model (dio_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/dio_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

// Holds the controls for a digital value and its notation; the constructor wires them to the
// model, which is not owned and must outlive the panel, and Refresh redraws them.
class DioPanel final : public AdminPanelWidget {
public:
    DioPanel(QWidget* parent, DioPanelModel& model);
    void Refresh() override;

    platform::TextBox* DIOValue;
    platform::PackRadio* DIOHex;
    platform::PackRadio* DIOBin;
    platform::PackButton* DIOSet;
    platform::PackStaticText* DIOMinValue;
    platform::PackStaticText* DIOMaxValue;

private:
    DioPanelModel& m_model;
};

} // namespace kyr710
