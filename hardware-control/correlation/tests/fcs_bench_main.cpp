// mavik with the correlation controller on the offline instrument, where the optical, motion
// and light devices that the program does not build yet stand in as fakes: the program that
// the correlation process tests start.
#include "fcs_fake_devices.h"

#include <hardware-control/app/mavik_app.h>
#include <hardware-control/core/boot_order.h>
#include <hardware-control/correlation/fcs_root_services.h>

#include <cstdlib>

namespace {

using namespace mavik;

// The program's own devices first; a device the tree does not have comes from the fakes.
class BenchDevices final : public IFcsDeviceDirectory {
public:
    FcsHandle<IFcsPinhole> FindPinhole(const std::string& n) override {
        return either(m_real.FindPinhole(n), m_fakes.FindPinhole(n));
    }
    FcsHandle<IFcsFilterSet> FindFilterSet(const std::string& n) override {
        return either(m_real.FindFilterSet(n), m_fakes.FindFilterSet(n));
    }
    FcsHandle<IFcsCollimator> FindCollimator(const std::string& n) override {
        return either(m_real.FindCollimator(n), m_fakes.FindCollimator(n));
    }
    FcsHandle<IFcsSwitch> FindSwitch(const std::string& n) override {
        return either(m_real.FindSwitch(n), m_fakes.FindSwitch(n));
    }
    FcsHandle<IFcsStage> FindStage() override {
        return either(m_real.FindStage(), m_fakes.FindStage());
    }
    FcsHandle<IFcsFocus> FindFocus() override {
        return either(m_real.FindFocus(), m_fakes.FindFocus());
    }
    FcsHandle<IFcsObjectiveRevolver> FindObjectiveRevolver() override {
        return either(m_real.FindObjectiveRevolver(), m_fakes.FindObjectiveRevolver());
    }
    FcsHandle<IFcsLaserLines> FindLaserLines() override {
        return either(m_real.FindLaserLines(), m_fakes.FindLaserLines());
    }
    // The signal processor, its stream and the temperature sensor are the program's own.
    FcsHandle<IFcsTemperatureSensor> FindTemperatureSensor() override {
        return m_real.FindTemperatureSensor();
    }
    FcsHandle<IFcsSignalProcessor> FindSignalProcessor() override {
        return m_real.FindSignalProcessor();
    }
    FcsHandle<IFcsScanActivity> FindScanActivity() override { return m_real.FindScanActivity(); }

private:
    template <class T>
    static FcsHandle<T> either(FcsHandle<T> real, FcsHandle<T> fake) {
        return real ? real : fake;
    }
    FcsRootDevices m_real;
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
