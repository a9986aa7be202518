// Finding the devices around the focus drive.
#include <hardware-control/devices/focus/focus_neighbours.h>

#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/system_info.h>

namespace mavik {

namespace {
// Looks up the stage and the objective revolver in their boot tables and derives the fine z sign
// from the root's system information. The lookups keep no pointer between calls and give null when
// the device found lacks the interface asked for.
constexpr const char* kStageName = "Stage";
constexpr const char* kRevolverName = "OBJREV";
} // namespace

double FineZSignOfStand() {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* info = root ? root->GetSystemInformation() : nullptr;
    if (const auto* orientation = dynamic_cast<const IStandOrientation*>(info))
        return orientation->ObjectivesBelowSpecimen() ? -1.0 : 1.0;
    // Asked only when the information offers no IStandOrientation; an unnamed stand counts as
    // upright even if it is tall.
    if (const auto* system = dynamic_cast<const CSystemInfo*>(info))
        return !system->GetStand().empty() && system->IsTall() ? -1.0 : 1.0;
    return 1.0;
}

IFocusStageMarks* FindFocusStageMarks() {
    return dynamic_cast<IFocusStageMarks*>(FindDevice(TableOf(BootSlot::Stage), kStageName));
}

IFocusObjectiveRevolver* FindFocusObjectiveRevolver() {
    return dynamic_cast<IFocusObjectiveRevolver*>(
        FindDevice(TableOf(BootSlot::ObjectiveRevolvers), kRevolverName));
}

} // namespace mavik
