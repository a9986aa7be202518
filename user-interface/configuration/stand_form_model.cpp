// The stand window's rules: load, activation, the user's actions and the property events.
#include <user-interface/configuration/stand_form_model.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Constants;
using kyr7vba::IKyr7Info;
using kyr7vba::IMavikFilterSets;
using kyr7vba::IMavikLamps;
using kyr7vba::IMavikObjectiveRevolver;
using kyr7vba::IMavikServos;
using kyr7vba::IMavikShutters;
using kyr7vba::IOstraRecording;
using Ctl = StandControl;

// Keeps the lists, sliders, switches and text boxes of a stand window in step with the microscope,
// guided by the tables of a StandDescription. Changes run through SetChecked and SelectIndex,
// which call the click handling when a value really changes; most handlers there write to the
// microscope only when the stand is ready. Update, and the last step of Load, clear the ready flag
// while they show what the hardware reports. Hardware parts share one proxy per kind, so a part
// has to be selected before its values are read.
constexpr const char* kMissing = "n.a.";
constexpr std::int32_t kManual = 0;
constexpr std::int32_t kCoded = 1;
// Lies below the largest 32-bit integer, so ShowEvent can convert an accepted value to int without
// overflow.
constexpr double kLargestEventValue = 1e9;

// These two bounds rest on the order of StandControl: lists first, then the sliders from CondApert
// on, then the switches from FrontLensSwitch on. A control inserted in the wrong group shifts the
// indices of the arrays.
constexpr std::size_t kFirstSlider = static_cast<std::size_t>(Ctl::CondApert);
constexpr std::size_t kFirstSwitch = static_cast<std::size_t>(Ctl::FrontLensSwitch);

bool IsSlider(StandControl control) {
    const auto at = static_cast<std::size_t>(control);
    return at >= kFirstSlider && at < kFirstSwitch;
}

// (value - low) x 100 / (high - low); none for a range whose ends are equal.
std::optional<double> Percent(double value, double low, double high) {
    // Guards the division. Otherwise a value of 30 between 10 and 50 gives 20 * 100 / 40 = 50.
    // Values outside the range are not clamped.
    if (high == low)
        return std::nullopt;
    return (value - low) * 100 / (high - low);
}

// The members the model selects parts with, by proxy.
const platform::MemberInfo& ExistOf(HardwareProxy proxy) {
    switch (proxy) {
    case HardwareProxy::Lamps:
        return IMavikLamps::Exist;
    case HardwareProxy::Servos:
        return IMavikServos::Exist;
    case HardwareProxy::Shutters:
        return IMavikShutters::Exist;
    // Every proxy without a case of its own is treated as filter sets, here and in SelectOf, so a
    // new kind of part needs a case in both.
    default:
        return IMavikFilterSets::Exist;
    }
}

const platform::MemberInfo& SelectOf(HardwareProxy proxy) {
    switch (proxy) {
    case HardwareProxy::Lamps:
        return IMavikLamps::Select;
    case HardwareProxy::Servos:
        return IMavikServos::Select;
    case HardwareProxy::Shutters:
        return IMavikShutters::Select;
    default:
        return IMavikFilterSets::Select;
    }
}

// Clears the stand ready flag for its life: the handlers then only show what is shown to them. It
// is set again on every way out, also when a call fails, or no handler would write again.
class NotReadyWhile {
public:
    explicit NotReadyWhile(ShellState& state) : m_state(state) { m_state.stand.formReady = false; }
    // Sets the flag to true and does not restore its former value. Two of these must not be
    // nested, because the end of the inner one would make the stand ready while the outer one
    // still runs.
    ~NotReadyWhile() { m_state.stand.formReady = true; }
    NotReadyWhile(const NotReadyWhile&) = delete;
    NotReadyWhile& operator=(const NotReadyWhile&) = delete;

private:
    ShellState& m_state;
};

} // namespace

StandFormModel::StandFormModel(ShellState& state, const StandDescription& stand, std::uint32_t seed)
    : m_state(state), m_stand(stand), m_micro(state), m_table(seed) {}

