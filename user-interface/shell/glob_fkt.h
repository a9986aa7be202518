// GlobFkt: the system state, the tube slider's position as the program selected it. Selecting a
// state moves a motorised slider, or asks the user with the information box to move a manual
// one, and then runs the light-path preset of the state when it differs from the one selected
// last (ShellState::systemState, 0 for none). User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <functional>

namespace kyr710 {

// The system states of the tube slider.
enum class SystemState : std::int16_t { Error = 0, Kyr = 1, Fcs = 2, Vis = 3, Tv = 4 };

// The four selections, as the tube-slider displays call them.
class ISystemStateSelection {
public:
    virtual ~ISystemStateSelection() = default;
    // Each ends quietly on a failed call, the system state then as it was.
    virtual void SelectSystemStateKyr() = 0;
    virtual void SelectSystemStateFcs() = 0;
    virtual void SelectSystemStateVis() = 0;
    virtual void SelectSystemStateTv() = 0;
};

class GlobFkt final : public ISystemStateSelection {
public:
    GlobFkt(ShellState& state, IShellUi& ui, Tools& tools)
        : m_state(state), m_ui(ui), m_tools(tools) {}

    void SelectSystemStateKyr() override;
    void SelectSystemStateFcs() override;
    void SelectSystemStateVis() override;
    void SelectSystemStateTv() override;
    // After every login: forgets the selected state and selects the slider's own position, so
    // that the preset of the current state always runs once.
    void ApplyTubusSliderState();
    // Forgets the stand positions the presets remembered.
    void ResetSavedPositions();
    // What shows a newly selected state (the expert window's tube-slider radios); none by default.
    void SetStateShown(std::function<void()> shown) { m_stateShown = std::move(shown); }

private:
    void Select(SystemState target);

    ShellState& m_state;
    IShellUi& m_ui;
    Tools& m_tools;
    std::function<void()> m_stateShown;
};

} // namespace kyr710
