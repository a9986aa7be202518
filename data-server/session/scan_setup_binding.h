// CScanSetupBinding: the session's scan set-up: its live recording, bound to the hardware
// control program's scan controller while the session is connected. Clients change the live
// recording; every scan starts from it. Events of the hardware bring it up to date.
#pragma once

#include <data-server/acquisition/ole_recording.h>
#include <data-server/session/live_scan_field.h>
#include <data-server/session/session_parts.h>

namespace ostra {

class CScanSetupBinding : public IScanSetup {
public:
    CScanSetupBinding();
    // The live recording stays with the clients that hold it, detached from the hardware and
    // the session.
    ~CScanSetupBinding() override;

    // Binds the live recording (which sends its whole tree); the recording reads the system
    // flags from the hardware tree itself.
    bool BindToHardware(const CMavikDriver& mavik, const CMavikSystemInfoDriver& info) override;
    void UnbindFromHardware() override;
    bool IsBound() const override { return m_recording->IsBound(); }
    // The second resend of a connect, after the bind's own.
    bool SynchroniseWithHardware() override;
    void UseTimeInterval(bool interval) override;
    bool IsHardwareScanning() override;
    bool StopScanAndWait(std::int32_t milliseconds) override;
    void ReadAllFromHardware() override;
    void RefreshTimersFromHardware() override;
    bool RebootDsp() override;
    bool IsCorrelationOnSidePort() const override;
    void LinkEventPipe(CEventPipe* sessionEvents) override;
    IScanFieldSetup* ScanField() override { return &m_scanField; }

    CMavikScanControllerDriver Controller() const;
    bool IsInvertedStand() const { return m_recording->IsInvertedStand(); }
    COleRecording* GetLiveRecording() const { return m_recording.get(); }
    COleRecording* LiveRecording() const override { return m_recording.get(); }

private:
    platform::ComPtr<COleRecording> m_recording;
    CLiveScanField m_scanField{*m_recording};
};

} // namespace ostra
