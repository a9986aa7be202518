// The shutter panel (User_Shutter) without its window: one shutter or slider of the stand, whether
// it is motorized and can be changed by hand, and its state (0 to 3) on four options. A person's
// click asks for that state and shows the state the shutter then reports; what Choose and the
// shutter's events select is only shown.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <string>

namespace kyr710 {

inline constexpr int kShutterStates = 4;

class ShutterPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string kind;   // "motorized" or empty
        std::string manual; // "manual" or empty
        int state = -1;     // the selected option, -1 none
    };

    explicit ShutterPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // Any sub-code: the state given.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override {}

    // ---- what a person does ----
    void ClickState(int state);

    const Display& Shown() const { return m_display; }

private:
    void Select(std::int32_t state);

    Object m_shutter;
    Display m_display;
};

} // namespace kyr710
