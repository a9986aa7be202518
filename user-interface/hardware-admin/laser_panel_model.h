// The laser panel (User_Laser) without its window: one laser of the hardware program with its
// tube current, total power, lines and wavelengths, maximum power and state (off, on, standby).
// The user switches the state, reads the power into the slider ("Get"), writes the slider's
// power ("Set", kept between the laser's minimum and 100 %), sets the all-off-on-exit option and
// reboots the lasers; moving the slider changes only the set-power display. A tick shows the busy
// state. A state the options do not have (busy 3, none 4) shows no option selected.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <array>
#include <string>

namespace kyr710 {

inline constexpr const char* kNoLine = "------";
inline constexpr double kMaxPowerPercent = 100;

class LaserPanelModel final : public AdminPanelModel {
public:
    struct Display {
        bool offOnExit = false;
        std::string current;   // "0.0"
        std::string actPower;  // "Actual:"
        std::string sollPower; // the slider value
        double sliderMin = 0;
        double sliderValue = 0;
        std::string lines;
        std::array<std::string, 3> wavelengths{kNoLine, kNoLine, kNoLine};
        std::string maxPower;
        int state = -1;              // the selected option: 0 off, 1 on, 2 standby, -1 none
        bool powerChangeable = true; // "Standby", "Get", "Set" and the slider enabled
    };

    explicit LaserPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // 1 tube current, 2 total power, 3 state; sub-code 4 is the form's.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    void ClickState(int state);
    void GetPower();
    void SetPower();
    void ClickOffOnExit(int value);
    void Boot();
    // The slider's change and tracking notifications.
    void MoveSlider(double value);

    const Display& Shown() const { return m_display; }

private:
    void SelectState(int state);
    void StateClick();
    void ShowPowerAndCurrent();

    Object m_laser;
    bool m_choosing = false;
    Display m_display;
};

// "0.0": one decimal, always a digit before the point.
std::string FormatOneDecimal(double value);

} // namespace kyr710
