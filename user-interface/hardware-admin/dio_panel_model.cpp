// The DIO panel's fields and handlers.
#include <user-interface/hardware-admin/dio_panel_model.h>

#include <user-interface/shell/tools.h>

#include <hardware-control/interface/dio_interface.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kyr710 {
namespace {

using mavik::IDIO;

// Converts a port's number between its stored value and hexadecimal or binary text, and writes
// typed text to the port. Choose must run first, because it loads m_maxValue, which sets both the
// accepted range and the number of binary digits. ClickHex and ClickBin only change how
// m_portValue is shown; Set is the one place that writes to the port.
constexpr const char* kValueNotSet = "The port value was not written.";
constexpr int kMaxDigits = 31;

// Gives -1 for a character the base does not have: 'b' is 11 in hexadecimal, while '2' is refused
// in binary.
int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9' && (hex || c <= '1'))
        return c - '0';
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// The buffer has room to spare, since 32 bits need at most eight digits and the terminator.
std::string HexText(std::int32_t value) {
    char text[16];
    (void)std::snprintf(text, sizeof text, "%X", static_cast<std::uint32_t>(value));
    return text;
}

std::string ToBinaryText(std::int32_t value, std::int32_t maxValue) {
    // The addition is done in double, so the largest 32-bit maximum does not overflow. A maximum
    // of 15 gives log2(16) = 4 digits; -1 or less gives no finite logarithm and so an empty text.
    const double bits = std::round(std::log2(static_cast<double>(maxValue) + 1));
    const int digits = std::isfinite(bits) ? static_cast<int>(std::clamp(bits, 0.0, 32.0)) : 0;
    std::string text;
    std::int64_t rest = value;
    for (int k = digits - 1; k >= 0; --k) {
        // Weights are subtracted from the highest down: 5 in four digits skips 8, takes 4, skips 2
        // and takes 1, giving 0101.
        const std::int64_t weight = std::int64_t{1} << k;
        if (rest - weight >= 0) {
            text += '1';
            rest -= weight;
        } else {
            text += '0';
        }
    }
    return text;
}

std::optional<std::int32_t> ParsePortValue(const std::string& text, bool hex,
                                           std::int32_t maxValue) {
    if (text.empty())
        return std::nullopt;
    const int base = hex ? 16 : 2;
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, hex);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so a text of any length stops before the 64-bit value can
        // overflow. Hexadecimal "1F" runs 1, then 1 * 16 + 15 = 31.
        if (value > maxValue)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

DioPanelModel::DioPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kDIOInterface.interfaceName) {}

void DioPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_port = choice.object;
    if (!m_port)
        return;
    const ClassCalls& dio = Calls();
    Display& d = m_display;
    d.minValue = HexText(dio.Call<IDIO::lMinValue>(m_port));
    m_maxValue = dio.Call<IDIO::lMaxValue>(m_port);
    d.maxValue = HexText(m_maxValue);
    m_portValue = dio.Call<IDIO::lValue>(m_port);
    d.value = HexText(m_portValue);
    d.hex = true;
}

std::string DioPanelModel::Text(std::int32_t value) const {
    return m_display.hex ? HexText(value) : ToBinaryText(value, m_maxValue);
}

void DioPanelModel::ClickHex() {
    const Redraw redraw(*this);
    m_display.hex = true;
    // Text typed but not yet set is replaced, because the field is rebuilt from m_portValue.
    m_display.value = Text(m_portValue);
}

void DioPanelModel::ClickBin() {
    const Redraw redraw(*this);
    m_display.hex = false;
    m_display.value = Text(m_portValue);
}

void DioPanelModel::Set() {
    Act("DIOSet", [&] {
        if (!m_port)
            return;
        const FlagCleared busy(IdleFlag());
        const std::optional<std::int32_t> value =
            ParsePortValue(m_display.value, m_display.hex, std::max(m_maxValue, 0));
        // A refusal leaves the typed text in the field, to be corrected there.
        if (!value) {
            const std::string range =
                m_display.hex ? "a hexadecimal number from 0 to " + HexText(m_maxValue)
                              : "a binary number from 0 to " + ToBinaryText(m_maxValue, m_maxValue);
            Shared().tools.ShowErrorMessage(kValueNotSet, "Give " + range + ".");
            return;
        }
        m_portValue = *value;
        Calls().Put<IDIO::lValue>(m_port, m_portValue);
        m_display.value = Text(Calls().Call<IDIO::lValue>(m_port));
    });
}

} // namespace kyr710
