// The stand window's rules: load, activation, the user's actions and the property events.
#include <user-interface/configuration/stand_form_model.h>

#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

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

constexpr const char* kMissing = "n.a.";
constexpr std::int32_t kManual = 0;
constexpr std::int32_t kCoded = 1;

constexpr std::size_t kFirstSlider = static_cast<std::size_t>(Ctl::CondApert);
constexpr std::size_t kFirstSwitch = static_cast<std::size_t>(Ctl::FrontLensSwitch);

bool IsSlider(StandControl control) {
    const auto at = static_cast<std::size_t>(control);
    return at >= kFirstSlider && at < kFirstSwitch;
}

// (value - low) x 100 / (high - low); none for a range whose ends are equal.
std::optional<double> Percent(double value, double low, double high) {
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

} // namespace

StandFormModel::StandFormModel(ShellState& state, const StandDescription& stand, std::uint32_t seed)
    : m_state(state), m_stand(stand), m_micro(state), m_table(seed) {}

StandList& StandFormModel::ListOf(StandControl control) {
    return m_lists.at(static_cast<std::size_t>(control));
}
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

// ---- Load ----

void StandFormModel::Load() {
    for (StandList& list : m_lists)
        list.remembered = -1;
    m_lastFilterTransmission = 0;
    EnableAvailableParts();
    FillFilterLists();
    FillFilterWheels();
    SetApertureRanges();
    ShowRememberedSwitches();
    m_state.stand.formReady = false;
    ShowStandState();
    m_state.stand.formReady = true;
}

void StandFormModel::EnableAvailableParts() {
    const auto motorized = [this](const char* part) {
        return Selects(HardwareProxy::Shutters, part) &&
               Call<IMavikShutters::IsMotorized>(m_state.proxy(HardwareProxy::Shutters));
    };
    const auto changeable = [this](const char* part) {
        if (!Selects(HardwareProxy::FilterSets, part))
            return false;
        const std::int32_t kind =
            Call<IMavikFilterSets::FilterSetKind>(m_state.proxy(HardwareProxy::FilterSets));
        return kind != kManual && kind != kCoded;
    };
    const auto missing = [this](StandControl slider) {
        SliderOf(slider).enabled = false;
        SliderOf(slider).label = kMissing;
    };
    SwitchOf(Ctl::ReflectedSwitch).visible = motorized("Shutter Auflicht");
    if (!Selects(HardwareProxy::Lamps, "HAL"))
        missing(Ctl::TransIntens);
    if (!Selects(HardwareProxy::Servos, "RAB1"))
        missing(Ctl::ReflApert);
    if (!changeable("FW1"))
        ListOf(Ctl::TurretCmb).enabled = false;
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    if (!Call<IMavikObjectiveRevolver::Exist>(revolver, std::string("OBJREV")) ||
        !Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0})))
        ListOf(Ctl::ObjectivesCmb).enabled = false;
    if (!Selects(HardwareProxy::Servos, "KAB1"))
        missing(Ctl::CondApert);
    ListOf(Ctl::CondensorCmb).enabled = changeable("FW2");
    SwitchOf(Ctl::FrontLensSwitch).visible = motorized("Kondensor Frontlinse");
    if (!changeable("FW4")) {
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
        list.entries.clear();
        list.index = -1;
        if (!Selects(HardwareProxy::FilterSets, row.part))
            continue;
        const std::int32_t count = Call<IMavikFilterSets::FilterSetFilterCount>(sets);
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
            if (front)
                m_table.SetFrontFilterTransmission(k + 1, text);
            else
                m_table.SetBackFilterTransmission(k + 1, text);
        }
    }
    m_table.BuildTransmissionTable();
}

