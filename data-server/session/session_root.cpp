// The session root: construction and lifetime, login and logout, the hardware connection,
// events and the scan-stopped path.
#include <data-server/session/session_root.h>

#include <data-server/options/options_store.h>

#include <data-server/core/error_report.h>
#include <data-server/hardware/mavik_walks.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/event_inferface.h>
#include <data-server/session/fcs_control_binding.h>
#include <data-server/session/ole_mru_list.h>
#include <data-server/session/ole_predefined_channel_colors.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_roi_files.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/base/version.h>

#include <map>
#include <mutex>

namespace ostra {

namespace {

// "User interface program unable to connect to hardware control program. "
constexpr ErrorCodeWord kCannotConnectHardware = 0x13007004;
// Reported when the scan set-up or the correlation control does not come into being, whether its
// maker returned nothing or no maker is installed.
constexpr ErrorCodeWord kLowMemory = 0x13007005;

// The boot modes of the hardware control program (IMavik.lBootMode, IMavik.bBootAll).
constexpr std::int32_t kModeShutDown = 0;
constexpr std::int32_t kModeHardware = 1;
// Selected by any non-zero argument to BootHardware; a session connected in this mode also marks
// itself as an offline instrument.
constexpr std::int32_t kModeDummy = 2;

// The recent-file lists in the profile.
constexpr const char* kRecentRecordingSection = "Recent Recording File List";
// The section and entry strings are the keys the lists are read back by, so changing one loses
// sight of what users already have stored.
constexpr const char* kRecentRecordingEntry = "Recording%d";
constexpr const char* kRecentDatabaseSection = "Recent Database File List";
constexpr const char* kRecentDatabaseEntry = "Database%d";
constexpr std::size_t kRecentFileCount = 5;

// Minus one is Automation's true, with all sixteen bits set: a client's bitwise Not turns it into
// 0, whereas Not 1 would give -2, which still counts as true.
constexpr std::int16_t kRootTrue = -1; // IOstra's short Booleans
constexpr std::int16_t kRootFalse = 0;
std::int16_t SessionRootAsShort(bool value) {
    return value ? kRootTrue : kRootFalse;
}

// Maps ids to plain pointers, so whoever holds an id can ask whether its session still exists
// without keeping it alive. An entry is added while the session is constructed and erased in its
// destructor.
struct LiveSessions {
    std::mutex lock;
    std::map<std::uint64_t, COstraSessionRoot*> roots; // guarded by lock
    std::uint64_t nextId = 1;                          // guarded by lock
};
// A function-local static is built on first use, under the language's own guard, so sessions
// created early or on several threads find the same table.
LiveSessions& liveSessions() {
    static LiveSessions sessions;
    return sessions;
}

// Ids are counted upwards and not reused: the first session gets 1, the next 2, even if the first
// has gone. An id kept past its session therefore finds nothing instead of a newer session.
std::uint64_t registerSession(COstraSessionRoot* root) {
    LiveSessions& s = liveSessions();
    std::lock_guard guard(s.lock);
    const std::uint64_t id = s.nextId++;
    s.roots.emplace(id, root);
    return id;
}

// Hands out a reference to the one process-wide set, which starts with the defaults. SetServices
// writes through this reference, and each new session copies from it.
SessionServices& processServices() {
    static SessionServices services = DefaultSessionServices();
    return services;
}

// A session's own reference for the length of a call that may reach its client, who may let
// the session go meanwhile; empty when the session is already being destroyed.
platform::ComPtr<COstraSessionRoot> keepAlive(COstraSessionRoot* root) {
    // A plain add-reference would not do: once the count has reached zero the destructor is on its
    // way, and a reference taken then could not stop it.
    if (!root->tryAddRef())
        return nullptr;
    // The reference was already counted by tryAddRef, so it is adopted; counting it again here
    // would leave the session with one that nobody releases.
    return platform::ComPtr<COstraSessionRoot>::adopt(root);
}

} // namespace

// Fills in the three makers the session can supply itself. The session's methods test a hook
// before calling it, so a host may leave others empty and the feature behind them is simply
// absent.
SessionServices DefaultSessionServices() {
    SessionServices services;
    services.createHardwareDocument = [] {
        return platform::createObject(mavik::kMavikDocumentProgId);
    };
    services.makeScanSetup = [] { return std::make_unique<CScanSetupBinding>(); };
    services.makeFcsControl = [] { return std::make_unique<CFcsControlBinding>(); };
    return services;
}

// Affects sessions constructed from now on. A session copies the services in its constructor, so
// an existing one keeps the set it started with.
void COstraSessionRoot::SetServices(SessionServices services) {
    processServices() = std::move(services);
}

// Returns a copy; changes to it have no effect until it is handed back through SetServices.
SessionServices COstraSessionRoot::Services() {
    return processServices();
}

// Members are initialised in the order of their declaration, and the pending operations take their
// dialog hook from m_services, so m_services has to be declared before them in the class.
COstraSessionRoot::COstraSessionRoot()
    : m_id(registerSession(this)), m_services(processServices()),
      m_pendingOperations(m_services.runRemainingOperationsDialog) {}

// The order of the steps is the point here: whatever uses another part goes before that part.
// References to the session can no longer be taken at this stage, so events raised during the
// teardown do not reach the client.
COstraSessionRoot::~COstraSessionRoot() {
    m_roiEditor.reset(); // it edits the live recording's regions
    // Options() gives clients counted references, so this object may outlive the session. It is
    // detached before the session drops its own reference, because it was built on the session and
    // its options store.
    if (m_oleOptions) {
        m_oleOptions->Detach();
        m_oleOptions.reset();
    }
    DetachObjects();
    {
        // From here FindLive returns null for this id. The block ends the lock before the rest of
        // the teardown, which may run code that looks sessions up; the mutex is not recursive, so
        // holding it would deadlock.
        LiveSessions& s = liveSessions();
        std::lock_guard guard(s.lock);
        s.roots.erase(m_id);
    }
    if (m_eventObject)
        m_eventObject->SetPeer(nullptr);
    // The correlation documents go while the session commands their jobs may use exist.
    CloseFcsDocuments(true);
    m_fcsTemplate.reset();
    m_sessionCommands.reset();
    // Passes true where LogoutImpl passes false and heeds a refusal; a destructor cannot be called
    // off, so there is no answer to wait for.
    if (ISessionDocuments* documents = Documents()) {
        documents->CloseImageDocuments(true);
        documents->CloseDatabaseDocuments();
    }
    // The database documents go while the root they ask is whole.
    m_databases.reset();
    // With the documents closed above, what mainly remains for it is to finish handed-on jobs and
    // to disconnect the hardware. It works with the scan set-up and the correlation control, which
    // is why both are reset after it.
    LogoutImpl();
    m_scanSetup.reset();
    m_fcsControl.reset();
    ReleaseHardwareEventObject();
    m_eventHandler.reset();
    // Lists nobody changed are left as they are in the profile.
    for (CRecentFileList* list : {m_recentRecordings.get(), m_recentDatabases.get()}) {
        // A list is null when CreateTemplates was not called for this session.
        if (list && list->IsModified())
            list->WriteList();
    }
}

// Null means the session has been destroyed or the id was not given out. The pointer found carries
// no reference of its own.
COstraSessionRoot* COstraSessionRoot::FindLive(std::uint64_t id) {
    LiveSessions& s = liveSessions();
    std::lock_guard guard(s.lock);
    const auto it = s.roots.find(id);
    return it == s.roots.end() ? nullptr : it->second;
}

std::size_t COstraSessionRoot::LiveCount() {
    LiveSessions& s = liveSessions();
    std::lock_guard guard(s.lock);
    return s.roots.size();
}

// Connects the names a client calls through IOstra with the methods of this class. A member
// missing from the table cannot be reached by a client, even if its method exists.
const platform::DispatchMap& COstraSessionRoot::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    using R = COstraSessionRoot;
    // Built once and shared by all sessions, since it holds member pointers and no session state.
    // Two entries may lead to one method: HorizontalSelectLine runs ScanPlaneAndSelectHorizontal.
    static const platform::DispatchMap map(
        "IOstra",
        {
            bindProperty<IOstra::MavikVersion>(&R::GetMavikVersion, &R::SetMavikVersion),
            bindProperty<IOstra::UiVersion>(&R::GetUiVersion, &R::SetUiVersion),
            bind<IOstra::Login>(&R::Login),
            bind<IOstra::Logout>(&R::Logout),
            bind<IOstra::SetParentWindowHandle>(&R::SetParentWindowHandle),
            bind<IOstra::BootHardware>(&R::BootHardware),
            bind<IOstra::ShutDownHardware>(&R::ShutDownHardware),
            bind<IOstra::Reboot>(&R::Reboot),
            bind<IOstra::Mavik>(&R::Mavik),
            bind<IOstra::SetEventHandler>(&R::SetEventHandler),
            bind<IOstra::ReleaseEventHandler>(&R::ReleaseEventHandler),
            bind<IOstra::Options>(&R::Options),
            bind<IOstra::PredefinedChannelColors>(&R::PredefinedChannelColors),
            bind<IOstra::IsScanning>(&R::IsScanning),
            bind<IOstra::Recording>(&R::Recording),
            bind<IOstra::RecordingDocuments>(&R::RecordingDocuments),
            bind<IOstra::ActiveRecordingDocument>(&R::ActiveRecordingDocument),
            bind<IOstra::MRUDatabases>(&R::MRUDatabases),
            bind<IOstra::RoiList>(&R::RoiList),
            bind<IOstra::RoiFiles>(&R::RoiFiles),
            bind<IOstra::CloseAllImageWindows>(&R::CloseAllImageWindows),
            bind<IOstra::UpdateRoiDialog>(&R::UpdateRoiDialog),
            bind<IOstra::StartScan>(&R::StartScan),
            bind<IOstra::StartContinuousScan>(&R::StartContinuousScan),
            bind<IOstra::StartInvisibleScan>(&R::StartInvisibleScan),
            bind<IOstra::StartInvisibleContinuousScan>(&R::StartInvisibleContinuousScan),
            bind<IOstra::StartFastScan>(&R::StartFastScan),
            bind<IOstra::NewScanWindow>(&R::NewScanWindow),
            bind<IOstra::StartAutoBC>(&R::StartAutoBC),
            bind<IOstra::StartScanMeanOfRois>(&R::StartScanMeanOfRois),
            bind<IOstra::SetMarker>(&R::SetMarker),
            bind<IOstra::MakeNewImageDocument>(&R::MakeNewImageDocument),
            bind<IOstra::MakeNewLinescanImageDocument>(&R::MakeNewLinescanImageDocument),
            bind<IOstra::GetLastScanDestination>(&R::GetLastScanDestination),
            bind<IOstra::OpenRecording>(&R::OpenRecording),
            bind<IOstra::ImportRecording>(&R::ImportRecording),
            bind<IOstra::FcsEvaluate>(&R::FcsEvaluate),
            bind<IOstra::SaveRecording>(&R::SaveRecording),
            bind<IOstra::SaveRecordingAs>(&R::SaveRecordingAs),
            bind<IOstra::ExportRecording>(&R::ExportRecording),
            bind<IOstra::CloseAllDialogs>(&R::CloseAllDialogs),
            bind<IOstra::ScanPlaneAndSelectHorizontal>(&R::ScanPlaneAndSelectHorizontal),
            bind<IOstra::HorizontalSelectLine>(&R::ScanPlaneAndSelectHorizontal),
            bind<IOstra::ScanVerticalPlaneAndSelectRange>(&R::ScanVerticalPlaneAndSelectRange),
            bind<IOstra::GetSelectedHorizontalLineX>(&R::GetSelectedHorizontalLineX),
            bind<IOstra::GetSelectedHorizontalLineY>(&R::GetSelectedHorizontalLineY),
            bind<IOstra::GetSelectedUpperPosition>(&R::GetSelectedUpperPosition),
            bind<IOstra::SetSelectedUpperPosition>(&R::SetSelectedUpperPosition),
            bind<IOstra::GetSelectedLowerPosition>(&R::GetSelectedLowerPosition),
            bind<IOstra::SetSelectedLowerPosition>(&R::SetSelectedLowerPosition),
            bind<IOstra::GetSelectedCurrentPosition>(&R::GetSelectedCurrentPosition),
            bind<IOstra::SetSelectedCurrentPosition>(&R::SetSelectedCurrentPosition),
            bind<IOstra::DspLoadDisplay>(&R::DspLoadDisplay),
            bind<IOstra::ShowStatusDialog>(&R::ShowStatusDialog),
            bind<IOstra::IsStatusDialogVisible>(&R::IsStatusDialogVisible),
            bind<IOstra::MultiImagePrintWindow>(&R::MultiImagePrintWindow),
            bind<IOstra::CameraControl>(&R::CameraControl),
            bind<IOstra::CameraDialog>(&R::CameraDialog),
            bind<IOstra::IsValidRoi>(&R::IsValidRoi),
            bind<IOstra::IsValidBleachRoi>(&R::IsValidBleachRoi),
            bind<IOstra::CreateBackupRecording>(&R::CreateBackupRecording),
            bind<IOstra::Bleach>(&R::Bleach),
            bind<IOstra::AutoDdsShiftCorrection>(&R::AutoDdsShiftCorrection),
            bind<IOstra::OptionsDialog>(&R::OptionsDialog),
            bind<IOstra::OptionsFcs>(&R::OptionsFcs),
            bind<IOstra::FullScreen>(&R::FullScreen),
            bind<IOstra::GuidedModeDatabase>(&R::GuidedModeDatabase),
            bind<IOstra::ReuseFromGuidedMode>(&R::ReuseFromGuidedMode),
            bind<IOstra::OpenFluorescenceDatabase>(&R::OpenFluorescenceDatabase),
            bind<IOstra::ImageDatabaseForReadAccess>(&R::ImageDatabaseForReadAccess),
            bind<IOstra::OpenDatabase>(&R::OpenDatabase),
            bind<IOstra::NewDatabase>(&R::NewDatabase),
            bind<IOstra::OpenGuidedModeDatabase>(&R::OpenGuidedModeDatabase),
            bind<IOstra::CloseAllDatabaseWindows>(&R::CloseAllDatabaseWindows),
            bind<IOstra::ExportToGuidedMode>(&R::ExportToGuidedMode),
            bind<IOstra::DefineRoisModlessDialog>(&R::DefineRoisModlessDialog),
            bind<IOstra::DefineBleachRoisModlessDialog>(&R::DefineBleachRoisModlessDialog),
            bind<IOstra::CalculateRatio>(&R::CalculateRatio),
            bind<IOstra::CalculateAdd>(&R::CalculateAdd),
            bind<IOstra::CalculateSubtract>(&R::CalculateSubtract),
            bind<IOstra::CalculateMultiply>(&R::CalculateMultiply),
            bind<IOstra::CalculateDivide>(&R::CalculateDivide),
            bind<IOstra::CalculateRatioModlessDialog>(&R::CalculateRatioModlessDialog),
            bind<IOstra::CalculateAddModlessDialog>(&R::CalculateAddModlessDialog),
            bind<IOstra::CalculateSubtractModlessDialog>(&R::CalculateSubtractModlessDialog),
            bind<IOstra::CalculateMultiplyModlessDialog>(&R::CalculateMultiplyModlessDialog),
            bind<IOstra::CalculateDivideModlessDialog>(&R::CalculateDivideModlessDialog),
            bind<IOstra::CalculateFilter>(&R::CalculateFilter),
            bind<IOstra::CalculateFilterModlessDialog>(&R::CalculateFilterModlessDialog),
            bind<IOstra::DisplayChannelCopy>(&R::DisplayChannelCopy),
            bind<IOstra::DisplayChannelCopyModlessDialog>(&R::DisplayChannelCopyModlessDialog),
            bind<IOstra::CalculatePixelShiftModlessDialog>(&R::CalculatePixelShiftModlessDialog),
            bind<IOstra::InterpolateContrastModlessDialog>(&R::InterpolateContrastModlessDialog),
            bind<IOstra::CalculateProjection>(&R::CalculateProjection),
            bind<IOstra::CalculateDepthCoding>(&R::CalculateDepthCoding),
            bind<IOstra::CalculateStereoImage>(&R::CalculateStereoImage),
            bind<IOstra::CalculateProjectionModlessDialog>(&R::CalculateProjectionModlessDialog),
            bind<IOstra::CalculateDepthCodingModlessDialog>(&R::CalculateDepthCodingModlessDialog),
            bind<IOstra::CalculateStereoImageModlessDialog>(&R::CalculateStereoImageModlessDialog),
            // The correlation members (session_root_fcs_members.cpp).
            bindProperty<IOstra::FcsSelectKyrImagePositions>(&R::GetFcsSelectKyrImagePositions,
                                                             &R::SetFcsSelectKyrImagePositions),
            bind<IOstra::FcsMeasureParameters>(&R::FcsMeasureParameters),
            bind<IOstra::FcsMethodDatabase>(&R::FcsMethodDatabase),
            bind<IOstra::FcsStartMeasure>(&R::FcsStartMeasure),
            bind<IOstra::FcsStartMeasureOnePosition>(&R::FcsStartMeasureOnePosition),
            bind<IOstra::FcsIsMeasureRunning>(&R::FcsIsMeasureRunning),
            bind<IOstra::FcsStopMeasure>(&R::FcsStopMeasure),
            bind<IOstra::FcsSaveMeasureParamsToMethodDb>(&R::FcsSaveMeasureParamsToMethodDb),
            bind<IOstra::FcsCountRateDisplay>(&R::FcsCountRateDisplay),
            bind<IOstra::FcsStartAutomaticPinholeAdjustXYZ>(&R::FcsStartAutomaticPinholeAdjustXYZ),
            bind<IOstra::FcsStartAutomaticPinholeAdjustX>(&R::FcsStartAutomaticPinholeAdjustX),
            bind<IOstra::FcsStartAutomaticPinholeAdjustY>(&R::FcsStartAutomaticPinholeAdjustY),
            bind<IOstra::FcsStartAutomaticPinholeAdjustZ>(&R::FcsStartAutomaticPinholeAdjustZ),
            bind<IOstra::FcsMoveToMeasurePosition>(&R::FcsMoveToMeasurePosition),
            bind<IOstra::FcsIsStageOrFocusBusy>(&R::FcsIsStageOrFocusBusy),
            bind<IOstra::FcsIsValidKyrImagePositionSelected>(
                &R::FcsIsValidKyrImagePositionSelected),
            bind<IOstra::FcsAddCurrentKyrImagePosToList>(&R::FcsAddCurrentKyrImagePosToList),
            bind<IOstra::FcsDeleteKyrImagePos>(&R::FcsDeleteKyrImagePos),
            bind<IOstra::FcsDevice>(&R::FcsDevice),
            bind<IOstra::FcsGetCurrentStagePosition>(&R::FcsGetCurrentStagePosition),
            bind<IOstra::FcsMoveStageToPosition>(&R::FcsMoveStageToPosition),
            bind<IOstra::FcsUnlockStageDrives>(&R::FcsUnlockStageDrives),
            bind<IOstra::FcsIsStageBusy>(&R::FcsIsStageBusy),
            bind<IOstra::FcsGetCurrentFocusPosition>(&R::FcsGetCurrentFocusPosition),
            bind<IOstra::FcsMoveFocusToPosition>(&R::FcsMoveFocusToPosition),
            bind<IOstra::FcsIsFocusBusy>(&R::FcsIsFocusBusy),
            bind<IOstra::FcsSwitchCameraMirror>(&R::FcsSwitchCameraMirror),
            bind<IOstra::FcsCheckStageInitialization>(&R::FcsCheckStageInitialization),
            bind<IOstra::FcsIsCountRateDisplayChannel>(&R::FcsIsCountRateDisplayChannel),
            bind<IOstra::FcsDisableLight>(&R::FcsDisableLight),
            bind<IOstra::SetWriteToMethodAllowed>(&R::SetFcsWriteToMethodAllowed),
            bind<IOstra::FcsZScanDialog>(&R::FcsZScanDialog),
            bind<IOstra::FcsFocusToWorkPosition>(&R::FcsFocusToWorkPosition),
            bind<IOstra::FcsFocusToLoadPosition>(&R::FcsFocusToLoadPosition),
            bind<IOstra::IsFcsKyr>(&R::IsFcsKyr),
            bind<IOstra::FcsCanAddKyrPositions>(&R::FcsCanAddKyrPositions),
            bind<IOstra::FcsGetKyrCoordinates>(&R::FcsGetKyrCoordinates),
            bind<IOstra::FcsHardwareSettingDialog>(&R::FcsHardwareSettingDialog),
            bind<IOstra::FcsStopMeasureAndWait>(&R::FcsStopMeasureAndWait),
            bind<IOstra::FcsBurnKyrCoordinatesToOverlay>(&R::FcsBurnKyrCoordinatesToOverlay),
            bind<IOstra::FcsUpdateKyrCoordinatesToOverlay>(&R::FcsUpdateKyrCoordinatesToOverlay),
        },
        kIOstraInterfaceId);
    return map;
}