StandList& StandFormModel::ListOf(StandControl control) {
    return m_lists.at(static_cast<std::size_t>(control));
}
// A control that comes before the first slider wraps to a huge unsigned index, which at() answers
// with std::out_of_range.
StandSlider& StandFormModel::SliderOf(StandControl control) {
    return m_sliders.at(static_cast<std::size_t>(control) - kFirstSlider);
}
StandSwitch& StandFormModel::SwitchOf(StandControl control) {
    return m_switches.at(static_cast<std::size_t>(control) - kFirstSwitch);
}
const StandList& StandFormModel::List(StandControl control) const {
    return m_lists.at(static_cast<std::size_t>(control));
}
const StandSlider& StandFormModel::Slider(StandControl control) const {
    return m_sliders.at(static_cast<std::size_t>(control) - kFirstSlider);
}
const StandSwitch& StandFormModel::Switch(StandControl control) const {
    return m_switches.at(static_cast<std::size_t>(control) - kFirstSwitch);
}
const StandTextBox& StandFormModel::Text(StandText text) const {
    return m_texts.at(static_cast<std::size_t>(text));
}

// The description holds its controls as a bit set, and this tests the one bit of the control.
bool StandFormModel::Has(StandControl control) const {
    return (m_stand.controls & ControlsOf({control})) != 0;
}

// Asks whether the part exists and selects it only then. Success has a lasting effect: later calls
// on the same proxy refer to this part until another one is selected. An answer that is not a
// boolean counts as no.
bool StandFormModel::Selects(HardwareProxy proxy, const char* part) {
    const Object& object = m_state.proxy(proxy);
    const platform::Variant name{std::string(part)};
    return CallMember(object, ExistOf(proxy), {name}).toBool().valueOr(false) &&
           CallMember(object, SelectOf(proxy), {name}).toBool().valueOr(false);
}

const StandListRow* StandFormModel::FilterListRow(StandControl list) const {
    for (const StandListRow& row : m_stand.filterLists)
        if (row.control == list)
            return &row;
    return nullptr;
}

bool StandFormModel::IsKyr() {
    return Call<IKyr7Info::IsKYR>(m_state.kyr7Info);
}

// Decides where a chosen objective's name goes: into the recording when true, otherwise to the
// revolver itself, as NameObjective does.
bool StandFormModel::RecordsObjective() {
    return m_stand.setupStep || IsKyr();
}

// ---- Load ----

void StandFormModel::Load(const std::function<void()>& beforeRemembered) {
    // With -1 remembered, the first real selection in each filter list counts as a change in
    // OnListClick.
    for (StandList& list : m_lists)
        list.remembered = -1;
    m_texts = {};
    m_lastFilterTransmission = 0;
    // Comes before the state is shown, because ShowStandState and its helpers skip controls that
    // were found missing, disabled or hidden here.
    EnableAvailableParts();
    FillFilterLists();
    // Builds the transmission table, which ShowStandState searches through
    // ApplyFilterTransmission.
    FillFilterWheels();
    SetApertureRanges();
    if (beforeRemembered)
        beforeRemembered();
    // Runs before the flag is cleared below, so the click handling of these switches still sees
    // the ready state from before this Load.
    ShowRememberedSwitches();
    if (m_stand.setupStep)
        FillObjectives();
    // Lives until Load returns; its destructor is what makes the stand ready afterwards.
    const NotReadyWhile showing(m_state);
    ShowStandState();
}

