// The fixed-stage stand as the stand window's model sees it: the turret and the objective shown
// as text, the condenser with its aperture and front lens, and the transmitted-light lamp without
// remote operation.
#include <user-interface/configuration/stand_event_codes.h>
#include <user-interface/configuration/stand_form_model.h>

namespace kyr710 {
namespace {

using namespace stand_events;
using Act = StandEventAction;
using Ctl = StandControl;

constexpr StandControls kControls =
    ControlsOf({Ctl::CondApert, Ctl::CondensorCmb, Ctl::FrontLensSwitch, Ctl::TransmittedSwitch,
                Ctl::TransIntens, Ctl::KelvinSwitch});

constexpr StandListRow kLists[] = {
    {Ctl::CondensorCmb, "FW2", StandSetter::FW2Filter, false},
};

constexpr StandEventRow kEvents[] = {
    {kFilterSets, "FW2", kAny, Act::SelectList, Ctl::CondensorCmb},
    {kFilterSets, "FW1", kAny, Act::TurretName, Ctl::TurretCmb},
    {kObjectives, "", 1, Act::ObjectiveName, Ctl::ObjectivesCmb},
    {kObjectives, "", 2, Act::ObjectiveShown, Ctl::ObjectivesCmb},
    {kServos, "KAB1", 2, Act::ApertureSlider, Ctl::CondApert},
    {kShutters, "Kondensor Frontlinse", kAny, Act::Switch, Ctl::FrontLensSwitch, 1, 2},
    {kLamps, "HAL", 1, Act::PercentSlider, Ctl::TransIntens},
    {kLamps, "HAL", 3, Act::Switch, Ctl::TransmittedSwitch},
    {kLamps, "HAL", 5, Act::Switch, Ctl::KelvinSwitch},
};

constexpr StandDescription kQuintelo{.formName = "QuinteloFrm",
                                     .caption = "Quintelo Control",
                                     .controls = kControls,
                                     .filterLists = kLists,
                                     .events = kEvents,
                                     .textTurretAndObjective = true,
                                     .kelvinOffFixedStageOnly = true};

} // namespace

const StandDescription& QuinteloStand() {
    return kQuintelo;
}

} // namespace kyr710
