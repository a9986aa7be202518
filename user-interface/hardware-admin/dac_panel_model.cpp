// The DAC panel's fields and handlers.
#include <user-interface/hardware-admin/dac_panel_model.h>

#include <user-interface/hardware-admin/module1.h>
#include <user-interface/shell/tools.h>

#include <hardware-control/interface/dac_interface.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kyr710 {
namespace {

using mavik::IDAC;
using DacPanelModelCommon = mavik::FamilyCommonRows<mavik::kDACIds>;

// Shows one analogue channel in m_display and writes slider moves and limits back to it. Choose
// stores the channel, then ShowChannel fills the fields and the slider's range; the later handlers
// depend on that range and on isAdc, which decides whether the slider and limits or the ADC read
// apply. MoveSlider does not read back: it sets m_refreshPending, and the next idle Timer fetches
// value and voltage and clears the flag.
constexpr const char* kDacPanelModelLimitsNotSet = "The DAC limits were not set.";

std::string TwoDecimals(double value) {
    return FieldText(Module1::RoundTwoDecimals(platform::Variant(value)));
}

} // namespace

// Takes the two voltages in either order: 10 and 0 are named as the range from 0 to 10.
std::string DacLimitsRefusedText(double minVoltage, double maxVoltage) {
    return LimitsRefusedText(std::min(minVoltage, maxVoltage), std::max(minVoltage, maxVoltage));
}

DacPanelModel::DacPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kDACInterface.interfaceName) {}

void DacPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_dac = choice.object;
    // A refresh still due belongs to the channel shown before; ShowChannel reads the new one in
    // full.
    m_refreshPending = false;
    ShowChannel();
}

void DacPanelModel::ShowChannel() {
    // Without a channel the display keeps its earlier contents.
    if (!m_dac)
        return;
    const ClassCalls& dac = Calls();
    Display& d = m_display;
    const std::int32_t maxValue = dac.Call<IDAC::lMaxValue>(m_dac);
    const std::int32_t minValue = dac.Call<IDAC::lMinValue>(m_dac);
    const double maxVoltage = dac.Call<IDAC::dMaxVoltage>(m_dac);
    const double minVoltage = dac.Call<IDAC::dMinVoltage>(m_dac);
    d.maxValue = FieldText(maxValue);
    d.minValue = FieldText(minValue);
    d.maxVoltage = FieldText(maxVoltage);
    d.minVoltage = FieldText(minVoltage);
    // Sorted so that min does not exceed max even when dMinVoltage is the larger of the two.
    d.voltage.min = std::min(minVoltage, maxVoltage);
    d.voltage.max = std::max(minVoltage, maxVoltage);
    // One step is one DAC unit; a channel without a value range has nothing to step.
    const double units = static_cast<double>(maxValue) - static_cast<double>(minValue);
    // Values 0 to 4095 over 0 to 10 volts give 10 / 4095, about 0.00244. The absolute value keeps
    // the step positive when one range runs downwards; an empty value range gives 0 instead of a
    // division by zero.
    const double step = units != 0 ? std::abs((maxVoltage - minVoltage) / units) : 0;
    d.voltage.enabled = std::isfinite(step) && step > 0;
    // A disabled slider gets the step 1, not zero or a non-finite number.
    d.voltage.step = d.voltage.enabled ? step : 1;
    d.sliderNote = d.voltage.enabled ? "" : kFixedValue;
    d.dacValue = FieldText(dac.Call<IDAC::lValue>(m_dac));
    d.isAdc = dac.Call<IDAC::bIsADC>(m_dac) == 1;
    // An input channel ends here, leaving the slider's value and both limit fields untouched.
    if (d.isAdc) {
        d.voltageValue = TwoDecimals(dac.Call<IDAC::Voltage>(m_dac));
        return;
    }
    d.voltage.value = ClampedTo(dac.Call<IDAC::Voltage>(m_dac), d.voltage.min, d.voltage.max);
    d.upperLimit = FieldText(dac.Call<IDAC::dUpperLimit>(m_dac));
    d.lowerLimit = FieldText(dac.Call<IDAC::dLowerLimit>(m_dac));
}

