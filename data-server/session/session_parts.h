// What a session root uses of the parts of the data server that live outside its core: the
// scan set-up, the session commands, the correlation control, the session's documents and the
// status display. The root calls only these operations; each part implements them.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class COleRecording;
class CRecordingDocument;
class CRender3dJobParameters;
class CFcsDocument;
class CFcsMeasureParameters;
struct DocumentExport;
struct SubregionCopy;
struct GalleryExtractParameters;
class IScanFieldSetup;
class ISessionScans;
class ISessionDocumentLinks;
class CEventPipe;
class CFcsPositionPipe;
class COptionsPipe;

// The session's current acquisition parameters, bound to the scan controller while connected.
class IScanSetup {
public:
    virtual ~IScanSetup() = default;
    // Fetches the scan controller from the hardware tree and keeps it; notes from the system
    // information whether the stand is inverted and the correlation unit on the side port.
    // False when there is no scan controller.
    virtual bool BindToHardware(const CMavikDriver& mavik, const CMavikSystemInfoDriver& info) = 0;
    virtual void UnbindFromHardware() = 0;
    virtual bool IsBound() const = 0;
    // Sends every parameter to the hardware and reads back what it accepted.
    virtual bool SynchroniseWithHardware() = 0;
    // The option TimeSeries/TimeInterval, handed to the scan controller.
    virtual void UseTimeInterval(bool interval) = 0;
    virtual bool IsHardwareScanning() = 0;
    virtual bool StopScanAndWait(std::int32_t milliseconds) = 0;
    virtual void ReadAllFromHardware() = 0;
    virtual void RefreshTimersFromHardware() = 0;
    // The signal processor's reboot through the scan controller; false when not bound.
    virtual bool RebootDsp() = 0;
    // Correlation unit on the side port of a laser-scanning system (bIsFCS, bIsKYR and
    // bIsSidePort all true when bound).
    virtual bool IsCorrelationOnSidePort() const = 0;
    // The scan field and selections as the root's pipes use them; null when not supported.
    virtual IScanFieldSetup* ScanField() { return nullptr; }
    // The session's event pipe, which the set-up's change notifications reach.
    virtual void LinkEventPipe(CEventPipe*) {}
    // The live recording that clients change and every scan starts from; null when none.
    virtual COleRecording* LiveRecording() const { return nullptr; }
};

// The session commands (scans, new documents): the root tells them about the hardware.
class ISessionCommands {
public:
    virtual ~ISessionCommands() = default;
    // The hardware reports a scan as ended (scan-control event): the running job concludes it.
    virtual void ConcludeScan(const std::string& objectName, std::int32_t propertyNumber,
                              const platform::Variant& data) = 0;
    virtual void CloseDialogs() {}
    // The scans that the root's pipes start or feed; null when not supported.
    virtual ISessionScans* Scans() { return nullptr; }

    // ---- scans and new documents for clients: each returns the automation object of the
    // recording document that received the scan or was made, or null (the failure reported) ----
    virtual platform::ComPtr<platform::IDispatch> StartScan(bool /*visible*/) { return nullptr; }
    virtual platform::ComPtr<platform::IDispatch> StartContinuousScan(bool /*visible*/) {
        return nullptr;
    }
    virtual platform::ComPtr<platform::IDispatch> StartAutoBC(std::int32_t /*multiplexOrder*/) {
        return nullptr;
    }
    virtual platform::ComPtr<platform::IDispatch> StartFastScan() { return nullptr; }
    virtual platform::ComPtr<platform::IDispatch> StartScanMeanOfRois() { return nullptr; }
    virtual platform::ComPtr<platform::IDispatch> NewScanWindow() { return nullptr; }
    // x, y, z, t, channels and the sample type; windowType 2 an XY window, 20 a line scan.
    virtual platform::ComPtr<platform::IDispatch>
    MakeNewImageDocument(const std::array<std::int32_t, 6>& /*shape*/, std::int32_t /*windowType*/,
                         bool /*visible*/) {
        return nullptr;
    }
    // Marker `number` into the running scan's document; false when nothing scans.
    virtual bool SetMarker(std::int32_t /*number*/) { return false; }
    // The document of the last successful scan while it is still one of the session's.
    virtual platform::ComPtr<platform::IDispatch> LastScanDestination() { return nullptr; }

