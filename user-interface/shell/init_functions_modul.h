// InitFunctionsModul: the program's connection to the automation server (connect, registry
// defaults, quit), its login and logout with the hardware proxies, and the display settings of
// the expert main window. Each procedure keeps the result its callers expect and handles its
// own run-time errors (failed late-bound calls) as the procedure says.
//
// State (in ShellState): connected (the automation objects set) --QuitApplication true-->
// released (all let go; the program ends); logged out --OnLogin true--> logged in (proxies set,
// the scan control one only with a scanning microscope) --OnLogout true--> logged out. A refused
// logout keeps the login and its proxies. User-interface thread only.
#pragma once

#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

// The recently used image databases of the File menu: its first five names and whether the
// separator above them shows.
struct MruDatabaseMenu {
    static constexpr std::size_t kItems = 5;
    bool separatorVisible = false;
    std::vector<std::string> names; // at most kItems
};

// What the display settings need of the expert main window.
class IExpertMainMenus {
public:
    virtual ~IExpertMainMenus() = default;
    // The ticks of "Scan &Information" and "&Toolbar".
    virtual bool IsStatusTicked() const = 0;
    virtual bool IsToolBarTicked() const = 0;
    virtual void SetToolBarTicked(bool ticked) = 0;
    // Shows or hides the scan-information window and ticks its menu item to match.
    virtual void DisplayStatus(bool show) = 0;
    virtual void CalculateMainWindow() = 0;
    virtual void ShowMruDatabases(const MruDatabaseMenu& menu) = 0;
};

class InitFunctionsModul {
public:
    // `target` hears the system events; null drops them. `sleep` empty: the thread sleeps.
    InitFunctionsModul(ShellState& state, IShellUi& ui, SleepFunction sleep = {},
                       ISystemEventTarget* target = nullptr);
    // Its modules refer to each other.
    InitFunctionsModul(const InitFunctionsModul&) = delete;
    InitFunctionsModul& operator=(const InitFunctionsModul&) = delete;

    // ---- connection and quit ----
    // Creates "Kyr7Vba.Application", initialises the root, hands it `ownerWindow`, connects the
    // event sink and fetches the root's objects. On any failure it shows the message, the user
    // acknowledges it, and the answer is false: the program must end.
    bool ConnectInterfaceServer(std::int32_t ownerWindow);
    // The registry keys and defaults, and the shell state's start values.
    void InitRegistryAndGlobals();
    void UninitializeInterfaceServer();
    // False when the logout was refused (quitting is abandoned); true once everything is let go
    // and the program must end at once.
    bool QuitApplication();
    void ReleaseKyr7Objects();
    // The macro entry object, made on first use; null when the server serves none.
    const Object& MacroEntry();

    // ---- login and logout ----
    // True when logged in with every proxy set. An empty user name from the switchboard.
    bool OnLogin(const std::string& userName, std::int16_t bootMode);
    // False only when the logout was refused, or a failure left the program logged in.
    bool OnLogout();
    void AfterLogin();
    bool CreateMavikObjects();
    bool CreateTolvenObjects();
    bool CheckPmts();
    void ReleaseMavikObjects();

    // ---- display settings of the expert main window ----
    void ApplyDisplaySettings(IExpertMainMenus& window);
    void SaveDisplaySettings(const IExpertMainMenus& window);
    void ResetScanState();
    void FillMruDatabaseMenu(IExpertMainMenus& window);
    void ReadBeepOption();

    ShellState& State() { return m_state; }
    // Who hears the system events from the next connection on; null drops them.
    void SetEventTarget(ISystemEventTarget* target) { m_target = target; }
    // The shared operations and the system state, for every form.
    Tools& ToolsModule() { return m_tools; }
    GlobFkt& SystemState() { return m_globFkt; }
    // What the modules show.
    IShellUi& Ui() { return m_ui; }
    // Blocks the thread for `milliseconds`, letting nothing run (the splash's pauses).
    void Sleep(int milliseconds) { m_sleep(milliseconds); }

private:
    // The connection's steps after the entry object exists; throws on a run-time error.
    bool ConnectRoot(std::int32_t ownerWindow);
    // Ends a failed connection: the message, then the root uninitialised when `uninitialize`.
    bool FailConnection(const char* message, bool uninitialize);
    bool IsLoggedIn() const;
    // The error box, trace and alert of a login that did not succeed.
    void ReportFailedLogin();
    // After a failure in the logout: true when the root reads logged out or the server is gone.
    bool LoggedOutAfterFailure();
    void ReleaseProxies();

    ShellState& m_state;
    IShellUi& m_ui;
    SleepFunction m_sleep;
    ISystemEventTarget* m_target;
    Tools m_tools;
    GlobFkt m_globFkt;
};

} // namespace kyr710