void StandFormModel::EnableAvailableParts() {
    // A missing shutter counts as not motorized. Its switch is then hidden, not just disabled.
    const auto motorized = [this](const char* part) {
        return Selects(HardwareProxy::Shutters, part) &&
               Call<IMavikShutters::IsMotorized>(m_state.proxy(HardwareProxy::Shutters));
    };
    // The turret's kind; none when the wheel is missing.
    const auto kindOf = [this](const char* part) -> std::optional<std::int32_t> {
        if (!Selects(HardwareProxy::FilterSets, part))
            return std::nullopt;
        return Call<IMavikFilterSets::FilterSetKind>(m_state.proxy(HardwareProxy::FilterSets));
    };
    // A wheel that is missing, manual or coded cannot be moved from the window.
    const auto changeable = [&](const char* part) {
        const std::optional<std::int32_t> kind = kindOf(part);
        return kind && *kind != kManual && *kind != kCoded;
    };
    const auto missing = [this](StandControl slider) {
        SliderOf(slider).enabled = false;
        SliderOf(slider).label = kMissing;
    };
    const auto missingText = [this](StandText text) {
        StandTextBox& box = m_texts.at(static_cast<std::size_t>(text));
        box.enabled = false;
        box.text = kMissing;
        // Marks the box so that later turret and objective names do not overwrite the "n.a.".
        box.missing = true;
    };
    if (Has(Ctl::ReflectedSwitch))
        SwitchOf(Ctl::ReflectedSwitch).visible = motorized("Shutter Auflicht");
    if (!Selects(HardwareProxy::Lamps, "HAL"))
        missing(Ctl::TransIntens);
    if (Has(Ctl::ReflApert) && !Selects(HardwareProxy::Servos, "RAB1"))
        missing(Ctl::ReflApert);
    if (m_stand.textTurretAndObjective) {
        // On a stand with text boxes, a missing or manual turret shows "n.a.". A coded one can
        // report its position but not be driven, so its box is disabled yet still receives the
        // name.
        const std::optional<std::int32_t> kind = kindOf("FW1");
        if (!kind || *kind == kManual)
            missingText(StandText::TurretText);
        else if (*kind == kCoded)
            m_texts.at(static_cast<std::size_t>(StandText::TurretText)).enabled = false;
    } else if (Has(Ctl::TurretCmb) && !changeable("FW1")) {
        ListOf(Ctl::TurretCmb).enabled = false;
    }
    // Unlike the other parts, the revolver is selected by index 0 and not by its name, so Selects
    // does not serve here.
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    const bool revolverFound =
        Call<IMavikObjectiveRevolver::Exist>(revolver, std::string("OBJREV")) &&
        Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
    if (m_stand.textTurretAndObjective) {
        // A revolver that was not found is treated like a manual one and ends as "n.a.".
        const std::int32_t kind =
            revolverFound ? Call<IMavikObjectiveRevolver::RevolverKind>(revolver) : kManual;
        if (kind == kManual)
            missingText(StandText::ObjectivText);
        else if (kind == kCoded)
            m_texts.at(static_cast<std::size_t>(StandText::ObjectivText)).enabled = false;
    } else if (!revolverFound) {
        ListOf(Ctl::ObjectivesCmb).enabled = false;
    }
    if (Has(Ctl::CondApert) && !Selects(HardwareProxy::Servos, "KAB1"))
        missing(Ctl::CondApert);
    if (Has(Ctl::CondensorCmb))
        ListOf(Ctl::CondensorCmb).enabled = changeable("FW2");
    if (Has(Ctl::FrontLensSwitch))
        SwitchOf(Ctl::FrontLensSwitch).visible = motorized("Kondensor Frontlinse");
    if (Has(Ctl::FilterTrans) && !changeable("FW4")) {
        missing(Ctl::FilterTrans);
        SliderOf(Ctl::TransField).enabled = false;
    }
}

void StandFormModel::FillFilterLists() {
    const Object& sets = m_state.proxy(HardwareProxy::FilterSets);
    for (const StandListRow& row : m_stand.filterLists) {
        if (row.byPosition)
            continue; // the wheels of the transmission table fill with their transmissions
        StandList& list = ListOf(row.control);
        // Emptied before the wheel is selected, so a missing wheel leaves an empty list and not
        // the former names.
        list.entries.clear();
        list.index = -1;
        if (!Selects(HardwareProxy::FilterSets, row.part))
            continue;
        const std::int32_t count = Call<IMavikFilterSets::FilterSetFilterCount>(sets);
        // Filters are counted from 0 here, while FilterSetPosition counts from 1; the places that
        // show a position therefore subtract 1.
        for (std::int32_t k = 0; k < count; ++k)
            list.entries.push_back(Call<IMavikFilterSets::FilterName>(sets, k));
    }
}

void StandFormModel::FillFilterWheels() {
    const Object& sets = m_state.proxy(HardwareProxy::FilterSets);
    for (const StandListRow& row : m_stand.filterLists) {
        if (!row.byPosition || !Selects(HardwareProxy::FilterSets, row.part))
            continue;
        const bool front = row.control == Ctl::FilterFrontCmb;
        StandList& list = ListOf(row.control);
        list.entries.clear();
        list.index = -1;
        const std::int32_t count = Call<IMavikFilterSets::FilterSetFilterCount>(sets);
        for (std::int32_t k = 0; k < count; ++k) {
            const std::string text =
                platform::vb::CStr(Call<IMavikFilterSets::FilterTransmission>(sets, k));
            list.entries.push_back(text);
            // The table numbers its filters from 1, the proxy from 0: filter 0 is stored as 1.
            // List and table receive the same text.
            if (front)
                m_table.SetFrontFilterTransmission(k + 1, text);
            else
                m_table.SetBackFilterTransmission(k + 1, text);
        }
    }
    // Built once, after the loop, because a slot combines the front and the back wheel.
    m_table.BuildTransmissionTable();
}

