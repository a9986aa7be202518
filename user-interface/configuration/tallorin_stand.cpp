// The inverted stand as the stand window's model sees it: the transmitted-light lamp, the
// objective and the reflector turret.
#include <user-interface/configuration/stand_event_codes.h>
#include <user-interface/configuration/stand_form_model.h>

namespace kyr710 {
namespace {

using namespace stand_events;
using Act = StandEventAction;
using Ctl = StandControl;

// Describes one stand as constant tables: its controls, its one filter list, and which stand event
// acts on which control. The ordinary and the guided description are built from the same tables,
// so a change to a table reaches both. They differ in form name, caption and setupStep.
constexpr StandControls kControls =
    ControlsOf({Ctl::TransmittedSwitch, Ctl::TransIntens, Ctl::DigitalRemoteSwitch,
                Ctl::KelvinSwitch, Ctl::ObjectivesCmb, Ctl::TurretCmb});

constexpr StandListRow kLists[] = {
    {Ctl::TurretCmb, "FW1", StandSetter::FW1Filter, false},
};

// The third column tells events of one code and name apart: "HAL" with 1 goes to the intensity
// slider, while 3, 4 and 5 each go to a switch of their own.
constexpr StandEventRow kEvents[] = {
    {kFilterSets, "FW1", kAny, Act::SelectList, Ctl::TurretCmb},
    {kObjectives, "", 1, Act::ObjectiveMoved, Ctl::ObjectivesCmb},
    {kObjectives, "", 2, Act::ObjectivesReloaded, Ctl::ObjectivesCmb},
    {kLamps, "HAL", 1, Act::PercentSlider, Ctl::TransIntens},
    {kLamps, "HAL", 3, Act::Switch, Ctl::TransmittedSwitch},
    {kLamps, "HAL", 4, Act::Switch, Ctl::DigitalRemoteSwitch},
    {kLamps, "HAL", 5, Act::Switch, Ctl::KelvinSwitch},
};

constexpr StandDescription kTallorin{"TallorinFrm", "Tallorin Control", kControls, kLists, kEvents};

constexpr StandDescription kGuidedTallorin{.formName = "ExperimentWizzardTallorinForm",
                                           .caption = "Guided Mode - Tallorin Setup",
                                           .controls = kControls,
                                           .filterLists = kLists,
                                           .events = kEvents,
                                           .setupStep = true};

} // namespace

// Refers to a constant with static storage, so the caller may keep the reference.
const StandDescription& TallorinStand() {
    return kTallorin;
}

const StandDescription& GuidedTallorinStand() {
    return kGuidedTallorin;
}

} // namespace kyr710