    // ---- the signal-processor load and status windows; a session without them refuses ----
    virtual bool DspLoadDisplay() { return false; }
    // Hiding a status window never shown succeeds and makes none.
    virtual bool ShowStatusDialog(bool /*show*/) { return false; }
    virtual bool IsStatusDialogVisible() { return false; }
    // Opens a print window; a session without windows refuses.
    virtual bool MultiImagePrintWindow() { return false; }
    // The cooled camera's dialog (IOstra.CameraControl); false when it could not be opened.
    virtual bool OpenCooledCameraDialog() { return false; }
    // Opens the "Camera" window, or brings the open one to the front; a session without
    // windows refuses.
    virtual bool OpenCameraDialog() { return false; }
    // ---- the calculation dialogs (operation OpRatio .. OpDivide, OpCopy, OpFilter) ----
    // The modal dialog, then its operation after OK: the result's automation object, or null
    // after Cancel or a reported failure. A session without dialogs refuses.
    virtual platform::ComPtr<platform::IDispatch> RunCalculationDialog(std::int32_t /*operation*/) {
        return nullptr;
    }
    // Opens the modeless dialog, or brings the open one of that operation to the front.
    virtual bool OpenCalculationDialog(std::int32_t /*operation*/) { return false; }
    // ---- files for clients: a new document loading its images in the background, or null
    // (the failure reported, no document left) ----
    virtual platform::ComPtr<platform::IDispatch> OpenRecording(const std::string& /*databasePath*/,
                                                                std::int32_t /*recordId*/) {
        return nullptr;
    }
    virtual platform::ComPtr<platform::IDispatch> ImportRecording(const std::string& /*fileName*/) {
        return nullptr;
    }
    // The document's image and parameters stored as a new record of `database` named `name`:
    // the record number, 0 after a reported failure.
    virtual std::int32_t SaveToDatabase(CRecordingDocument& /*document*/,
                                        const std::string& /*database*/,
                                        const std::string& /*name*/) {
        return 0;
    }
    // The document (null: the active one) stored into an image database, as a new record with
    // `saveAs`; false after a reported failure or Cancel.
    virtual bool SaveRecording(CRecordingDocument* /*document*/, bool /*saveAs*/) { return false; }
    // The active document exported through the export dialog; false after a reported failure
    // or Cancel.
    virtual bool ExportRecording() { return false; }
    // The document exported to a foreign file without dialog; false after a reported failure.
    virtual bool Export(CRecordingDocument& /*document*/, const DocumentExport& /*request*/) {
        return false;
    }
    // A sub-region of `source` copied into `destination` by a job of the destination's: true
    // once the job started, false after a reported failure.
    virtual bool CopySubregion(CRecordingDocument& /*destination*/, CRecordingDocument& /*source*/,
                               const SubregionCopy& /*copy*/) {
        return false;
    }
    // The masked region of every plane of `document` extracted into a new recording (as
    // IDocumentSession::ExtractMaskedRegion says): true once the job started.
    virtual bool ExtractMaskedRegion(CRecordingDocument& /*document*/,
                                     std::span<const std::uint8_t> /*bits*/, std::int32_t /*left*/,
                                     std::int32_t /*top*/, std::int32_t /*right*/,
                                     std::int32_t /*bottom*/) {
        return false;
    }
    // The planes and time points of `document` that `block` chooses extracted into a new
    // recording (as IDocumentSession::ExtractSlices says): true once the job started.
    virtual bool ExtractSlices(CRecordingDocument& /*document*/,
                               const GalleryExtractParameters& /*block*/) {
        return false;
    }
    // A render series of `document` into a new recording (as IDocumentSession::RenderSeries
    // says): true once the job started.
    virtual bool RenderSeries(CRecordingDocument& /*document*/,
                              const CRender3dJobParameters& /*order*/) {
        return false;
    }

    // ---- correlation documents: each starts a background job on the document ----
    // Saves to `path`; an empty path runs the correlation Save dialog first (Cancel: false).
    // True once the job started.
    virtual bool SaveFcsDocument(CFcsDocument& /*document*/, const std::string& /*path*/) {
        return false;
    }
    // The export dialog, then the export of its choice; true once the job started.
    virtual bool ExportFcsDocument(CFcsDocument& /*document*/) { return false; }
    // Opens one file, or (empty) the files chosen in the file dialog, each group into a new
    // correlation document: the first document, or null.
    virtual CFcsDocument* EvaluateFcsFiles(const std::string& /*fileNames*/) { return nullptr; }
    // A background fit of one curve of the document.
    virtual bool StartFcsFit(CFcsDocument& /*document*/, std::int32_t /*index*/,
                             std::int32_t /*repeat*/) {
        return false;
    }
    // The curve's fit settings into the correlation of the current method with its channels.
    virtual bool WriteFcsFitToMethod(CFcsDocument& /*document*/, std::int32_t /*index*/,
                                     std::int32_t /*repeat*/) {
        return false;
    }
    // A correlation measurement with `parameters` as they stand, over every sample position
    // (position -1) or over one into `current` (the session's current correlation document, may
    // be null): the automation object of the document that receives the data, or null.
    virtual platform::ComPtr<platform::IDispatch>
    FcsStartMeasure(CFcsMeasureParameters& /*parameters*/, std::int32_t /*position*/,
                    CFcsDocument* /*current*/) {
        return nullptr;
    }
};

