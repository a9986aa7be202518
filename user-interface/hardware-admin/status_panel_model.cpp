// The status panel's reading.
#include <user-interface/hardware-admin/status_panel_model.h>

#include <hardware-control/interface/status_interface.h>

#include <cstdio>

namespace kyr710 {

using mavik::IStatus;
using StatusCommon = mavik::FamilyCommonRows<mavik::kStatusIds>;

StatusPanelModel::StatusPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kStatusInterface.interfaceName) {}

void StatusPanelModel::Choose(const PanelChoice& choice) {
    m_status = choice.object;
    Act("Choose", [this] { ReadStatus(); });
}

void StatusPanelModel::Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) {
    Act("Update", [this] { ReadStatus(); });
}

void StatusPanelModel::ReadAll_Click() {
    Act("Status_ReadAll", [this] { ReadStatus(); });
}

void StatusPanelModel::Boot_Click() {
    Act("Laser_Boot", [this] {
        const FlagCleared busy(IdleFlag());
        (void)Calls().Call<StatusCommon::bRebootAll>(m_status);
    });
}

void StatusPanelModel::ReadStatus() {
    if (!m_status)
        return;
    const FlagCleared refreshing(ReadyFlag());
    const FlagCleared busy(IdleFlag());
    for (std::size_t i = 0; i < kRows; ++i) {
        const std::string name =
            Calls().Call<IStatus::strAvailableStatus>(m_status, static_cast<std::int32_t>(i));
        m_display.names[i] = name;
        // A row beyond the object's signals has no name and is off; asking the object about an
        // empty name would only add a line to the hardware program's error log.
        m_display.states[i] =
            name.empty() ? "0" : std::to_string(Calls().Call<IStatus::bIsStatus>(m_status, name));
    }
    m_display.statusByte = StatusByteText(Calls().Call<IStatus::bReadSignal>(m_status));
}

std::string StatusByteText(std::int16_t value) {
    // As Hex writes a 16-bit value: a negative one in its four digits of two's complement.
    char text[8];
    std::snprintf(text, sizeof text, "%02X",
                  static_cast<unsigned>(static_cast<std::uint16_t>(value)));
    return text;
}

} // namespace kyr710
