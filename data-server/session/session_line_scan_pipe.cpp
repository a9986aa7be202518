// The line-scan commands on the session's scan set-up.
#include <data-server/session/session_line_scan_pipe.h>

#include <data-server/core/error_report.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/scan_field_units.h>
#include <data-server/session/stop_and_wait.h>

#include <cmath>

namespace ostra {

// Carries line-scan commands from the active document's view to the scan set-up, both looked up
// through the host on each call because either may be absent. Applying a line reads its geometry,
// rewrites the scan field, then updates a running scan and notifies clients. Moving the scanner
// first stops a correlation measurement, then either sends the positions directly or halts and
// restarts the scan around them.
CLineScanPipe* CSessionLineScanPipe::GetFirstTarget() {
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    return links ? links->ActiveLineScanPipe() : nullptr;
}

bool CSessionLineScanPipe::ApplyLineToScanField() {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!setup || !GetFirstTarget())
        return false;
    double x = 0.0, y = 0.0, angle = 0.0, length = 0.0;
    if (!GetLineCentreX(x) || !GetLineCentreY(y) || !GetLineAngle(angle) || !GetLineLength(length))
        return false;
    // NaN compares false with the minimum length, so the finite checks must come first; the
    // minimum also keeps the divisor below from being too small.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle) || !std::isfinite(length) ||
        length < kShortestScanLength) {
        ReportError(kNoScanParameterInformation);
        return false;
    }

    ScanField field = setup->GetScanField();
    // Width times current zoom gives the width at zoom 1; dividing by the line length makes the
    // field as wide as the line. Width 200 at zoom 2 and length 100 give zoom 4.
    const double zoom = ScanFieldWidth(field) * field.zoomX / length;
    field.rotation = angle;
    field.originX = x * kMicrometresPerMetre;
    field.originY = y * kMicrometresPerMetre;
    field.zoomX = zoom;
    field.zoomY = zoom;
    setup->SetScanField(field);
    // Runs after SetScanField, so the running scan is updated from the new field.
    if (ISessionScans* scans = m_host.SessionScans())
        scans->UpdateRunningScan();
    m_host.RootEventPipe().FireEventLong(DataserverEvent::eRootLinescanLineChanged, 0);
    return true;
}

bool CSessionLineScanPipe::IsScanning() {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    return setup && setup->IsHardwareScanning();
}

bool CSessionLineScanPipe::MoveScannerToPositions(const std::vector<double>& positions,
                                                  std::int32_t count) {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!setup)
        return false;
    if (!m_host.StopCorrelationMeasurement(kCorrelationStopWaitMs))
        return false;
    if (!setup->IsHardwareScanning())
        return setup->SetScannerPositions(positions, count);
    // A read-back scan takes new positions while it runs, so it is neither halted nor restarted.
    if (setup->IsReadBackScan())
        return setup->SetScannerPositions(positions, count);

    if (!setup->HaltScan())
        return false;
    setup->SetScannerPositions(positions, count);
    const bool ended =
        StopAndWait([setup] { return setup->IsHardwareScanning(); }, [] {}, kScanEndWaitMs);
    if (!ended)
        return true;
    // Reached only once the old scan has ended, so the new one does not overlap it.
    ISessionScans* scans = m_host.SessionScans();
    return scans && scans->StartScanIntoActiveDocument();
}

std::int32_t CSessionLineScanPipe::GetReadBackState() {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    return setup ? setup->GetReadBackState() : 0;
}

} // namespace ostra
