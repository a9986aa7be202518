// Registration of the scanning families of this program in the boot order.
#include <hardware-control/scanning/scanning_families.h>

#include <hardware-control/scanning/dsp_ole.h>
#include <hardware-control/scanning/laser_line_adapters.h>
#include <hardware-control/scanning/scan_controller.h>
#include <hardware-control/scanning/scanners_coll.h>

#include <hardware-control/core/boot_order.h>

namespace mavik {

// Enters the scanning families into the boot order: signal processors, scanners, laser lines, then
// the scan controller. The first failure is returned at once, which leaves the later families
// unregistered and the earlier ones in place. Callers must therefore check the status before
// booting.
platform::Status RegisterScanningFamilies(CBootOrder& order) {
    if (auto status = order.Register(BootSlot::Dsps, CreateDspCollection); !status)
        return status;
    if (auto status = order.Register(kScannerFamily.slot, kScannerFamily.createCollection); !status)
        return status;
    if (auto status = RegisterLaserLines(order); !status)
        return status;
    return order.Register(BootSlot::ScanController, CreateScanController);
}

} // namespace mavik
