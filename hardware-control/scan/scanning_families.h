// Registration of the scanning families of this program in the boot order.
#pragma once

#include <platform/base/result.h>

namespace mavik {

class CBootOrder;

// Registers the signal processors ("Mavik Dsps"), the scanners ("Mavik Scanners") and the scan
// controller in their boot slots. Called once at program start, before the first boot, beside the
// device families.
platform::Status RegisterScanningFamilies(CBootOrder& order);

} // namespace mavik
