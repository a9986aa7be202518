// The macro host window's command table and what each command does.
#include <automation/macro-host/host_commands.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/project_view_model.h>
#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <algorithm>
#include <array>

namespace kyr7vba {

namespace {

// What the window calls of the root object.
struct HostRootFace {
    static constexpr const char* kName = "IKyr7";
    // These four rows are the members that the root calls at the end of the file use; keep the two
    // in step when adding a call.
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{
        &IKyr7::IsLoggedIn, &IKyr7::ShowLaserDialog, &IKyr7::ShowStageControlDialog,
        &IKyr7::ShowScannerCalibDialog};
};

// The returned document decides whether a window opens; the success value is required by the call
// but not read.
void NewProject(CHostCommandSite& site) {
    const auto app = site.Application();
    std::int16_t success = 0;
    if (auto document = app ? app->NewProjectDocument(success) : nullptr)
        site.Window().OpenProjectWindow(document);
}

// The application is locked before the file prompt and held through it, so it cannot go away while
// the user chooses. No path and an empty path both count as cancelled.
void OpenProject(CHostCommandSite& site) {
    const auto app = site.Application();
    if (!app)
        return;
    const std::optional<std::string> path = site.Window().ChooseProjectFile();
    if (!path || path->empty())
        return;
    std::int16_t success = 0;
    if (auto document = app->LoadProjectDocument(*path, success))
        site.Window().OpenProjectWindow(document);
}

void SaveProject(CHostCommandSite& site) {
    if (const auto document = site.Window().ActiveProject())
        (void)document->SaveProject();
}

void SaveProjectAs(CHostCommandSite& site) {
    if (const auto document = site.Window().ActiveProject())
        (void)document->SaveProjectAs();
}

// Needs both the application and an active project, since the application does the closing and the
// project says what to close.
void CloseProject(CHostCommandSite& site) {
    const auto app = site.Application();
    if (const auto document = site.Window().ActiveProject(); app && document)
        (void)app->CloseProjectAsking(document);
}

// The mode is a template argument because a table row holds a handler that takes just the site.
// "Normal" uses SwitchMode<false> and "Design" SwitchMode<true>, so choosing the current mode
// again asks for that same mode, unlike the toggle below.
template <bool Design>
void SwitchMode(CHostCommandSite& site) {
    if (const auto document = site.Window().ActiveProject())
        (void)CProjectViewModel::SwitchMode(*document, Design);
}

void ToggleDesignMode(CHostCommandSite& site) {
    if (const auto document = site.Window().ActiveProject())
        (void)CProjectViewModel::SwitchMode(*document, !document->IsDesignMode());
}

// Flips the current state: shown becomes hidden and hidden becomes shown. The menu item and the
// tool bar button share this handler.
void PropertiesWindow(CHostCommandSite& site) {
    if (const auto app = site.Application())
        app->EditorLink().ShowProperties(!app->EditorLink().ArePropertiesShown());
}

void Macros(CHostCommandSite& site) {
    if (const auto app = site.Application()) {
        app->ShowHostFrame();
        (void)app->RunMacroDialog();
    }
}

void VisualBasicEditor(CHostCommandSite& site) {
    if (const auto app = site.Application())
        app->ShowMacroEditor(true);
}

void KillMacros(CHostCommandSite& site) {
    if (const auto app = site.Application())
        (void)app->BreakMacros();
}

// The command id doubles as the key of the dialog in the site's map, so a new dialog command needs
// a table row and a map entry under the same id.
template <std::int32_t Id>
void InstalledDialog(CHostCommandSite& site) {
    (void)site.RunDialog(Id);
}

void LaserControl(CHostCommandSite& site) {
    (void)site.ShowLaserDialog();
}

void StageControl(CHostCommandSite& site) {
    (void)site.ShowStageDialog();
}

void ScannerCalibration(CHostCommandSite& site) {
    (void)site.ShowScannerCalibrationDialog();
}

using R = HostCommandRule;
using K = HostCommandCheck;
using M = HostMenu;
namespace c = host_command;

// One row per command: its id, menu, texts, enabling rule, check mark and, last, the handler. An
// action offered in two places has two rows with different ids and one handler, as Macros has for
// the menu and the tool bar; rule and check belong to the row, so "Properties &Window" shows a
// check mark while its button does not. A tab in a label sets off the shortcut text.
constexpr std::array kCommands{
    HostCommand{c::kNewProject, M::File, "&New Project", "", R::Always, K::None, false, NewProject},
    HostCommand{c::kOpenProject, M::File, "&Open Project...", "", R::Always, K::None, false,
                OpenProject},
    HostCommand{c::kSaveProject, M::File, "&Save", "", R::ProjectActive, K::None, true,
                SaveProject},
    HostCommand{c::kSaveProjectAs, M::File, "Save &As...", "", R::ProjectActive, K::None, false,
                SaveProjectAs},
    HostCommand{c::kCloseProject, M::File, "&Close", "", R::ProjectActive, K::None, true,
                CloseProject},
    HostCommand{c::kNormalMode, M::View, "&Normal", "", R::ProjectActive, K::NormalMode, false,
                SwitchMode<false>},
    HostCommand{c::kDesignMode, M::View, "&Design", "", R::ProjectActive, K::DesignMode, false,
                SwitchMode<true>},
    HostCommand{c::kToggleDesignMode, M::ToolBar, "Design", "Switch between design, normal view.",
                R::ProjectActive, K::DesignMode, false, ToggleDesignMode},
    HostCommand{c::kPropertiesWindow, M::View, "Properties &Window\tF4", "", R::DesignMode,
                K::PropertiesShown, true, PropertiesWindow},
    HostCommand{c::kMacros, M::Tools, "&Macros\tAlt+F8", "", R::Always, K::None, false, Macros},
    HostCommand{c::kVisualBasicEditor, M::Tools, "&Visual Basic Editor\tAlt+F11", "", R::Always,
                K::None, false, VisualBasicEditor},
    HostCommand{c::kBootSystem, M::Tools, "&Boot system", "", R::Always, K::None, true,
                InstalledDialog<c::kBootSystem>},
    HostCommand{c::kOptions, M::Tools, "&Options", "", R::Always, K::None, false,
                InstalledDialog<c::kOptions>},
    HostCommand{c::kLaserControl, M::Tools, "&Laser control", "", R::LoggedIn, K::None, true,
                LaserControl},
    HostCommand{c::kStageControl, M::Tools, "S&tage Control", "", R::LoggedIn, K::None, false,
                StageControl},
    HostCommand{c::kScannerCalibration, M::Tools, "&Scanner Calibration", "", R::LoggedIn, K::None,
                false, ScannerCalibration},
    HostCommand{c::kPropertiesButton, M::ToolBar, "Properties", "Properties Windows.",
                R::DesignMode, K::None, false, PropertiesWindow},
    HostCommand{c::kEditorButton, M::ToolBar, "Editor", "Show VBA Editor.", R::Always, K::None,
                false, VisualBasicEditor},
    HostCommand{c::kMacrosButton, M::ToolBar, "Macros", "Macro dialog.", R::Always, K::None, false,
                Macros},
    HostCommand{c::kKillMacros, M::ToolBar, "Kill", "Kills running Macros.", R::Always, K::None,
                false, KillMacros},
    HostCommand{c::kAbout, M::Help, "&About Kyr7Vba...", "", R::Always, K::None, false,
                InstalledDialog<c::kAbout>},
};

} // namespace

// The span views a table with static lifetime, so callers may keep it and own nothing.
std::span<const HostCommand> HostCommands() {
    return kCommands;
}

// Returns the first row with the id, so a duplicate further down would never be found. Null means
// an unknown id; a found pointer stays valid for the whole run of the program.
const HostCommand* FindHostCommand(std::int32_t id) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [id](const HostCommand& command) { return command.id == id; });
    return found != kCommands.end() ? &*found : nullptr;
}

