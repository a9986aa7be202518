// The lamp panel (User_Lamp) without its window: one halogen lamp with its on, remote and 3200 K
// switches and its level as brightness in percent and as voltage, each with a target slider that
// sends nothing while it moves, "Get" (reads the actual level) and "Set" (sends the target, kept
// within 0 to 100 % and the lamp's output voltage range). The levels can be changed under remote
// control, and always on the fixed-stage stand (IsQuintelo), where "Remote" is locked; the 3200 K
// switch only when they cannot. The actual levels follow the lamp's events. Choose and the events
// write the on and remote states they read back to the lamp, as a person's click would.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <string>

namespace kyr710 {

struct ShellState;

class LampPanelModel final : public AdminPanelModel {
public:
    struct Slider {
        double min = 0;
        double max = 100;
        double value = 0;
    };
    struct Display {
        bool on = false;
        bool k3200 = false;
        bool remote = false;
        bool remoteEnabled = true;
        bool levelsEnabled = false; // both sliders and the four "Get" and "Set"
        bool k3200Enabled = true;
        std::string istPercent;  // "Actual:", "0"
        std::string sollPercent; // the brightness slider's value
        std::string istVoltage;  // "Actual:", "0.0"
        std::string sollVoltage; // the voltage slider's value
        Slider percent;
        Slider voltage;
    };

    LampPanelModel(ShellState& state, AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // 1 brightness (%), 2 voltage (V); every sub-code then refreshes the switches.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override {}

    // ---- what a person does ----
    void ClickOn(bool on);
    void Click3200K(bool on);
    void ClickRemote(bool remote);
    void Boot();
    void GetPercent();
    void SetPercent();
    void GetVoltage();
    void SetVoltage();
    // The sliders' movement notifications.
    void MovePercent(double percent);
    void MoveVoltage(double volts);

    const Display& Shown() const { return m_display; }

private:
    void ShowSwitches();
    void ShowLevels();
    void ShowControlStates();
    void WriteOn();
    void WriteRemote();
    bool IsQuintelo();

    ShellState& m_state;
    Object m_lamp;
    Display m_display;
};

std::string FormatPercent(double value);

} // namespace kyr710
