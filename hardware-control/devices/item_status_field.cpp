// Storing an item's status text in its family's table.
#include <hardware-control/devices/item_status_field.h>

namespace mavik {

bool WriteItemStatusField(CKyrCollection& family, std::string_view name) {
    CKyrObject* item = nullptr;
    if (!family.ReturnObject(name, item) || !item)
        return false;
    return family.WriteStringField(column::kStatus, item->GetStatusText());
}

} // namespace mavik
