// The stand window's rules without a window: the parts it finds at load, what its lists, sliders
// and check boxes show, what a user's action writes through the stand setters, and how the
// hardware's property events are shown. What differs from stand to stand (caption, the controls
// its window holds, the filter lists and the parts behind them, the event table, a few ways of
// showing) is a StandDescription: the upright, the inverted and the fixed-stage stand.
//
// Rules: a change the model makes to a check box or a list runs that control's click handling as
// a user's click does; a value written into a slider does not run its release handling unless a
// step says so. Handlers write only while the shell's stand ready flag is set, except that the
// expert windows' transmitted-light switch always writes the lamp's state and the objective list
// always moves the revolver (or names the recording's objective). User-interface thread only.
#pragma once

#include <user-interface/configuration/micro_objects.h>
#include <user-interface/configuration/transmission_table.h>
#include <user-interface/shell/shell_state.h>

#include <platform/automation/variant.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kyr710 {

enum class StandControl : std::uint8_t {
    // Lists.
    TurretCmb,
    ObjectivesCmb,
    CondensorCmb,
    FilterFrontCmb,
    FilterBackCmb,
    // Sliders.
    CondApert,
    TransField,
    ReflApert,
    FilterTrans,
    TransIntens,
    // Check boxes.
    FrontLensSwitch,
    ReflectedSwitch,
    TransmittedSwitch,
    DigitalRemoteSwitch,
    KelvinSwitch,
};
inline constexpr std::size_t kStandControlCount = 15;

// The fixed-stage stand shows the turret and the objective as text.
enum class StandText : std::uint8_t { TurretText, ObjectivText };

// A set of controls.
using StandControls = std::uint32_t;
constexpr StandControls ControlsOf(std::initializer_list<StandControl> controls) {
    StandControls set = 0;
    for (const StandControl control : controls)
        set |= StandControls{1} << static_cast<unsigned>(control);
    return set;
}

struct StandList {
    std::vector<std::string> entries;
    int index = -1;
    bool enabled = true;
    // The index last taken over; -1 after load.
    int remembered = -1;
};

struct StandSlider {
    double value = 0;
    double minimum = 0;
    double maximum = 100;
    bool enabled = true;
    // The label above the slider: "n.a." once its part turned out missing.
    std::string label;
};

struct StandTextBox {
    std::string text;
    bool enabled = true;
    // Its part turned out missing at load: it keeps showing "n.a.".
    bool missing = false;
};

struct StandSwitch {
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    // The display attribute: the caption is bold.
    bool bold = false;
};

// How a property event is shown.
enum class StandEventAction : std::uint8_t {
    SelectList,         // the list selects index value - 1
    SelectWheel,        // the same, then the filter transmission follows the wheels
    ObjectiveMoved,     // the list follows the revolver's objective
    ObjectivesReloaded, // the list is filled again
    ApertureSlider,     // the slider shows value / 0.05
    FieldSlider,        // the slider shows the value in percent of the servo's value range
    PercentSlider,      // the slider shows the value
    Switch,             // `on` checks the box, `off` unchecks it
    TurretName,         // the turret text shows the position name of "FW1"
    ObjectiveName,      // the objective text shows the revolver's objective
    ObjectiveShown,     // the same, and the recording takes the objective on scanning systems
};

struct StandEventRow {
    std::int32_t code;
    const char* objectName; // empty: any
    std::int32_t subCode;   // -1: any
    StandEventAction action;
    StandControl control;
    std::int32_t on = 1;
    std::int32_t off = 0;
};

// A filter list and the part behind it: a turret moves to the filter of the list index, a
// transmitted-light wheel to the position list index + 1.
struct StandListRow {
    StandControl control;
    const char* part;
    StandSetter setter;
    bool byPosition;
};

struct StandDescription {
    const char* formName; // "BrevantoFrm"
    const char* caption;  // "Brevanto Control"
    // The controls of the window; load reads and shows only the parts behind them.
    StandControls controls;
    std::span<const StandListRow> filterLists;
    std::span<const StandEventRow> events;
    // The turret and the objective as text (StandText) in place of their lists.
    bool textTurretAndObjective = false;
    // Load shows the lamp's 3200 K state only off the fixed-stage stand (IsQuintelo false).
    bool kelvinOffFixedStageOnly = false;
    // The guided mode's microscope setup step: load lists the objectives too (the expert windows
    // list them when activated), and a chosen objective always goes to the recording.
    bool setupStep = false;
};

