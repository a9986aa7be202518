// The scan set-up's view of the hardware tree: detectors, amplifiers, pinholes, filter sets,
// integrators, collimators, the laser lines, the objective revolver and the signal processor,
// found by name through the current root.
#pragma once

#include <hardware-control/scan/scan_setup_devices.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace mavik {

// Adapters are made on first lookup and kept, each holding its device by counted reference,
// so a pointer handed out stays valid for the lifetime of this object.
// User-interface thread only, like the lookups of the root.
class HardwareScanSetupDevices : public ScanSetupDevices {
public:
    // `scanRunning` tells whether a scan is under way (none: never).
    explicit HardwareScanSetupDevices(std::function<bool()> scanRunning = {});
    ~HardwareScanSetupDevices() override;

    ScanPointDetector* FindDetector(const std::string& name) override;
    ScanAmplifier* FindAmplifier(const std::string& name) override;
    ScanPinhole* FindPinhole(const std::string& name) override;
    ScanFilterSet* FindFilterSet(const std::string& name) override;
    ScanIntegrator* FindIntegrator(const std::string& name) override;
    ScanCollimator* FindCollimator(const std::string& name) override;
    // The root's laser lines, bound on first use.
    ScanLaserLines* LaserLines() override;
    ScanDspRouting* Dsp() override;
    // The revolver "OBJREV".
    ScanObjectiveRevolver* ObjectiveRevolver() override;
    bool IsVeltanSystem() override;
    bool IsVeltanLaserModule() override;
    bool IsDummy() override;
    bool HasCollection(const std::string& table) override;
    void ReportError(const std::string& text) override;

private:
    struct Adapters;
    std::function<bool()> m_scanRunning;
    std::unique_ptr<Adapters> m_adapters;
};

} // namespace mavik