void StandFormModel::SetApertureRanges() {
    const Object& servos = m_state.proxy(HardwareProxy::Servos);
    for (const auto& [part, control] :
         {std::pair{"KAB1", Ctl::CondApert}, {"RAB1", Ctl::ReflApert}}) {
        if (!Selects(HardwareProxy::Servos, part))
            continue;
        SliderOf(control).minimum = Call<IMavikServos::MinPosition>(servos) / kApertureStep;
        SliderOf(control).maximum = Call<IMavikServos::MaxPosition>(servos) / kApertureStep;
    }
}

void StandFormModel::ShowRememberedSwitches() {
    SetChecked(Ctl::DigitalRemoteSwitch, m_state.stand.halogenRemote != 0);
    SetChecked(Ctl::ReflectedSwitch, m_state.stand.reflectedShutterState == 1);
}

std::optional<double> StandFormModel::FieldPercent(double position) {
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
        const std::optional<double> intensity =
            Percent(Call<IMavikLamps::Voltage>(lamps), Call<IMavikLamps::MinOutputVoltage>(lamps),
                    Call<IMavikLamps::MaxOutputVoltage>(lamps));
        if (intensity) {
            SliderOf(Ctl::TransIntens).value = *intensity;
        } else {
            SliderOf(Ctl::TransIntens).enabled = false;
            SliderOf(Ctl::TransIntens).label = kMissing;
        }
        const bool remote = Call<IMavikLamps::Remote>(lamps) != 0;
        const bool on = Call<IMavikLamps::OnOff>(lamps) != 0;
        const bool kelvin = Call<IMavikLamps::Lamp3200K>(lamps);
        ShowHalogenRemote(remote);
        if (SwitchOf(Ctl::TransmittedSwitch).visible)
            SetChecked(Ctl::TransmittedSwitch, on);
        SetChecked(Ctl::KelvinSwitch, kelvin);
        SwitchOf(Ctl::KelvinSwitch).bold = kelvin;
    }
    if (Selects(HardwareProxy::Servos, "LFB1")) {
        const std::optional<double> field = FieldPercent(Call<IMavikServos::Position>(servos));
        if (field) {
            SliderOf(Ctl::TransField).value = *field;
        } else {
            SliderOf(Ctl::TransField).enabled = false;
            SliderOf(Ctl::TransField).label = kMissing;
        }
    }
    const bool upright = Call<IKyr7Info::StandType>(m_state.kyr7Info) ==
                         Call<IKyr7Constants::StandBrev>(m_state.kyr7Constants);
    if (upright && Selects(HardwareProxy::FilterSets, "FW4")) {
        SliderOf(Ctl::FilterTrans).value = CurrentFilterTransmission();
        ApplyFilterTransmission();
    }
    if (upright) {
        if (Selects(HardwareProxy::FilterSets, "FW2"))
            SelectIndex(Ctl::CondensorCmb, Call<IMavikFilterSets::FilterSetPosition>(sets) - 1);
        if (Selects(HardwareProxy::Shutters, "Kondensor Frontlinse") &&
            SwitchOf(Ctl::FrontLensSwitch).enabled) {
            const std::int32_t position = Call<IMavikShutters::Position>(shutters);
            if (position == 1 || position == 2) {
                SetChecked(Ctl::FrontLensSwitch, position == 1);
            }
        }
    }
    if (Selects(HardwareProxy::Servos, "KAB1"))
        ShowCondenserAperture(Call<IMavikServos::Position>(servos));
    if (Selects(HardwareProxy::FilterSets, "FW1"))
        SelectIndex(Ctl::TurretCmb, Call<IMavikFilterSets::FilterSetPosition>(sets) - 1);
    if (Selects(HardwareProxy::Servos, "RAB1") && SliderOf(Ctl::ReflApert).enabled) {
        // Shown as every other path shows it; the release handling writes only when ready.
        SliderOf(Ctl::ReflApert).value = Call<IMavikServos::Position>(servos) / kApertureStep;
        ReleaseSlider(Ctl::ReflApert, SliderOf(Ctl::ReflApert).value);
    }
    if (Selects(HardwareProxy::Shutters, "Shutter Auflicht") &&
        SwitchOf(Ctl::ReflectedSwitch).visible)
        SetChecked(Ctl::ReflectedSwitch, Call<IMavikShutters::Position>(shutters) == 1);
}

