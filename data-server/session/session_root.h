// COstraSessionRoot: one session of the data server, the object a client gets from
// "Ostra.Document". It owns the session's hardware connection (its own "Mavik.Document"), the
// hardware event object, the scan set-up, the session commands, the correlation control and the
// client's event handler, and relays hardware events and its own events to that handler.
//
// States (the member that moves between them):
//   Created --Login--> Logged in --BootHardware--> Connected --ShutDownHardware/Logout-->
//   Logged in; the last release destroys the root from any state (it logs out first).
// Invariants (user-interface thread):
//  1. The hardware event object exists and is attached exactly while m_mavik holds a document.
//  2. The scan set-up is bound only while connected to a system with a scanning head.
//  3. m_pendingScanStopped counts the scan-stopped notifications posted and not yet delivered;
//     it is changed only atomically and never falls below 0.
//  4. A session commands object survives a cancelled logout.
//  5. The options object, once made, is attached to this session's options store until the
//     session ends.
//  6. After a completed logout the session's pending-operation list is empty and no job of it
//     runs on the hardware connection.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/core/ostra_export.h>
#include <data-server/core/pending_operation_list.h>
#include <data-server/correlation/jobs/fcs_operation_list.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document_session.h>
#include <data-server/hardware/mavik_proxy.h>
#include <data-server/session/event_pipe.h>
#include <data-server/session/predefined_channel_color_table.h>
#include <data-server/session/recent_file_list.h>
#include <data-server/session/roi_editor_host.h>
#include <data-server/session/session_clock.h>
#include <data-server/session/session_event_pipe.h>
#include <data-server/session/session_parts.h>
#include <data-server/session/session_root_pipes.h>

#include <data-server/options/ole_options.h>

#include <platform/automation/dispatch_map.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ostra {

class CEventInferface;
class COptionsPipe;
class COleMruList;
class CSessionRoiFiles;
class COptionsStore;
class COstraSessionRoot;

// What every session is built with: how it reaches the hardware control program and how it
// makes its parts. A missing maker means the session goes without that part.
struct SessionServices {
    std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>
        createHardwareDocument; // default: CreateObject("Mavik.Document")
    std::function<std::unique_ptr<IScanSetup>()> makeScanSetup;
    std::function<std::unique_ptr<ISessionCommands>(COstraSessionRoot&)> makeSessionCommands;
    std::function<std::unique_ptr<IFcsControl>()> makeFcsControl;
    std::function<std::unique_ptr<ISessionDocuments>(COstraSessionRoot&)> makeDocuments;
    std::function<std::unique_ptr<ISessionDatabases>(COstraSessionRoot&)> makeDatabases;
    std::function<std::unique_ptr<IStatusDisplay>(COstraSessionRoot&)> makeStatusDisplay;
    // Posts the root's scan-stopped notification to the main frame; false when nothing was
    // posted. Called from any thread.
    std::function<bool(std::uint64_t sessionId)> postSessionNotification;
    // IOstra.SetParentWindowHandle.
    std::function<void(std::int32_t window)> setParentWindow;
    // "Remaining Operations..." for a job that asked for it when the session ends; without it
    // nobody can be asked, and such a job is waited for while it makes progress.
    CPendingOperationList::RemainingOperationsPrompt runRemainingOperationsDialog;
    // The "Channel Colors" editor on the session's colour table; without it editing does nothing.
    CPredefinedChannelColorTable::Editor editChannelColors;
    // The session's guided mode, made on first use; it reaches the hardware control program
    // through the maker it is given. Without it the guided-mode members fail.
    std::function<std::unique_ptr<IGuidedMode>(
        const std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>&)>
        makeGuidedMode;
    // The session's region editor, made when a client first asks for it; without it the
    // editor cannot be shown.
    std::function<std::unique_ptr<IRoiEditorHost>(COstraSessionRoot&)> makeRoiEditor;
    // The frames and views of a correlation document; without it the documents show nothing
    // (they run their jobs headless).
    CFcsDocument::WindowManagerFactory makeFcsWindows;
};

// The services with the session's own scan set-up and correlation control bindings and the
// hardware control program reached through the class registry.
OSTRA_EXPORT SessionServices DefaultSessionServices();

