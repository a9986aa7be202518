// The laser-line panel's fields and handlers.
#include <user-interface/hardware-admin/laser_lines_panel_model.h>

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/hardware-admin/module1.h>

#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>

#include <platform/base/vb.h>

#include <cmath>
#include <limits>

namespace kyr710 {
namespace {

using mavik::ILaserLines;
using LaserRows = mavik::FamilyCommonRows<mavik::kLaserIds>;

constexpr double kLaserLinesPanelModelMaxPercent = 100;
constexpr const char* kAttenuatorTypes[] = {"AOTF", "Filterwheel", "Servo"};
constexpr std::int32_t kServo = 2;

} // namespace

std::int32_t LineWavelength(const std::string& entryText) {
    if (entryText.size() <= kLineSuffix.size())
        return 0;
    const double value =
        platform::vb::Val(std::string_view(entryText).substr(0, entryText.size() - 3));
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(std::lround(value));
}

LaserLinesPanelModel::LaserLinesPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, "ILaserLines") {}

void LaserLinesPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_lines = choice.object;
    m_wavelength = LineWavelength(choice.entryText);
    if (!m_lines)
        return;
    const ClassCalls& lines = Calls();
    const std::int32_t line = m_wavelength;
    Display& d = m_display;
    // Filling the check box and the slider runs their handlers when they change.
    const bool on = lines.Call<ILaserLines::bChannelOn>(m_lines, line) != 0;
    if (on != d.channelOn) {
        d.channelOn = on;
        WriteChannelOn();
    }
    d.laserOn = lines.Call<ILaserLines::bIsLaserOn>(m_lines, line) != 0;
    const double power = ClampedTo(lines.Call<ILaserLines::dGetChannelPowerPerc>(m_lines, line), 0,
                                   kLaserLinesPanelModelMaxPercent);
    if (power != d.power) {
        d.power = power;
        WritePower();
    }
    d.channelVoltage = FieldText(Module1::RoundTwoDecimals(
        platform::Variant(lines.Call<ILaserLines::dChannelVoltage>(m_lines, line))));
    const std::int32_t type = lines.Call<ILaserLines::lGetAttenuatorType>(m_lines, line);
    if (type >= 0 && type <= kServo) {
        d.attenuatorType = kAttenuatorTypes[type];
        d.setConstCaption = type == kServo ? kScannerShutterCaption : kSetConstCaption;
    }
    const Object laser = lines.Call<ILaserLines::pFindLaser>(m_lines, line);
    d.laser = laser ? ClassCalls(Shared().names, mavik::kLaserInterface.interfaceName)
                          .Call<LaserRows::strName>(laser)
                    : kNoLaser;
}

void LaserLinesPanelModel::Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) {
    if (m_reselect)
        m_reselect();
}

void LaserLinesPanelModel::ClickChannelOn(bool on) {
    Act("ChannelOn", [&] {
        m_display.channelOn = on;
        WriteChannelOn();
    });
}

void LaserLinesPanelModel::MovePower(double percent) {
    Act("ChannelPower", [&] {
        m_display.power = ClampedTo(percent, 0, kLaserLinesPanelModelMaxPercent);
        WritePower();
    });
}

void LaserLinesPanelModel::ClickSetConst(bool checked) {
    Act("SetConst", [&] {
        m_display.setConst = checked;
        if (!m_lines)
            return;
        const FlagCleared busy(IdleFlag());
        const double voltage = platform::vb::Val(m_display.channelVoltage);
        if (checked)
            (void)Calls().Call<ILaserLines::bSetConstChannelVoltage>(m_lines, m_wavelength,
                                                                     voltage);
        else
            Calls().Put<ILaserLines::dChannelVoltage>(m_lines, m_wavelength, voltage);
    });
}

void LaserLinesPanelModel::WriteChannelOn() {
    if (!m_lines)
        return;
    const FlagCleared busy(IdleFlag());
    Calls().Put<ILaserLines::bChannelOn>(m_lines, m_wavelength,
                                         static_cast<std::int16_t>(m_display.channelOn ? 1 : 0));
}

void LaserLinesPanelModel::WritePower() {
    if (!m_lines)
        return;
    const FlagCleared busy(IdleFlag());
    (void)Calls().Call<ILaserLines::bSetChannelPowerPerc>(m_lines, m_wavelength, m_display.power);
    m_display.channelVoltage = FieldText(Module1::RoundTwoDecimals(
        platform::Variant(Calls().Call<ILaserLines::dChannelVoltage>(m_lines, m_wavelength))));
}

} // namespace kyr710
