// The scan controller's and the scan set-up's services over the current root.
#include <hardware-control/scan/root_scan_services.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_root.h>

#include <platform/base/oledate.h>

#include <chrono>
#include <thread>

namespace mavik {

namespace {

const ISystemInformation* systemInformation() {
    IKyrRoot* root = CurrentRoot();
    return root ? root->GetSystemInformation() : nullptr;
}

} // namespace

RootScanControllerServices::RootScanControllerServices(
    std::function<void(const std::string&)> report,
    std::function<void(std::int32_t, std::int32_t, const platform::Variant&)> fire)
    : m_report(std::move(report)), m_fire(std::move(fire)) {}

void RootScanControllerServices::ReportError(const std::string& text) {
    if (m_report)
        m_report(text);
}

void RootScanControllerServices::FireEvent(std::int32_t code, std::int32_t value) {
    if (m_fire)
        m_fire(code, value, platform::Variant());
}

void RootScanControllerServices::FireEventWithDouble(std::int32_t code, std::int32_t value,
                                                     double data) {
    if (m_fire)
        m_fire(code, value, platform::Variant(data));
}

std::int64_t RootScanControllerServices::TickMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double RootScanControllerServices::NowOleDate() {
    return platform::oleDateNowLocal();
}

void RootScanControllerServices::SleepMs(std::int32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool RootScanControllerServices::IsVeltanLaserModule() {
    const ISystemInformation* info = systemInformation();
    return info && info->IsVeltanLaserModule();
}

bool RootScanControllerServices::CorrelationPosition(double& x, double& y, double& z) {
    IKyrRoot* root = CurrentRoot();
    ICorrelationPosition* correlation = root ? root->GetCorrelationPosition() : nullptr;
    return correlation && correlation->GetCurrentAbsolutePosition(x, y, z);
}

bool RootScanSetupServices::IsVeltanSystem() {
    const ISystemInformation* info = systemInformation();
    return info && info->IsVeltan();
}

bool RootScanSetupServices::IsVeltanLaserModule() {
    const ISystemInformation* info = systemInformation();
    return info && info->IsVeltanLaserModule();
}

bool RootScanSetupServices::IsDummy() {
    IKyrRoot* root = CurrentRoot();
    return root == nullptr || root->IsOffline();
}

void RootScanSetupServices::ReportError(const std::string& text) {
    if (IKyrRoot* root = CurrentRoot())
        root->ReportError(text, nullptr);
}

} // namespace mavik
