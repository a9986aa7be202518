// MacroButtons: the macro buttons of a main window (sixteen on the expert main window, twelve on
// the correlation main window) and their menu items. Each button runs one macro of a project
// file with a click; the assignment (caption, project file, macro) is kept per user by the Tools
// object and read afresh on every fill and every click, never copied here.
//
// A click queues the macro's run in the macro host and returns: it does not test the login,
// stop a scan or wait. A project file that no longer exists loses its assignment (the Tools
// object then announces event 1003, which refills the buttons); one that exists but does not
// load keeps it, and the user is told. Late-bound calls may throw platform::DispatchException
// (a run-time error); the window reports it. User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <string>

namespace kyr710 {

inline constexpr const char* kEmptyMacroButtonCaption = "n.n";
inline constexpr const char* kCantLoadMacroProject = "Can't load Macro Project";
inline constexpr int kExpertMacroButtons = 16;

// A main window's macro buttons and their menu items, by index from 0.
class IMacroButtonControls {
public:
    virtual ~IMacroButtonControls() = default;
    virtual int MacroButtonCount() const = 0;
    virtual void ShowMacroButton(int index, const std::string& caption, bool enabled) = 0;
    virtual void ShowMacroMenuItem(int index, const std::string& caption, bool visible) = 0;
};

class MacroButtons {
public:
    MacroButtons(ShellState& state, Tools& tools) : m_state(state), m_tools(tools) {}

    // Every button shows its caption and is enabled when its assignment has both a caption and
    // a project file; otherwise it shows "n.n", disabled. A menu item carries its button's
    // caption and shows exactly when the button is enabled.
    void FillMacroFrame(IMacroButtonControls& controls);
    // The click of button `index` or of its menu item.
    void Run(int index);

private:
    // Whether the project file the macro host would open for `path` is there to be read.
    bool ProjectFileExists(const std::string& path) const;

    ShellState& m_state;
    Tools& m_tools;
};

} // namespace kyr710