// The window is kept by reference and must outlive the site; the application is kept weakly and
// may go earlier.
CHostCommandSite::CHostCommandSite(std::weak_ptr<CKyr7VbaApp> application,
                                   IHostCommandWindow& window, HostCommandDialogs dialogs)
    : m_application(std::move(application)), m_window(window), m_dialogs(std::move(dialogs)) {}

bool CHostCommandSite::IsEnabled(const HostCommand& command) const {
    switch (command.rule) {
    case HostCommandRule::Always:
        return true;
    case HostCommandRule::ProjectActive:
        return m_window.ActiveProject() != nullptr;
    case HostCommandRule::DesignMode: {
        // Without an active project the command is disabled, just as with a project in normal
        // mode.
        const auto document = m_window.ActiveProject();
        return document && document->IsDesignMode();
    }
    case HostCommandRule::LoggedIn:
        // Asks the root object anew each time. A failed call reads as not logged in, so the
        // commands under this rule are then disabled.
        return IsLoggedIn();
    }
    // Reached just for a rule value that has no case above; such a command stays disabled.
    return false;
}

bool CHostCommandSite::IsChecked(const HostCommand& command) const {
    if (command.check == HostCommandCheck::None)
        return false;
    // Answered before the active project is looked up, because this mark follows the editor and
    // must work with no project open.
    if (command.check == HostCommandCheck::PropertiesShown) {
        const auto app = Application();
        return app && app->EditorLink().ArePropertiesShown();
    }
    const auto document = m_window.ActiveProject();
    // For the "Normal" row the right-hand side is false, so it is checked when IsDesignMode() is
    // false; for "Design" it is true, so the reverse holds. With a project active exactly one of
    // the two is checked, without one neither is.
    return document && document->IsDesignMode() == (command.check == HostCommandCheck::DesignMode);
}

