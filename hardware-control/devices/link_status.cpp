// Whether a controller link reports itself connected.
#include <hardware-control/devices/link_status.h>

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

namespace mavik {

bool IsLinkConnected(ILinkOperations* link) {
    const auto* object = dynamic_cast<const CKyrObject*>(link);
    if (!object)
        return false;
    const char* connected = LoadResourceString(ids::kStatusConnected);
    return connected && object->GetStatusText() == connected;
}

} // namespace mavik