// The session's correlation control.
class IFcsControl {
public:
    virtual ~IFcsControl() = default;
    virtual bool ConnectHardware(const CMavikDriver& mavik) = 0;
    virtual void DisconnectHardware() = 0;
    // The correlation controller while connected (an empty proxy otherwise).
    virtual const CMavikFcsControllerDriver& Controller() const = 0;
    virtual bool StopMeasureAndWait(std::int32_t milliseconds) = 0;
    virtual void SetOnSidePortOfScanningSystem(bool sidePort) = 0;
    // The connection is to the offline instrument, whose sliders nobody moves by hand.
    virtual void SetOfflineInstrument(bool /*offline*/) {}

    // ---- the correlation members of IOstra. A control without the correlation model (the
    // binding alone) answers each as failed: null, false, no change ----
    // The objects made on first use, each with a reference for the caller.
    virtual platform::ComPtr<platform::IDispatch> GetMeasureParametersDispatch() { return nullptr; }
    virtual platform::ComPtr<platform::IDispatch> GetMethodDatabase() { return nullptr; }
    virtual platform::ComPtr<platform::IDispatch> GetDevice() { return nullptr; }
    // The current measurement parameters as they stand; null before the first
    // GetMeasureParametersDispatch (a start never makes them).
    virtual CFcsMeasureParameters* CurrentMeasureParameters() { return nullptr; }
    // The prompt to move the tube slider into the correlation position, shown until it is
    // there or the user confirms; false only when it could not be asked.
    virtual bool ConfirmTubeSlider() { return false; }
    virtual bool IsMeasureRunning() { return false; }
    virtual void StopMeasure() {}
    virtual bool SaveMeasureParamsToMethodDb() { return false; }
    virtual bool CountRateDisplay(std::int32_t /*channel*/, bool /*show*/, bool /*activate*/) {
        return false;
    }
    virtual bool IsCountRateDisplayChannel(std::int32_t /*channel*/) { return false; }
    // `axes` "X", "Y", "Z" or "XYZ".
    virtual bool StartAutomaticPinholeAdjust(std::int32_t /*index*/, const char* /*axes*/,
                                             bool /*coarse*/) {
        return false;
    }
    virtual bool MoveToMeasurePosition(std::int32_t /*position*/) { return false; }
    virtual bool GetCurrentStagePosition(double& /*x*/, double& /*y*/) { return false; }
    virtual bool MoveStageToPosition(double /*x*/, double /*y*/) { return false; }
    virtual bool UnlockStageDrives(bool /*unlock*/) { return false; }
    virtual bool IsStageBusy() { return false; }
    virtual bool GetCurrentFocusPosition(double& /*z*/) { return false; }
    virtual bool MoveFocusToPosition(double /*z*/) { return false; }
    virtual bool IsFocusBusy() { return false; }
    virtual bool FocusToWorkPosition() { return false; }
    virtual bool FocusToLoadPosition() { return false; }
    virtual bool SwitchCameraMirror(std::int16_t /*cameraPosition*/) { return false; }
    virtual bool CheckStageInitialization(bool /*stage*/, bool /*focus*/) { return false; }
    virtual bool DisableLight(bool /*disable*/) { return false; }
    virtual bool ZScanDialog() { return false; }
    virtual bool HardwareSettingDialog() { return false; }
    virtual void SetWriteToMethodAllowed(bool /*allowed*/) {}
    virtual bool IsWriteToMethodAllowed() const { return true; }
    // The measurement positions picked in image windows.
    virtual bool IsSelectingKyrImagePositions() const { return false; }
    virtual bool SelectKyrImagePositions(bool /*select*/) { return false; }
    virtual bool CanAddKyrPositions() { return false; }
    virtual bool GetKyrCoordinates(double& x, double& y, double& z) {
        x = y = z = 0.0;
        return false;
    }
    virtual bool BurnKyrCoordinatesToOverlay() { return false; }
    virtual bool UpdateKyrCoordinatesToOverlay() { return false; }
    // The control's end of the position pipe (null when it has none), and the session root's
    // pipes it leads down through and reads its marker options from.
    virtual CFcsPositionPipe* PositionPipe() { return nullptr; }
    virtual void LinkRootPipes(CFcsPositionPipe* /*positions*/, COptionsPipe* /*options*/) {}
};

