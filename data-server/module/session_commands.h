// CSessionCommands: the command executor of one session: the scans, new documents and markers
// that clients ask for, and the modeless dialogs the session opened, one of each kind.
//
// It keeps the job of the last scan command and the document that scan went into; that
// document is used only while it is still one of the session's. Made on first use, gone at
// logout. User-interface thread only.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/session_status_windows.h>
#include <data-server/session/root_pipe_host.h>
#include <data-server/session/session_parts.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace ostra {

class CCameraFrameTransfer;
class CCooledCameraGrabThread;
class CCooledCameraLibrary;
class CCooledCameraParameters;
class ICooledCameraCommands;
enum class CooledCameraGrab;
class CFcsDocument;
class CFrameGrabber;
class COleRecording;
class COstraSessionRoot;
class CImageContainer;
class CImageFileJob;
class CImageOperationJob;
class CRecordingDocument;
class CRender3dJobParameters;
class CScanJob;
class CSessionRecordingSet;
class JobReference;
struct ImageFileRequest;
struct ImageOperationTarget;
struct RatioParameters;
struct FilterParameters;
struct ArithmeticParameters;
class IExportBitmapSource;
struct ExportDialogInput;
struct ExportSettings;
struct ImportPlacement;
struct SessionServices;

class CSessionCommands;
// Gives a session's new executor what the program adds to it (its file dialogs).
using SessionCommandsEquipment = std::function<void(CSessionCommands&, COstraSessionRoot&)>;

// Sessions made with `services` get a recording set for their documents, these commands and
// their guided mode;
// `makeWindows` gives each new document its window manager (none: documents without windows),
// `makeStatusWindows` the session its status windows (none: the session refuses to show them),
// `equip` each executor its dialogs.
OSTRA_EXPORT void InstallSessionCommands(SessionServices& services,
                                         RecordingWindowsMaker makeWindows = {},
                                         StatusWindowsMaker makeStatusWindows = {},
                                         SessionCommandsEquipment equip = {});

// A modeless dialog that the executor keeps while its window is open.
class ISessionDialog {
public:
    virtual ~ISessionDialog() = default;
    // Whether its window exists and came to the front.
    virtual bool BringToTop() = 0;
    virtual void DestroyWindow() = 0;
    // The session's set of recording documents changed.
    virtual void UpdateDocumentLists() {}
    // The calculation dialog it shows, if it is one.
    virtual const CCalculationDialog* Calculation() const { return nullptr; }
};

// Makes a modeless dialog for the executor; null when its window could not be made.
using DialogMakerFunction = std::function<std::unique_ptr<ISessionDialog>(CSessionCommands&)>;

