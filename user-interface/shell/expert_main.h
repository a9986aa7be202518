// ExpertMain: the logic of the expert main window that its window calls: the scan-information
// window behind the "Scan &Information" tick, and the close-down that ends expert mode. May
// throw platform::DispatchException (a run-time error); the window reports it.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/init_functions_modul.h>

namespace kyr710 {

// Closes the image windows (asking to save changed ones), the database windows and the dialogs;
// a window a server cannot close does not stop the rest.
void CloseServerWindows(const ShellState& state);
// The database windows and the dialogs only.
void CloseDatabaseWindowsAndDialogs(const ShellState& state);

class ExpertMain {
public:
    explicit ExpertMain(InitFunctionsModul& functions) : m_functions(functions) {}

    // Shows or hides the data server's scan-information window when it is not so already;
    // the tick the menu item gets.
    bool DisplayStatus(bool show);
    // The first steps of the window's unload: running macros are stopped, then every macro
    // project is closed, asking about modified ones. False when the macro host refused to close
    // them: the window stays. True without a macro host.
    bool CloseMacroProjects();
    // Then the image windows, before anything else closes: a running scan is stopped (waiting
    // at most 8 s for its end), and each modified image is asked about; false when the person
    // cancelled: expert mode goes on with every window.
    bool CloseImageWindowsAsking();
    // Ends expert mode, once its image windows are closed: stores the display settings, hides
    // the open acquisition forms and the stage dialog, then the other open tool forms, closes
    // the database windows and the dialogs, and hides the scan-information window; a window
    // the server cannot close does not stop the rest. The window then shows the switchboard.
    void CloseDown(const IExpertMainMenus& window, IEventForms& forms);

private:
    InitFunctionsModul& m_functions;
};

} // namespace kyr710
