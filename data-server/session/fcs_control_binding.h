// CFcsControlBinding: the correlation control's connection to the hardware control program's
// correlation controller (the long-lived proxy and the side-port flag). The measurement
// set-up and documents belong to the correlation model, which builds on this binding.
#pragma once

#include <data-server/session/session_parts.h>

namespace ostra {

class CFcsControlBinding : public IFcsControl {
public:
    bool ConnectHardware(const CMavikDriver& mavik) override;
    void DisconnectHardware() override;
    const CMavikFcsControllerDriver& Controller() const override { return m_controller; }
    bool StopMeasureAndWait(std::int32_t milliseconds) override;
    void SetOnSidePortOfScanningSystem(bool sidePort) override { m_sidePort = sidePort; }
    bool IsOnSidePortOfScanningSystem() const { return m_sidePort; }

private:
    CMavikHardwareDriver m_hardware;
    CMavikFcsControllerDriver m_controller;
    bool m_sidePort = false;
};

} // namespace ostra