void StandFormModel::SetApertureRanges() {
    const Object& servos = m_state.proxy(HardwareProxy::Servos);
    for (const auto& [part, control] :
         {std::pair{"KAB1", Ctl::CondApert}, {"RAB1", Ctl::ReflApert}}) {
        if (!Has(control) || !Selects(HardwareProxy::Servos, part))
            continue;
        // Sliders count in aperture steps and servos in positions. ReleaseSlider multiplies by the
        // same step on the way back.
        SliderOf(control).minimum = Call<IMavikServos::MinPosition>(servos) / kApertureStep;
        SliderOf(control).maximum = Call<IMavikServos::MaxPosition>(servos) / kApertureStep;
    }
}

void StandFormModel::ShowRememberedSwitches() {
    // Any value but 0 means remote, since the switch handler stores -1 for on.
    if (Has(Ctl::DigitalRemoteSwitch))
        SetChecked(Ctl::DigitalRemoteSwitch, m_state.stand.halogenRemote != 0);
    if (Has(Ctl::ReflectedSwitch))
        SetChecked(Ctl::ReflectedSwitch, m_state.stand.reflectedShutterState == 1);
}

std::optional<double> StandFormModel::FieldPercent(double position) {
    // Reads the range of whichever servo is selected, so the caller must have selected LFB1
    // before.
    const Object& servos = m_state.proxy(HardwareProxy::Servos);
    return Percent(position, Call<IMavikServos::MinValue>(servos),
                   Call<IMavikServos::MaxValue>(servos));
}

void StandFormModel::ShowStandState() {
    const Object& lamps = m_state.proxy(HardwareProxy::Lamps);
    const Object& servos = m_state.proxy(HardwareProxy::Servos);
    const Object& sets = m_state.proxy(HardwareProxy::FilterSets);
    const Object& shutters = m_state.proxy(HardwareProxy::Shutters);
    if (Selects(HardwareProxy::Lamps, "HAL")) {
        // The lamp's own percent, which the slider sets and the lamp's events tell: the same in
        // every window that shows the lamp.
        const double intensity = Call<IMavikLamps::IntensityPercent>(lamps);
        // An intensity that is not a finite number cannot be placed on the slider, so it is shown
        // as missing.
        if (std::isfinite(intensity)) {
            SliderOf(Ctl::TransIntens).value = intensity;
        } else {
            SliderOf(Ctl::TransIntens).enabled = false;
            SliderOf(Ctl::TransIntens).label = kMissing;
        }
        // All three states are read before a switch changes. The handler of the transmitted-light
        // switch can write to the lamp even while the stand is not ready, and that must not alter
        // what is shown next.
        const bool remote = Call<IMavikLamps::Remote>(lamps) != 0;
        const bool on = Call<IMavikLamps::OnOff>(lamps) != 0;
        const bool kelvin = Call<IMavikLamps::Lamp3200K>(lamps);
        if (Has(Ctl::DigitalRemoteSwitch))
            ShowHalogenRemote(remote);
        if (SwitchOf(Ctl::TransmittedSwitch).visible)
            SetChecked(Ctl::TransmittedSwitch, on);
        // The stand type is asked only for a description that sets the flag; on such a stand the
        // 3200 K switch is left alone when IsQuintelo holds.
        if (!m_stand.kelvinOffFixedStageOnly || !Call<IKyr7Info::IsQuintelo>(m_state.kyr7Info)) {
            SetChecked(Ctl::KelvinSwitch, kelvin);
            // The click handling merely flips the bold state, so it is set outright here to agree
            // with the lamp whatever it was before.
            SwitchOf(Ctl::KelvinSwitch).bold = kelvin;
        }
    }
    if (Has(Ctl::TransField) && Selects(HardwareProxy::Servos, "LFB1")) {
        const std::optional<double> field = FieldPercent(Call<IMavikServos::Position>(servos));
        if (field) {
            SliderOf(Ctl::TransField).value = *field;
        } else {
            SliderOf(Ctl::TransField).enabled = false;
            SliderOf(Ctl::TransField).label = kMissing;
        }
    }
    const bool condenser = Has(Ctl::FilterTrans) || Has(Ctl::CondensorCmb);
    // Condenser wheel, front lens and filter transmission are shown only on this stand type. The
    // type is not asked when the window has none of the controls concerned.
    const bool upright = condenser && Call<IKyr7Info::StandType>(m_state.kyr7Info) ==
                                          Call<IKyr7Constants::StandBrev>(m_state.kyr7Constants);
    if (upright && Has(Ctl::FilterTrans) && Selects(HardwareProxy::FilterSets, "FW4")) {
        SliderOf(Ctl::FilterTrans).value = CurrentFilterTransmission();
        // Snaps the value just read to a slot of the table and selects both wheels' entries to
        // match.
        ApplyFilterTransmission();
    }
    if (upright && Has(Ctl::CondensorCmb)) {
        // Position 3 selects entry 2. Position 0 gives -1, which SelectIndex takes as no
        // selection.
        if (Selects(HardwareProxy::FilterSets, "FW2"))
            SelectIndex(Ctl::CondensorCmb, Call<IMavikFilterSets::FilterSetPosition>(sets) - 1);
        if (Selects(HardwareProxy::Shutters, "Kondensor Frontlinse") &&
            SwitchOf(Ctl::FrontLensSwitch).enabled) {
            const std::int32_t position = Call<IMavikShutters::Position>(shutters);
            // Positions other than 1 and 2 tell neither state, so the switch keeps what it shows.
            if (position == 1 || position == 2) {
                SetChecked(Ctl::FrontLensSwitch, position == 1);
            }
        }
    }
    if (Has(Ctl::CondApert) && Selects(HardwareProxy::Servos, "KAB1"))
        ShowCondenserAperture(Call<IMavikServos::Position>(servos));
    if (m_stand.textTurretAndObjective)
        ShowTurretName();
    else if (Has(Ctl::TurretCmb) && Selects(HardwareProxy::FilterSets, "FW1"))
        SelectIndex(Ctl::TurretCmb, Call<IMavikFilterSets::FilterSetPosition>(sets) - 1);
    if (Has(Ctl::ReflApert) && Selects(HardwareProxy::Servos, "RAB1") &&
        SliderOf(Ctl::ReflApert).enabled) {
        // Shown as every other path shows it; the release handling writes only when ready.
        SliderOf(Ctl::ReflApert).value = Call<IMavikServos::Position>(servos) / kApertureStep;
        // The stand is not ready during Load, so this release shows the aperture without moving
        // the servo.
        ReleaseSlider(Ctl::ReflApert, SliderOf(Ctl::ReflApert).value);
    }
    if (Has(Ctl::ReflectedSwitch) && Selects(HardwareProxy::Shutters, "Shutter Auflicht") &&
        SwitchOf(Ctl::ReflectedSwitch).visible)
        SetChecked(Ctl::ReflectedSwitch, Call<IMavikShutters::Position>(shutters) == 1);
}