void DacPanelModel::Timer() {
    // Several slider moves between two ticks cost one refresh, and a tick that finds the panel
    // busy leaves the flag set for a later one.
    if (!m_refreshPending || !Idle() || !m_dac)
        return;
    const Redraw redraw(*this);
    Display& d = m_display;
    d.dacValue = FieldText(Calls().Call<IDAC::lValue>(m_dac));
    d.voltage.value = ClampedTo(Calls().Call<IDAC::Voltage>(m_dac), d.voltage.min, d.voltage.max);
    m_refreshPending = false;
}

void DacPanelModel::MoveSlider(double value) {
    Act("DACVoltage", [&] {
        Display& d = m_display;
        if (d.isAdc || !d.voltage.enabled)
            return;
        d.voltage.value = ClampedTo(value, d.voltage.min, d.voltage.max);
        // The slider position is kept even when the panel is not ready; only the hardware write is
        // skipped.
        if (Ready() && m_dac) {
            const FlagCleared busy(IdleFlag());
            Calls().Put<IDAC::Voltage>(m_dac, d.voltage.value);
        }
        m_refreshPending = true;
    });
}

void DacPanelModel::SetLimits() {
    Act("DAC_SetLimits", [&] {
        if (!m_dac || m_display.isAdc)
            return;
        const FlagCleared busy(IdleFlag());
        const ClassCalls& dac = Calls();
        const double minVoltage = dac.Call<IDAC::dMinVoltage>(m_dac);
        const double maxVoltage = dac.Call<IDAC::dMaxVoltage>(m_dac);
        const std::optional<double> upper = TypedNumber(m_display.upperLimit);
        const std::optional<double> lower = TypedNumber(m_display.lowerLimit);
        const auto inRange = [&](double limit) {
            return limit >= std::min(minVoltage, maxVoltage) &&
                   limit <= std::max(minVoltage, maxVoltage);
        };
        // All checks come before the first write, so a refusal changes neither limit. Equal limits
        // pass, and so do limits exactly on the ends of the range.
        if (!upper || !lower || !inRange(*upper) || !inRange(*lower) || *lower > *upper) {
            Shared().tools.ShowErrorMessage(kDacPanelModelLimitsNotSet,
                                            DacLimitsRefusedText(minVoltage, maxVoltage));
            return;
        }
        Display& d = m_display;
        dac.Put<IDAC::dUpperLimit>(m_dac, *upper);
        // With limits 2 and 5, an output at 7 is brought down to 5 here, while one at 1 passes and
        // is raised to 2 after the lower limit is stored. The slider moves only when the output
        // had to.
        if (dac.Call<IDAC::Voltage>(m_dac) > *upper) {
            dac.Put<IDAC::Voltage>(m_dac, *upper);
            d.voltage.value = ClampedTo(*upper, d.voltage.min, d.voltage.max);
        }
        dac.Put<IDAC::dLowerLimit>(m_dac, *lower);
        if (dac.Call<IDAC::Voltage>(m_dac) < *lower) {
            dac.Put<IDAC::Voltage>(m_dac, *lower);
            d.voltage.value = ClampedTo(*lower, d.voltage.min, d.voltage.max);
        }
        d.dacValue = FieldText(dac.Call<IDAC::lValue>(m_dac));
    });
}

void DacPanelModel::ReadAdc() {
    Act("ReadADC", [&] {
        if (!m_dac || !m_display.isAdc)
            return;
        const FlagCleared busy(IdleFlag());
        m_display.dacValue = FieldText(Calls().Call<IDAC::lValue>(m_dac));
        m_display.voltageValue = TwoDecimals(Calls().Call<IDAC::Voltage>(m_dac));
    });
}

void DacPanelModel::Boot() {
    Act("BootDAC", [&] {
        if (!m_dac)
            return;
        const FlagCleared busy(IdleFlag());
        (void)Calls().Call<DacPanelModelCommon::bReboot>(m_dac);
        // The reboot's result is not looked at; the fields are read again either way.
        ShowChannel();
    });
}

} // namespace kyr710
