// The DAC panel (User_DAC) without its window: one analogue channel of the controller. An output
// channel (DAC) has a voltage slider that writes at once, one DAC unit per step, and lower and
// upper voltage limits that "Set" stores, bringing the output inside them; the next tick after a
// slider move shows the value and voltage the hardware program actually set. An input channel
// (ADC) shows its measured value and voltage and re-reads them on "Read". A channel whose value
// range is empty has a fixed value: its slider is disabled. Limits that are not numbers, lie
// outside the voltage range or cross are refused with a message naming the range; nothing is
// written.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <string>

namespace kyr710 {

inline constexpr const char* kFixedValue = "fixed value";

class DacPanelModel final : public AdminPanelModel {
public:
    struct Slider {
        double min = 0;
        double max = 10;
        double step = 1;
        double value = 0;
        bool enabled = true;
    };
    struct Display {
        bool isAdc = false; // the green picture, "Read" and the voltage; else the red one
        std::string dacValue;
        std::string voltageValue; // ADC only
        std::string maxVoltage;
        std::string minVoltage;
        std::string maxValue;
        std::string minValue;
        std::string upperLimit; // editable, DAC only
        std::string lowerLimit; // editable, DAC only
        std::string sliderNote; // kFixedValue for a channel without a value range
        Slider voltage;         // DACVoltage, DAC only
    };

    explicit DacPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    // After a slider move: the value and the voltage the channel has now.
    void Timer() override;

    // ---- what a person does ----
    // The slider's change notification.
    void MoveSlider(double value);
    void EditUpperLimit(const std::string& text) { m_display.upperLimit = text; }
    void EditLowerLimit(const std::string& text) { m_display.lowerLimit = text; }
    void SetLimits();
    void ReadAdc();
    void Boot();

    const Display& Shown() const { return m_display; }
    bool RefreshPending() const { return m_refreshPending; }

private:
    void ShowChannel();

    Object m_dac;
    bool m_refreshPending = false;
    Display m_display;
};

// The refusal of DAC limits, naming the voltage range.
std::string DacLimitsRefusedText(double minVoltage, double maxVoltage);

} // namespace kyr710