void StandFormModel::ShowTurretName() {
    StandTextBox& turret = m_texts.at(static_cast<std::size_t>(StandText::TurretText));
    // The missing mark is tested first, which keeps "n.a." in the box and spares the selection.
    if (!turret.missing && Selects(HardwareProxy::FilterSets, "FW1"))
        turret.text =
            Call<IMavikFilterSets::FilterSetPositionName>(m_state.proxy(HardwareProxy::FilterSets));
}

void StandFormModel::ShowHalogenRemote(bool on) {
    SetChecked(Ctl::DigitalRemoteSwitch, on);
    // The click handling does the same, but only when the box changes. Repeating it here gives the
    // 3200 K switch the right state also when the remote box already had this value.
    if (on) {
        SwitchOf(Ctl::KelvinSwitch).enabled = false;
        SetChecked(Ctl::KelvinSwitch, false);
    } else {
        SwitchOf(Ctl::KelvinSwitch).enabled = true;
    }
    SwitchOf(Ctl::DigitalRemoteSwitch).bold = on;
}

void StandFormModel::ShowCondenserAperture(double position) {
    if (!SliderOf(Ctl::CondApert).enabled)
        return;
    // A hundredth of a step more, so that the slider's step shows the position it holds.
    SliderOf(Ctl::CondApert).value = position / kApertureStep + 0.01;
    // While Load or Update shows a value the flag is clear and the slider is only set; a call at
    // another time also passes the value on to the servo.
    if (Ready())
        ReleaseSlider(Ctl::CondApert, SliderOf(Ctl::CondApert).value);
}

// ---- Activation and the objectives ----

void StandFormModel::Activate() {
    // A difference between lamp and switch runs the click handling with the ready flag as it
    // stands, and an equal state does nothing.
    if (Selects(HardwareProxy::Lamps, "HAL"))
        SetChecked(Ctl::TransmittedSwitch,
                   Call<IMavikLamps::OnOff>(m_state.proxy(HardwareProxy::Lamps)) != 0);
    if (m_stand.textTurretAndObjective)
        ShowObjective();
    else
        FillObjectives();
}

void StandFormModel::ShowObjective() {
    const std::string name = Call<IMavikObjectiveRevolver::RevolverPositionName>(
        m_state.proxy(HardwareProxy::ObjectiveRevolver));
    // On this system the recording carries the objective's name too, so it is written whenever the
    // objective is shown.
    if (IsKyr())
        Put<IOstraRecording::Objective>(m_state.recording, name);
    ShowObjectiveName(name);
}

