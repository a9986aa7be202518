// The servo panel (User_Servo) without its window: one servo drive of the hardware program on two
// scales, the raw motor value and the position in physical units, each on a slider that moves the
// servo when the user lets go of it; its ranges, motor increment and software limits, which "Set"
// writes; "Boot"; and a tick that shows the busy state. Limits that are not numbers, lie outside
// the position range or cross are refused with a message naming the range: nothing is written and
// the servo does not move.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <string>

namespace kyr710 {

class ServoPanelModel final : public AdminPanelModel {
public:
    struct Slider {
        double min = 0;
        double max = 10;
        double value = 0;
    };
    struct Display {
        std::string aktPosServo; // "Actual:", the motor value
        std::string manual;
        std::string maxValue;
        std::string minValue;
        std::string maxPos;
        std::string minPos;
        std::string motorIncrement;
        std::string upperLimit; // editable
        std::string lowerLimit; // editable
        Slider value;           // ServoValue
        Slider position;        // ServoPosition
    };

    explicit ServoPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // 1: the motor value (field and value slider); 2: the position slider.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    void ReleaseValueSlider(double value);
    void ReleasePositionSlider(double value);
    void EditUpperLimit(const std::string& text) { m_display.upperLimit = text; }
    void EditLowerLimit(const std::string& text) { m_display.lowerLimit = text; }
    void SetLimits();
    void Boot();

    const Display& Shown() const { return m_display; }

private:
    Object m_servo;
    Display m_display;
};

} // namespace kyr710
