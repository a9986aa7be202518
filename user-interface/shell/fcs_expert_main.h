// FcsExpertMain: the correlation main window's logic without its widgets: the button bar as
// designed (five page selectors, five pages of buttons, three tube-slider radios and twelve macro
// buttons, in twips), the window's size, the tube-slider display of its three radios, and the
// close-down that ends expert mode. The commands are rows of FcsExpertCommandTable().
//
// The slider radios are RbFcsKyrMode(0) camera (TV, slider position 4), (1) eyepieces (VIS, 3)
// and (2) correlation unit (FCS, 2). Unlike the expert main window's display, an observed change
// of the slider runs its selection even when its radio is marked already. The display's own
// markings fire the radios' selection events as clicks would: those are not the user's choice and
// are ignored. User-interface thread only.
#pragma once

#include <user-interface/shell/bar_control.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/tube_slider_display.h>

#include <span>

namespace kyr710 {

inline constexpr int kFcsPageCount = 5;
inline constexpr int kFcsRadioFrameWidth = 8415;
inline constexpr int kFcsRadioFrameHeight = 675;
inline constexpr int kFcsPageTop = 655;
inline constexpr int kFcsPageHeight = 1155;
inline constexpr int kFcsMacroButtons = 12;
inline constexpr int kFcsSliderRadios = 3;

// The selectors (each with the page it shows), then the pages' controls.
std::span<const BarControl> FcsMainBarControls();

// The window's height in twips: what it reports at the height of the pages' top (the window
// system's smallest window when that is higher), plus a page and the selector row.
int FcsMainWindowHeight(int reportedAtPageTop);
// The selector row's width and a margin.
int FcsMainWindowWidth();

class FcsSliderDisplay {
public:
    FcsSliderDisplay(ShellState& state, ISystemStateSelection& selection, IShellUi& ui)
        : m_state(state), m_selection(selection), m_ui(ui) {}

    // Read once at the window's load: on a combined system the scanning head's selection stands
    // while the slider reads as the correlation unit's (ShownSliderPosition).
    void SetCombinedSystem(bool combined) { m_combined = combined; }

    // Follows a change of the slider (its selection, and the answer to an open request to move
    // it), then marks the radio of its position; a position that cannot be read marks none.
    void DisplayShutterState(ISliderRadios& radios);
    // The user chose radio `index`: its position unless the slider is there, then the display.
    void OnRadioSelected(int index, ISliderRadios& radios);
    // A property event: only the three sliders' refresh the display.
    void Update(const FullEvent& event, ISliderRadios& radios);

private:
    ShellState& m_state;
    ISystemStateSelection& m_selection;
    IShellUi& m_ui;
    bool m_combined = false;
    bool m_showing = false;
};

class FcsExpertMain {
public:
    explicit FcsExpertMain(ShellState& state) : m_state(state) {}
    // Ends expert mode: the macros window hidden when it is open, then the image windows (asking
    // to save changed ones), database windows and dialogs closed, whatever they answer. It is
    // never refused; the window then shows the switchboard.
    void CloseDown(IEventForms& forms);

private:
    ShellState& m_state;
};

} // namespace kyr710
