// The controllers' view of the hardware tree: the roles its objects play, found by family and
// name, as a family's first item, or as what the root hands out beside its families.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/roles/hardware_role.h>

#include <string_view>

namespace mavik {

// A controller asks for the role it needs; an object that does not exist, or does not play
// that role, gives an empty handle. The program's directory looks objects up in the current
// root at every call (root_lookup.h); tests hand out fakes.
class IDeviceDirectory {
public:
    virtual ~IDeviceDirectory() = default;

    // The item `name` of the family that boots in `family`.
    template <class Role>
    DeviceHandle<Role> Find(BootSlot family, std::string_view name) {
        return std::dynamic_pointer_cast<Role>(FindObject(family, name));
    }
    // Item 0 of the family.
    template <class Role>
    DeviceHandle<Role> FindFirst(BootSlot family) {
        return std::dynamic_pointer_cast<Role>(FindFirstObject(family));
    }
    // The object of an attached slot (the laser lines, the scan and correlation controllers),
    // which the root keeps outside its families.
    template <class Role>
    DeviceHandle<Role> FindAttached(BootSlot slot) {
        return std::dynamic_pointer_cast<Role>(FindAttachedObject(slot));
    }

    // Whether the family exists at all (a missing family is no error to report).
    virtual bool HasFamily(BootSlot family) = 0;
    virtual DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view name) = 0;
    virtual DeviceHandle<IHardwareRole> FindFirstObject(BootSlot family) = 0;
    virtual DeviceHandle<IHardwareRole> FindAttachedObject(BootSlot slot) = 0;
};

} // namespace mavik