// The rule is tested again here, since the state may have changed after the window last showed the
// command. True means that the handler was called, not that it succeeded: handlers return nothing.
bool CHostCommandSite::Run(std::int32_t id) {
    const HostCommand* command = FindHostCommand(id);
    if (command == nullptr || !IsEnabled(*command))
        return false;
    command->run(*this);
    return true;
}

bool CHostCommandSite::RunDialog(std::int32_t id) const {
    const auto found = m_dialogs.find(id);
    // An entry may exist with no function behind it, so both cases are tested before the call.
    // True reports that the dialog function was called; what it returns is not looked at.
    if (found == m_dialogs.end() || !found->second)
        return false;
    found->second(m_window.WindowHandle());
    return true;
}

namespace {

// Common path of the root calls below: lock the application, get its root object, wrap it in a
// driver and run the given call. A gone application, a missing root and a dispatch failure all
// come back as false, so callers cannot tell them from a plain "no" by the root.
template <class Call>
bool CallRoot(const std::weak_ptr<CKyr7VbaApp>& application, Call call) {
    // Held until the call returns, so the application outlives a dialog that the root shows.
    const auto app = application.lock();
    auto root = app ? app->RootDispatch() : nullptr;
    if (!root)
        return false;
    try {
        // Building the driver and making the call both happen inside the try, so a dispatch error
        // from either ends as false; other exception types pass through to the caller.
        return call(CDispatchDriver<HostRootFace>(std::move(root)));
    } catch (const platform::DispatchException&) {
        return false;
    }
}

} // namespace

bool CHostCommandSite::IsLoggedIn() const {
    return CallRoot(m_application, [](const CDispatchDriver<HostRootFace>& root) {
        // Compared with 0 and not with 1, because an automation True is -1.
        return root.Call<IKyr7::IsLoggedIn>() != 0;
    });
}

bool CHostCommandSite::ShowLaserDialog() const {
    return CallRoot(m_application, [](const CDispatchDriver<HostRootFace>& root) {
        return root.Call<IKyr7::ShowLaserDialog>() != 0;
    });
}

bool CHostCommandSite::ShowStageDialog() const {
    return CallRoot(m_application, [](const CDispatchDriver<HostRootFace>& root) {
        return root.Call<IKyr7::ShowStageControlDialog>(std::int32_t{1}) != 0;
    });
}

bool CHostCommandSite::ShowScannerCalibrationDialog() const {
    return CallRoot(m_application, [](const CDispatchDriver<HostRootFace>& root) {
        return root.Call<IKyr7::ShowScannerCalibDialog>() != 0;
    });
}

} // namespace kyr7vba
