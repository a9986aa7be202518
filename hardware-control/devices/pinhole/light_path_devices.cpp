// Finding the objective revolver, the laser lines and the channel count through the root.
#include <hardware-control/devices/pinhole/light_path_devices.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/interface/hardware_interface.h>

namespace mavik {

// Looked up by the fixed revolver name on each call, so the result follows the current root.
DeviceHandle<IObjectiveRevolverRole> FindObjectiveRevolver() {
    return FindRole<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers,
                                            CObjRevColl::kRevolverName);
}

DeviceHandle<ILaserLinesRole> FindLaserLines() {
    return RoleOf<ILaserLinesRole>(FindAttachedDevice(BootSlot::LaserLines));
}

std::int32_t CurrentChannelCount() {
    IKyrRoot* root = CurrentRoot();
    // A missing root gives a null information pointer. Both casts below turn null into null, so
    // that case falls through to 0 without a test of its own.
    const ISystemInformation* information = root ? root->GetSystemInformation() : nullptr;
    if (auto* system = dynamic_cast<const CSystemInfo*>(information))
        return system->GetChannels();
    // A cast across to a separate interface, which works for an object that implements both.
    if (auto* other = dynamic_cast<const ISystemChannelCount*>(information))
        return other->GetChannels();
    return 0;
}

} // namespace mavik
