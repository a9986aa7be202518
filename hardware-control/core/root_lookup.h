// Finding objects of the current root: by family table and name, as a family's first item, or
// through the root's IHardware members; and the controllers' device directory over them.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_directory.h>
#include <hardware-control/core/kyr_object.h>

#include <platform/automation/unknown.h>

#include <string_view>

namespace mavik {

class CKyrObject;

// A root that can look objects up by table and name. The program's root answers through its
// collection map; a root used by tests may implement this instead.
class IObjectDirectory {
public:
    virtual ~IObjectDirectory() = default;
    // Null for an empty name, an unknown table or an unknown item.
    virtual CKyrObject* FindObject(std::string_view tableName, std::string_view itemName) = 0;
};

// The lookups below use the current root and run on the user-interface thread, like its map.

// The object named `itemName` in the family table `tableName`; null without a root or when
// there is no such object.
CKyrObject* FindDevice(std::string_view tableName, std::string_view itemName);
// Item 0 of the family; null without one.
platform::ComPtr<CKyrObject> FindFirstDevice(BootSlot family);
// The object of an attached slot as the root hands it out through IHardware (pLaserLines,
// pScanController, pFcsController); a test's root files it under the slot's name as table and
// item. Null without one.
platform::ComPtr<CKyrObject> FindAttachedDevice(BootSlot slot);
// Whether the root has the family.
bool HasDeviceFamily(BootSlot family);

// `object` in the role `Role`, keeping the object alive while the handle lives; empty when the
// object is null or does not play the role.
template <class Role>
DeviceHandle<Role> RoleOf(platform::ComPtr<CKyrObject> object) {
    Role* role = dynamic_cast<Role*>(object.get());
    if (!role)
        return nullptr;
    return DeviceHandle<Role>(role, [keep = std::move(object)](Role*) {});
}

// The item `name` of the family in the role `Role`; empty without one.
template <class Role>
DeviceHandle<Role> FindRole(BootSlot family, std::string_view name) {
    return RoleOf<Role>(platform::ComPtr<CKyrObject>(FindDevice(TableOf(family), name)));
}

// The directory of the program: every lookup goes to the current root at the moment of the
// call, so a handle never outlives its need and a new boot is found by the next call.
class RootDeviceDirectory final : public IDeviceDirectory {
public:
    bool HasFamily(BootSlot family) override;
    DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view name) override;
    DeviceHandle<IHardwareRole> FindFirstObject(BootSlot family) override;
    DeviceHandle<IHardwareRole> FindAttachedObject(BootSlot slot) override;
};

} // namespace mavik