void StandFormModel::ShowHalogenRemote(bool on) {
    SetChecked(Ctl::DigitalRemoteSwitch, on);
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
    if (Ready())
        ReleaseSlider(Ctl::CondApert, SliderOf(Ctl::CondApert).value);
}

// ---- Activation and the objectives ----

void StandFormModel::Activate() {
    if (Selects(HardwareProxy::Lamps, "HAL"))
        SetChecked(Ctl::TransmittedSwitch,
                   Call<IMavikLamps::OnOff>(m_state.proxy(HardwareProxy::Lamps)) != 0);
    FillObjectives();
}

void StandFormModel::FillObjectives() {
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    StandList& list = ListOf(Ctl::ObjectivesCmb);
    const std::int32_t count = Call<IMavikObjectiveRevolver::CountObjectives>(revolver);
    list.entries.clear();
    list.index = -1;
    for (std::int32_t k = 1; k <= count; ++k)
        list.entries.push_back(Call<IMavikObjectiveRevolver::Name>(revolver, k));
    const std::string current = Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver);
    if (IsKyr()) {
        Put<IOstraRecording::Objective>(m_state.recording, current);
        SelectText(Ctl::ObjectivesCmb, Call<IOstraRecording::Objective>(m_state.recording));
    }
    const std::string shown = list.index >= 0 ? list.entries.at(list.index) : std::string();
    if (shown != current) {
        if (IsKyr())
            Put<IOstraRecording::Objective>(m_state.recording, current);
        SelectText(Ctl::ObjectivesCmb, current);
    }
}

void StandFormModel::NameObjective(const std::string& name) {
    if (IsKyr())
        Put<IOstraRecording::Objective>(m_state.recording, name);
    else
        Put<IMavikObjectiveRevolver::RevolverPositionName>(
            m_state.proxy(HardwareProxy::ObjectiveRevolver), name);
}

// ---- Controls changed by the model run their click handling ----

void StandFormModel::SetChecked(StandControl box, bool checked) {
    StandSwitch& target = SwitchOf(box);
    if (target.checked == checked)
        return;
    target.checked = checked;
    OnSwitchClick(box);
}

void StandFormModel::SelectIndex(StandControl list, int index) {
    StandList& target = ListOf(list);
    if (index < -1 || index >= static_cast<int>(target.entries.size()) || target.index == index)
        return;
    target.index = index;
    OnListClick(list);
}

void StandFormModel::SelectText(StandControl list, const std::string& text) {
    SelectIndex(list, SelectComboIndex(ListOf(list).entries, text));
}

void StandFormModel::OnListClick(StandControl list) {
    StandList& target = ListOf(list);
    if (list == Ctl::ObjectivesCmb) {
        if (target.index >= 0)
            NameObjective(target.entries.at(target.index));
        return;
    }
    if (target.index == target.remembered)
        return;
    target.remembered = target.index;
    const StandListRow* row = FilterListRow(list);
    if (row != nullptr && Ready() && target.index >= 0)
        m_micro.Set(row->setter, row->byPosition ? target.index + 1 : target.index);
}