void StandFormModel::ShowObjectiveName(const std::string& name) {
    StandTextBox& objective = m_texts.at(static_cast<std::size_t>(StandText::ObjectivText));
    if (!objective.missing)
        objective.text = name;
}

void StandFormModel::FillObjectives() {
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    StandList& list = ListOf(Ctl::ObjectivesCmb);
    const std::int32_t count = Call<IMavikObjectiveRevolver::CountObjectives>(revolver);
    list.entries.clear();
    list.index = -1;
    // Objectives are counted from 1, unlike the filters of a wheel.
    for (std::int32_t k = 1; k <= count; ++k)
        list.entries.push_back(Call<IMavikObjectiveRevolver::Name>(revolver, k));
    const std::string current = Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver);
    if (RecordsObjective()) {
        Put<IOstraRecording::Objective>(m_state.recording, current);
        // Selects the name the recording gives back after the write, which may differ from the one
        // written; the comparison below then corrects the list.
        SelectText(Ctl::ObjectivesCmb, Call<IOstraRecording::Objective>(m_state.recording));
    }
    const std::string shown = list.index >= 0 ? list.entries.at(list.index) : std::string();
    // Without a selection `shown` is empty, so it differs from any named objective. This is also
    // the path that makes the selection when the objective is not recorded.
    if (shown != current) {
        if (RecordsObjective())
            Put<IOstraRecording::Objective>(m_state.recording, current);
        SelectText(Ctl::ObjectivesCmb, current);
    }
}

// Called for each new selection in the objectives list, whether a person or the model made it.
// Without recording, the name goes to the revolver, so selecting an entry can move it.
void StandFormModel::NameObjective(const std::string& name) {
    if (RecordsObjective())
        Put<IOstraRecording::Objective>(m_state.recording, name);
    else
        Put<IMavikObjectiveRevolver::RevolverPositionName>(
            m_state.proxy(HardwareProxy::ObjectiveRevolver), name);
}

// ---- Controls changed by the model run their click handling ----

void StandFormModel::SetChecked(StandControl box, bool checked) {
    StandSwitch& target = SwitchOf(box);
    // Ends the chain of handlers: a switch that already has the state does not run its click
    // handling, and so writes nothing.
    if (target.checked == checked)
        return;
    target.checked = checked;
    OnSwitchClick(box);
}

void StandFormModel::SelectIndex(StandControl list, int index) {
    StandList& target = ListOf(list);
    // The size is cast to int so that -1, meaning no selection, compares correctly. An index
    // beyond the entries is ignored and the selection stays.
    if (index < -1 || index >= static_cast<int>(target.entries.size()) || target.index == index)
        return;
    // Set before the handler runs, because OnListClick reads the index from the list.
    target.index = index;
    OnListClick(list);
}

void StandFormModel::SelectText(StandControl list, const std::string& text) {
    // Not the first entry, as a combo box's text search would give: that would move the revolver
    // to an objective nobody chose.
    StandList& target = ListOf(list);
    const auto found = std::find(target.entries.begin(), target.entries.end(), text);
    if (found == target.entries.end()) {
        // Set directly, without click handling, so an unknown name clears the selection and writes
        // nothing.
        target.index = -1;
        return;
    }
    SelectIndex(list, static_cast<int>(found - target.entries.begin()));
}

void StandFormModel::OnListClick(StandControl list) {
    StandList& target = ListOf(list);
    // Objectives take neither the remembered index nor the ready flag into account; an empty
    // selection names nothing.
    if (list == Ctl::ObjectivesCmb) {
        if (target.index >= 0)
            NameObjective(target.entries.at(target.index));
        return;
    }
    if (target.index == target.remembered)
        return;
    // Remembered also while the stand is not ready, so an entry shown from the hardware is not
    // written back by a later click that leaves it unchanged.
    target.remembered = target.index;
    const StandListRow* row = FilterListRow(list);
    // Entry 3 is sent as 4 for a wheel set by position and as 3 for the other lists. An empty
    // selection is not sent.
    if (row != nullptr && Ready() && target.index >= 0)
        m_micro.Set(row->setter, row->byPosition ? target.index + 1 : target.index);
}