class OSTRA_EXPORT COstraSessionRoot final : public platform::DispatchObject<COstraSessionRoot>,
                                             public IEventPipe,
                                             public IOptionsSession,
                                             private IRootPipeHost,
                                             private IFcsDocumentSession {
public:
    COstraSessionRoot();
    ~COstraSessionRoot() override;

    static const platform::DispatchMap& dispatchMap();
    // Process-wide; set before sessions are created (user-interface thread).
    static void SetServices(SessionServices services);
    static SessionServices Services();

    // Live sessions by their id: a notification that outlived its session finds nothing.
    std::uint64_t GetId() const { return m_id; }
    static COstraSessionRoot* FindLive(std::uint64_t id);
    static std::size_t LiveCount();

    // ---- IOstra ----
    std::string GetMavikVersion();
    void SetMavikVersion(std::string ignored);
    std::string GetUiVersion();
    void SetUiVersion(std::string ignored);
    std::int16_t Login();
    std::int16_t Logout();
    void SetParentWindowHandle(std::int32_t window);
    std::int16_t BootHardware(std::int16_t dummy);
    void ShutDownHardware();
    std::int16_t Reboot();
    platform::ComPtr<platform::IDispatch> Mavik();
    std::int16_t SetEventHandler(platform::ComPtr<platform::IDispatch> handler);
    void ReleaseEventHandler();
    std::int16_t IsScanning();
    platform::ComPtr<platform::IDispatch> Options();
    platform::ComPtr<platform::IDispatch> PredefinedChannelColors();
    // The objects reached from the root (session_root_objects.cpp).
    platform::ComPtr<platform::IDispatch> Recording();
    platform::ComPtr<platform::IDispatch> RecordingDocuments();
    platform::ComPtr<platform::IDispatch> ActiveRecordingDocument();
    platform::ComPtr<platform::IDispatch> MRUDatabases();
    platform::ComPtr<platform::IDispatch> RoiList();
    platform::ComPtr<platform::IDispatch> RoiFiles();
    std::int16_t CloseAllImageWindows(std::int16_t askForSaveModified);
    // The region pipe refreshes the region dialog, and clients hear of changed validity.
    void UpdateRoiDialog();
    // Scans and new documents, carried out by the session commands (session_root_scans.cpp).
    platform::ComPtr<platform::IDispatch> StartScan();
    platform::ComPtr<platform::IDispatch> StartContinuousScan();
    platform::ComPtr<platform::IDispatch> StartInvisibleScan();
    platform::ComPtr<platform::IDispatch> StartInvisibleContinuousScan();
    platform::ComPtr<platform::IDispatch> StartFastScan();
    platform::ComPtr<platform::IDispatch> NewScanWindow();
    platform::ComPtr<platform::IDispatch> StartAutoBC(std::int32_t multiplexOrder);
    platform::ComPtr<platform::IDispatch> StartScanMeanOfRois();
    std::int16_t SetMarker(std::int32_t number);
    platform::ComPtr<platform::IDispatch>
    MakeNewImageDocument(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t t,
                         std::int32_t channels, std::int32_t dataType, std::int16_t visible);
    platform::ComPtr<platform::IDispatch>
    MakeNewLinescanImageDocument(std::int32_t x, std::int32_t z, std::int32_t t,
                                 std::int32_t channels, std::int32_t dataType,
                                 std::int16_t visible);
    platform::ComPtr<platform::IDispatch> GetLastScanDestination();
    // Recordings opened from an image database or imported from a foreign file into a new
    // document.
    platform::ComPtr<platform::IDispatch> OpenRecording(std::string databasePath,
                                                        std::int32_t recordId);
    platform::ComPtr<platform::IDispatch> ImportRecording(std::string fileName);
    std::int16_t SaveRecording();
    std::int16_t SaveRecordingAs();
    std::int16_t ExportRecording();
    void CloseAllDialogs();
    // The status and signal-processor load windows, shown by the session commands.
    std::int16_t DspLoadDisplay();
    std::int16_t ShowStatusDialog(std::int16_t show);
    std::int16_t IsStatusDialogVisible();
    std::int16_t MultiImagePrintWindow();
    // The cooled camera's "Camera" dialog, opened by the session commands (its library loaded
    // on the first call): -1 when it shows, 0 otherwise.
    std::int16_t CameraControl();
    // The "Camera" window: one per session, a second call brings it to the front.
    std::int16_t CameraDialog();
    // A scan in which the user selects a line or a range; positions in micrometres.
    platform::ComPtr<platform::IDispatch> ScanPlaneAndSelectHorizontal(double x, double y);
    platform::ComPtr<platform::IDispatch>
    ScanVerticalPlaneAndSelectRange(double upper, double lower, double current);
    double GetSelectedHorizontalLineX();
    double GetSelectedHorizontalLineY();
    double GetSelectedUpperPosition();
    void SetSelectedUpperPosition(double position);
    double GetSelectedLowerPosition();
    void SetSelectedLowerPosition(double position);
    double GetSelectedCurrentPosition();
    void SetSelectedCurrentPosition(double position);

    // On the scan set-up directly, the options dialog and the full-screen window
    // (session_root_setup_members.cpp).
    platform::ComPtr<platform::IDispatch> CreateBackupRecording();
    std::int16_t Bleach(std::int32_t multiplexOrder);
    std::int16_t AutoDdsShiftCorrection();
    std::int16_t IsValidRoi();
    std::int16_t IsValidBleachRoi();
    void OptionsDialog();
    // The options dialog with the correlation pages alone.
    void OptionsFcs();
    // The active recording window's full-screen window.
    void FullScreen();
    // Guided mode (session_root_guided_members.cpp).
    platform::ComPtr<platform::IDispatch> GuidedModeDatabase();
    std::int16_t ReuseFromGuidedMode(std::int32_t id);
    platform::ComPtr<platform::IDispatch> OpenFluorescenceDatabase(std::string path,
                                                                   std::string sql);
    platform::ComPtr<platform::IDispatch> ImageDatabaseForReadAccess(std::string file);
    std::int16_t ExportToGuidedMode();
    // Image database windows (session_root_database_members.cpp).
    std::int16_t OpenDatabase(std::string path);
    std::int16_t NewDatabase(std::string path);
    std::int16_t OpenGuidedModeDatabase();
    std::int16_t CloseAllDatabaseWindows();
    // The region editor (session_root_roi_editor.cpp).
    std::int16_t DefineRoisModlessDialog();
    std::int16_t DefineBleachRoisModlessDialog(std::int32_t multiplexOrder);
    // The ratio and arithmetic dialogs (session_root_calculation_members.cpp): the modal ones
    // run one operation after OK and return its recording; the modeless ones stay open.
    platform::ComPtr<platform::IDispatch> CalculateRatio();
    platform::ComPtr<platform::IDispatch> CalculateAdd();
    platform::ComPtr<platform::IDispatch> CalculateSubtract();
    platform::ComPtr<platform::IDispatch> CalculateMultiply();
    platform::ComPtr<platform::IDispatch> CalculateDivide();
    std::int16_t CalculateRatioModlessDialog();
    std::int16_t CalculateAddModlessDialog();
    std::int16_t CalculateSubtractModlessDialog();
    std::int16_t CalculateMultiplyModlessDialog();
    std::int16_t CalculateDivideModlessDialog();
    // The filter and the channel copy dialogs, the same way.
    platform::ComPtr<platform::IDispatch> CalculateFilter();
    std::int16_t CalculateFilterModlessDialog();
    platform::ComPtr<platform::IDispatch> DisplayChannelCopy();
    std::int16_t DisplayChannelCopyModlessDialog();
    // The channel shift and the brightness and contrast interpolation dialogs, modeless only.
    std::int16_t CalculatePixelShiftModlessDialog();
    std::int16_t InterpolateContrastModlessDialog();
    // The projection, depth-coding and stereo-image dialogs, modal or modeless.
    platform::ComPtr<platform::IDispatch> CalculateProjection();
    platform::ComPtr<platform::IDispatch> CalculateDepthCoding();
    platform::ComPtr<platform::IDispatch> CalculateStereoImage();
    std::int16_t CalculateProjectionModlessDialog();
    std::int16_t CalculateDepthCodingModlessDialog();
    std::int16_t CalculateStereoImageModlessDialog();
    // Shows the editor, made on first use; false (reported) when it cannot be.
    bool ShowRoiEditor(bool bleach, std::int32_t index);
    // The editor's region pipe while its window exists: what the documents' links hand the
    // root's region pipe as the dialog's.
    CRoiPipe* GetRoiDialogPipe();

    // ---- options ----
    // The session's options, read from the profile on first use; its options pipe ends every
    // options chain of the session.
    COptionsStore& GetOptionsStore();
    COptionsPipe& GetOptionsPipe();
    // Hands the options to the open documents and the hardware-facing ones to the scan set-up.
    void ApplyOptions() override;

    // ---- channel colours ----
    // The session's predefined channel colours, read from the profile on first use; it ends
    // every channel-colour chain of the session.
    CPredefinedChannelColorTable& GetChannelColorTable();

    // ---- templates and recent files ----
    // Called once by the class factory; `hostFrames`: the session's windows are meant for a
    // foreign host. Makes and reads the recent recording and recent database lists.
    bool CreateTemplates(bool hostFrames);
    bool HasHostFrames() const { return m_hostFrames; }
    void AddRecentRecording(const std::string& path);
    // Also raises event 9 (eRootRecentFilelistChanged).
    void AddRecentDatabase(const std::string& path);
    const CRecentFileList* RecentRecordings() const { return m_recentRecordings.get(); }
    const CRecentFileList* RecentDatabases() const { return m_recentDatabases.get(); }

    // ---- login and hardware ----
    bool LoginImpl();
    bool LogoutImpl();
    bool ConnectHardware(bool dummy);
    void DisconnectHardware();
    bool IsConnected() const { return static_cast<bool>(m_mavik); }
    bool HasScanningHead() const { return m_scanningHead; }
    // Whether the connected instrument is the offline one (booted as dummy).
    bool IsOfflineInstrument() const { return m_offlineInstrument; }
    IScanSetup* EnsureScanSetup();
    IScanSetup* GetScanSetup() const { return m_scanSetup.get(); }
    bool EnsureFcsControl();
    IFcsControl* GetFcsControl() const { return m_fcsControl.get(); }
    ISessionCommands* GetSessionCommands();
    ISessionCommands* FindSessionCommands() const { return m_sessionCommands.get(); }
    // The session's documents part; null when the session goes without one.
    ISessionDocuments* GetSessionDocuments() { return Documents(); }
    // The session's image database documents, made on first use; null when the session goes
    // without them.
    ISessionDatabases* GetSessionDatabases();
    bool StopCorrelationMeasurement(std::int32_t milliseconds) override;
    bool StopLaserScan(std::int32_t milliseconds);
    double GetCurrentObjectiveMagnification() const;
    // The number in the title of the next camera image ("Unnamed" and it), counted from 0.
    std::int32_t TakeCameraTitleNumber() { return m_cameraTitles++; }
    std::string GetHardwareVersion() const;
    const CMavikDriver& GetHardwareDocument() const { return m_mavik; }

    // ---- events ----
    bool SetEventHandlerImpl(platform::ComPtr<platform::IDispatch> handler);
    void ReleaseEventHandlerImpl();
    bool HasEventHandler() const { return static_cast<bool>(m_eventHandler); }
    bool FireEventVariant(std::int32_t eventNumber, const platform::Variant& data) override;
    bool FireEventLong(std::int32_t eventNumber, std::int32_t value) override;
    bool FirePropertyChanged(std::int32_t eventNumber, const std::string& objectName,
                             std::int32_t propertyNumber, const platform::Variant& data) override;
    // The end of the session's event chains: objects of the session set their event pipe's peer
    // to it (and cut that link before the session ends).
    CEventPipe& GetEventPipe() { return m_eventPipe; }

    // ---- pipes, selections and scan field ----
    // The pipes the root carries out itself (crop, line scan, regions, selections).
    CSessionRootPipes& GetRootPipes() { return m_rootPipes; }

    // ---- scan stopped ----
    // Any thread: posts the notification to the main frame; the pending count after it (0 when
    // nothing was posted).
    long PostScanStopped();
    // User-interface thread, from the main frame: the count falls and event 2 is raised.
    void OnScanStoppedPosted();
    long PendingScanStopped() const { return m_pendingScanStopped.load(); }

    double GetSessionTime() { return m_clock.GetSessionTime(); }

    // ---- correlation documents (session_root_fcs_documents.cpp) ----
    // The template of the session's correlation documents (made by CreateTemplates); null
    // before.
    CFcsDocTemplate* GetFcsDocTemplate() const { return m_fcsTemplate.get(); }
    // A new correlation document of this session, or null: 28717 without the template, low
    // memory when it cannot be made.
    CFcsDocument* NewFcsDocument();
    CFcsDocument* CreateFcsDocument() { return NewFcsDocument(); }
    // A live correlation document of this session.
    bool IsFcsDocument(const CFcsDocument* document) const;
    // The document whose frame stands highest (or that was made current last); null when none.
    CFcsDocument* GetCurrentFcsDocument() const;
    void MakeCurrentFcsDocument(CFcsDocument* document);
    // Closes every correlation document; unless told not to ask, the user may save modified
    // ones or cancel (false, the rest left open).
    bool CloseFcsDocuments(bool withoutAsking);
    // The operations that closed correlation documents handed on (saving, exporting, fitting):
    // they run to their end, and the logout finishes those still running.
    CFcsOperationList& GetFcsOperations() { return m_fcsOperations; }
    // Whether fit results may be written into the current method; every correlation document
    // hears of a change (1474 to its views).
    void SetWriteToMethodAllowed(bool allowed);
    IFcsDocumentSession& GetFcsDocumentSession() { return *this; }
    // The number of this root's next one-position measurement, from 1 on: each call takes one.
    std::int32_t TakeMethodDevelopmentNumber() { return m_methodDevelopment++; }
    // IOstra.FcsEvaluate: opens the file (empty: the files the user chooses) into new
    // correlation documents in the background; the first document's automation face, or null.
    platform::ComPtr<platform::IDispatch> FcsEvaluate(std::string fileName);

    // ---- the correlation members (session_root_fcs_members.cpp): each makes sure the
    // correlation control exists (low memory and FALSE or null when it cannot be made) and
    // hands the call to it; the starts and the dialogs that move the focus stop a running image
    // scan first (FALSE or null when it does not stop within 10000 ms) ----
    std::int16_t GetFcsSelectKyrImagePositions();
    void SetFcsSelectKyrImagePositions(std::int16_t select);
    platform::ComPtr<platform::IDispatch> FcsMeasureParameters();
    platform::ComPtr<platform::IDispatch> FcsMethodDatabase();
    platform::ComPtr<platform::IDispatch> FcsDevice();
    // The measurement with the control's parameters as they stand, through the session
    // commands (null without them, before FcsMeasureParameters, or when the start fails).
    platform::ComPtr<platform::IDispatch> FcsStartMeasure();
    platform::ComPtr<platform::IDispatch> FcsStartMeasureOnePosition(std::int32_t position);
    std::int16_t FcsIsMeasureRunning();
    void FcsStopMeasure();
    std::int16_t FcsSaveMeasureParamsToMethodDb();
    std::int16_t FcsCountRateDisplay(std::int32_t channel, std::int16_t show,
                                     std::int16_t activate);
    std::int16_t FcsStartAutomaticPinholeAdjustXYZ(std::int32_t index);
    std::int16_t FcsStartAutomaticPinholeAdjustX(std::int32_t index, std::int16_t coarse);
    std::int16_t FcsStartAutomaticPinholeAdjustY(std::int32_t index, std::int16_t coarse);
    std::int16_t FcsStartAutomaticPinholeAdjustZ(std::int32_t index, std::int16_t coarse);
    std::int16_t FcsMoveToMeasurePosition(std::int32_t position);
    // Members 105-108: always FALSE, nothing else happens.
    std::int16_t FcsIsStageOrFocusBusy();
    std::int16_t FcsIsValidKyrImagePositionSelected();
    std::int16_t FcsAddCurrentKyrImagePosToList();
    std::int16_t FcsDeleteKyrImagePos(std::int32_t index);
    std::int16_t FcsGetCurrentStagePosition(double& x, double& y);
    std::int16_t FcsMoveStageToPosition(double x, double y);
    std::int16_t FcsUnlockStageDrives(std::int16_t unlock);
    std::int16_t FcsIsStageBusy();
    std::int16_t FcsGetCurrentFocusPosition(double& z);
    std::int16_t FcsMoveFocusToPosition(double z);
    std::int16_t FcsIsFocusBusy();
    std::int16_t FcsSwitchCameraMirror(std::int16_t cameraPosition);
    std::int16_t FcsCheckStageInitialization();
    std::int16_t FcsIsCountRateDisplayChannel(std::int32_t channel);
    std::int16_t FcsDisableLight(std::int16_t disable);
    // Member 132: the flag, and 1474 to the views of every correlation document; TRUE.
    std::int16_t SetFcsWriteToMethodAllowed(std::int16_t set);
    std::int16_t FcsZScanDialog();
    std::int16_t FcsFocusToWorkPosition();
    std::int16_t FcsFocusToLoadPosition();
    // TRUE when the control exists and the system has a scanning head.
    std::int16_t IsFcsKyr();
    std::int16_t FcsCanAddKyrPositions();
    std::int16_t FcsGetKyrCoordinates(double& x, double& y, double& z);
    std::int16_t FcsHardwareSettingDialog();
    // TRUE at once, without making the control, while there is none.
    std::int16_t FcsStopMeasureAndWait();
    void FcsBurnKyrCoordinatesToOverlay();
    void FcsUpdateKyrCoordinatesToOverlay();
    // The image views ended the position selection: the control switches it off and the
    // client hears event 401 with 0.
    bool EndPositionSelection();

    // ---- pending operations ----
    // The session's background jobs, with those that closing documents handed on because they
    // asked for the remaining-operations dialog; finished when the session logs out.
    CPendingOperationList& GetPendingOperations() { return m_pendingOperations; }

private:
    // IRootPipeHost
    IScanFieldSetup* ScanFieldSetup() override;
    ISessionScans* SessionScans() override;
    ISessionDocumentLinks* DocumentLinks() override;
    CEventPipe& RootEventPipe() override { return m_eventPipe; }
    CFcsPositionPipe* FcsControlPositionPipe() override;
    bool EndFcsPositionSelection() override { return EndPositionSelection(); }

    // IFcsDocumentSession
    bool ConfirmBeforeClose() const override;
    bool HostsWindows() const override { return m_hostFrames; }
    COptionsPipe* RootOptionsPipe() override { return &GetOptionsPipe(); }
    CFcsOperationList* RootOperations() override { return &m_fcsOperations; }
    bool SaveFcsDocument(CFcsDocument& document) override;
    bool ExportFcsDocument(CFcsDocument& document) override;
    bool StartFcsFit(CFcsDocument& document, std::int32_t index, std::int32_t repeat) override;
    bool WriteFcsFitToMethod(CFcsDocument& document, std::int32_t index,
                             std::int32_t repeat) override;
    bool IsWriteToMethodAllowed() const override { return m_fcsWriteToMethod.load(); }
    // The session commands for a correlation document's job; reported when there are none.
    ISessionCommands* fcsCommands();

    void ReleaseHardwareEventObject();
    // Cuts the objects a client may still hold off the session that goes.
    void DetachObjects();
    void SendTimeIntervalOption();
    ISessionDocuments* Documents();
    IGuidedMode* GuidedMode();

    const std::uint64_t m_id;
    CAppLock m_lock;
    SessionServices m_services;
    CPendingOperationList m_pendingOperations;
    CMavikDriver m_mavik;
    platform::ComPtr<CEventInferface> m_eventObject;
    std::unique_ptr<IScanSetup> m_scanSetup;
    std::unique_ptr<ISessionCommands> m_sessionCommands;
    std::unique_ptr<IFcsControl> m_fcsControl;
    std::unique_ptr<ISessionDocuments> m_documents;
    std::unique_ptr<ISessionDatabases> m_databases;
    std::unique_ptr<IStatusDisplay> m_statusDisplay;
    platform::ComPtr<platform::IDispatch> m_eventHandler;
    std::unique_ptr<CRecentFileList> m_recentRecordings;
    std::unique_ptr<CRecentFileList> m_recentDatabases;
    bool m_hostFrames = false;
    bool m_scanningHead = false;
    bool m_offlineInstrument = false;
    std::int32_t m_cameraTitles = 0; // user-interface thread
    std::atomic<long> m_pendingScanStopped{0};
    CSessionClock m_clock;
    CSessionRootPipes m_rootPipes{*this};
    CSessionEventPipe m_eventPipe{*this, m_rootPipes};
    std::unique_ptr<COptionsStore> m_optionsStore;
    // Detached when the session ends: a client may hold it longer.
    platform::ComPtr<COleOptions> m_oleOptions;
    std::unique_ptr<CPredefinedChannelColorTable> m_channelColors;
    // Over m_recentDatabases; detached when the session ends: a client may hold it longer.
    platform::ComPtr<COleMruList> m_mruDatabases;
    // Clears its files object's link to the session when it goes.
    std::unique_ptr<CSessionRoiFiles> m_roiFiles;
    std::unique_ptr<IGuidedMode> m_guidedMode;   // made on first use
    std::unique_ptr<IRoiEditorHost> m_roiEditor; // made on first use, gone before the set-up
    // Declared before the template: the closing documents hand their jobs to it.
    CFcsOperationList m_fcsOperations;
    std::unique_ptr<CFcsDocTemplate> m_fcsTemplate; // made by CreateTemplates
    std::atomic<bool> m_fcsWriteToMethod{false};
    std::int32_t m_methodDevelopment = 1; // user-interface thread
};

} // namespace ostra
