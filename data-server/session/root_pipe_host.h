// What the session root's pipes use of their session: the scan set-up's scan field, the scans
// the session commands start, the pipes of the session's documents and the root's own event
// pipe. The session root answers these from its parts; tests answer them with fakes.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostra {

// The scan set-up as the crop, line-scan and range commands see it.
class IScanFieldSetup {
public:
    virtual ~IScanFieldSetup() = default;
    virtual ScanField GetScanField() = 0;
    // Takes the samples, lines, rotation, origin and zooms of `field`; the rest stays.
    virtual void SetScanField(const ScanField& field) = 0;
    virtual void SetScanMode(const std::string& mode) = 0;
    virtual bool SendToHardware() = 0;
    virtual bool IsHardwareScanning() = 0;
    // The running scan was started in scan mode "ReadBack": positions may change while it runs.
    virtual bool IsReadBackScan() = 0;
    // Asks the scan controller to halt; false when the scan could not be stopped.
    virtual bool HaltScan() = 0;
    // `count` positions, each an x, y pair in metres from the field centre.
    virtual bool SetScannerPositions(std::span<const double> positions, std::int32_t count) = 0;
    // The scan controller's read-back state; 0 when not bound.
    virtual std::int32_t GetReadBackState() = 0;
    // The stand is inverted (noted from the system information while binding).
    virtual bool IsInvertedStand() = 0;
    virtual std::string GetZDeviceName() = 0;
    virtual bool IsRoiListValid() = 0;
    virtual bool IsBleachRoiListValid() = 0;
    // Sends the number of region lines of the scan to the scan controller.
    virtual bool SendRoiLines() = 0;
};

// The scans of the session commands that the root's pipes start or feed.
class ISessionScans {
public:
    virtual ~ISessionScans() = default;
    // Hands the changed scan set-up to the running scan job, when there is one.
    virtual void UpdateRunningScan() = 0;
    // A new scan of the set-up into the active recording document.
    virtual bool StartScanIntoActiveDocument() = 0;
    // A plane scan in which the user selects a horizontal line; its document or null.
    virtual CRecordingDocument* ScanPlaneSelectingLine() = 0;
    // A vertical plane scan in which the user selects a range; its document or null.
    virtual CRecordingDocument* ScanVerticalPlaneSelectingRange() = 0;
    // A scan in scan mode "ReadBack" that a view asked for; its document or null.
    virtual CRecordingDocument* StartReadBackScan() = 0;
};

// The pipes of the session's documents and dialogs. A pipe is null while its owner is not live.
class ISessionDocumentLinks {
public:
    virtual ~ISessionDocumentLinks() = default;
    virtual CRoiPipe* ActiveRoiPipe() = 0;
    virtual CLineScanPipe* ActiveLineScanPipe() = 0;
    // The active recording document's position pipe while it is live; null when none.
    virtual CFcsPositionPipe* ActiveFcsPositionPipe() { return nullptr; }
    // The region-of-interest definition dialog's pipe while its window exists.
    virtual CRoiPipe* RoiDialogPipe() = 0;
    virtual CLineSelectionPipe* LineSelectionPipe(CRecordingDocument* document) = 0;
    virtual CRangeSelectionPipe* RangeSelectionPipe(CRecordingDocument* document) = 0;
    virtual CCropPipe* CropPipe(CRecordingDocument* document) = 0;
    // The scan-region pipe of every recording document of the session.
    virtual std::vector<CScanRegionPipe*> ScanRegionPipes() = 0;
    virtual bool IsLive(CRecordingDocument* document) = 0;
    // Tells a document that it no longer holds the line selection.
    virtual void DropLineSelection(CRecordingDocument* document) = 0;
    virtual void RefreshActiveRecordingDocument() = 0;
};

class IRootPipeHost {
public:
    // Null without scan set-up.
    virtual IScanFieldSetup* ScanFieldSetup() = 0;
    // The session commands' scans, the commands made when needed; null when they cannot be.
    virtual ISessionScans* SessionScans() = 0;
    // Null while the session has no documents.
    virtual ISessionDocumentLinks* DocumentLinks() = 0;
    // Stops a running correlation measurement; false when it did not stop in time.
    virtual bool StopCorrelationMeasurement(std::int32_t milliseconds) = 0;
    // The root's event pipe, which raises events to the client.
    virtual CEventPipe& RootEventPipe() = 0;
    // The correlation control's end of the position pipe; null when the session has none.
    virtual CFcsPositionPipe* FcsControlPositionPipe() { return nullptr; }
    // The image views ended the position selection (see COstraSessionRoot).
    virtual bool EndFcsPositionSelection() { return false; }

protected:
    ~IRootPipeHost() = default;
};

} // namespace ostra