void StandFormModel::OnSwitchClick(StandControl box) {
    StandSwitch& target = SwitchOf(box);
    const bool checked = target.checked;
    switch (box) {
    case Ctl::DigitalRemoteSwitch:
        // On is stored as -1 and off as 0, and the setter receives the same value.
        m_state.stand.halogenRemote = checked ? -1 : 0;
        if (checked) {
            SwitchOf(Ctl::KelvinSwitch).enabled = false;
            // Remote operation excludes 3200 K. If that switch was on, its own handler runs first,
            // so on a ready stand 3200 K is switched off before remote is switched on.
            SetChecked(Ctl::KelvinSwitch, false);
        } else {
            SwitchOf(Ctl::KelvinSwitch).enabled = true;
        }
        if (Ready())
            m_micro.Set(StandSetter::HalogenRemote, m_state.stand.halogenRemote);
        break;
    case Ctl::KelvinSwitch:
        target.bold = !target.bold;
        if (Ready())
            m_micro.Set(StandSetter::Halogen3200K, checked ? -1 : 0);
        break;
    case Ctl::FrontLensSwitch:
        target.bold = !target.bold;
        // The shutter takes 1 for checked and 2 for unchecked, the two positions ShowStandState
        // reads back.
        if (Ready())
            m_micro.Set(StandSetter::CondenserFrontLens, checked ? 1 : 2);
        break;
    case Ctl::TransmittedSwitch:
        // The lamp state is remembered for the eyepiece state only; the write to the lamp below
        // does not depend on it.
        if (m_state.systemState == kEyepieceState)
            m_state.stand.transmittedLightOn = checked ? 1 : 0;
        // The setup step's lamp switch writes as its other handlers do, only when ready.
        if (!m_stand.setupStep || Ready())
            m_micro.Set(StandSetter::HalogenOnOff, checked ? 1 : 0);
        break;
    case Ctl::ReflectedSwitch:
        // In other system states the switch changes its look, but the shutter state is neither
        // remembered nor written.
        if (m_state.systemState != kEyepieceState)
            break;
        m_state.stand.reflectedShutterState = checked ? 1 : 2;
        if (Ready())
            m_micro.Set(StandSetter::ReflectedShutter, m_state.stand.reflectedShutterState);
        break;
    default:
        break;
    }
}

// ---- The user's actions ----

void StandFormModel::ClickList(StandControl list, int index) {
    SelectIndex(list, index);
}

void StandFormModel::ClickSwitch(StandControl box, bool checked) {
    SetChecked(box, checked);
}

void StandFormModel::ReleaseSlider(StandControl slider, double value) {
    // Keeps a list or switch from reaching SliderOf, whose index would then lie outside the
    // sliders.
    if (!IsSlider(slider))
        return;
    SliderOf(slider).value = value;
    switch (slider) {
    case Ctl::TransIntens:
        // Remote and lamp are switched on before the intensity is written. Through its handler the
        // remote switch also turns 3200 K off.
        if (Has(Ctl::DigitalRemoteSwitch))
            SetChecked(Ctl::DigitalRemoteSwitch, true);
        SetChecked(Ctl::TransmittedSwitch, true);
        // Halves are rounded to the even number: 42.5 is sent as 42 and 43.5 as 44.
        if (Ready())
            m_micro.Set(StandSetter::HalogenIntensity, platform::vb::bankersRound(value));
        break;
    case Ctl::TransField:
        if (Ready())
            m_micro.Set(StandSetter::LFB1Percent, value);
        break;
    case Ctl::CondApert:
        if (Ready())
            m_micro.Set(StandSetter::KAB1Position, value * kApertureStep);
        break;
    case Ctl::ReflApert:
        if (Ready())
            m_micro.Set(StandSetter::RAB1Position, value * kApertureStep);
        break;
    case Ctl::FilterTrans:
        // Not tied to the ready flag here, because the two wheel lists it selects test the flag in
        // their own click handling.
        ApplyFilterTransmission();
        break;
    default:
        break;
    }
}

void StandFormModel::ApplyFilterTransmission() {
    StandSlider& slider = SliderOf(Ctl::FilterTrans);
    // The search is given the last transmission as well as the wanted one. Without a slot, slider
    // and wheels stay as they are.
    const std::optional<TransmissionSlot> slot =
        m_table.Search(slider.value, m_lastFilterTransmission);
    if (!slot)
        return;
    // The table holds fractions and the slider percent: 0.25 is shown as 25. The released value
    // gives way to one the wheels can really make.
    slider.value = slot->Transmission * 100;
    SelectIndex(Ctl::FilterFrontCmb, slot->FrontIndex);
    SelectIndex(Ctl::FilterBackCmb, slot->BackIndex);
    // Kept after the snap, so the next search starts from the transmission in use and not from the
    // value the slider was released at.
    m_lastFilterTransmission = slider.value;
}

