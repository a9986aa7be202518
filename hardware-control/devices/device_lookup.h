// Finding another hardware object by its table and name, as devices do when they initialise.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>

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

// The object named `itemName` in the family table `tableName` of the current root; null
// without a root or when there is no such object. User-interface thread only.
CKyrObject* FindDevice(std::string_view tableName, std::string_view itemName);

// Table names by which the signal-side families find one another.
namespace device_table {
inline constexpr const char* kDACs = TableOf(BootSlot::DACs);
inline constexpr const char* kDIOs = TableOf(BootSlot::DIOs);
inline constexpr const char* kDsps = TableOf(BootSlot::Dsps);
} // namespace device_table

} // namespace mavik
