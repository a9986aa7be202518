// The correlation control's connection to the correlation controller.
#include <data-server/session/fcs_control_binding.h>

#include <platform/base/clock.h>

#include <chrono>
#include <thread>

namespace ostra {

bool CFcsControlBinding::ConnectHardware(const CMavikDriver& mavik) {
    DisconnectHardware();
    m_hardware = mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    m_controller = m_hardware.Step<MavikFcsControllerFace, mavik::IHardware::pFcsController>();
    if (!m_controller) {
        DisconnectHardware();
        return false;
    }
    return true;
}

void CFcsControlBinding::DisconnectHardware() {
    m_controller.Release();
    m_hardware.Release();
    m_sidePort = false;
}

bool CFcsControlBinding::StopMeasureAndWait(std::int32_t milliseconds) {
    auto running = [this] {
        return m_controller.Call<IFcsController::IsMeasureRunning>().valueOr(0) != 0;
    };
    if (!running())
        return true;
    (void)m_controller.Call<IFcsController::StopMeasure>();
    const std::int64_t deadline = platform::tickCountMilliseconds() + milliseconds;
    while (running()) {
        if (platform::tickCountMilliseconds() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace ostra
