// User_Servo: the servo panel's window over its model (servo_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/servo_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

namespace kyr710 {

// Shows a ServoPanelModel and passes slider, limit and button input to it. The control pointers
// are set once in the constructor, with the panel as parent, and stay valid as long as the panel
// keeps its children. Refresh updates the controls from the model, which must outlive the panel.
class ServoPanel final : public AdminPanelWidget {
public:
    ServoPanel(QWidget* parent, ServoPanelModel& model);
    void Refresh() override;

    platform::PackSlider* ServoValue;
    platform::PackSlider* ServoPosition;
    platform::PackStaticText* AktPosServo;
    BusyIndicator* StatusBar3;
    platform::PackStaticText* MaxValue;
    platform::PackStaticText* MinValue;
    platform::PackStaticText* MaxPos;
    platform::PackStaticText* MinPos;
    platform::TextBox* Servos_UpperLimit;
    platform::TextBox* Servos_LowerLimit;
    platform::PackButton* Servos_SetLimits;
    platform::PackStaticText* MotorIncrement;
    platform::PackStaticText* manualServo;
    platform::PackButton* BootServo;

private:
    ServoPanelModel& m_model;
};

} // namespace kyr710
