// Storing an item's status text in its family's table.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <string_view>

namespace mavik {

// Writes the status text of the item `name` of `family` into the "Status" column of the shared
// recordset's current row, which the caller has opened and positioned; false when the family
// has no such item.
bool WriteItemStatusField(CKyrCollection& family, std::string_view name);

} // namespace mavik
