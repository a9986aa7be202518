// The scan controller's and the scan set-up's services on the program's hardware tree: errors
// and events through the current root, the system clock, the system information, and the
// correlation controller's position.
#pragma once

#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_setup.h>

#include <platform/automation/variant.h>

#include <functional>
#include <string>

namespace mavik {

// Used on every thread of a scan; the root is read at the moment of each call.
class RootScanControllerServices final : public ScanControllerServices {
public:
    RootScanControllerServices(
        std::function<void(const std::string&)> report,
        std::function<void(std::int32_t, std::int32_t, const platform::Variant&)> fire);

    void ReportError(const std::string& text) override;
    void FireEvent(std::int32_t code, std::int32_t value) override;
    void FireEventWithDouble(std::int32_t code, std::int32_t value, double data) override;
    std::int64_t TickMs() override;
    double NowOleDate() override;
    void SleepMs(std::int32_t ms) override;
    bool IsVeltanLaserModule() override;
    // The root's correlation controller, looked up at the moment of the call.
    bool CorrelationPosition(double& x, double& y, double& z) override;

private:
    std::function<void(const std::string&)> m_report;
    std::function<void(std::int32_t, std::int32_t, const platform::Variant&)> m_fire;
};

// Errors of the set-up objects go to the root's error log without a source object.
class RootScanSetupServices final : public ScanSetupServices {
public:
    bool IsVeltanSystem() override;
    bool IsVeltanLaserModule() override;
    // Without a root, or on the offline instrument.
    bool IsDummy() override;
    void ReportError(const std::string& text) override;
};

} // namespace mavik