// ---- options ------------------------------------------------------------------------------

COptionsStore& COstraSessionRoot::GetOptionsStore() {
    // Created at the first request, so a session that is asked for no option does not build a
    // store.
    if (!m_optionsStore)
        m_optionsStore = std::make_unique<COptionsStore>();
    return *m_optionsStore;
}

COptionsPipe& COstraSessionRoot::GetOptionsPipe() {
    return GetOptionsStore().GetOptionsPipe();
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::Options() {
    // One object serves the whole session, so clients that ask repeatedly work on the same options
    // and the destructor has a single object to detach.
    if (!m_oleOptions)
        m_oleOptions =
            platform::makeCom<COleOptions>(GetOptionsStore(), *this, std::make_shared<CAppLock>());
    return platform::ComPtr<platform::IDispatch>(m_oleOptions);
}

// ---- channel colours ----------------------------------------------------------------------

CPredefinedChannelColorTable& COstraSessionRoot::GetChannelColorTable() {
    if (!m_channelColors)
        m_channelColors =
            std::make_unique<CPredefinedChannelColorTable>(m_services.editChannelColors);
    return *m_channelColors;
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::PredefinedChannelColors() {
    COlePredefinedChannelColors* colors = nullptr;
    // A client receives an empty pointer when the table cannot supply the object.
    if (!GetChannelColorTable().GetPredefinedChannelColors(colors))
        return {};
    return platform::ComPtr<platform::IDispatch>(colors);
}

// Brings the open documents and then the connected scan set-up in line with the options store.
// Without a documents service the scan set-up is still updated.
void COstraSessionRoot::ApplyOptions() {
    if (ISessionDocuments* documents = Documents())
        documents->ApplyOptions();
    SendTimeIntervalOption();
}

// The session's options store is what counts: a client may have changed the option through
// the options object without it being saved to the profile.
void COstraSessionRoot::SendTimeIntervalOption() {
    // Nothing is sent while the set-up is unbound, and nothing is lost either: ConnectHardware
    // calls this again once binding has succeeded, and the store still holds the current flag.
    if (m_scanSetup && m_scanSetup->IsBound())
        m_scanSetup->UseTimeInterval(GetOptionsStore().GetFlag(OptionId::TimeInterval));
}

// ---- templates and recent files ----------------------------------------------------------

bool COstraSessionRoot::CreateTemplates(bool hostFrames) {
    // The frame flag follows the latest call, while the template and the two lists are created
    // only if absent. Calling again therefore does not re-read a list and drop entries added
    // since.
    m_hostFrames = hostFrames;
    if (!m_fcsTemplate) {
        m_fcsTemplate = std::make_unique<CFcsDocTemplate>(static_cast<IFcsDocumentSession*>(this),
                                                          m_services.makeFcsWindows);
    }
    if (!m_recentRecordings) {
        m_recentRecordings = std::make_unique<CRecentFileList>(
            kRecentRecordingSection, kRecentRecordingEntry, kRecentFileCount);
        m_recentRecordings->ReadList();
    }
    if (!m_recentDatabases) {
        m_recentDatabases = std::make_unique<CRecentFileList>(
            kRecentDatabaseSection, kRecentDatabaseEntry, kRecentFileCount);
        m_recentDatabases->ReadList();
    }
    return true;
}

// Before CreateTemplates has made the list, the path is dropped without notice.
void COstraSessionRoot::AddRecentRecording(const std::string& path) {
    if (m_recentRecordings)
        m_recentRecordings->Add(path);
}

// The client is told in any case, also when there is no list yet to add to.
void COstraSessionRoot::AddRecentDatabase(const std::string& path) {
    if (m_recentDatabases)
        m_recentDatabases->Add(path);
    FireEventLong(DataserverEvent::eRootRecentFilelistChanged, 0);
}

// ---- IOstra ------------------------------------------------------------------------------

std::string COstraSessionRoot::GetMavikVersion() {
    return GetHardwareVersion();
}
// The dispatch map binds this property for reading and writing, so a setter has to exist. The
// value is ignored, because the version comes from the hardware control program.
void COstraSessionRoot::SetMavikVersion(std::string) {}
std::string COstraSessionRoot::GetUiVersion() {
    return platform::suiteVersion();
}
// Accepts and ignores the value for the same reason as the other version property: the getter
// takes it from the installed suite.
void COstraSessionRoot::SetUiVersion(std::string) {}

// Prepares the scan set-up but does not touch the hardware; the connection is made by
// BootHardware.
std::int16_t COstraSessionRoot::Login() {
    return SessionRootAsShort(LoginImpl());
}
std::int16_t COstraSessionRoot::Logout() {
    return SessionRootAsShort(LogoutImpl());
}

void COstraSessionRoot::SetParentWindowHandle(std::int32_t window) {
    if (m_services.setParentWindow)
        m_services.setParentWindow(window);
}

// Any non-zero value asks for the dummy mode, so a client may pass -1 or 1.
std::int16_t COstraSessionRoot::BootHardware(std::int16_t dummy) {
    return SessionRootAsShort(ConnectHardware(dummy != 0));
}

void COstraSessionRoot::ShutDownHardware() {
    // DisconnectHardware also drops the display, but it returns early without a connection. A
    // property event can have created the display even then, so it is reset here first.
    m_statusDisplay.reset();
    // Whether or not a scan set-up exists: a connected session always lets its hardware go.
    DisconnectHardware();
}

// True means that a bound set-up was there to be asked; the result of the reboot itself is not
// passed on.
std::int16_t COstraSessionRoot::Reboot() {
    if (!m_scanSetup || !m_scanSetup->IsBound())
        return kRootFalse;
    (void)m_scanSetup->RebootDsp();
    return kRootTrue;
}

// Returns null until a scan set-up exists, so a client logs in first.
platform::ComPtr<platform::IDispatch> COstraSessionRoot::Mavik() {
    if (!m_scanSetup || !m_services.createHardwareDocument)
        return nullptr;
    // Goes through the service again for each call and does not hand out the session's own
    // connection, so a client's release does not end that one.
    auto document = m_services.createHardwareDocument();
    return document ? *document : nullptr;
}

std::int16_t COstraSessionRoot::SetEventHandler(platform::ComPtr<platform::IDispatch> handler) {
    return SessionRootAsShort(SetEventHandlerImpl(std::move(handler)));
}

void COstraSessionRoot::ReleaseEventHandler() {
    ReleaseEventHandlerImpl();
}

// Answers true until the scan-stopped notification has been taken up, even if the hardware has
// finished. A client polling this thus does not see the end of a scan before the session has begun
// to announce it.
std::int16_t COstraSessionRoot::IsScanning() {
    if (m_pendingScanStopped.load() > 0)
        return kRootTrue;
    return SessionRootAsShort(m_scanSetup && m_scanSetup->IsHardwareScanning());
}

// ---- login and hardware ------------------------------------------------------------------

bool COstraSessionRoot::LoginImpl() {
    // Calling Login again is harmless: an existing scan set-up is kept and the answer is true.
    if (!EnsureScanSetup()) {
        ReportError(kLowMemory);
        return false;
    }
    return true;
}

// Returns false as soon as the user declines to close a document. By then nothing but documents
// has been closed, and the hardware is still connected.
bool COstraSessionRoot::LogoutImpl() {
    // The documents go first: a user who cancels keeps the session as it was, its session
    // commands (and a running scan job) included.
    if (ISessionDocuments* documents = Documents()) {
        // The result decides whether the logout goes on, so this has to precede every step that
        // cannot be undone.
        if (!documents->CloseImageDocuments(false))
            return false;
    }
    if (!CloseFcsDocuments(false))
        return false;
    // What the closed correlation documents handed on ends while the commands it uses exist.
    m_fcsOperations.FinishAll();
    // GetSessionCommands makes a new set on demand, so the session can be used again after a
    // logout.
    m_sessionCommands.reset();
    if (ISessionDocuments* documents = Documents()) {
        documents->CloseDatabaseDocuments();
        documents->ResetProgressHolders();
    }
    // Tests the member and does not call GetSessionDatabases, which would create the databases
    // just to close them. During destruction they are already gone.
    if (m_databases)
        m_databases->CloseAll();
    // The closed documents handed on their jobs that asked for the dialog; they end before the
    // hardware they may use goes.
    m_pendingOperations.FinishAllHere();
    DisconnectHardware();
    return true;
}

// The event pipe is linked once, at creation and before any caller can bind the set-up. If the
// maker yields nothing, the result is null and the next call tries again.
IScanSetup* COstraSessionRoot::EnsureScanSetup() {
    if (!m_scanSetup && m_services.makeScanSetup) {
        m_scanSetup = m_services.makeScanSetup();
        if (m_scanSetup)
            m_scanSetup->LinkEventPipe(&m_eventPipe);
    }
    return m_scanSetup.get();
}

// Unlike EnsureScanSetup this reports the failure itself, so its callers just give up on false.
bool COstraSessionRoot::EnsureFcsControl() {
    if (!m_fcsControl && m_services.makeFcsControl) {
        m_fcsControl = m_services.makeFcsControl();
        if (m_fcsControl)
            m_fcsControl->LinkRootPipes(&m_rootPipes.FcsPositionPipe(), &GetOptionsPipe());
    }
    // Tested outside the creation block so that a missing maker is reported like one that returned
    // nothing.
    if (!m_fcsControl) {
        ReportError(kLowMemory);
        return false;
    }
    return true;
}

// Creates the commands at first use; the result is null if the host supplies no maker, and callers
// have to allow for that. After a logout the next call makes a fresh set.
ISessionCommands* COstraSessionRoot::GetSessionCommands() {
    if (!m_sessionCommands && m_services.makeSessionCommands)
        m_sessionCommands = m_services.makeSessionCommands(*this);
    return m_sessionCommands.get();
}

// Made on first request. Teardown and logout call this too, so null has to be handled there as
// well as in normal use.
ISessionDocuments* COstraSessionRoot::Documents() {
    if (!m_documents && m_services.makeDocuments)
        m_documents = m_services.makeDocuments(*this);
    return m_documents.get();
}

ISessionDatabases* COstraSessionRoot::GetSessionDatabases() {
    if (!m_databases && m_services.makeDatabases)
        m_databases = m_services.makeDatabases(*this);
    return m_databases.get();
}

// Without a correlation control there is no measurement to stop, which counts as success.
bool COstraSessionRoot::StopCorrelationMeasurement(std::int32_t milliseconds) {
    return !m_fcsControl || m_fcsControl->StopMeasureAndWait(milliseconds);
}

bool COstraSessionRoot::StopLaserScan(std::int32_t milliseconds) {
    // m_scanningHead is set at the very end of a successful connection, so an instrument without a
    // scanning head, or one not yet fully connected, has nothing to stop and gives true.
    if (!m_scanningHead || !m_scanSetup)
        return true;
    return m_scanSetup->StopScanAndWait(milliseconds);
}

double COstraSessionRoot::GetCurrentObjectiveMagnification() const {
    return CurrentObjectiveMagnification(m_mavik);
}

// A failed call gives an empty string, not an error.
std::string COstraSessionRoot::GetHardwareVersion() const {
    return m_mavik.Call<mavik::IMavik::strMavikVersion>().valueOr(std::string());
}

void COstraSessionRoot::ReleaseHardwareEventObject() {
    if (!m_eventObject)
        return;
    // The hardware control program may still hold a reference to the event object. Cutting the way
    // back to the session first means a late event finds no peer, even if the object lives on.
    m_eventObject->SetPeer(nullptr);
    m_eventObject.reset();
}

// Starts from a clean slate, then attaches, boots and binds. Once the document is attached, every
// failure leaves through DisconnectHardware, which undoes whatever part was reached; before that,
// only the event object has to be dropped.
bool COstraSessionRoot::ConnectHardware(bool dummy) {
    DisconnectHardware();
    ReleaseHardwareEventObject();

    m_eventObject = platform::makeCom<CEventInferface>();
    // A missing maker is turned into the same kind of error as a failed creation, so the test
    // below covers both.
    auto document = m_services.createHardwareDocument
                        ? m_services.createHardwareDocument()
                        : platform::Expected<platform::ComPtr<platform::IDispatch>>(
                              platform::Error{platform::REGDB_E_CLASSNOTREG, "no hardware"});
    // Creation may fail, or succeed and still deliver a null pointer; either one ends the attempt.
    if (!document || !*document) {
        ReportError(kCannotConnectHardware);
        ReleaseHardwareEventObject();
        return false;
    }
    m_mavik.Attach(std::move(*document));

    // From here on hardware events arrive at the event object.
    m_eventObject->SetPeer(this);
    (void)m_mavik.Call<mavik::IMavik::bOleSetEventHandler>(
        platform::ComPtr<platform::IDispatch>(m_eventObject));

    m_scanningHead = false;
    // If even this question fails, DisconnectHardware asks it again, takes a second failure as
    // shut down and sends no boot command.
    const auto mode = m_mavik.Call<mavik::IMavik::lBootMode>();
    if (!mode) {
        DisconnectHardware();
        return false;
    }
    // A mode that already matches the request is kept; any other booted mode is shut down
    // first.
    const std::int32_t wanted = dummy ? kModeDummy : kModeHardware;
    // Asking for hardware (1) while the dummy (2) is booted sends 0 and then 1. From shut down (0)
    // just the 1 is sent, and if 1 is already booted nothing is.
    if (*mode != wanted) {
        if (*mode != kModeShutDown)
            (void)m_mavik.Call<mavik::IMavik::bBootAll>(kModeShutDown);
        // A call that fails counts as 0, the same as a boot that was refused.
        if (m_mavik.Call<mavik::IMavik::bBootAll>(wanted).valueOr(0) == 0) {
            DisconnectHardware();
            return false;
        }
    }

    // Set before the remaining steps, since DisconnectHardware clears it again if one of them
    // fails.
    m_offlineInstrument = dummy;
    const auto hardware = m_mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    if (!hardware) {
        DisconnectHardware();
        return false;
    }
    const auto info = hardware.Step<MavikSystemInfoFace, mavik::IHardware::pSystemInfo>();
    if (!info)
        return true; // without system information: connected, no scanning head

    const bool hasFcs = info.Call<mavik::ISystemInfo::bIsFCS>().valueOr(0) != 0;
    const bool hasKyr = info.Call<mavik::ISystemInfo::bIsKYR>().valueOr(0) != 0;

    if (hasKyr) {
        IScanSetup* setup = EnsureScanSetup();
        // The conditions are evaluated left to right: the set-up is synchronised only after it has
        // been bound, and bound only if it exists.
        const bool bound =
            setup && setup->BindToHardware(m_mavik, info) && setup->SynchroniseWithHardware();
        if (!bound) {
            DisconnectHardware();
            return false;
        }
        // Has to follow the binding, because it sends nothing to an unbound set-up.
        SendTimeIntervalOption();
    }
    if (hasFcs) {
        // The control is created on demand, and the connection fails as a whole if it cannot reach
        // the hardware, even when the scanning head is already bound.
        if (!EnsureFcsControl() || !m_fcsControl->ConnectHardware(m_mavik)) {
            DisconnectHardware();
            return false;
        }
        // The side port is known to the scan set-up, which was synchronised above. An instrument
        // without one leaves the control's setting as it is.
        if (m_scanSetup)
            m_fcsControl->SetOnSidePortOfScanningSystem(m_scanSetup->IsCorrelationOnSidePort());
        m_fcsControl->SetOfflineInstrument(dummy);
    }
    // Comes last so that the flag is true only for a connection that succeeded in full.
    m_scanningHead = hasKyr;
    return true;
}

// Can be called at any time: without a connection it returns at once, so ConnectHardware, logout
// and the failure paths need not check first.
void COstraSessionRoot::DisconnectHardware() {
    if (!m_mavik)
        return;
    // Events that arrive while the connection comes down are dropped: the session may be
    // going, and the remote calls below serve incoming calls while they wait.
    if (m_eventObject)
        m_eventObject->SetPeer(nullptr);
    m_statusDisplay.reset();
    // The set-up and the correlation control let go while m_mavik is still attached; the objects
    // themselves stay and are used again by the next connection.
    if (m_scanSetup)
        m_scanSetup->UnbindFromHardware();
    if (m_fcsControl) {
        const CMavikFcsControllerDriver& controller = m_fcsControl->Controller();
        // On an instrument without a scanning head the focus is driven to 0 before the controller
        // is disconnected, provided it has been initialised. If that cannot be found out, the
        // focus is not moved.
        if (!m_scanningHead &&
            controller.Call<IFcsController::IsFocusInitialized>().valueOr(0) != 0)
            (void)controller.Call<IFcsController::MoveFocusToPosition>(0.0);
        m_fcsControl->DisconnectHardware();
    }
    (void)m_mavik.Call<mavik::IMavik::OleReleaseEventHandler>();
    ReleaseHardwareEventObject();
    // An unreadable mode is taken as shut down, so a control program that no longer answers is not
    // sent another command.
    if (m_mavik.Call<mavik::IMavik::lBootMode>().valueOr(kModeShutDown) != kModeShutDown)
        (void)m_mavik.Call<mavik::IMavik::bBootAll>(kModeShutDown);
    // The last step that involves the hardware; the calls above all need the connection.
    m_mavik.Release();
    m_scanningHead = false;
    m_offlineInstrument = false;
}

// ---- events ------------------------------------------------------------------------------

bool COstraSessionRoot::SetEventHandlerImpl(platform::ComPtr<platform::IDispatch> handler) {
    // The old handler goes even if the new one is null, so passing null removes the handler and
    // returns false.
    ReleaseEventHandlerImpl();
    if (!handler)
        return false;
    m_eventHandler = std::move(handler);
    return true;
}

void COstraSessionRoot::ReleaseEventHandlerImpl() {
    // Moved out first: the handler's last release may call back into the session.
    platform::ComPtr<platform::IDispatch> old = std::move(m_eventHandler);
    // Because the member is already empty here, a call back into the session finds no handler and
    // cannot release this one twice.
    old.reset();
}

// True says that a handler was there and was called, not that it succeeded.
bool COstraSessionRoot::FireEventVariant(std::int32_t eventNumber, const platform::Variant& data) {
    const auto self = keepAlive(this);
    // A copy of its own, since the client may release or replace the handler from inside the
    // event; the object being called then stays alive until the call returns.
    const platform::ComPtr<platform::IDispatch> handler = m_eventHandler;
    if (!self || !handler)
        return false;
    // A failing handler is not the raiser's concern.
    (void)platform::call<IEventInferface::ThrowEvent>(handler, eventNumber, data);
    return true;
}

bool COstraSessionRoot::FireEventLong(std::int32_t eventNumber, std::int32_t value) {
    return FireEventVariant(eventNumber, platform::Variant(value));
}

// Takes a hardware event through the session's own reaction, then the status display, then the
// client. False means no client was told, though the first two may well have run.
bool COstraSessionRoot::FirePropertyChanged(std::int32_t eventNumber, const std::string& objectName,
                                            std::int32_t propertyNumber,
                                            const platform::Variant& data) {
    const auto self = keepAlive(this);
    if (!self)
        return false;
    // The session's own consequences come first and do not depend on a client listening.
    switch (eventNumber) {
    // Only property 1 of this event leads to the settings being read back; other numbers go
    // straight on to the display and the client.
    case PropertyEvent::ePropertyEventEndOfAutoBC:
        if (propertyNumber == 1 && m_scanSetup)
            m_scanSetup->ReadAllFromHardware();
        break;
    case PropertyEvent::ePropertyEventScancontrol:
        // Uses the member directly, so an event does not create the commands: if none exist, they
        // have no scan to conclude.
        if (m_sessionCommands)
            m_sessionCommands->ConcludeScan(objectName, propertyNumber, data);
        break;
    case PropertyEvent::ePropertyEventTimeInterval:
        if (m_scanSetup)
            m_scanSetup->RefreshTimersFromHardware();
        break;
    default:
        break;
    }
    // The display is created by the first event that arrives and again after a disconnect has
    // dropped it. It comes after the switch, so the scan set-up has been refreshed by then.
    if (!m_statusDisplay && m_services.makeStatusDisplay)
        m_statusDisplay = m_services.makeStatusDisplay(*this);
    if (m_statusDisplay)
        m_statusDisplay->ShowHardwareState(eventNumber, objectName, propertyNumber, data);

    // Read this late on purpose of order: the steps above may have changed the handler, and the
    // copy keeps the current one alive during the call.
    const platform::ComPtr<platform::IDispatch> handler = m_eventHandler;
    if (!handler)
        return false;
    (void)platform::call<IEventInferface::ThrowObjectPropertyChanged>(
        handler, eventNumber, objectName, propertyNumber, data);
    return true;
}

// ---- scan stopped ------------------------------------------------------------------------

long COstraSessionRoot::PostScanStopped() {
    // Counted before posting, so that IsScanning never reads 0 between the post and its
    // delivery.
    const long count = m_pendingScanStopped.fetch_add(1) + 1;
    // Posts the id and not the pointer, so a notification delivered after the session has gone can
    // be recognised through FindLive.
    if (m_services.postSessionNotification && m_services.postSessionNotification(m_id))
        return count;
    // Takes the count back, as no delivery will do so; otherwise IsScanning would go on answering
    // true.
    m_pendingScanStopped.fetch_sub(1);
    return 0;
}

void COstraSessionRoot::OnScanStoppedPosted() {
    long current = m_pendingScanStopped.load();
    // Lowers the count by one but not below zero, also when other threads change it meanwhile: a
    // failed exchange reloads current and the test runs again. From 2 it goes to 1; from 0 it
    // stays at 0.
    while (current > 0 && !m_pendingScanStopped.compare_exchange_weak(current, current - 1)) {
    }
    // Raised after the count has gone down, so a client that asks IsScanning from its handler gets
    // the hardware's own answer, unless another notification is still waiting.
    FireEventLong(DataserverEvent::eRootScanStopped, 0);
}

} // namespace ostra
