// HardwareAdminFormModel: the hardware administration form without its window. It reads the
// hardware kinds' collections from the hardware object (ShellState::hardwareObjects) once per
// load, offers the tabs that have objects, fills the object chooser of the current tab (sorted as
// text), remembers the position chosen on each tab, hands the chosen object to the tab's panel,
// lets the visible panel poll its object once a second, and routes the hardware property events to
// it. Every call on the hardware program goes by member name (member_calls.h).
//
// States: not loaded --Load()--> loaded (a current tab with objects, the timer on after each
// successful tab change or choice) --Unload()--> not loaded. Load() answers false when no kind
// has objects: the box "There isn't any Hardware !" was shown and the caller closes the form.
//
// Invariants:
//  1. The shared ready flag is clear exactly while the form or a panel refreshes a panel (Choose,
//     Update, a tick), and is given back its earlier value afterwards.
//  2. No tick runs while a system event is dispatched (ShellState::inSystemEvent), while a panel
//     is chosen or updated (the ready flag is clear), or while a tick runs.
//  3. A tab without objects cannot become the current tab.
//  4. The kind table and counts do not change while the form is loaded.
//
// Re-entrance: a hardware call serves incoming calls while it waits, so an event (Update) can
// arrive inside a choice or a tick. The wait for a running tick (WaitForTimerEnd) loops on the
// window messages without a time limit; reached from inside the tick itself, where that wait could
// never end, the work that asked for it runs right after the tick instead. User-interface thread
// only.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/shell/shell_state.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kyr710 {

class Tools;

// What the model needs of its window.
class IHardwareAdminView {
public:
    virtual ~IHardwareAdminView() = default;
    // Timer1 on or off.
    virtual void SetTimerEnabled(bool enabled) = 0;
    // One pass of the window-message loop.
    virtual void DoEvents() = 0;
    // The standard box with only OK.
    virtual void MessageBox(const std::string& text) = 0;
    // The tabs, the chooser or the two text fields changed.
    virtual void Changed() = 0;
};

inline constexpr const char* kNoHardwareText = "There isn't any Hardware !";
inline constexpr const char* kUnexpectedErrorText = "Unexpected Error !";

class HardwareAdminFormModel {
public:
    using Panels = std::array<IAdminPanel*, kAdminTabCount>;

    HardwareAdminFormModel(ShellState& state, AdminPanelShared& shared, IHardwareAdminView& view,
                           Panels panels);

    // ---- the form's life ----
    bool Load();
    void Unload();
    // Close: the wait for a running tick; false when it must wait for the tick that runs below
    // (the close is then done by `afterTick`, given when the tick ends).
    bool PrepareClose(std::function<void()> afterTick);

    // ---- what a person does ----
    // The tab control's click: shows the tab when it has objects (false otherwise).
    bool SelectTab(int tab);
    // The chooser's click with the entry a person picked; a failure is reported in a box.
    void PickEntry(int index);

    // ---- the public procedures ----
    void Update(const std::string& objectName, std::int32_t subCode,
                const platform::Variant& value);
    void WaitForTimerEnd();
    void TimerStop() { WaitForTimerEnd(); }
    void TimerStart();
    // The object choice again for the current entry (the laser-line panel's refresh).
    void ActualTabControl();
    // Timer1's tick.
    void Tick();

    // ---- what the window shows ----
    int CurrentTab() const { return m_tab; }
    // While the visible panel holds the form (IAdminPanel::HoldsForm) only its own tab is
    // available, and the chooser and the close are refused.
    bool TabAvailable(int tab) const;
    bool Held() const;
    std::int32_t Count(int tab) const;
    const std::vector<std::string>& ChooserEntries() const { return m_entries; }
    int ChooserIndex() const { return m_chooserIndex; }
    std::string ChooserText() const;
    const std::string& Summary() const { return m_summary; }
    const std::string& Status() const { return m_status; }
    bool TimerEnabled() const { return m_timerEnabled; }
    bool TickRunning() const { return m_tickRunning; }
    std::int16_t RememberedChoice(int tab) const;

private:
    struct Kind {
        Object collection;
        std::int32_t count = 0;
    };
    // The tab change of the current tab; false after a reported error.
    bool TabChange();
    void FillChooser();
    // The chooser's click handling; errors go to the caller.
    void ObjectChoice();
    void ReportUnexpectedError();
    void SetChooserIndex(int index);
    void SetTimer(bool enabled);
    // False when the tick runs below this call: the wait could never end.
    bool WaitedForTimerEnd();
    void RunAfterTick(std::function<void()> work);
    Object Collection() const { return m_kinds[static_cast<std::size_t>(m_tab)].collection; }
    IAdminPanel& Panel(AdminTab tab) const { return *m_panels[static_cast<std::size_t>(tab)]; }
    IAdminPanel& CurrentPanel() const { return *m_panels[static_cast<std::size_t>(m_tab)]; }

    ShellState& m_state;
    AdminPanelShared& m_shared;
    IHardwareAdminView& m_view;
    Panels m_panels;
    const ClassCalls m_hardware;

    std::array<Kind, kAdminTabCount> m_kinds{};
    std::array<std::int16_t, kAdminTabCount> m_remembered{};
    int m_tab = -1;
    std::vector<std::string> m_entries;
    int m_chooserIndex = -1;
    std::string m_summary;
    std::string m_status;
    bool m_timerEnabled = false;
    bool m_tickRunning = false;
    std::vector<std::function<void()>> m_afterTick;
};

} // namespace kyr710
