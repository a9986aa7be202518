// CScanSetupBinding: the scan set-up's binding to the hardware control program's scan
// controller: the long-lived scan controller proxy and what the set-up notes from the system
// information. The acquisition parameters themselves belong to the recording model, which
// builds on this binding.
#pragma once

#include <data-server/session/session_parts.h>

namespace ostra {

class CScanSetupBinding : public IScanSetup {
public:
    bool BindToHardware(const CMavikDriver& mavik, const CMavikSystemInfoDriver& info) override;
    void UnbindFromHardware() override;
    bool IsBound() const override { return static_cast<bool>(m_controller); }
    bool SynchroniseWithHardware() override;
    void UseTimeInterval(bool interval) override;
    bool IsHardwareScanning() override;
    bool StopScanAndWait(std::int32_t milliseconds) override;
    void ReadAllFromHardware() override {}
    void RefreshTimersFromHardware() override {}
    bool RebootDsp() override;
    bool IsCorrelationOnSidePort() const override { return m_correlationOnSidePort; }

    const CMavikScanControllerDriver& Controller() const { return m_controller; }
    bool IsInvertedStand() const { return m_invertedStand; }

private:
    CMavikScanControllerDriver m_controller;
    bool m_invertedStand = false;
    bool m_correlationOnSidePort = false;
};

} // namespace ostra
