// The interface panel's arrangement and commands.
#include <user-interface/hardware-admin/interfaces_panel_model.h>

#include <user-interface/shell/tools.h>

#include <hardware-control/interface/interfaces_interface.h>

#include <cstdio>

namespace kyr710 {
namespace {

using mavik::IInterfaces;

constexpr std::string_view kCanPrefix = "CAN";
// Asks a CAN device for its error byte.
constexpr const char* kReadErrorCommand = "Eb";
constexpr const char* kCommandRefused = "Command not sent";

bool IsCanLink(std::string_view name) {
    return name.starts_with(kCanPrefix);
}

} // namespace

std::optional<std::string> CommandTextRefusal(std::string_view command) {
    for (std::size_t i = 0; i < command.size(); ++i) {
        const auto byte = static_cast<unsigned char>(command[i]);
        if (byte == '\r' || byte == '\n')
            return std::string("The command holds a line end; the link ends every command "
                               "itself, so it would go out as more than one command.");
        // C0 controls and DEL, and the C1 controls as UTF-8 writes them (C2 80 to C2 9F).
        const bool c1 = byte == 0xC2 && i + 1 < command.size() &&
                        static_cast<unsigned char>(command[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(command[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            const unsigned code =
                c1 ? static_cast<unsigned char>(command[i + 1]) : static_cast<unsigned>(byte);
            char text[96];
            std::snprintf(text, sizeof text,
                          "The command holds the control character %u at position %zu.", code,
                          i + 1);
            return std::string(text);
        }
    }
    return std::nullopt;
}

InterfacesPanelModel::InterfacesPanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kInterfacesInterface.interfaceName), m_state(state) {}

void InterfacesPanelModel::ClearFields() {
    m_display.command.clear();
    m_display.answer.clear();
    m_display.withAnswer = false;
}

void InterfacesPanelModel::Choose(const PanelChoice& choice) {
    m_link = choice.object;
    Act("Choose", [this] {
        if (!m_link)
            return;
        const FlagCleared refreshing(ReadyFlag());
        const FlagCleared busy(IdleFlag());
        if (m_state.bootMode == 0) {
            m_display.commandShown = false;
            m_display.readErrorShown = false;
        } else if (IsCanLink(Calls().Call<IInterfaces::Common::strName>(m_link))) {
            m_display.readErrorShown = true;
            m_display.versionShown = true;
            if (!Shared().canInterfaceShown)
                ClearFields();
            Shared().canInterfaceShown = true;
        } else {
            m_display.readErrorShown = false;
            m_display.versionShown = false;
            ClearFields();
        }
        m_display.version = Calls().Call<IInterfaces::strFirmwareVersion>(m_link);
    });
}

void InterfacesPanelModel::SendWithAnswer(const std::string& command) {
    platform::Variant answer{std::string()};
    // Window messages, the form's tick among them, run while the link waits for the device.
    (void)Calls().Call<IInterfaces::bSendCmdWait4Answer>(m_link, command,
                                                         platform::Variant::byRef(answer));
    m_display.answer = answer.toString().valueOr(std::string());
}

void InterfacesPanelModel::Send_Click() {
    // A click that comes while the link still waits for an answer would queue a second command
    // behind it: the link is busy, and the click is dropped.
    if (!Idle())
        return;
    const std::string command = m_display.command;
    if (const std::optional<std::string> refusal = CommandTextRefusal(command)) {
        Shared().tools.BeepIfEnabled();
        Shared().tools.ShowInfoMessage(kCommandRefused, *refusal);
        return;
    }
    Act("Send", [&] {
        const FlagCleared busy(IdleFlag());
        if (m_display.withAnswer) {
            SendWithAnswer(command);
            return;
        }
        m_display.answer.clear();
        Changed();
        (void)Calls().Call<IInterfaces::bSendCmd>(m_link, command);
    });
}

void InterfacesPanelModel::ReadError_Click() {
    if (!Idle())
        return;
    Act("ReadError", [this] {
        const FlagCleared busy(IdleFlag());
        SendWithAnswer(kReadErrorCommand);
    });
}

} // namespace kyr710
