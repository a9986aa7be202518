// User_PMT: the photomultiplier panel's window over its model (pmt_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/pmt_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>

namespace kyr710 {

// Shows a PmtPanelModel and passes the user's input to it. The constructor creates the controls
// with the panel as parent, and Refresh fills them. The model is held by reference, so it must
// outlive the panel.
class PmtPanel final : public AdminPanelWidget {
public:
    PmtPanel(QWidget* parent, PmtPanelModel& model);
    void Refresh() override;

    platform::PackStaticText* PMTMinGain;
    platform::PackStaticText* PMTMaxGain;
    platform::PackStaticText* PMTMinVoltage;
    platform::PackStaticText* PMTMaxVoltage;
    platform::TextBox* PMTGain;
    platform::PackSlider* PMTVoltage;
    platform::PackStaticText* ActVoltage;
    platform::PackRadio* OptionOn;
    platform::PackRadio* OptionOff;

private:
    PmtPanelModel& m_model;
};

} // namespace kyr710
