// mavik with the correlation controller on the offline instrument, where the optical, motion
// and light devices that the program does not build yet stand in as fakes: the program that
// the correlation process tests start.
#include "fcs_fake_devices.h"

#include <hardware-control/app/mavik_app.h>
#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/root_lookup.h>
#include <hardware-control/correlation/fcs_root_services.h>

#include <cstdlib>

namespace {

using namespace mavik;

// The program's own devices first; a device the tree does not have comes from the fakes. The
// signal processor, its stream, the temperature sensor and the scan controller are the
// program's own.
class BenchDevices final : public IDeviceDirectory {
public:
    bool HasFamily(BootSlot family) override {
        return m_real.HasFamily(family) || m_fakes.HasFamily(family);
    }
    DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view name) override {
        if (family == BootSlot::Dsps || family == BootSlot::TemperatureSensors)
            return m_real.FindObject(family, name);
        return either(m_real.FindObject(family, name), m_fakes.FindObject(family, name));
    }
    DeviceHandle<IHardwareRole> FindFirstObject(BootSlot family) override {
        return either(m_real.FindFirstObject(family), m_fakes.FindFirstObject(family));
    }
    DeviceHandle<IHardwareRole> FindAttachedObject(BootSlot slot) override {
        if (slot != BootSlot::LaserLines)
            return m_real.FindAttachedObject(slot);
        return either(m_real.FindAttachedObject(slot), m_fakes.FindAttachedObject(slot));
    }

private:
    static DeviceHandle<IHardwareRole> either(DeviceHandle<IHardwareRole> real,
                                              DeviceHandle<IHardwareRole> fake) {
        return real ? real : fake;
    }
    RootDeviceDirectory m_real;
    fcs_test::FakeDevices m_fakes;
};

platform::ComPtr<CKyrObject> createBenchController() {
    FcsControllerServices services;
    services.devices = std::make_shared<BenchDevices>();
    services.system = std::make_shared<FcsRootSystem>();
    const char* home = std::getenv("HOME");
    services.rawDataFolder = home ? home : "";
    return platform::makeCom<CFcsController>(std::move(services));
}

} // namespace

int main(int argc, char** argv) {
    return MavikMain(argc, argv, [](platform::remote::LocalServer&) {
        ProcessBootOrder().Unregister(BootSlot::FcsController);
        return ProcessBootOrder().Register(BootSlot::FcsController, createBenchController);
    });
}
