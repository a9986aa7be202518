// The scan set-up's binding to the scan controller.
#include <data-server/session/scan_setup_binding.h>

#include <data-server/session/stop_and_wait.h>

namespace ostra {

bool CScanSetupBinding::BindToHardware(const CMavikDriver& mavik,
                                       const CMavikSystemInfoDriver& info) {
    UnbindFromHardware();
    const auto hardware = mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    m_controller = hardware.Step<MavikScanControllerFace, mavik::IHardware::pScanController>();
    if (!m_controller)
        return false;
    auto flag = [&info](auto value) { return value.valueOr(0) != 0; };
    m_invertedStand = flag(info.Call<mavik::ISystemInfo::bIsTall>());
    m_correlationOnSidePort = flag(info.Call<mavik::ISystemInfo::bIsFCS>()) &&
                              flag(info.Call<mavik::ISystemInfo::bIsKYR>()) &&
                              flag(info.Call<mavik::ISystemInfo::bIsSidePort>());
    return true;
}

void CScanSetupBinding::UnbindFromHardware() {
    m_controller.Release();
    m_invertedStand = false;
    m_correlationOnSidePort = false;
}

bool CScanSetupBinding::SynchroniseWithHardware() {
    // The binding alone has no parameters to send; the controller must answer.
    return m_controller.Call<IScanController::IsScanning>().ok();
}

void CScanSetupBinding::UseTimeInterval(bool interval) {
    (void)m_controller.Call<IScanController::UseIntervalInstedOfDelay>(
        static_cast<std::int16_t>(interval ? 1 : 0));
}

bool CScanSetupBinding::IsHardwareScanning() {
    return m_controller.Call<IScanController::IsScanning>().valueOr(0) != 0;
}

bool CScanSetupBinding::StopScanAndWait(std::int32_t milliseconds) {
    return StopAndWait([this] { return IsHardwareScanning(); },
                       [this] { (void)m_controller.Call<IScanController::Halt>(); }, milliseconds);
}

bool CScanSetupBinding::RebootDsp() {
    return m_controller.Call<IScanController::RebootDsp>().valueOr(0) != 0;
}

} // namespace ostra
