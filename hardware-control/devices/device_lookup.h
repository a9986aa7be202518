// Finding another hardware object by its table and name, as devices do when they initialise.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/root_lookup.h>

namespace mavik {

// Table names by which the signal-side families find one another.
namespace device_table {
inline constexpr const char* kDACs = TableOf(BootSlot::DACs);
inline constexpr const char* kDIOs = TableOf(BootSlot::DIOs);
inline constexpr const char* kDsps = TableOf(BootSlot::Dsps);
} // namespace device_table

} // namespace mavik
