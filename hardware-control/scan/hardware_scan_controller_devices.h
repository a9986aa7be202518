// The scan controller's view of the hardware tree: the signal processor "Dsp1", the zoom and
// offset DACs, the scanners, the focus drive "Focus" and the fine z drive "ZDR" found by name
// through the current root. Families this program does not have yet (switches, laser lines,
// objective revolver) are absent and the controller does without them.
#pragma once

#include <hardware-control/scan/scan_controller_devices.h>

#include <platform/automation/variant.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace mavik {

class CDsp;

// Devices are looked up when the controller is built (after every collection of the boot)
// and held by counted reference until it is detached. User-interface thread, except the
// processor adapter, whose grab-side members the grab thread also calls.
class HardwareScanControllerDevices : public ScanControllerDevices {
public:
    HardwareScanControllerDevices(std::function<void(const std::string&)> report,
                                  std::function<void(std::int32_t, std::int32_t, const platform::Variant&)> fire);
    ~HardwareScanControllerDevices() override;

    ScanProcessor* Processor() override;
    ScanDac* Dac(const std::string& name) override;
    ScanScanner* Scanner(const std::string& name) override;
    ScanFocus* Focus() override;
    ScanFineZ* FineZ() override;
    ScanSwitch* MainShutter(const std::string&) override { return nullptr; }
    // The root's laser lines, bound on first use.
    ScanLaserLineState* LaserLines() override;
    bool CurrentObjectiveMagnification(double& magnification) override;
    bool IsVeltanLaserModule() override;
    void ReportError(const std::string& text) override;
    void FireEvent(std::int32_t code, std::int32_t value) override;
    void FireEventWithDouble(std::int32_t code, std::int32_t value, double data) override;
    std::int64_t TickMs() override;
    double NowOleDate() override;
    void SleepMs(std::int32_t ms) override;
    // The root's correlation controller, looked up at the moment of the call.
    bool CorrelationPosition(double& x, double& y, double& z) override;
    // Forgets every device (the tree is going away).
    void Release();

private:
    struct Adapters;
    std::function<void(const std::string&)> m_report;
    std::function<void(std::int32_t, std::int32_t, const platform::Variant&)> m_fire;
    std::unique_ptr<Adapters> m_adapters;
};

} // namespace mavik