void StandFormModel::OnSwitchClick(StandControl box) {
    StandSwitch& target = SwitchOf(box);
    const bool checked = target.checked;
    switch (box) {
    case Ctl::DigitalRemoteSwitch:
        m_state.stand.halogenRemote = checked ? -1 : 0;
        if (checked) {
            SwitchOf(Ctl::KelvinSwitch).enabled = false;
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
        if (Ready())
            m_micro.Set(StandSetter::CondenserFrontLens, checked ? 1 : 2);
        break;
    case Ctl::TransmittedSwitch:
        if (m_state.systemState == kEyepieceState)
            m_state.stand.transmittedLightOn = checked ? 1 : 0;
        m_micro.Set(StandSetter::HalogenOnOff, checked ? 1 : 0);
        break;
    case Ctl::ReflectedSwitch:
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
    if (!IsSlider(slider))
        return;
    SliderOf(slider).value = value;
    switch (slider) {
    case Ctl::TransIntens:
        SetChecked(Ctl::DigitalRemoteSwitch, true);
        SetChecked(Ctl::TransmittedSwitch, true);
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
        ApplyFilterTransmission();
        break;
    default:
        break;
    }
}

void StandFormModel::ApplyFilterTransmission() {
    StandSlider& slider = SliderOf(Ctl::FilterTrans);
    const std::optional<TransmissionSlot> slot =
        m_table.Search(slider.value, m_lastFilterTransmission);
    if (!slot)
        return;
    slider.value = slot->Transmission * 100;
    SelectIndex(Ctl::FilterFrontCmb, slot->FrontIndex);
    SelectIndex(Ctl::FilterBackCmb, slot->BackIndex);
    m_lastFilterTransmission = slider.value;
}

double StandFormModel::CurrentFilterTransmission() {
    const Object& sets = m_state.proxy(HardwareProxy::FilterSets);
    const auto wheel = [&](const char* part) {
        if (!Selects(HardwareProxy::FilterSets, part))
            return 0.0;
        const std::int32_t position = Call<IMavikFilterSets::FilterSetPosition>(sets);
        return Call<IMavikFilterSets::FilterTransmission>(sets, position - 1);
    };
    const double front = wheel("FW4");
    const double back = wheel("FW3");
    return front * back * 100;
}

// ---- Property events ----

void StandFormModel::Update(std::int32_t code, const std::string& objectName, std::int32_t subCode,
                            const platform::Variant& value) {
    m_state.stand.formReady = false;
    (void)EndsSilently([&] {
        for (const StandEventRow& row : m_stand.events) {
            if (row.code != code || (*row.objectName != 0 && objectName != row.objectName) ||
                (row.subCode != -1 && row.subCode != subCode))
                continue;
            ShowEvent(row, value);
            break;
        }
    });
    m_state.stand.formReady = true;
}

void StandFormModel::ShowEvent(const StandEventRow& row, const platform::Variant& value) {
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    const auto number = [&] { return value.deref().toR8().valueOr(0); };
    switch (row.action) {
    case StandEventAction::SelectList:
        SelectIndex(row.control, static_cast<int>(number()) - 1);
        break;
    case StandEventAction::SelectWheel:
        SelectIndex(row.control, static_cast<int>(number()) - 1);
        SliderOf(Ctl::FilterTrans).value = CurrentFilterTransmission();
        break;
    case StandEventAction::ObjectiveMoved: {
        const std::string current = Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver);
        const StandList& list = ListOf(Ctl::ObjectivesCmb);
        const std::string shown = list.index >= 0 ? list.entries.at(list.index) : std::string();
        if (current != shown) {
            if (IsKyr())
                Put<IOstraRecording::Objective>(m_state.recording, current);
            SelectText(Ctl::ObjectivesCmb, current);
        }
        break;
    }
    case StandEventAction::ObjectivesReloaded:
        if (IsKyr())
            Put<IOstraRecording::Objective>(
                m_state.recording, Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver));
        FillObjectives();
        break;
    case StandEventAction::ApertureSlider:
        SliderOf(row.control).value = number() / kApertureStep;
        break;
    case StandEventAction::FieldSlider:
        if (Selects(HardwareProxy::Servos, "LFB1"))
            if (const std::optional<double> field = FieldPercent(number()))
                SliderOf(row.control).value = *field;
        break;
    case StandEventAction::PercentSlider:
        SliderOf(row.control).value = number();
        break;
    case StandEventAction::Switch: {
        const auto state = static_cast<std::int32_t>(number());
        if (state == row.on)
            SetChecked(row.control, true);
        else if (state == row.off)
            SetChecked(row.control, false);
        break;
    }
    }
}

} // namespace kyr710
