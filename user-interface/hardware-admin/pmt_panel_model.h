// The photomultiplier panel (User_PMT) without its window: one photodetector of the hardware
// program with its voltage and gain ranges, its high voltage on a slider, its gain and whether it
// is on. Letting go of the slider sets the high voltage, kept within the detector's range, and
// shows the gain the detector then reports. "On" and "Off" change only the displayed actual
// voltage; the gain field may be edited but is never sent. The panel ignores events and ticks.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <string>

namespace kyr710 {

class PmtPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string minGain;
        std::string maxGain;
        std::string minVoltage;
        std::string maxVoltage;
        std::string gain; // an editable text box
        double sliderMin = 0;
        double sliderMax = 10;
        double sliderValue = 0;
        std::string actVoltage;
        bool on = false; // "On" selected, else "Off"
    };

    explicit PmtPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}

    // ---- what a person does ----
    void ReleaseSlider(double value);
    void ClickOn();
    void ClickOff();
    void EditGain(const std::string& text);

    const Display& Shown() const { return m_display; }

private:
    void ShowDetector();

    Object m_detector;
    Display m_display;
    // The detector's range as read by the last Choose.
    double m_minVoltage = 0;
    double m_maxVoltage = 0;
};

// "0.0000E+00": one digit before the point, four after it, the exponent's sign always and at
// least two exponent digits (1234.5 gives "1.2345E+03").
std::string FormatScientific(double value);

} // namespace kyr710
