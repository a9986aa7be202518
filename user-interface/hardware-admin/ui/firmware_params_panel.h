// User_FirmwareParams: the firmware parameter panel's window over its model
// (firmware_params_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/firmware_params_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

// Shows the limits and default of a firmware parameter and takes a new value; edits, loss of focus
// and "Write" go to the model, which is not owned and must outlive the panel.
class FirmwareParamsPanel final : public AdminPanelWidget {
public:
    FirmwareParamsPanel(QWidget* parent, FirmwareParamsPanelModel& model);
    void Refresh() override;

    platform::PackStaticText* MinValue;
    platform::PackStaticText* MaxValue;
    platform::PackStaticText* DefaultValue;
    platform::TextBox* ValueText;
    platform::PackButton* Parameter_Write;

private:
    FirmwareParamsPanelModel& m_model;
};

} // namespace kyr710
