// TubeSliderDisplay: the expert main window's tube-slider radios RbKyrMode(0) to RbKyrMode(5),
// which show the slider's position and choose one. Pairs: 0 and its twin 3 stand for the
// scanning head (1), 1 and 4 for the eyepieces (3), 2 for the camera port (4) on a scanning-only
// system, 5 (and 2, which then borrows its caption and picture) for the correlation path, which
// the slider reports as 2 or as 4 on a combined system. Radios 0-2 sit on the acquisition page,
// 3-5 on the correlation page; selecting one clears the others of its page.
//
// Selecting a radio from code fires its selection event as a click would, so the display's own
// selections come back into OnRadioSelected. Those are ignored: a choice is the user's, and the
// display shows the same whether or not the radios fire. (Heeded, the correlation radios would
// choose the correlation state again for a slider that reports the correlation path as 4 on a
// combined system, and again move a motorised slider.) User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>

#include <string_view>

namespace kyr710 {

inline constexpr int kSliderRadioCount = 6;

// "Tubus Slider", "Vis Slider" or "Side Port Slider": the objects whose events the display hears.
bool IsSliderObject(std::string_view objectName);

// A system with both the scanning head and the correlation unit.
bool IsCombinedSystem(const ShellState& state);

// The slider's position as the displays show it. On a combined system the scanning head and the
// correlation unit share the slider's position, which reads as the correlation unit's: with the
// scanning head selected it is the scanning head's, so that no display (the correlation window's,
// loaded hidden on such a system, included) takes it for a move to the correlation unit and breaks
// into a scan with the correlation preset.
std::int16_t ShownSliderPosition(const ShellState& state, bool combined);

// The six radios as the window has them.
class ISliderRadios {
public:
    virtual ~ISliderRadios() = default;
    virtual bool IsSelected(int index) const = 0;
    // Selects the radio (its page's others clear; its selection event fires) or clears it.
    virtual void SetSelected(int index, bool selected) = 0;
};

class TubeSliderDisplay {
public:
    TubeSliderDisplay(ShellState& state, ISystemStateSelection& selection, IShellUi& ui)
        : m_state(state), m_selection(selection), m_ui(ui) {}

    // Read once at the window's load.
    void SetCombinedSystem(bool combined) { m_combined = combined; }
    bool CombinedSystem() const { return m_combined; }

    // Follows a change of the slider and makes the radios agree with its position.
    void DisplayShutterState(ISliderRadios& radios);
    // The radio `index` was selected by the user: selects its position unless the slider is
    // there, then refreshes.
    void OnRadioSelected(int index, ISliderRadios& radios);
    // A property event: only the three sliders' refresh the display.
    void Update(const FullEvent& event, ISliderRadios& radios);

private:
    // The slider's position; 0 when it cannot be read.
    std::int16_t SliderPosition() const;
    // Step 2: the radios and the selection of a position that differs from the system state.
    void FollowChange(std::int16_t position, ISliderRadios& radios);
    void FollowChangeSelecting(std::int16_t position, ISliderRadios& radios);
    void ShowPosition(std::int16_t position, ISliderRadios& radios);

    ShellState& m_state;
    ISystemStateSelection& m_selection;
    IShellUi& m_ui;
    bool m_combined = false;
    // The display itself selects radios.
    bool m_showing = false;
};

} // namespace kyr710
