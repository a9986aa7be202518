// Registration of the scanning families of this program in the boot order.
#include <hardware-control/scan/scanning_families.h>

#include <hardware-control/devices/laser_line/laser_line_family.h>
#include <hardware-control/dsp/dsp_ole.h>
#include <hardware-control/scan/scan_controller.h>
#include <hardware-control/scan/scanners_coll.h>

#include <hardware-control/core/boot_order.h>

namespace mavik {

// Registers the signal processors, scanners, laser lines and scan controller in that order. The
// first failure is returned at once: later families are then not registered, while those already
// registered are not withdrawn here. Laser lines go through their own registration function.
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
