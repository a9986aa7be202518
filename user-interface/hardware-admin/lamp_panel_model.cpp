// The lamp panel's switches, levels and their enabling.
#include <user-interface/hardware-admin/lamp_panel_model.h>

#include <user-interface/hardware-admin/laser_panel_model.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/shell_state.h>

#include <hardware-control/interface/lamp_interface.h>

#include <automation/interface/kyr7_info_rows.h>

#include <platform/base/vb.h>

#include <cmath>
#include <cstdio>
#include <exception>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using mavik::ILamp;
using LampPanelModelCommon = mavik::FamilyCommonRows<mavik::kLampIds>;

constexpr double kLampPanelModelMaxPercent = 100;

} // namespace

std::string FormatPercent(double value) {
    return platform::vb::Format(value, "0");
}

LampPanelModel::LampPanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kLampInterface.interfaceName), m_state(state) {}

void LampPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_lamp = choice.object;
    if (!m_lamp)
        return;
    ShowSwitches();
    ShowLevels();
    ShowControlStates();
}

void LampPanelModel::Update(std::int32_t subCode, const platform::Variant& value) {
    const Redraw redraw(*this);
    if (subCode == 1)
        m_display.istPercent = FormatPercent(value.toR8().valueOr(NAN));
    else if (subCode == 2)
        m_display.istVoltage = FormatOneDecimal(value.toR8().valueOr(NAN));
    if (!m_lamp)
        return;
    ShowSwitches();
    ShowControlStates();
}

// A check box set to a state it does not have runs its click handler: on and remote go back to
// the lamp unchanged, 3200 K only while the ready flag is set.
void LampPanelModel::ShowSwitches() {
    const ClassCalls& lamp = Calls();
    Display& d = m_display;
    const bool on = lamp.Call<ILamp::bOn>(m_lamp) != 0;
    if (on != d.on) {
        d.on = on;
        WriteOn();
    }
    const bool k3200 = lamp.Call<ILamp::b3200K>(m_lamp) != 0;
    if (k3200 != d.k3200)
        Click3200K(k3200);
    const bool remote = lamp.Call<ILamp::bRemote>(m_lamp) != 0;
    if (remote != d.remote) {
        d.remote = remote;
        WriteRemote();
        ShowControlStates();
    }
}

void LampPanelModel::ShowLevels() {
    const ClassCalls& lamp = Calls();
    Display& d = m_display;
    d.voltage.min = lamp.Call<ILamp::dMinVoltageOut>(m_lamp);
    d.voltage.max = lamp.Call<ILamp::dMaxVoltageOut>(m_lamp);
    const double v = lamp.Call<ILamp::dVoltage>(m_lamp);
    d.voltage.value = ClampedTo(v, d.voltage.min, d.voltage.max);
    d.istVoltage = FormatOneDecimal(v);
    d.sollVoltage = d.istVoltage;
    const double p = lamp.Call<ILamp::dIntensityPerc>(m_lamp);
    d.percent.value = ClampedTo(p, 0, kLampPanelModelMaxPercent);
    d.istPercent = FormatPercent(p);
    d.sollPercent = d.istPercent;
}

void LampPanelModel::ShowControlStates() {
    const FlagCleared filling(ReadyFlag());
    Display& d = m_display;
    const bool quintelo = IsQuintelo();
    const bool enabled = quintelo || d.remote;
    d.remoteEnabled = !quintelo;
    d.levelsEnabled = enabled;
    d.k3200Enabled = !enabled;
    d.k3200 = Calls().Call<ILamp::b3200K>(m_lamp) != 0;
}

bool LampPanelModel::IsQuintelo() {
    if (!m_state.kyr7Info)
        return false;
    try {
        return Call<IKyr7Info::IsQuintelo>(m_state.kyr7Info);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kyr710: User_Lamp IsQuintelo: %s\n", error.what());
        return false;
    }
}

