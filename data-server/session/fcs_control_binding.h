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
    void SetOfflineInstrument(bool offline) override { m_offline = offline; }
    bool IsOfflineInstrument() const { return m_offline; }

protected:
    // Asks the hardware root for the correlation light path, as a person moves the slider; false
    // when it refused (a slider moved by hand) or there is no connection.
    bool SelectCorrelationSystemState();

private:
    CMavikHardwareDriver m_hardware;
    CMavikFcsControllerDriver m_controller;
    bool m_sidePort = false;
    bool m_offline = false;
};

} // namespace ostra
