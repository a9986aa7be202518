// The interface panel (User_Interfaces) without its window: one controller link, a CAN bus or a
// serial port. It shows the firmware version behind the link and, after a login that booted the
// hardware, lets the maintenance user send a command over the link, with or without waiting for
// the answer, and ask a CAN device for its error byte ("Eb").
//
// Choose arranges the panel by the boot mode and the link's name, the first row that applies:
//   offline boot      the command, answer and send controls hidden; the version stays
//   a "CAN..." link   "ReadErrorbyte" and the version shown; the fields emptied the first time
//                     a CAN link is shown after the form opened
//   any other link    "ReadErrorbyte" and the version hidden; the fields emptied every time
// Controls not named in a row keep their visibility; all are visible when the form opens.
//
// The link ends every command with its own carriage return, so a command that holds a line end
// or another control character would go out as more than one command: it is refused with a box
// and nothing is sent. Any other text goes out as typed, whatever its length. While the link waits
// for an answer (window messages run meanwhile) a further "Send" or "ReadErrorbyte" is dropped.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <optional>
#include <string>
#include <string_view>

namespace kyr710 {

class InterfacesPanelModel final : public AdminPanelModel {
public:
    struct Display {
        // Command with "Command:", Answer with "Answer:", Send and "with answer".
        bool commandShown = true;
        bool readErrorShown = true; // ReadError
        bool versionShown = true;   // Version with "FirmwareVersion:"
        std::string command;
        std::string answer;
        bool withAnswer = false;
        std::string version;
    };

    InterfacesPanelModel(ShellState& state, AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}

    // ---- what a person does ----
    void EditCommand(const std::string& text) { m_display.command = text; }
    void CheckAnswer(bool checked) { m_display.withAnswer = checked; }
    void Send_Click();
    void ReadError_Click();

    const Display& Shown() const { return m_display; }

private:
    void ClearFields();
    void SendWithAnswer(const std::string& command);

    ShellState& m_state;
    Object m_link;
    Display m_display;
};

// Why a typed command cannot go out as one command (it holds a line end or another control
// character), or nothing when it can.
std::optional<std::string> CommandTextRefusal(std::string_view command);

} // namespace kyr710
