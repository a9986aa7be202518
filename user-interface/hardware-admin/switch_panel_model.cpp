// The switch panel's options.
#include <user-interface/hardware-admin/switch_panel_model.h>

#include <hardware-control/interface/switch_interface.h>

namespace kyr710 {

using mavik::ISwitch;

SwitchPanelModel::SwitchPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kSwitchInterface.interfaceName) {}

void SwitchPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_switch = choice.object;
    if (m_switch)
        Select(Calls().Call<ISwitch::bOn>(m_switch) != 0 ? 1 : 0);
}

// An option's click runs when its selection changes, by a person or by Choose.
void SwitchPanelModel::Select(int on) {
    Act(on != 0 ? "OptionOn" : "OptionOff", [&] {
        if (on == m_display.on)
            return;
        m_display.on = on;
        if (!m_switch)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<ISwitch::bOn>(m_switch, static_cast<std::int16_t>(on));
    });
}

} // namespace kyr710