void LampPanelModel::WriteOn() {
    const FlagCleared busy(IdleFlag());
    Calls().Put<ILamp::bOn>(m_lamp, static_cast<std::int16_t>(m_display.on ? 1 : 0));
}

void LampPanelModel::WriteRemote() {
    const FlagCleared busy(IdleFlag());
    Calls().Put<ILamp::bRemote>(m_lamp, static_cast<std::int16_t>(m_display.remote ? 1 : 0));
}

void LampPanelModel::ClickOn(bool on) {
    Act("Lamp_OnOff", [&] {
        m_display.on = on;
        if (m_lamp)
            WriteOn();
    });
}

void LampPanelModel::Click3200K(bool on) {
    Act("Lamp_3200K", [&] {
        m_display.k3200 = on;
        if (!Ready() || !m_lamp)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<ILamp::b3200K>(m_lamp, static_cast<std::int16_t>(on ? 1 : 0));
    });
}

void LampPanelModel::ClickRemote(bool remote) {
    Act("Lamp_Remote", [&] {
        m_display.remote = remote;
        if (!m_lamp)
            return;
        WriteRemote();
        ShowControlStates();
    });
}

void LampPanelModel::Boot() {
    Act("Lamp_Boot", [&] {
        if (!m_lamp)
            return;
        const FlagCleared busy(IdleFlag());
        (void)Calls().Call<LampPanelModelCommon::bRebootAll>(m_lamp);
    });
}

void LampPanelModel::GetPercent() {
    Act("Lamp_GetPercent", [&] {
        if (!m_lamp || !m_display.levelsEnabled)
            return;
        const FlagCleared busy(IdleFlag());
        const double p = Calls().Call<ILamp::dIntensityPerc>(m_lamp);
        m_display.istPercent = FormatPercent(p);
        m_display.percent.value = ClampedTo(p, 0, kLampPanelModelMaxPercent);
        m_display.sollPercent = FormatPercent(m_display.percent.value);
    });
}

void LampPanelModel::SetPercent() {
    Act("Lamp_SetPercent", [&] {
        if (!m_lamp || !m_display.levelsEnabled)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<ILamp::dIntensityPerc>(
            m_lamp, ClampedTo(m_display.percent.value, 0, kLampPanelModelMaxPercent));
    });
}

void LampPanelModel::GetVoltage() {
    Act("Lamp_GetVoltage", [&] {
        if (!m_lamp || !m_display.levelsEnabled)
            return;
        const FlagCleared busy(IdleFlag());
        Display& d = m_display;
        const double v = Calls().Call<ILamp::dVoltage>(m_lamp);
        d.istVoltage = FormatOneDecimal(v);
        d.voltage.value = ClampedTo(v, d.voltage.min, d.voltage.max);
        d.sollVoltage = FormatOneDecimal(d.voltage.value);
    });
}

void LampPanelModel::SetVoltage() {
    Act("Lamp_SetVoltage", [&] {
        if (!m_lamp || !m_display.levelsEnabled)
            return;
        const FlagCleared busy(IdleFlag());
        const ClassCalls& lamp = Calls();
        Calls().Put<ILamp::dVoltage>(m_lamp, ClampedTo(m_display.voltage.value,
                                                       lamp.Call<ILamp::dMinVoltageOut>(m_lamp),
                                                       lamp.Call<ILamp::dMaxVoltageOut>(m_lamp)));
    });
}

void LampPanelModel::MovePercent(double percent) {
    m_display.percent.value = ClampedTo(percent, 0, kLampPanelModelMaxPercent);
    m_display.sollPercent = FormatPercent(m_display.percent.value);
    Changed();
}

void LampPanelModel::MoveVoltage(double volts) {
    Display& d = m_display;
    d.voltage.value = ClampedTo(volts, d.voltage.min, d.voltage.max);
    d.sollVoltage = FormatOneDecimal(d.voltage.value);
    Changed();
}

} // namespace kyr710
