// The switch panel (User_Switch) without its window: one relay switch, on or off. Selecting the
// other option writes it to the switch, also when Choose selects the state it just read: the
// switch is then told the state it has.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

namespace kyr710 {

class SwitchPanelModel final : public AdminPanelModel {
public:
    // The selected option: 1 "On", 0 "Off", -1 none yet.
    struct Display {
        int on = -1;
    };

    explicit SwitchPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}

    // ---- what a person does ----
    void ClickOn() { Select(1); }
    void ClickOff() { Select(0); }

    const Display& Shown() const { return m_display; }

private:
    void Select(int on);

    Object m_switch;
    Display m_display;
};

} // namespace kyr710
