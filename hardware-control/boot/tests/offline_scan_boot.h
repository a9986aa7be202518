// A dummy boot of the model instrument with every family of this program registered as the
// program registers them (the device boot with the scanning families added), in a temporary
// program folder that holds what an installation has: the offline database and the collimator
// optimisation data.
#pragma once

#include <hardware-control/scan/scanning_families.h>

#include <hardware-control/devices/boot/tests/offline_device_boot.h>

#include <fstream>
#include <iterator>
#include <string>

namespace mavik::test_support {

class OfflineScanBootTest : public OfflineDeviceBootTest {
protected:
    bool RegisterFurtherFamilies(CBootOrder& order) override {
        return RegisterScanningFamilies(order).ok();
    }

    std::string errorLog() const {
        std::ifstream in(folder.path() / "Error.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The log starts with a header when it is opened; every error adds an entry with its time.
    bool logHoldsAnEntry() const { return errorLog().find("\nTime: ") != std::string::npos; }
};

} // namespace mavik::test_support
