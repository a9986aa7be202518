// The DIO panel (User_DIO) without its window: one digital port, read and written in hexadecimal
// (upper case, no prefix, no leading zeros) or in binary (as many digits as the port's maximum
// has bits). "Set" writes the typed value and shows what the port reads back. A text that is not a
// number of the chosen kind, is empty, or lies outside 0 to the port's maximum is refused with a
// message naming the range; nothing is written.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kyr710 {

class DioPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string value; // DIOValue, editable
        bool hex = true;   // DIOHex selected, else DIOBin
        std::string minValue;
        std::string maxValue;
    };

    explicit DioPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}

    // ---- what a person does ----
    void EditValue(const std::string& text) { m_display.value = text; }
    void ClickHex();
    void ClickBin();
    void Set();

    const Display& Shown() const { return m_display; }

private:
    std::string Text(std::int32_t value) const;

    Object m_port;
    std::int32_t m_portValue = 0;
    std::int32_t m_maxValue = 0;
    Display m_display;
};

// Upper-case hexadecimal without prefix; a negative value as the eight digits of its two's
// complement.
std::string HexText(std::int32_t value);
// The binary text of a value with round(log2(max + 1)) digits, the highest weight first: a value
// above the digits' reach shows all ones, a negative one all zeros.
std::string ToBinaryText(std::int32_t value, std::int32_t maxValue);
// The typed text read as hexadecimal or binary within 0 to `maxValue`, or nothing.
std::optional<std::int32_t> ParsePortValue(const std::string& text, bool hex,
                                           std::int32_t maxValue);

} // namespace kyr710
