// The commands of the macro host's window (its menus File, Tools and Help and its tool bar), as
// one table: one row per entry with its text, its enabling rule and what it does. The window
// builds its menus from the rows and asks CHostCommandSite whether a row is enabled and to run
// it; the site reaches the application, the window's own part (the active project window, the
// project to open) and the dialogs the program installs by command number.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kyr7vba {

class CKyr7VbaApp;
class CKyr7VbaDoc;
class CHostCommandSite;

enum class HostMenu { File, View, Tools, Help, ToolBar };
enum class HostCommandRule {
    Always,
    ProjectActive, // a project window is the active one
    DesignMode,    // the active project window's project is in design mode
    LoggedIn       // the root reports a logged-in user
};
// When the entry shows a check mark.
enum class HostCommandCheck {
    None,
    NormalMode,     // the active project window's project is in normal mode
    DesignMode,     // ... in design mode
    PropertiesShown // the editor's properties pane shows
};

struct HostCommand {
    std::int32_t id;
    HostMenu menu;
    // The menu text, "\t" and the keys that also run it; a tool bar entry's button text.
    const char* text;
    const char* toolTip;
    HostCommandRule rule;
    HostCommandCheck check;
    // A line above the entry in its menu.
    bool separatorBefore;
    void (*run)(CHostCommandSite& site);
};

namespace host_command {
inline constexpr std::int32_t kNewProject = 57600;
inline constexpr std::int32_t kOpenProject = 57601;
inline constexpr std::int32_t kCloseProject = 57602;
inline constexpr std::int32_t kSaveProject = 57603;
inline constexpr std::int32_t kSaveProjectAs = 57604;
inline constexpr std::int32_t kNormalMode = 32773;
inline constexpr std::int32_t kDesignMode = 32774;
inline constexpr std::int32_t kToggleDesignMode = 32781;
inline constexpr std::int32_t kPropertiesWindow = 32775;
inline constexpr std::int32_t kPropertiesButton = 32782;
inline constexpr std::int32_t kEditorButton = 32784;
inline constexpr std::int32_t kMacrosButton = 32785;
inline constexpr std::int32_t kMacros = 32795;
inline constexpr std::int32_t kVisualBasicEditor = 32796;
inline constexpr std::int32_t kBootSystem = 32786;
inline constexpr std::int32_t kLaserControl = 32787;
inline constexpr std::int32_t kOptions = 32788;
inline constexpr std::int32_t kKillMacros = 32792;
inline constexpr std::int32_t kStageControl = 32799;
inline constexpr std::int32_t kScannerCalibration = 32794;
inline constexpr std::int32_t kAbout = 57664;
} // namespace host_command

// The rows in menu order.
std::span<const HostCommand> HostCommands();
const HostCommand* FindHostCommand(std::int32_t id);

// What only the window can do.
class IHostCommandWindow {
public:
    virtual ~IHostCommandWindow() = default;
    // The project of the active project window; null when none is active.
    virtual platform::ComPtr<CKyr7VbaDoc> ActiveProject() const = 0;
    virtual void OpenProjectWindow(const platform::ComPtr<CKyr7VbaDoc>& document) = 0;
    // The ".kvb" file a person chose to open; nullopt when cancelled.
    virtual std::optional<std::string> ChooseProjectFile() = 0;
    // The window the dialogs belong to.
    virtual std::int32_t WindowHandle() const = 0;
};

// The dialogs the program opens for a command (About, Boot, Options), by command number; each
// gets the host window as its owner.
using HostCommandDialogs = std::map<std::int32_t, std::function<void(std::int32_t ownerWindow)>>;

class CHostCommandSite {
public:
    CHostCommandSite(std::weak_ptr<CKyr7VbaApp> application, IHostCommandWindow& window,
                     HostCommandDialogs dialogs);

    bool IsEnabled(const HostCommand& command) const;
    // Whether the entry shows its check mark now; never for a row without one.
    bool IsChecked(const HostCommand& command) const;
    // Runs the command when it exists and is enabled; false otherwise.
    bool Run(std::int32_t id);

    // ---- what the rows use ----
    std::shared_ptr<CKyr7VbaApp> Application() const { return m_application.lock(); }
    IHostCommandWindow& Window() const { return m_window; }
    // The installed dialog of that command; false when none is installed.
    bool RunDialog(std::int32_t id) const;
    // Whether the root reports a logged-in user; false without a root or when it cannot say.
    bool IsLoggedIn() const;
    // The root's dialogs; false without a root or when the call failed.
    bool ShowLaserDialog() const;
    bool ShowStageDialog() const;
    bool ShowScannerCalibrationDialog() const;

private:
    std::weak_ptr<CKyr7VbaApp> m_application;
    IHostCommandWindow& m_window;
    HostCommandDialogs m_dialogs;
};

} // namespace kyr7vba
