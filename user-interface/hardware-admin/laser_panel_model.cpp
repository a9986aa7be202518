// The laser panel's fields and handlers.
#include <user-interface/hardware-admin/laser_panel_model.h>

#include <hardware-control/interface/laser_interface.h>

#include <platform/base/vb.h>

#include <cmath>

namespace kyr710 {
namespace {

using mavik::ILaser;
using LaserPanelModelCommon = mavik::FamilyCommonRows<mavik::kLaserIds>;

constexpr int kStateCount = 3;
constexpr int kStandby = 2;

} // namespace

std::string FormatOneDecimal(double value) {
    return platform::vb::Format(value, "0.0");
}

LaserPanelModel::LaserPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kLaserInterface.interfaceName) {}

void LaserPanelModel::Choose(const PanelChoice& choice) {
    if (m_choosing)
        return;
    const Redraw redraw(*this);
    m_choosing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_choosing};
    m_laser = choice.object;
    const ClassCalls& laser = Calls();
    Display& d = m_display;
    const bool changeable = laser.Call<ILaser::bIsPowerChangeable>(m_laser) != 0;
    d.offOnExit = laser.Call<ILaser::bAllLaserOffOnExit>(m_laser) != 0;
    d.maxPower = FieldText(laser.Call<ILaser::dMaximumPower>(m_laser));
    const std::int32_t lines = laser.Call<ILaser::lLineCount>(m_laser);
    d.lines = FieldText(lines);
    d.wavelengths = {laser.Call<ILaser::strWavelength>(m_laser, 0), kNoLine, kNoLine};
    for (std::int32_t line = 1; line < std::min<std::int32_t>(lines, 3); ++line)
        d.wavelengths[static_cast<std::size_t>(line)] =
            laser.Call<ILaser::strWavelength>(m_laser, line);
    d.state = -1;
    d.powerChangeable = changeable;
    SelectState(laser.Call<ILaser::lState>(m_laser));
    if (changeable) {
        d.sliderMin = ClampedTo(laser.Call<ILaser::dMinPowerPerc>(m_laser), 0, kMaxPowerPercent);
        d.sliderValue =
            ClampedTo(laser.Call<ILaser::dTotalPowerPerc>(m_laser), d.sliderMin, kMaxPowerPercent);
    } else {
        d.sliderMin = 0;
        d.sliderValue = 0;
    }
    d.actPower = FieldText(laser.Call<ILaser::dTotalPowerPerc>(m_laser));
    d.current = FormatOneDecimal(laser.Call<ILaser::dTubeCurrent>(m_laser));
    d.sollPower = FieldText(d.sliderValue);
}

void LaserPanelModel::Update(std::int32_t subCode, const platform::Variant& value) {
    const Redraw redraw(*this);
    const FlagCleared refreshing(ReadyFlag());
    switch (subCode) {
    case 1:
        m_display.current = FormatOneDecimal(value.toR8().valueOr(0.0));
        return;
    case 2:
        m_display.actPower = FieldText(value);
        return;
    case 3:
        SelectState(value.toI4().valueOr(-1));
        return;
    default:
        return;
    }
}

void LaserPanelModel::Timer() {
    if (!Idle() || !m_laser)
        return;
    const Redraw redraw(*this);
    ShowBusy(Calls().Call<ILaser::bIsBusy>(m_laser));
}

void LaserPanelModel::ClickState(int state) {
    // A disabled option cannot be clicked.
    if (state == kStandby && !m_display.powerChangeable)
        return;
    Act("Laser_State", [&] { SelectState(state); });
}

void LaserPanelModel::GetPower() {
    Act("Laser_GetPower", [&] {
        if (!Ready() || !m_laser || !m_display.powerChangeable)
            return;
        const FlagCleared busy(IdleFlag());
        Display& d = m_display;
        d.sliderValue = ClampedTo(Calls().Call<ILaser::dTotalPowerPerc>(m_laser), d.sliderMin,
                                  kMaxPowerPercent);
        d.sollPower = FieldText(d.sliderValue);
        d.actPower = FieldText(d.sliderValue);
    });
}

void LaserPanelModel::SetPower() {
    Act("Laser_SetPower", [&] {
        if (!m_laser || !m_display.powerChangeable)
            return;
        const FlagCleared busy(IdleFlag());
        const double lowest = Calls().Call<ILaser::dMinPowerPerc>(m_laser);
        Calls().Put<ILaser::dTotalPowerPerc>(
            m_laser, ClampedTo(m_display.sliderValue, lowest, kMaxPowerPercent));
    });
}

void LaserPanelModel::ClickOffOnExit(int value) {
    Act("Laser_Check_OffOnExit", [&] {
        m_display.offOnExit = value != 0;
        if (!Ready() || !m_laser)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<ILaser::bAllLaserOffOnExit>(m_laser,
                                                static_cast<std::int16_t>(value != 0 ? 1 : 0));
    });
}

void LaserPanelModel::Boot() {
    Act("Laser_Boot", [&] {
        if (!Ready() || !m_laser)
            return;
        const FlagCleared busy(IdleFlag());
        (void)Calls().Call<LaserPanelModelCommon::bRebootAll>(m_laser);
    });
}

void LaserPanelModel::MoveSlider(double value) {
    if (!m_display.powerChangeable)
        return;
    m_display.sliderValue = ClampedTo(value, m_display.sliderMin, kMaxPowerPercent);
    m_display.sollPower = FieldText(m_display.sliderValue);
    Changed();
}

// An option is selected by code or by a click; each real change runs the state handler.
void LaserPanelModel::SelectState(int state) {
    if (state < 0 || state >= kStateCount)
        state = -1;
    if (state == m_display.state)
        return;
    m_display.state = state;
    if (state >= 0)
        StateClick();
}

void LaserPanelModel::StateClick() {
    if (Ready() && m_laser) {
        const FlagCleared busy(IdleFlag());
        Calls().Put<ILaser::lState>(m_laser, static_cast<std::int32_t>(m_display.state));
    }
    ShowPowerAndCurrent();
}

void LaserPanelModel::ShowPowerAndCurrent() {
    if (!m_laser)
        return;
    const FlagCleared busy(IdleFlag());
    m_display.actPower = FieldText(Calls().Call<ILaser::dTotalPowerPerc>(m_laser));
    m_display.current = FormatOneDecimal(Calls().Call<ILaser::dTubeCurrent>(m_laser));
}

} // namespace kyr710
