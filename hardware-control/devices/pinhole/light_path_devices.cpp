// Finding the objectives, filter wheels, laser lines and channel count through the root.
#include <hardware-control/devices/pinhole/light_path_devices.h>

#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/automation/dispatch_client.h>

namespace mavik {

CKyrObject* FindLightPathObject(std::string_view table, std::string_view name) {
    return FindDevice(table, name);
}

FoundDevice<ILightPathRevolver> FindObjectiveRevolver() {
    return FindLightPathDevice<ILightPathRevolver>(TableOf(BootSlot::ObjectiveRevolvers),
                                                   CObjRevColl::kRevolverName);
}

FoundDevice<ILightPathLaserLines> FindLaserLines() {
    // The program's root keeps the laser lines outside its collection map; a test's root files
    // them under their own name.
    if (CKyr* root = CKyr::Current()) {
        FoundDevice<ILightPathLaserLines> found;
        auto lines =
            platform::call<IHardware::pLaserLines>(platform::ComPtr<platform::IDispatch>(root));
        if (!lines || !*lines)
            return found;
        found.object = platform::ComPtr<CKyrObject>(dynamic_cast<CKyrObject*>(lines->get()));
        found.role = dynamic_cast<ILightPathLaserLines*>(found.object.get());
        if (!found.role)
            found.object = nullptr;
        return found;
    }
    return FindLightPathDevice<ILightPathLaserLines>(TableOf(BootSlot::LaserLines),
                                                     TableOf(BootSlot::LaserLines));
}

std::int32_t CurrentChannelCount() {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* information = root ? root->GetSystemInformation() : nullptr;
    if (auto* system = dynamic_cast<const CSystemInfo*>(information))
        return system->GetChannels();
    if (auto* other = dynamic_cast<const ISystemChannelCount*>(information))
        return other->GetChannels();
    return 0;
}

} // namespace mavik