// The session's image, correlation and database documents and its print windows.
class ISessionDocuments {
public:
    virtual ~ISessionDocuments() = default;
    // Closes every image and correlation document; unless told not to ask, the user may save
    // modified ones or cancel (false, nothing closed).
    virtual bool CloseImageDocuments(bool withoutAsking) = 0;
    virtual void CloseDatabaseDocuments() = 0;
    virtual void ResetProgressHolders() {}
    // Brings every open document and window in line with the session's options (toolbars,
    // status displays, window managers).
    virtual void ApplyOptions() {}
    // The pipes of the documents and dialogs; null when not supported.
    virtual ISessionDocumentLinks* Links() { return nullptr; }
    // The automation objects of the session's recording documents (IRecordingDocuments) and of
    // its active one when it is live (IRecordingDocument); null when not supported.
    virtual platform::ComPtr<platform::IDispatch> RecordingDocumentsObject() { return nullptr; }
    virtual platform::ComPtr<platform::IDispatch> ActiveDocumentObject() { return nullptr; }
    // The active document's window opens its full-screen window; false when none can be made.
    virtual bool ShowActiveFullScreen() { return false; }
};

// The session's image database documents (each in its window when the program has windows),
// the record clipboard they share and the database the user worked in last.
class ISessionDatabases {
public:
    virtual ~ISessionDatabases() = default;
    // Opens the image database at `path` (empty: the user chooses one) as a document; it
    // becomes the active one and joins the recently used databases. False after Cancel and
    // after a reported failure.
    virtual bool OpenDatabase(const std::string& path) = 0;
    // Creates an image database at `path` (empty: the user chooses where) from the empty one
    // and opens it. An existing file is reported and kept.
    virtual bool NewDatabase(const std::string& path) = 0;
    // Closes every database window and document.
    virtual void CloseAll() = 0;
    // The paths of the open documents in the order they were opened, and the index of the
    // active one among them (-1: none).
    virtual std::vector<std::string> OpenPaths(int& active) const = 0;
    // Every open document of the database at `path` (null: of every database) reads its
    // records again.
    virtual void RefreshDatabaseDocuments(const char* path) = 0;
};

// The session's guided mode: its method database, the dye database a client opened last, and
// image databases opened for reading, each browsed as a method database.
class IGuidedMode {
public:
    virtual ~IGuidedMode() = default;
    // The session's method database object, the same one each time; null when it cannot be made.
    virtual platform::ComPtr<platform::IDispatch> GuidedModeDatabase() = 0;
    // Method `id` becomes the live recording, which keeps its objective and is sent whole.
    virtual bool ReuseFromGuidedMode(COleRecording& live, std::int32_t id) = 0;
    // The dyes of the database at `path` (the default one when empty) that `sql` selects; the
    // list opened before is disconnected. Null when the database cannot be opened.
    virtual platform::ComPtr<platform::IDispatch>
    OpenFluorescenceDatabase(const std::string& path, const std::string& sql) = 0;
    // A new browser of the image database `file`, the client's own; null for an empty name.
    virtual platform::ComPtr<platform::IDispatch>
    ImageDatabaseForReadAccess(const std::string& file) = 0;
    // The active document of `documents` saved as a new method, under the name, description and
    // notes the user gives; false for Cancel and after a reported refusal or failure.
    virtual bool ExportToGuidedMode(ISessionDocuments* /*documents*/) { return false; }
    // The path of the guided-mode database once its file exists (made when missing); false
    // (reported) when it cannot be had.
    virtual bool GetGuidedModeDatabasePath(std::string& /*path*/) { return false; }
};

// The status display of the session ("Scan and System Information"): it shows the hardware
// state from every hardware property event.
class IStatusDisplay {
public:
    virtual ~IStatusDisplay() = default;
    virtual void ShowHardwareState(std::int32_t eventNumber, const std::string& objectName,
                                   std::int32_t propertyNumber, const platform::Variant& data) = 0;
};

} // namespace ostra
