// ExpertCommands: what every command button and menu item of the expert main window (and of its
// slimmer twin, the correlation main window) does, as one table of rows per window: the button and
// the menu item that share the row, the precondition (none, a login, or a login and the maintenance
// access check), and the target (a member of the root or its arguments, a member of the correlation
// module called by name, a form to show, or one of the few commands with steps of their own). The
// window binds its controls to the rows; a menu item runs exactly its button's row.
//
// Run() may throw platform::DispatchException (a run-time error of a call); the rows marked
// `ignoreFailure` swallow theirs. User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/init_functions_modul.h>

#include <platform/automation/member_info.h>

#include <filesystem>
#include <span>
#include <string>

namespace kyr710 {

enum class Precondition : std::uint8_t {
    None,
    Login,  // IKyr7.IsLoggedIn
    Access, // logged in, and the password check answers True
};

enum class CommandKind : std::uint8_t {
    RootMember,    // `member` of the root, with `argument`
    FcsMember,     // `fcsMember` of the correlation module, by name; a box without the module
    ShowForm,      // `form` shown without blocking
    ShowFormModal, // `form` shown modally
    StandForm,     // the stand form of the stand type
    RoiEdit,       // refused with a beep while a scan runs, else the region dialog
    DspStatus,     // "DspLoadDisplay" by name on the data server's root object
    ResetData,     // the recording back to the default, then the open parameter forms refreshed
    Settings,      // the options dialog, then the beep option and the cycle-delay caption
    Exit,          // the window's position saved, the window unloaded
    Help,          // the program's help file
    HardwareAdmin, // the hardware administration window, after its access check
};

// The argument a root member gets.
enum class CommandArgument : std::uint8_t { None, EmptyText, MinusOne, True };

struct ExpertCommand {
    const char* button;   // the control, or null
    const char* menuItem; // the menu item that runs the same row, or null
    Precondition precondition;
    CommandKind kind;
    const platform::MemberInfo* member = nullptr;
    CommandArgument argument = CommandArgument::None;
    const char* fcsMember = nullptr;
    EventForm form = EventForm::ScanControl;
    bool ignoreFailure = false;
};

// The rows as the tables write them.
namespace command_rows {
constexpr ExpertCommand Root(const char* button, const char* menu, Precondition precondition,
                             const platform::MemberInfo& member,
                             CommandArgument argument = CommandArgument::None,
                             bool ignoreFailure = false) {
    return {button,       menu,     precondition, CommandKind::RootMember,
            &member,      argument, nullptr,      EventForm::ScanControl,
            ignoreFailure};
}
constexpr ExpertCommand Fcs(const char* button, const char* menu, const char* member) {
    return {
        button, menu, Precondition::None, CommandKind::FcsMember, nullptr, CommandArgument::None,
        member};
}
constexpr ExpertCommand Show(const char* button, const char* menu, Precondition precondition,
                             EventForm form, bool ignoreFailure = false) {
    return {button,  menu, precondition, CommandKind::ShowForm, nullptr, CommandArgument::None,
            nullptr, form, ignoreFailure};
}
constexpr ExpertCommand Own(const char* button, const char* menu, Precondition precondition,
                            CommandKind kind, bool ignoreFailure = false) {
    return {button,       menu,
            precondition, kind,
            nullptr,      CommandArgument::None,
            nullptr,      EventForm::ScanControl,
            ignoreFailure};
}
} // namespace command_rows

// Every row of the expert main window, in the order of its pages and menus.
std::span<const ExpertCommand> ExpertCommandTable();
// Every row of the correlation main window (fcs_expert_commands.cpp).
std::span<const ExpertCommand> FcsExpertCommandTable();
// The row of `table` that a control or menu item runs; null for one without.
const ExpertCommand* FindCommand(std::span<const ExpertCommand> table,
                                 std::string_view controlOrMenuItem);
// The expert main window's row.
const ExpertCommand* FindExpertCommand(std::string_view controlOrMenuItem);

// What only the window can do for a command.
class IExpertCommandWindow {
public:
    virtual ~IExpertCommandWindow() = default;
    // Saves the window's position and unloads it.
    virtual void ExitWindow() = 0;
    // Opens the file with the desktop's viewer; false when no viewer took it.
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
};

class ExpertCommands {
public:
    ExpertCommands(InitFunctionsModul& functions, IEventForms& forms, IExpertCommandWindow& window)
        : m_functions(functions), m_forms(forms), m_window(window) {}

    // The row's action, once its precondition holds.
    void Run(const ExpertCommand& command);
    // A recently used database of the File menu, by its caption: nothing for an empty one.
    void OpenRecentDatabase(const std::string& caption);
    // The help file chosen at start-up, looked for in the program folder's "Help" as an HTML or
    // PDF file of the same base name; empty when there is none.
    std::filesystem::path HelpDocument() const;

private:
    bool Holds(Precondition precondition) const;
    bool IsLoggedIn() const;
    bool IsScanning() const;
    void Act(const ExpertCommand& command);
    void CallRoot(const ExpertCommand& command);

    InitFunctionsModul& m_functions;
    IEventForms& m_forms;
    IExpertCommandWindow& m_window;
};

} // namespace kyr710