// The upright, the inverted and the fixed-stage stand.
const StandDescription& BrevantoStand();
const StandDescription& TallorinStand();
const StandDescription& QuinteloStand();
// The upright and the inverted stand as the guided mode's microscope setup step shows them.
const StandDescription& GuidedBrevantoStand();
const StandDescription& GuidedTallorinStand();

class StandFormModel {
public:
    // The events the shell hands on use the automation server's numbers.
    static constexpr std::int16_t kEyepieceState = 3;
    static constexpr double kApertureStep = 0.05;

    StandFormModel(ShellState& state, const StandDescription& stand, std::uint32_t seed);

    // The window's load and its activation. `beforeRemembered` runs once the parts are found and
    // the lists filled, before the remembered switches are shown (the setup step selects the
    // eyepiece state there).
    void Load(const std::function<void()>& beforeRemembered = {});
    void Activate();
    // A property event of the hardware; a failed call ends it, told to the failure trace when
    // one is set.
    void Update(std::int32_t code, const std::string& objectName, std::int32_t subCode,
                const platform::Variant& value);

    void SetFailureTrace(std::function<void(const std::string&)> trace) {
        m_failureTrace = std::move(trace);
    }

    // What the user does.
    void ClickList(StandControl list, int index);
    void ClickSwitch(StandControl box, bool checked);
    // The user let go of a slider at that value.
    void ReleaseSlider(StandControl slider, double value);

    const StandList& List(StandControl control) const;
    const StandSlider& Slider(StandControl control) const;
    const StandSwitch& Switch(StandControl control) const;
    const StandTextBox& Text(StandText text) const;
    const StandDescription& Description() const { return m_stand; }
    const TransmissionTable& Table() const { return m_table; }
    double LastFilterTransmission() const { return m_lastFilterTransmission; }
    // The current wheels' transmission in percent.
    double CurrentFilterTransmission();

private:
    StandList& ListOf(StandControl control);
    StandSlider& SliderOf(StandControl control);
    StandSwitch& SwitchOf(StandControl control);

    bool Selects(HardwareProxy proxy, const char* part);
    bool Ready() const { return m_state.stand.formReady; }
    bool Has(StandControl control) const;

    // Load's steps.
    void EnableAvailableParts();
    void FillFilterLists();
    void FillFilterWheels();
    void SetApertureRanges();
    void ShowRememberedSwitches();
    void ShowStandState();
    void FillObjectives();
    void ShowObjective();
    void ShowObjectiveName(const std::string& name);
    void ShowTurretName();

    // Changes that run the control's click handling when the state really changes.
    void SetChecked(StandControl box, bool checked);
    void SelectIndex(StandControl list, int index);
    // Selects the entry of that text; nothing is selected when the list has none.
    void SelectText(StandControl list, const std::string& text);
    void OnListClick(StandControl list);
    void OnSwitchClick(StandControl box);

    void ShowHalogenRemote(bool on);
    void ShowCondenserAperture(double position);
    void ApplyFilterTransmission();
    std::optional<double> FieldPercent(double position);
    const StandListRow* FilterListRow(StandControl list) const;
    void ShowEvent(const StandEventRow& row, const platform::Variant& value);
    bool IsKyr();
    // The recording, not the revolver, takes the objective.
    bool RecordsObjective();
    void NameObjective(const std::string& name);

    ShellState& m_state;
    const StandDescription& m_stand;
    MicroObjects m_micro;
    TransmissionTable m_table;
    double m_lastFilterTransmission = 0;
    std::array<StandList, 5> m_lists;
    std::array<StandSlider, 5> m_sliders;
    std::array<StandSwitch, 5> m_switches;
    std::array<StandTextBox, 2> m_texts;
    std::function<void(const std::string&)> m_failureTrace;
};

} // namespace kyr710
