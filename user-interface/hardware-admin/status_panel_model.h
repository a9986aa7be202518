// The status panel (User_Status) without its window: one status object of the controller, a byte
// of up to eight named signals. Each row shows a signal's name and its state ("1" or "0"), and
// the whole byte shows as two upper-case hexadecimal digits. Choose, every event of the object and
// "Read" read it all again; "Boot" reboots every status object and shows nothing anew.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <array>
#include <cstddef>
#include <string>

namespace kyr710 {

class StatusPanelModel final : public AdminPanelModel {
public:
    static constexpr std::size_t kRows = 8;
    struct Display {
        std::array<std::string, kRows> names;  // Status_Characteristic
        std::array<std::string, kRows> states; // Status_IsStatus
        std::string statusByte;                // Status_StatusByte
    };

    explicit StatusPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override {}

    // ---- what a person does ----
    void ReadAll_Click();
    void Boot_Click();

    const Display& Shown() const { return m_display; }

private:
    void ReadStatus();

    Object m_status;
    Display m_display;
};

// The status byte as the panel shows it: upper-case hexadecimal, at least two digits.
std::string StatusByteText(std::int16_t value);

} // namespace kyr710
