// The upright stand as the stand window's model sees it: its caption, its filter lists and the
// property events it shows.
#include <user-interface/configuration/stand_event_codes.h>
#include <user-interface/configuration/stand_form_model.h>

namespace kyr710 {
namespace {

using namespace stand_events;
using Act = StandEventAction;
using Ctl = StandControl;

// Describes one stand purely as constant data, in two variants that share the same control mask,
// filter lists and event rows. The list table ties each filter combo box to a device name and a
// setter, and the event table ties reported properties to an action on a control. The two
// accessors at the end hand out the finished descriptions, so a change to a shared table affects
// both the ordinary window and the guided step.
constexpr StandListRow kLists[] = {
    {Ctl::TurretCmb, "FW1", StandSetter::FW1Filter, false},
    {Ctl::CondensorCmb, "FW2", StandSetter::FW2Filter, false},
    {Ctl::FilterFrontCmb, "FW4", StandSetter::FW4Position, true},
    {Ctl::FilterBackCmb, "FW3", StandSetter::FW3Position, true},
};

// Names and controls must pair up as in kLists: FW4 is the front wheel and FW3 the back one. Rows
// with the same name, such as the four for HAL, differ only in the number after it, which
// therefore selects the action.
constexpr StandEventRow kEvents[] = {
    {kFilterSets, "FW1", kAny, Act::SelectList, Ctl::TurretCmb},
    {kFilterSets, "FW2", kAny, Act::SelectList, Ctl::CondensorCmb},
    {kFilterSets, "FW3", kAny, Act::SelectWheel, Ctl::FilterBackCmb},
    {kFilterSets, "FW4", kAny, Act::SelectWheel, Ctl::FilterFrontCmb},
    {kObjectives, "", 1, Act::ObjectiveMoved, Ctl::ObjectivesCmb},
    {kObjectives, "", 2, Act::ObjectivesReloaded, Ctl::ObjectivesCmb},
    {kServos, "KAB1", 2, Act::ApertureSlider, Ctl::CondApert},
    {kServos, "LFB1", 2, Act::FieldSlider, Ctl::TransField},
    {kServos, "RAB1", 2, Act::ApertureSlider, Ctl::ReflApert},
    {kShutters, "Shutter Auflicht", kAny, Act::Switch, Ctl::ReflectedSwitch, 1, 2},
    {kShutters, "Kondensor Frontlinse", kAny, Act::Switch, Ctl::FrontLensSwitch, 1, 2},
    {kLamps, "HAL", 1, Act::PercentSlider, Ctl::TransIntens},
    {kLamps, "HAL", 3, Act::Switch, Ctl::TransmittedSwitch},
    {kLamps, "HAL", 4, Act::Switch, Ctl::DigitalRemoteSwitch},
    {kLamps, "HAL", 5, Act::Switch, Ctl::KelvinSwitch},
};

// Sets the lowest kStandControlCount bits, one per control: a count of 20 would give 0x000FFFFF.
// The count must stay within 1 to 32, because shifting a 32-bit value by 32 is undefined.
constexpr StandControls kControls = ~StandControls{0} >> (32 - kStandControlCount);

constexpr StandDescription kBrevanto{"BrevantoFrm", "Brevanto Control", kControls, kLists, kEvents};

// Designated initialisers must follow the order in which StandDescription declares its members.
constexpr StandDescription kGuidedBrevanto{.formName = "ExperimentWizzardBrevantoForm",
                                           .caption = "Guided Mode - Brevanto Setup",
                                           .controls = kControls,
                                           .filterLists = kLists,
                                           .events = kEvents,
                                           .setupStep = true};

} // namespace

const StandDescription& BrevantoStand() {
    return kBrevanto;
}

const StandDescription& GuidedBrevantoStand() {
    return kGuidedBrevanto;
}

} // namespace kyr710
