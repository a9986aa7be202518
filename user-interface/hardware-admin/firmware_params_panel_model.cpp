// The firmware parameter panel's value box and Write.
#include <user-interface/hardware-admin/firmware_params_panel_model.h>

#include <hardware-control/interface/firmware_parameter_interface.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kyr710 {

using mavik::IFirmwareParameter;

namespace {

// An optional sign and digits only.
bool IsWholeNumber(const std::string& text) {
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > start &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsLoneSign(const std::string& text) {
    return text == "-" || text == "+";
}

std::string DecimalText(std::int32_t value) {
    return std::to_string(value);
}

} // namespace

std::optional<double> TypedWholeNumber(const std::string& text) {
    if (!IsWholeNumber(text))
        return std::nullopt;
    if (const std::optional<double> typed = TypedNumber(text))
        return typed;
    return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
}

FirmwareParamsPanelModel::FirmwareParamsPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kFirmwareParameterInterface.interfaceName) {}

void FirmwareParamsPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_parameter = choice.object;
    if (!m_parameter)
        return;
    const ClassCalls& parameter = Calls();
    m_min = parameter.Call<IFirmwareParameter::lMinValue>(m_parameter);
    m_max = parameter.Call<IFirmwareParameter::lMaxValue>(m_parameter);
    m_display.minValue = DecimalText(m_min);
    m_display.maxValue = DecimalText(m_max);
    m_display.defaultValue =
        DecimalText(parameter.Call<IFirmwareParameter::lDefaultValue>(m_parameter));
    (void)ShowParameterValue();
    m_lastValueText = m_display.value;
}

bool FirmwareParamsPanelModel::ShowParameterValue() {
    platform::Variant value(std::int32_t{0});
    if (Calls().Call<IFirmwareParameter::bGetValue>(m_parameter, platform::Variant::byRef(value)) ==
        0)
        return false;
    const std::optional<std::int32_t> read =
        value.toI4().ok() ? std::optional(value.toI4().value()) : std::nullopt;
    if (!read)
        return false;
    m_display.value = DecimalText(*read);
    return true;
}

void FirmwareParamsPanelModel::EditValue(const std::string& text) {
    const Redraw redraw(*this);
    if (IsLoneSign(text)) {
        m_display.value = text;
        return;
    }
    if (!IsWholeNumber(text)) {
        m_display.value = m_lastValueText;
        return;
    }
    m_display.value = text;
    m_lastValueText = text;
}

void FirmwareParamsPanelModel::ValueLostFocus() {
    const Redraw redraw(*this);
    if (!IsWholeNumber(m_display.value))
        m_display.value = m_lastValueText;
    if (const std::optional<double> typed = TypedWholeNumber(m_display.value)) {
        if (*typed > m_max)
            m_display.value = DecimalText(m_max);
        else if (*typed < m_min)
            m_display.value = DecimalText(m_min);
    }
    m_lastValueText = m_display.value;
}

void FirmwareParamsPanelModel::Write() {
    Act("Parameter_Write", [&] {
        if (!m_parameter)
            return;
        const std::optional<double> typed = TypedWholeNumber(m_display.value);
        if (!typed)
            return;
        // Within the parameter's range, so that the conversion cannot overflow; the hardware
        // program clamps again.
        const double value = std::clamp(*typed, static_cast<double>(std::min(m_min, m_max)),
                                        static_cast<double>(std::max(m_min, m_max)));
        (void)Calls().Call<IFirmwareParameter::bSetValue>(
            m_parameter, static_cast<std::int32_t>(std::nearbyint(value)));
        if (ShowParameterValue())
            m_lastValueText = m_display.value;
    });
}

} // namespace kyr710
