// Finding objects of the current root and the program's device directory.
#include <hardware-control/core/root_lookup.h>

#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/automation/dispatch_client.h>

namespace mavik {

namespace {

// The object an IHardware member of the program's root hands out.
template <const platform::MemberInfo& Member>
platform::ComPtr<CKyrObject> servedBy(CKyr& root) {
    // A failed call and a successful call that returns no object both end as null, so callers
    // check for one case only.
    auto object = platform::call<Member>(platform::ComPtr<platform::IDispatch>(&root));
    if (!object || !*object)
        return nullptr;
    // The member hands out an interface pointer; an object that is not a CKyrObject casts to null
    // and counts as not found.
    return platform::ComPtr<CKyrObject>(dynamic_cast<CKyrObject*>(object->get()));
}

DeviceHandle<IHardwareRole> hardwareRoleOf(platform::ComPtr<CKyrObject> object) {
    // The cast finds a single IHardwareRole even in an object with several roles, because each
    // role derives from it virtually. Two lookups of one object give separate handles, each
    // holding its own reference.
    return RoleOf<IHardwareRole>(std::move(object));
}

} // namespace

CKyrObject* FindDevice(std::string_view tableName, std::string_view itemName) {
    // The answer of a CKyr root is final: when it finds nothing, the directory below is not asked.
    if (CKyr* root = CKyr::Current())
        return root->FindObject(tableName, itemName);
    // Without any root the cast yields null too, and the lookup falls through to null.
    if (auto* directory = dynamic_cast<IObjectDirectory*>(CurrentRoot()))
        return directory->FindObject(tableName, itemName);
    return nullptr;
}

platform::ComPtr<CKyrObject> FindFirstDevice(BootSlot family) {
    CKyr* root = CKyr::Current();
    if (!root)
        return nullptr;
    auto collection = root->GetCollectionDispatch(TableOf(family));
    auto* object = dynamic_cast<CKyrObject*>(collection.get());
    CKyrObject* item = nullptr;
    // An empty family fails here, just as a missing one does through the null `object`.
    if (!object || !object->ReturnObject(std::int32_t{0}, item))
        return nullptr;
    return platform::ComPtr<CKyrObject>(item);
}

platform::ComPtr<CKyrObject> FindAttachedDevice(BootSlot slot) {
    CKyr* root = CKyr::Current();
    // FindDevice finds no CKyr either and so asks the IObjectDirectory. This path takes every
    // slot, the switch below only three.
    if (!root)
        return platform::ComPtr<CKyrObject>(FindDevice(TableOf(slot), TableOf(slot)));
    switch (slot) {
    case BootSlot::LaserLines:
        return servedBy<IHardware::pLaserLines>(*root);
    case BootSlot::ScanController:
        return servedBy<IHardware::pScanController>(*root);
    case BootSlot::FcsController:
        return servedBy<IHardware::pFcsController>(*root);
    default:
        return nullptr;
    }
}

bool HasDeviceFamily(BootSlot family) {
    CKyr* root = CKyr::Current();
    return root && root->GetCollectionDispatch(TableOf(family)) != nullptr;
}

bool RootDeviceDirectory::HasFamily(BootSlot family) {
    return HasDeviceFamily(family);
}

DeviceHandle<IHardwareRole> RootDeviceDirectory::FindObject(BootSlot family,
                                                            std::string_view name) {
    // An unknown name passes through as a null pointer and comes out as an empty handle.
    return hardwareRoleOf(platform::ComPtr<CKyrObject>(FindDevice(TableOf(family), name)));
}

DeviceHandle<IHardwareRole> RootDeviceDirectory::FindFirstObject(BootSlot family) {
    return hardwareRoleOf(FindFirstDevice(family));
}

DeviceHandle<IHardwareRole> RootDeviceDirectory::FindAttachedObject(BootSlot slot) {
    return hardwareRoleOf(FindAttachedDevice(slot));
}

} // namespace mavik