double StandFormModel::CurrentFilterTransmission() {
    const Object& sets = m_state.proxy(HardwareProxy::FilterSets);
    const auto wheel = [&](const char* part) {
        // A missing wheel contributes 0, which makes the whole transmission 0.
        if (!Selects(HardwareProxy::FilterSets, part))
            return 0.0;
        const std::int32_t position = Call<IMavikFilterSets::FilterSetPosition>(sets);
        return Call<IMavikFilterSets::FilterTransmission>(sets, position - 1);
    };
    const double front = wheel("FW4");
    const double back = wheel("FW3");
    // Two wheels at 0.5 each give 0.5 * 0.5 * 100 = 25 percent. The back wheel is asked last and
    // stays selected on the proxy, so the next reader has to select its own.
    return front * back * 100;
}

// ---- Property events ----

void StandFormModel::Update(std::int32_t code, const std::string& objectName, std::int32_t subCode,
                            const platform::Variant& value) {
    const NotReadyWhile showing(m_state);
    try {
        for (const StandEventRow& row : m_stand.events) {
            // An empty object name and the sub-code -1 match anything. The first matching row
            // wins, so a special row must stand before a general one. In the Quintelo table, code
            // 2 with sub-code 1 shows the name, while sub-code 2 also records it.
            if (row.code != code || (*row.objectName != 0 && objectName != row.objectName) ||
                (row.subCode != -1 && row.subCode != subCode))
                continue;
            ShowEvent(row, value);
            break;
        }
    } catch (const platform::DispatchException& error) {
        // The failure ends here and does not reach the sender of the event; the trace is optional.
        if (m_failureTrace)
            m_failureTrace(error.description());
    }
}

void StandFormModel::ShowEvent(const StandEventRow& row, const platform::Variant& value) {
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    // The value may arrive as a reference. One that is not a number counts as 0, which a list
    // takes as no selection, because 0 - 1 is -1.
    const double number = value.deref().toR8().valueOr(0);
    // A value no part can hold (not finite, or beyond any position) shows nothing.
    if (!std::isfinite(number) || std::abs(number) > kLargestEventValue)
        return;
    switch (row.action) {
    case StandEventAction::SelectList:
        SelectIndex(row.control, static_cast<int>(number) - 1);
        break;
    case StandEventAction::SelectWheel:
        SelectIndex(row.control, static_cast<int>(number) - 1);
        // Computed from both wheels as the hardware reports them, not from the event's value,
        // since the other wheel has its share in the product.
        SliderOf(Ctl::FilterTrans).value = CurrentFilterTransmission();
        break;
    case StandEventAction::ObjectiveMoved: {
        const std::string current = Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver);
        const StandList& list = ListOf(Ctl::ObjectivesCmb);
        const std::string shown = list.index >= 0 ? list.entries.at(list.index) : std::string();
        // An event for the objective already shown changes nothing, which avoids another write of
        // its name.
        if (current != shown) {
            if (RecordsObjective())
                Put<IOstraRecording::Objective>(m_state.recording, current);
            SelectText(Ctl::ObjectivesCmb, current);
        }
        break;
    }
    case StandEventAction::ObjectivesReloaded:
        if (RecordsObjective())
            Put<IOstraRecording::Objective>(
                m_state.recording, Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver));
        // Entries and selection are both rebuilt, because the old indices may belong to other
        // objectives now.
        FillObjectives();
        break;
    case StandEventAction::ApertureSlider:
        SliderOf(row.control).value = number / kApertureStep;
        break;
    case StandEventAction::FieldSlider:
        // The selection comes first because FieldPercent takes its range from the selected servo.
        // An empty range leaves the slider where it is.
        if (Selects(HardwareProxy::Servos, "LFB1"))
            if (const std::optional<double> field = FieldPercent(number))
                SliderOf(row.control).value = *field;
        break;
    case StandEventAction::PercentSlider:
        SliderOf(row.control).value = number;
        break;
    case StandEventAction::Switch:
        // The row names the value for each state. For the Quintelo front lens 1 is on and 2 is
        // off, so a value of 0 leaves the switch unchanged.
        if (number == row.on)
            SetChecked(row.control, true);
        else if (number == row.off)
            SetChecked(row.control, false);
        break;
    case StandEventAction::TurretName:
        ShowTurretName();
        break;
    case StandEventAction::ObjectiveName:
        ShowObjectiveName(Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver));
        break;
    case StandEventAction::ObjectiveShown:
        if (IsKyr())
            Put<IOstraRecording::Objective>(
                m_state.recording, Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver));
        ShowObjective();
        break;
    }
}

} // namespace kyr710
