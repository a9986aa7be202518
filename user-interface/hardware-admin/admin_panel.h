// The panel contract of the hardware administration form, and what the form and its panels share.
//
// A panel shows and drives one object of a hardware kind. The form hands it the object the user
// chose (Choose), the property events of that object (Update), and once a second, on the tabs
// whose panel polls, a tick (Timer). While the form, or a panel itself, writes panel controls on
// its own (during Choose, Update and a tick) the shared ready flag is clear, and a panel sends the
// changes of its controls to the hardware only while it is set, so that what is shown is not
// written back. Each panel has an idle flag of its own that its handlers clear while they talk to
// the hardware; a tick that comes while it is clear does nothing. Panels with a busy indicator show
// the object's busy state (BusyState) after their ticks.
//
// The flags are restored, not set, at the end of what cleared them: a refresh that an event runs
// inside another one (while a hardware call serves incoming calls) leaves the flag clear until the
// outer one ends. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/shell/shell_state.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kyr710 {

class Tools;
class ScanFkt;

// What the form and every panel share, once per program.
struct AdminPanelShared {
    explicit AdminPanelShared(Tools& shellTools) : tools(shellTools) {}

    Tools& tools;
    // gAdminPanelReady: no programmatic refresh of a panel runs.
    bool adminPanelReady = false;
    // gCanInterfaceShown: a CAN interface was chosen since the form opened.
    bool canInterfaceShown = false;
    // The DISPIDs of the member names the panels and the form call.
    MemberNames names;
    // The program's scan procedures, for the integrator calibration's scans; none in tests of
    // the form alone.
    ScanFkt* scans = nullptr;
};

// Clears a flag for its lifetime, then gives it back the value it had.
class FlagCleared {
public:
    explicit FlagCleared(bool& flag) : m_flag(flag), m_was(flag) { m_flag = false; }
    ~FlagCleared() { m_flag = m_was; }
    FlagCleared(const FlagCleared&) = delete;
    FlagCleared& operator=(const FlagCleared&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// The busy indicator: "ready" with the ready picture, "busy" with the busy one; Unknown before the
// first poll shows the design's "busy" without a picture.
enum class BusyState : std::uint8_t { Unknown, Ready, Busy };

// What the chooser gives a panel: the item (for the laser lines, their collection) and the
// chooser's entry text.
struct PanelChoice {
    Object object;
    std::string entryText;
};

class IAdminPanel {
public:
    virtual ~IAdminPanel() = default;
    // Takes the object and fills every field from it.
    virtual void Choose(const PanelChoice& choice) = 0;
    // One property event of the chosen object; the sub-codes are the panel's own.
    virtual void Update(std::int32_t subCode, const platform::Variant& value) = 0;
    // Polls the object once.
    virtual void Timer() = 0;
    // A sub-code 1 event of any pinhole (names beginning "PH") or collimator ("A_VIS", "A_UV"),
    // passed with the object's name whatever is chosen; the pinhole and collimator panels act on
    // it, the others ignore it.
    virtual void UpdateNamed(std::int32_t /*subCode*/, const std::string& /*objectName*/,
                             const platform::Variant& /*value*/) {}
    // The panel also hears the sub-code 1 events of that object, beyond the names above (the
    // collimator panel its collimator's servo and "PH1Z").
    virtual bool ListensTo(const std::string& /*objectName*/) const { return false; }
    // The panel runs work that the form must not leave (a calibration): its tabs, chooser and
    // close are held meanwhile.
    virtual bool HoldsForm() const { return false; }
};

// A tab whose panel has nothing to show yet: its chooser and summary work, the panel is empty.
class EmptyPanel final : public IAdminPanel {
public:
    void Choose(const PanelChoice& /*choice*/) override {}
    void Update(std::int32_t /*subCode*/, const platform::Variant& /*value*/) override {}
    void Timer() override {}
};

// The machinery of the panels: the shared flags, the idle flag, the busy state, the calls by
// name on the panel's class, and the window's redraw after each change.
class AdminPanelModel : public IAdminPanel {
public:
    AdminPanelModel(AdminPanelShared& shared, std::string_view remoteClass)
        : m_shared(shared), m_calls(shared.names, remoteClass) {}

    bool Idle() const { return m_idle; }
    BusyState Busy() const { return m_busy; }
    // The window that draws the panel: called after every change of what it shows.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

protected:
    bool Ready() const { return m_shared.adminPanelReady; }
    bool& ReadyFlag() { return m_shared.adminPanelReady; }
    bool& IdleFlag() { return m_idle; }
    const ClassCalls& Calls() const { return m_calls; }
    AdminPanelShared& Shared() { return m_shared; }
    void ShowBusy(std::int16_t isBusy) {
        m_busy = isBusy == 1 ? BusyState::Busy : BusyState::Ready;
    }
    void Changed() const {
        if (m_changed)
            m_changed();
    }
    // Redraws the window when it goes, also when a hardware call failed.
    class Redraw {
    public:
        explicit Redraw(const AdminPanelModel& panel) : m_panel(panel) {}
        ~Redraw() { m_panel.Changed(); }
        Redraw(const Redraw&) = delete;
        Redraw& operator=(const Redraw&) = delete;

    private:
        const AdminPanelModel& m_panel;
    };
    // A user's action: a failed hardware call ends it with a beep and a trace text (the hardware
    // program reports its own errors); the window is redrawn either way.
    void Act(const char* what, const std::function<void()>& action);
    // A user's action whose failed hardware call shows the shell's error box with `what` and
    // the error text; the window is redrawn either way.
    void ActReported(const char* what, const std::function<void()>& action);

private:
    AdminPanelShared& m_shared;
    ClassCalls m_calls;
    bool m_idle = true;
    BusyState m_busy = BusyState::Unknown;
    std::function<void()> m_changed;
};

// The text of a value as a field shows it: numbers as VB writes them, texts as they are.
std::string FieldText(const platform::Variant& value);
std::string FieldText(double value);

// The value within the two ends, whichever is the lower; a value that is not a number gives the
// lower end.
double ClampedTo(double value, double end1, double end2);

// The refusal of two typed limits, naming their range.
std::string LimitsRefusedText(double min, double max);

// A number typed in full (VB's IsNumeric) and finite, or nothing.
std::optional<double> TypedNumber(const std::string& text);

// The number of fine z drives of the system: 0 when it has none or no collection of them.
std::int32_t FineZDriveCount(const ShellState& state, MemberNames& names);

} // namespace kyr710
