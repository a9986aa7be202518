// User_DAC: the DAC panel's window over its model (dac_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/dac_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

namespace kyr710 {

// Holds the controls of one converter channel, which the constructor creates and wires to the
// model and Refresh fills from it.
class DacPanel final : public AdminPanelWidget {
public:
    DacPanel(QWidget* parent, DacPanelModel& model);
    void Refresh() override;

    platform::PackSlider* DACVoltage;
    // Takes the slider's place when an output cannot be moved.
    platform::PackStaticText* FixedValue;
    platform::PackStaticText* DacValue;
    platform::PackStaticText* VoltageValue;
    platform::PackButton* ReadADC;
    platform::PackStaticText* MaxVoltage;
    platform::PackStaticText* MinVoltage;
    platform::PackStaticText* DAC_MaxValue;
    platform::PackStaticText* DAC_MinValue;
    // Captions DAC_UpperLimit; Label41 captions DAC_LowerLimit. Both are hidden with their boxes
    // for an input.
    platform::Label* Label42;
    platform::Label* Label41;
    platform::TextBox* DAC_UpperLimit;
    platform::TextBox* DAC_LowerLimit;
    platform::PackButton* DAC_SetLimits;
    BusyIndicator* IsADC;
    platform::PackButton* BootDAC;

private:
    // Not owned; it must outlive the panel, whose handlers call it.
    DacPanelModel& m_model;
};

} // namespace kyr710
