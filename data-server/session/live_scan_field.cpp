// The live recording's scan field for the session root's pipes.
#include <data-server/session/live_scan_field.h>

#include <data-server/acquisition/ole_recording.h>

namespace ostra {

// Presents one live recording as the scan field that the session's root commands work on. Calls
// are handed to the recording, which does the actual work and decides the outcome. GetScanField
// and GetZDeviceName read members directly and therefore take the recording's tree lock
// themselves. What they return is a copy, so later changes to the recording do not show in it.
ScanField CLiveScanField::GetScanField() {
    const COleRecording& r = m_recording;
    // Held until the return, so that the sizes, spacings and origin belong to one state of the
    // recording.
    CTreeLock lock(m_recording.GetTreeLockTarget());
    ScanField field;
    field.samplesPerLine = r.m_samplesPerLine;
    field.linesPerPlane = r.m_linesPerPlane;
    field.planesPerVolume = r.m_planesPerVolume;
    field.sampleSpacing = r.m_sampleSpacing;
    field.lineSpacing = r.m_lineSpacing;
    field.planeSpacing = r.m_planeSpacing;
    field.zoomX = r.m_zoomX;
    field.zoomY = r.m_zoomY;
    field.rotation = r.m_rotation;
    field.originX = r.m_sample0X;
    field.originY = r.m_sample0Y;
    field.scanMode = std::string(r.m_scanMode.View());
    return field;
}

// Takes over seven of the values. The plane count, the three spacings and the scan mode in `field`
// are ignored, so changing a field read by GetScanField and writing it back does not alter those;
// the mode goes through SetScanMode.
void CLiveScanField::SetScanField(const ScanField& field) {
    m_recording.SetScanField(field.samplesPerLine, field.linesPerPlane, field.rotation,
                             field.originX, field.originY, field.zoomX, field.zoomY);
}

void CLiveScanField::SetScanMode(const std::string& mode) {
    (void)m_recording.StoreText(&COleRecording::m_scanMode, mode);
}

bool CLiveScanField::SendToHardware() {
    return m_recording.SendToHardware();
}

bool CLiveScanField::IsHardwareScanning() {
    return m_recording.IsHardwareScanning();
}

bool CLiveScanField::IsReadBackScan() {
    return m_recording.Read(&COleRecording::m_readBackStarted);
}

bool CLiveScanField::HaltScan() {
    return m_recording.Halt();
}

bool CLiveScanField::SetScannerPositions(std::span<const double> positions, std::int32_t count) {
    return m_recording.SetScannerPositions(positions, count);
}

std::int32_t CLiveScanField::GetReadBackState() {
    ScanObjectAddress address;
    // A call that yields no value reads as state 0.
    return m_recording.GetScanController(address).Call<IScanController::GetReadBackState>().valueOr(
        0);
}

bool CLiveScanField::IsInvertedStand() {
    return m_recording.IsInvertedStand();
}

std::string CLiveScanField::GetZDeviceName() {
    CTreeLock lock(m_recording.GetTreeLockTarget());
    // Copied into a string while the lock is held, because the view refers to the recording's own
    // text.
    return std::string(m_recording.m_specialScanMode.View());
}

bool CLiveScanField::IsRoiListValid() {
    return m_recording.HasEnabledRoi();
}

bool CLiveScanField::IsBleachRoiListValid() {
    return m_recording.HasEnabledBleachRoi();
}

bool CLiveScanField::SendRoiLines() {
    return m_recording.SendRoiLines();
}

} // namespace ostra
