// CLiveScanField: the scan field of the session's live recording as the root's crop, line-scan,
// region and selection commands see it. Reads take the recording's stored values; writes go
// through the recording, which sends them to the scan controller while bound.
#pragma once

#include <data-server/session/root_pipe_host.h>

namespace ostra {

class COleRecording;

class CLiveScanField final : public IScanFieldSetup {
public:
    // `recording` outlives this object (both belong to the session's scan set-up).
    explicit CLiveScanField(COleRecording& recording) : m_recording(recording) {}

    ScanField GetScanField() override;
    void SetScanField(const ScanField& field) override;
    void SetScanMode(const std::string& mode) override;
    bool SendToHardware() override;
    bool IsHardwareScanning() override;
    bool IsReadBackScan() override;
    bool HaltScan() override;
    bool SetScannerPositions(std::span<const double> positions, std::int32_t count) override;
    std::int32_t GetReadBackState() override;
    bool IsInvertedStand() override;
    // The device a z-scan moves: the recording's special scan mode ("FocusStep", "OnTheFly",
    // "ZScanner").
    std::string GetZDeviceName() override;
    // A list is valid when it holds at least one enabled region.
    bool IsRoiListValid() override;
    bool IsBleachRoiListValid() override;
    bool SendRoiLines() override;

private:
    COleRecording& m_recording;
};

} // namespace ostra
