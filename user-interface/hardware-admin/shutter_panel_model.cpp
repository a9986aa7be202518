// The shutter panel's fields and options.
#include <user-interface/hardware-admin/shutter_panel_model.h>

#include <hardware-control/interface/shutter_interface.h>

namespace kyr710 {

using mavik::IShutter;

ShutterPanelModel::ShutterPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kShutterInterface.interfaceName) {}

void ShutterPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_shutter = choice.object;
    if (!m_shutter)
        return;
    const ClassCalls& shutter = Calls();
    m_display.kind = shutter.Call<IShutter::bIsMotorized>(m_shutter) != 0 ? "motorized" : "";
    m_display.manual = shutter.Call<IShutter::bIsManualChangeable>(m_shutter) != 0 ? "manual" : "";
    Select(shutter.Call<IShutter::lValue>(m_shutter));
}

void ShutterPanelModel::Update(std::int32_t /*subCode*/, const platform::Variant& value) {
    const Redraw redraw(*this);
    Select(value.toI4().valueOr(-1));
}

void ShutterPanelModel::ClickState(int state) {
    Act("Shutterstate", [&] {
        Select(state);
        if (!Ready() || !m_shutter || m_display.state < 0)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<IShutter::lValue>(m_shutter, static_cast<std::int32_t>(state));
        // A state the shutter does not have leaves it where it is.
        Select(Calls().Call<IShutter::lValue>(m_shutter));
    });
}

void ShutterPanelModel::Select(std::int32_t state) {
    m_display.state = state >= 0 && state < kShutterStates ? state : -1;
}

} // namespace kyr710