class CSessionCommands final : public ISessionCommands,
                               public ISessionScans,
                               public ICalculationSession {
public:
    // `documents` null: a session without documents, every command fails as without session.
    CSessionCommands(COstraSessionRoot& root, CSessionRecordingSet* documents,
                     StatusWindowsMaker makeStatusWindows = {});
    ~CSessionCommands() override;

    // ISessionCommands
    void ConcludeScan(const std::string& objectName, std::int32_t propertyNumber,
                      const platform::Variant& data) override;
    void CloseDialogs() override;
    platform::ComPtr<platform::IDispatch> StartScan(bool visible) override;
    platform::ComPtr<platform::IDispatch> StartContinuousScan(bool visible) override;
    platform::ComPtr<platform::IDispatch> StartAutoBC(std::int32_t multiplexOrder) override;
    platform::ComPtr<platform::IDispatch> StartFastScan() override;
    platform::ComPtr<platform::IDispatch> StartScanMeanOfRois() override;
    platform::ComPtr<platform::IDispatch> NewScanWindow() override;
    platform::ComPtr<platform::IDispatch>
    MakeNewImageDocument(const std::array<std::int32_t, 6>& shape, std::int32_t windowType,
                         bool visible) override;
    bool SetMarker(std::int32_t number) override;
    platform::ComPtr<platform::IDispatch> LastScanDestination() override;
    platform::ComPtr<platform::IDispatch> OpenRecording(const std::string& databasePath,
                                                        std::int32_t recordId) override;
    // The record opened with the reduction in size the user chooses; null after Cancel or a
    // reported failure, and without the reduction dialog.
    platform::ComPtr<platform::IDispatch> OpenRecordingReduced(const std::string& databasePath,
                                                               std::int32_t recordId);
    platform::ComPtr<platform::IDispatch> ImportRecording(const std::string& fileName) override;
    std::int32_t SaveToDatabase(CRecordingDocument& document, const std::string& database,
                                const std::string& name) override;
    bool Export(CRecordingDocument& document, const DocumentExport& request) override;
    bool SaveRecording(CRecordingDocument* document, bool saveAs) override;
    bool CopySubregion(CRecordingDocument& destination, CRecordingDocument& source,
                       const SubregionCopy& copy) override;

    // ---- image operations ----
    // Runs a filled job: checks its documents, makes the new destination of modes 1 and 2,
    // prepares the job, titles and shows a new destination, lists the job with the destination
    // and starts it. The destination, or null after a report (a new destination is closed
    // again). The caller keeps its reference to the job and releases it.
    CRecordingDocument* ExecuteImageOperation(CImageOperationJob& job);
    // A copy of `target`'s source channel into its destination channel, as a job of its own.
    CRecordingDocument* RunCopy(const ImageOperationTarget& target) override;
    // The ratio and the arithmetic of `target`'s two source channels into its destination
    // channel, each a job of its own with a copy of the target and of the block.
    CRecordingDocument* RunRatio(const ImageOperationTarget& target,
                                 const RatioParameters& block) override;
    CRecordingDocument* RunAdd(const ImageOperationTarget& target,
                               const ArithmeticParameters& block);
    CRecordingDocument* RunSubtract(const ImageOperationTarget& target,
                                    const ArithmeticParameters& block);
    CRecordingDocument* RunMultiply(const ImageOperationTarget& target,
                                    const ArithmeticParameters& block);
    CRecordingDocument* RunDivide(const ImageOperationTarget& target,
                                  const ArithmeticParameters& block);
    // The filter of the block's channel of `target`'s source into its destination (in place
    // with mode 0 and the source as destination), a job of its own with a copy of both.
    CRecordingDocument* RunFilter(const ImageOperationTarget& target,
                                  const FilterParameters& block) override;
    // A projection series and a series of stereo pairs of `target`'s source, each a job of its
    // own with a copy of the target and of the block; the result fills view by view.
    CRecordingDocument* RunProjection(const ImageOperationTarget& target,
                                      const ProjectionParameters& block) override;
    CRecordingDocument* RunStereoImages(const ImageOperationTarget& target,
                                        const StereoParameters& block) override;
    // A render series ("3D Reconstruction") of `target`'s source into a new recording: a job of
    // its own with a copy of the target and of the order; null after the report when it cannot
    // be made or started.
    CRecordingDocument* RunRenderSeries(const ImageOperationTarget& target,
                                        const CRender3dJobParameters& order);
    // The channel shift and the interpolated contrast and brightness of `target`'s source, each a
    // job of its own with a copy of the target and of the block.
    CRecordingDocument* RunChannelShift(const ImageOperationTarget& target,
                                        const ChannelShiftParameters& block) override;
    CRecordingDocument*
    RunInterpolateContrastBrightness(const ImageOperationTarget& target,
                                     const InterpolateParameters& block) override;
    // The region of `document` within the mask, clipped to its image, as a job into a new
    // recording.
    bool ExtractMaskedRegion(CRecordingDocument& document, std::span<const std::uint8_t> bits,
                             std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) override;
    // The planes and time points of `document` that `block` chooses, as a job into a new
    // recording (of 12-bit results when the document holds 12-bit data).
    bool ExtractSlices(CRecordingDocument& document,
                       const GalleryExtractParameters& block) override;
    // RunRenderSeries of the document into a new recording.
    bool RenderSeries(CRecordingDocument& document, const CRender3dJobParameters& order) override;
    // A depth-coded colour image of `target`'s source, stack by stack, with its scale bar.
    CRecordingDocument* RunDepthCoding(const ImageOperationTarget& target,
                                       const DepthCodingParameters& block) override;

    // ---- the calculation dialogs of two recordings (session_calculation_commands.cpp) ----
    // ICalculationSession
    std::vector<CRecordingDocument*> GetRecordingDocuments() override;
    bool IsRecordingDocument(const CRecordingDocument* document) override;
    std::vector<const void*> FrameWindowsOf(CRecordingDocument& document) override;
    CRecordingDocument* RunArithmetic(ArithmeticOperation operation,
                                      const ImageOperationTarget& target,
                                      const ArithmeticParameters& block) override;
    void CloseRecording(CRecordingDocument& document) override;
    void CloseDialog(CCalculationDialog& dialog) override;
    // ISessionCommands: the dialog of OpRatio .. OpDivide, OpCopy or OpFilter, its sources and
    // destination mode preset from the session's recordings.
    platform::ComPtr<platform::IDispatch> RunCalculationDialog(std::int32_t operation) override;
    bool OpenCalculationDialog(std::int32_t operation) override;
    // What the program gives the dialogs: running one modally (true after OK), showing one
    // modeless (null: its window could not be made), and the frame windows of a document.
    using CalculationModalRunner = std::function<bool(CCalculationDialog&, CSessionCommands&)>;
    using CalculationModelessMaker = std::function<std::unique_ptr<ISessionDialog>(
        std::unique_ptr<CCalculationDialog>, CSessionCommands&)>;
    using FrameWindowsFinder = std::function<std::vector<const void*>(CRecordingDocument&)>;
    void SetCalculationWindows(CalculationModalRunner runModal,
                               CalculationModelessMaker makeModeless, FrameWindowsFinder frames) {
        m_runCalculationModal = std::move(runModal);
        m_makeCalculationModeless = std::move(makeModeless);
        m_frameWindows = std::move(frames);
    }

    // Where the "Save Image and Parameter" dialog stores a recording: the chosen database and
    // the path of the image file, whose database-relative name the recording now carries.
    struct SaveTarget {
        std::string database;
        std::string imageFile;
        bool compress = false;
        bool saveSecondSet = false;
    };
    // Runs that dialog for the document (in its save-as mode when asked); none on Cancel.
    using SaveDialog = std::function<std::optional<SaveTarget>(CRecordingDocument&, bool saveAs)>;
    // Without one, a save that needs the dialog fails.
    void SetSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    bool ExportRecording() override;
    // Runs the export dialog for the document from the settings its images start with and
    // what they offer: the chosen settings, none on Cancel. Without one, exports through the
    // dialog fail.
    using ExportDialog = std::function<std::optional<ExportSettings>(
        CRecordingDocument&, const ExportSettings& initial, const ExportDialogInput& input)>;
    void SetExportDialog(ExportDialog dialog) { m_exportDialog = std::move(dialog); }
    // What the document's window shows, taken when an export is chosen, so that the contents of
    // the window can be exported: none when the window cannot draw one image. Without one,
    // window contents are not offered.
    using WindowCapture = std::function<std::shared_ptr<IExportBitmapSource>(CRecordingDocument&)>;
    void SetWindowCapture(WindowCapture capture) { m_captureWindow = std::move(capture); }
    // Runs the import dialog: the chosen file and how to read it, none on Cancel. Without one,
    // an import without a file name fails.
    using ImportDialog = std::function<std::optional<ExportSettings>()>;
    void SetImportDialog(ImportDialog dialog) { m_importDialog = std::move(dialog); }
    // Runs "Load with reduction in size" on the request (its reduction fields); false on Cancel.
    // ---- correlation documents (session_fcs_commands.cpp) ----
    // Saves in the background; an empty path asks the Save dialog (text or binary form), a
    // given one (an automation call) writes the binary form.
    bool SaveFcsDocument(CFcsDocument& document, const std::string& path) override;
    bool ExportFcsDocument(CFcsDocument& document) override;
    CFcsDocument* EvaluateFcsFiles(const std::string& fileNames) override;
    // A background fit of one curve (gi, repeat) against its design record: true once started.
    bool FitCorrelationItem(CFcsDocument& document, std::int32_t item, std::int32_t repetition);
    bool StartFcsFit(CFcsDocument& document, std::int32_t index, std::int32_t repeat) override {
        return FitCorrelationItem(document, index, repeat);
    }
    // A measurement operation started into the document it chose or made; that document's
    // automation object, or null (the failure reported, nothing left behind).
    platform::ComPtr<platform::IDispatch> FcsStartMeasure(CFcsMeasureParameters& parameters,
                                                          std::int32_t position,
                                                          CFcsDocument* current) override;
    struct FcsSaveChoice {
        std::string path;
        bool text = false;
    };
    using FcsSaveDialog = std::function<std::optional<FcsSaveChoice>(CFcsDocument&)>;
    void SetFcsSaveDialog(FcsSaveDialog dialog) { m_fcsSaveDialog = std::move(dialog); }
    struct FcsExportChoice {
        std::string path;
        bool selectedOnly = false;
        bool currentOnly = false;
    };
    using FcsExportDialog =
        std::function<std::optional<FcsExportChoice>(CFcsDocument&, const std::string& proposed)>;
    void SetFcsExportDialog(FcsExportDialog dialog) { m_fcsExportDialog = std::move(dialog); }
    // The multiple-choice open dialog: the chosen names, each in double quotes; empty after
    // Cancel.
    using FcsOpenDialog = std::function<std::string()>;
    void SetFcsOpenDialog(FcsOpenDialog dialog) { m_fcsOpenDialog = std::move(dialog); }
    // What the export proposes: the document's path with ".fcs", else the first data set's
    // measurement task with ".fcs".
    static std::string ProposedFcsExportName(CFcsDocument& document);

    using ReductionDialog = std::function<bool(ImageFileRequest&)>;
    void SetReductionDialog(ReductionDialog dialog) { m_reductionDialog = std::move(dialog); }
    // Makes the jobs of the open, save and export commands (none: the standard job).
    using JobMaker = std::function<CImageFileJob*()>;
    void SetJobMaker(JobMaker make) { m_makeJob = std::move(make); }
    ISessionScans* Scans() override { return this; }
    // The status windows are made on the first request that needs them; the client hears event
    // 11 whenever the status window is shown or hidden.
    bool DspLoadDisplay() override;
    bool ShowStatusDialog(bool show) override;
    bool IsStatusDialogVisible() override;
    // Opens a print window for the session; false when it could not be made (reported).
    // Without an opener the session has no print windows and refuses.
    // Opens a print window; the way to close it again, or none when it could not be opened.
    using PrintWindowOpener = std::function<std::function<void()>()>;
    void SetPrintWindowOpener(PrintWindowOpener open) { m_openPrintWindow = std::move(open); }
    // The window is one of the session's: CloseDialogs closes it with the others.
    bool MultiImagePrintWindow() override;
    // Makes the session's "Camera" window; without a maker the session has none and refuses.
    void SetCameraWindowMaker(DialogMakerFunction make) { m_makeCameraWindow = std::move(make); }
    bool OpenCameraDialog() override;

    // ISessionScans
    void UpdateRunningScan() override;
    bool StartScanIntoActiveDocument() override;
    CRecordingDocument* ScanPlaneSelectingLine() override;
    CRecordingDocument* ScanVerticalPlaneSelectingRange() override;
    CRecordingDocument* StartReadBackScan() override;

    // ---- modeless dialogs, one of each kind ----
    // Brings the open dialog of `make`'s kind to the front, or makes one with `make` (null:
    // its window could not be made) and keeps it. False when neither worked.
    using DialogMaker = DialogMakerFunction;
    bool OpenDialog(std::type_index kind, const DialogMaker& make);
    // A dialog closed by its user: destroyed and forgotten; false when it was not kept.
    bool RemoveDialog(ISessionDialog& dialog);
    void UpdateAllDialogs();
    std::size_t DialogCount() const { return m_dialogs.size(); }

    // The document of the last successful scan while it is still the session's, else null.
    CRecordingDocument* LiveScanDestination() const;

    // ---- camera grabs (session_camera_commands.cpp) ----
    // One frame, or a live series that runs until StopGrab, of `grabber` into the active
    // document when it can take it (shown in its XY window), else into a new one; the document
    // is titled "Unnamed" and the session's camera number. A running grab ends first and a
    // running laser scan is halted. The document, or null after a report.
    CRecordingDocument* GrabSingle(CFrameGrabber* grabber);
    CRecordingDocument* GrabContinuous(CFrameGrabber* grabber);
    // Ends the running grab, waiting up to 5 s for its end: what its release leaves, 0 when no
    // grab runs.
    std::int32_t StopGrab();
    // Whether `document` can take the grabber's frames: one of the session's, no calculation
    // result, no other operation running (a running scan is stopped, up to 1 s), a frame that
    // is not minimised, one plane of one stack, and room for the camera channels.
    bool IsUsableForCamera(CRecordingDocument& document, CFrameGrabber& grabber);
    // The running grab (no reference added), or null.
    CCameraFrameTransfer* RunningGrab() const { return m_grab; }

    // ---- the cooled camera (session_cooled_camera_commands.cpp) ----
    // Opens its "Camera" dialog: the camera's library is loaded once, under the wait cursor, and
    // kept until the session ends; a dialog already open comes to the front. False when the
    // library cannot be used (reported as low memory, and no entry point called) or no dialog
    // can be made.
    bool OpenCooledCameraDialog() override;
    // One image into the active recording (kActive) or a new one (kNew), or a focus series into
    // the active one (kFocus); the document, or null after a report or a beep.
    CRecordingDocument* GrabCooledCamera(CooledCameraGrab kind,
                                         const CCooledCameraParameters& parameters);
    // The camera set up for `parameters`: the camera's answer, 0 when refused.
    std::int32_t SetUpCooledCamera(const CCooledCameraParameters& parameters);
    // Makes the dialog's window, shown for `commands`; null when it cannot be made.
    using CooledCameraDialogMaker =
        std::function<std::unique_ptr<ISessionDialog>(ICooledCameraCommands& commands)>;
    void SetCooledCameraDialogMaker(CooledCameraDialogMaker make) {
        m_makeCooledCameraDialog = std::move(make);
    }
    // The library file tried before the program folder's (tests); empty: none.
    void SetCooledCameraLibraryPath(std::string path) { m_cooledCameraPath = std::move(path); }
    // The loaded library, null before the dialog was first opened or after a failed load.
    CCooledCameraLibrary* CooledCameraLibrary() const { return m_cooledCamera.get(); }
    // The last grab started (no reference added), or null.
    CCooledCameraGrabThread* LastCooledCameraGrab() const { return m_cooledCameraGrab; }

    // A hardware property event for the status window, which is made (not shown) on the first,
    // so that its positions are current when it is first shown.
    void ShowHardwareState(const std::string& objectName, std::int32_t propertyNumber,
                           const platform::Variant& data);

private:
    struct OpenDialogEntry {
        std::type_index kind;
        std::unique_ptr<ISessionDialog> dialog;
    };
    using ScanEntry = std::function<CRecordingDocument*(CScanJob&, CRecordingDocument* offered,
                                                        COleRecording* recording)>;
    // The shared course of every scan command: a new job replaces the last one. The document
    // that received the scan, or null.
    CRecordingDocument* RunScan(const ScanEntry& entry);
    platform::ComPtr<platform::IDispatch> RunScanForClient(const ScanEntry& entry);
    bool CheckSession() const;
    CRecordingDocument* Grab(CFrameGrabber* grabber, bool live);
    // At the end of these commands: the grab stopped, and a thread that outlives them no longer
    // reaches the root.
    void EndGrabs();
    // At the end of these commands: the cooled camera's last grab stopped, its library unloaded.
    void EndCooledCamera();
    // The recording parameters of a camera frame; false after a report.
    bool DescribeCameraFrame(CRecordingDocument& document, CFrameGrabber& grabber);
    // The image of `document` when it is one of the session's recordings and has one; else the
    // invalid source operand is reported and null returned.
    CImageContainer* SourceImageOf(CRecordingDocument& document);
    // A document made with one reference for the caller: its automation object.
    platform::ComPtr<platform::IDispatch> TakeNewDocument(CRecordingDocument* made);
    COleRecording* LiveRecording() const;
    ISessionStatusWindows* StatusWindows();
    // The recording of a document that has images to store; null after a report.
    COleRecording* StorableRecording(CRecordingDocument& document) const;
    // The recording takes `name` and a new image file below `database`; false after a report.
    bool NameImageFile(COleRecording& recording, const std::string& name,
                       const std::string& database, std::string& imageFile);
    // Writes the recording's record (over its former one with `replace`) and starts saving the
    // images into `imageFile`: the record number, 0 after a report with no record kept.
    std::int32_t StoreDocument(CRecordingDocument& document, COleRecording& recording,
                               const SaveTarget& target, bool replace);
    // Whether the session has an image database open.
    bool HasOpenDatabase();
    // The export of the document that the options make of a save (experiment folders); false
    // when they make none, else `started` tells whether its job started.
    bool ExportExperiment(CRecordingDocument& document, bool& started);
    // Where loaded and imported images are kept, from the session's options.
    ImportPlacement Placement() const;
    JobReference NewJob() const;
    std::shared_ptr<IExportBitmapSource> CaptureWindow(CRecordingDocument& document);
    // The record opened into a new document, read with the reduction when one is given.
    platform::ComPtr<platform::IDispatch> OpenStoredRecording(const std::string& databasePath,
                                                              std::int32_t recordId,
                                                              const ImageFileRequest* reduction);
    // A new document of the session filled by `fill`: its automation object, or null with the
    // document closed when `fill` failed.
    platform::ComPtr<platform::IDispatch>
    FillNewDocument(const std::function<bool(CRecordingDocument&)>& fill);

    COstraSessionRoot& m_root;
    CSessionRecordingSet* m_documents;
    std::unique_ptr<CScanJob> m_scanJob;
    CRecordingDocument* m_lastDestination = nullptr; // not owned; checked before each use
    std::vector<OpenDialogEntry> m_dialogs;          // in the order opened
    StatusWindowsMaker m_makeStatusWindows;
    std::unique_ptr<ISessionStatusWindows> m_statusWindows; // made on first use
    SaveDialog m_saveDialog;
    ExportDialog m_exportDialog;
    WindowCapture m_captureWindow;
    ImportDialog m_importDialog;
    FcsSaveDialog m_fcsSaveDialog;
    FcsExportDialog m_fcsExportDialog;
    FcsOpenDialog m_fcsOpenDialog;
    ReductionDialog m_reductionDialog;
    DialogMakerFunction m_makeCameraWindow;
    JobMaker m_makeJob;
    PrintWindowOpener m_openPrintWindow;
    std::vector<std::function<void()>> m_printWindowClosers;
    CalculationModalRunner m_runCalculationModal;
    CalculationModelessMaker m_makeCalculationModeless;
    FrameWindowsFinder m_frameWindows;
    CCameraFrameTransfer* m_grab = nullptr; // one reference while kept
    // What a grab's thread tells at its end: the root while these commands exist.
    struct GrabEndLink;
    std::shared_ptr<GrabEndLink> m_grabEnd;
    // The cooled camera: its library (shared with running grabs), what its dialog and grabs
    // call back, and the last grab (one reference while kept).
    struct CooledCameraLink;
    std::shared_ptr<CCooledCameraLibrary> m_cooledCamera;
    std::shared_ptr<CooledCameraLink> m_cooledCameraLink;
    CooledCameraDialogMaker m_makeCooledCameraDialog;
    std::string m_cooledCameraPath;
    CCooledCameraGrabThread* m_cooledCameraGrab = nullptr;
};

} // namespace ostra
