// Which open flag belongs to which form.
#include <user-interface/shell/event_forms.h>

#include <user-interface/shell/shell_state.h>

#include <iterator>

namespace kyr710 {

// Maps each EventForm to its name and to its open flag in the shared state. FormName indexes a
// table by the enumerator's value, so the names must stand in the enumeration's order, while
// IsFormOpen picks the flag by a switch and does not depend on order. A new form needs an entry in
// both.
const char* FormName(EventForm form) {
    static constexpr const char* kNames[] = {"ScanControl",
                                             "BeamPathControl",
                                             "TimeControlFrm",
                                             "TimeControlEasyFrm",
                                             "BleachControlFrm",
                                             "ZIntervalDisplay",
                                             "HardwareAdminForm",
                                             "PinholeCollimatorForm",
                                             "BrevantoFrm",
                                             "TallorinFrm",
                                             "QuinteloFrm",
                                             "ObjectiveControlForm",
                                             "FavouriteObjectives",
                                             "NewObjective",
                                             "ExpertMainFrm",
                                             "FcsExpertMainFrm",
                                             "AutoBC",
                                             "NoodleCalib",
                                             "TestDataFrm",
                                             "MacrosForm",
                                             "BootCom",
                                             "DyeDBDisplay",
                                             "AboutForm"};
    // Compares the number of names with the last enumerator, so a form added before AboutForm
    // without a name does not compile. It cannot notice two names in the wrong order, and a form
    // added after AboutForm would need this line changed.
    static_assert(std::size(kNames) == static_cast<std::size_t>(EventForm::AboutForm) + 1);
    return kNames[static_cast<std::size_t>(form)];
}

// Reads the flag at the moment of the call and stores nothing, so a form loaded or unloaded
// between two calls is seen by the second one.
bool IsFormOpen(const FormOpenFlags& open, EventForm form) {
    using F = EventForm;
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // form missing here.
    switch (form) {
    case F::ScanControl:
        return open.scanControl;
    case F::BeamPathControl:
        return open.beamPathControl;
    case F::TimeControlFrm:
        return open.timeControlFrm;
    case F::TimeControlEasyFrm:
        return open.timeControlEasyFrm;
    case F::BleachControlFrm:
        return open.bleachControlFrm;
    case F::ZIntervalDisplay:
        return open.zIntervalDisplay;
    case F::HardwareAdminForm:
        return open.hardwareAdminForm;
    case F::PinholeCollimatorForm:
        return open.pinholeCollimatorForm;
    case F::BrevantoFrm:
        return open.brevantoFrm;
    case F::TallorinFrm:
        return open.tallorinFrm;
    case F::QuinteloFrm:
        return open.quinteloFrm;
    case F::ObjectiveControlForm:
        return open.objectiveControlForm;
    case F::FavouriteObjectives:
        return open.favouriteObjectives;
    case F::NewObjective:
        return open.newObjective;
    case F::ExpertMainFrm:
        return open.expertMainFrm;
    case F::FcsExpertMainFrm:
        return open.fcsExpertMainFrm;
    case F::AutoBC:
        return open.autoBC;
    case F::NoodleCalib:
        return open.noodleCalib;
    case F::TestDataFrm:
        return open.testDataFrm;
    case F::MacrosForm:
        return open.macrosForm;
    case F::BootCom:
        return open.bootCom;
    case F::DyeDBDisplay:
        return open.dyeDBDisplay;
    // Having no flag, this form counts as closed, so a table row for it that is gated on being
    // open would never run.
    case F::AboutForm:
        return false;
    }
    // Reached only by a value that is no enumerator; it too counts as closed.
    return false;
}

} // namespace kyr710
