// The scan monitor's scan-controller calls.
#include <data-server/recording/scan_controller_monitor_hardware.h>

#include <data-server/hardware/mavik_walks.h>

#include <platform/automation/variant.h>

namespace ostra {

CScanControllerMonitorHardware::CScanControllerMonitorHardware(
    CMavikScanControllerDriver controller)
    : m_controller(std::move(controller)) {}

// The count is written on both outcomes: 0 when the call failed, and the reported number when it
// succeeded, even if grabbing has ended and the result is false. A caller can thus still read the
// final count after a false answer.
bool CScanControllerMonitorHardware::GetTotalNumberBytesGrabbed(std::uint64_t& count) {
    const auto grabbed = TotalNumberBytesGrabbed(m_controller);
    count = grabbed ? grabbed->count : 0;
    return grabbed && grabbed->grabbing;
}

std::int32_t CScanControllerMonitorHardware::GetReadBackState() {
    return m_controller.Call<IScanController::GetReadBackState>().valueOr(0);
}

std::int32_t CScanControllerMonitorHardware::GetNumberEvents() {
    return m_controller.Call<IScanController::GetNumberEvents>().valueOr(0);
}

// A failed call yields an empty variant, so the caller must check for contents before it reads
// events from it.
platform::Variant CScanControllerMonitorHardware::GetEvents(std::int32_t first, std::int32_t last) {
    return m_controller.Call<IScanController::GetEvents>(first, last).valueOr(platform::Variant());
}

void CScanControllerMonitorHardware::Halt() {
    (void)m_controller.Call<IScanController::Halt>();
}

} // namespace ostra
