// The correlation control's connection to the correlation controller.
#include <data-server/session/fcs_control_binding.h>

#include <data-server/session/stop_and_wait.h>

namespace ostra {

namespace {
// Reaches the correlation controller in two steps, driver to hardware root to controller, and
// holds both proxies until DisconnectHardware.
constexpr std::int32_t kCorrelationSystemState = 2;
} // namespace

bool CFcsControlBinding::ConnectHardware(const CMavikDriver& mavik) {
    // Reconnecting also clears the side-port and offline flags, so set them after this call.
    DisconnectHardware();
    m_hardware = mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    m_controller = m_hardware.Step<MavikFcsControllerFace, mavik::IHardware::pFcsController>();
    if (!m_controller) {
        // Drops the root as well, so a failed connection leaves no half-connected state.
        DisconnectHardware();
        return false;
    }
    return true;
}

void CFcsControlBinding::DisconnectHardware() {
    m_controller.Release();
    m_hardware.Release();
    m_sidePort = false;
    m_offline = false;
}

bool CFcsControlBinding::SelectCorrelationSystemState() {
    return m_hardware &&
           m_hardware.Call<mavik::IHardware::bSetSystemState>(kCorrelationSystemState).valueOr(0) !=
               0;
}

bool CFcsControlBinding::StopMeasureAndWait(std::int32_t milliseconds) {
    // A failed query counts as not running, so it does not prolong the wait.
    return StopAndWait(
        [this] { return m_controller.Call<IFcsController::IsMeasureRunning>().valueOr(0) != 0; },
        [this] { (void)m_controller.Call<IFcsController::StopMeasure>(); }, milliseconds);
}

} // namespace ostra
