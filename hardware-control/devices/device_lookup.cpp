// Finding another hardware object by its table and name through the current root.
#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_root.h>

namespace mavik {

CKyrObject* FindDevice(std::string_view tableName, std::string_view itemName) {
    if (CKyr* root = CKyr::Current())
        return root->FindObject(tableName, itemName);
    if (auto* directory = dynamic_cast<IObjectDirectory*>(CurrentRoot()))
        return directory->FindObject(tableName, itemName);
    return nullptr;
}

} // namespace mavik
