// The firmware parameter panel (User_FirmwareParams) without its window: one firmware parameter of
// a device controller with its minimum, maximum and default, and a whole number to write. A text
// that is empty, not a whole number (a decimal "." or "," included) brings the last accepted text
// back at once; a lone sign is left standing while a person types a negative number. Leaving the
// box pulls the number to the parameter's range. "Write" sends the number and shows what the
// controller then holds. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kyr710 {

class FirmwareParamsPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string minValue;
        std::string maxValue;
        std::string defaultValue;
        std::string value; // ValueText
    };

    explicit FirmwareParamsPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}

    // ---- what a person does ----
    void EditValue(const std::string& text);
    void ValueLostFocus();
    void Write();

    const Display& Shown() const { return m_display; }
    const std::string& LastValueText() const { return m_lastValueText; }

private:
    // bGetValue into the box; false when it fails (the box keeps its text).
    bool ShowParameterValue();

    Object m_parameter;
    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
    std::string m_lastValueText;
    Display m_display;
};

// A whole number typed in full (an optional sign and digits) as a double: a number beyond every
// double is an infinity of its sign; nothing for any other text.
std::optional<double> TypedWholeNumber(const std::string& text);

} // namespace kyr710
