// The command executor of one session.
#include <data-server/module/session_commands.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_database_set.h>
#include <data-server/module/session_guided_mode.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_job.h>
#include <data-server/session/session_root.h>

#include <algorithm>

namespace ostra {

namespace {

// The internal window type of a new scan window: an XY view.
constexpr std::int32_t kXyWindow = 2;

platform::ComPtr<platform::IDispatch> AutomationObject(CRecordingDocument* document) {
    if (!document)
        return nullptr;
    return platform::ComPtr<platform::IDispatch>(document->GetOleRecordingDocument());
}

// The session's status display: the hardware events go to the status window of its commands.
class CSessionStatusDisplay final : public IStatusDisplay {
public:
    explicit CSessionStatusDisplay(COstraSessionRoot& root) : m_root(root) {}
    void ShowHardwareState(std::int32_t, const std::string& objectName, std::int32_t propertyNumber,
                           const platform::Variant& data) override {
        // The commands are looked up anew for each event, since they can be made later than this
        // display and go before it. Without them the event is dropped.
        if (auto* commands = dynamic_cast<CSessionCommands*>(m_root.GetSessionCommands()))
            commands->ShowHardwareState(objectName, propertyNumber, data);
    }

private:
    COstraSessionRoot& m_root;
};

} // namespace

// Stores factories that run later, when a session needs the part. The makers are moved into the
// lambdas and handed on from there as copies, so one set of services can equip several sessions.
void InstallSessionCommands(SessionServices& services, RecordingWindowsMaker makeWindows,
                            StatusWindowsMaker makeStatusWindows, SessionCommandsEquipment equip) {
    services.makeStatusDisplay = [](COstraSessionRoot& root) -> std::unique_ptr<IStatusDisplay> {
        return std::make_unique<CSessionStatusDisplay>(root);
    };
    services.makeDocuments = [makeWindows = std::move(makeWindows)](COstraSessionRoot& root) {
        return std::make_unique<CSessionRecordingSet>(root, makeWindows);
    };
    services.makeGuidedMode = [](const MavikFactory& makeMavik) {
        // An empty factory is replaced by the default one, so the guided mode is given one to
        // call.
        return std::make_unique<CSessionGuidedMode>(makeMavik ? makeMavik : DefaultMavikFactory());
    };
    // Database documents without windows; a program with windows gives its own.
    services.makeDatabases = [](COstraSessionRoot& root) -> std::unique_ptr<ISessionDatabases> {
        return std::make_unique<CSessionDatabaseSet>(root, nullptr);
    };
    services.makeSessionCommands = [makeStatusWindows = std::move(makeStatusWindows),
                                    equip = std::move(equip)](COstraSessionRoot& root) {
        // The recording set is read from the root at this moment and not again. If the root has
        // none, or one of another class, the cast gives null and the commands refuse in
        // CheckSession.
        auto commands = std::make_unique<CSessionCommands>(
            root, dynamic_cast<CSessionRecordingSet*>(root.GetSessionDocuments()),
            makeStatusWindows);
        // Runs while the commands are not yet returned to the caller, which is why they are passed
        // by reference and should not be looked up through the root here.
        if (equip)
            equip(*commands, root);
        return commands;
    };
}

CSessionCommands::CSessionCommands(COstraSessionRoot& root, CSessionRecordingSet* documents,
                                   StatusWindowsMaker makeStatusWindows)
    : m_root(root), m_documents(documents), m_makeStatusWindows(std::move(makeStatusWindows)) {
    // The dialogs stop offering a closed recording at once.
    if (m_documents)
        m_documents->SetDocumentRemoved([this] { UpdateAllDialogs(); });
}

// The order matters: the callback from the document set goes first, as it would call
// UpdateAllDialogs on an object being destroyed. The scan job and the grabs end next, then the
// dialogs close while the session they refer to still exists.
CSessionCommands::~CSessionCommands() {
    if (m_documents)
        m_documents->SetDocumentRemoved({});
    m_scanJob.reset();
    EndGrabs();
    CloseDialogs();
    EndCooledCamera();
    // The windows go while the root they tell of their visibility still exists.
    m_statusWindows.reset();
}

// The guard for commands that need documents: true when there is a set, else false after an
// internal error is reported.
bool CSessionCommands::CheckSession() const {
    if (m_documents)
        return true;
    return ReportInternalError(StringId::kImageOperationsInternalError);
}

// Null when the root has no scan setup, so callers have to check the result.
COleRecording* CSessionCommands::LiveRecording() const {
    IScanSetup* setup = m_root.GetScanSetup();
    return setup ? setup->LiveRecording() : nullptr;
}

// The kept pointer is not owned. It is handed out only after the set confirms that the document is
// still one of its own, so a closed destination reads as null.
CRecordingDocument* CSessionCommands::LiveScanDestination() const {
    if (!m_documents || !m_lastDestination || !m_documents->IsRecordingDocument(*m_lastDestination))
        return nullptr;
    return m_lastDestination;
}

// ---- scans ----------------------------------------------------------------------------------

CRecordingDocument* CSessionCommands::RunScan(const ScanEntry& entry) {
    if (!CheckSession())
        return nullptr;
    // The former job and destination are dropped before the new scan is tried, so after a failed
    // start there is neither, and later calls such as SetMarker cannot reach the old scan.
    m_scanJob.reset();
    m_lastDestination = nullptr;
    auto job = std::make_unique<CScanJob>(*m_documents);
    // The active document is only an offer and may be null, as may the recording. The entry
    // decides where the scan goes, and the document it returns is what counts from here on.
    CRecordingDocument* document = entry(*job, m_documents->GetActiveDocument(), LiveRecording());
    if (!document)
        return nullptr; // the entry reported why; no job is kept
    m_scanJob = std::move(job);
    m_lastDestination = document;
    m_documents->ActivateDocument(*document);
    // The scan may have made a new document, which the open dialogs should now list.
    UpdateAllDialogs();
    return document;
}

// The start commands for clients differ only in the CScanJob method their lambda calls. The lambda
// runs before this returns, and a failed scan comes back as a null object.
platform::ComPtr<platform::IDispatch> CSessionCommands::RunScanForClient(const ScanEntry& entry) {
    return AutomationObject(RunScan(entry));
}

platform::ComPtr<platform::IDispatch> CSessionCommands::StartScan(bool visible) {
    return RunScanForClient(
        [visible](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
            return job.Start(offered, recording, visible);
        });
}

platform::ComPtr<platform::IDispatch> CSessionCommands::StartContinuousScan(bool visible) {
    return RunScanForClient(
        [visible](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
            return job.StartContinuous(offered, recording, visible);
        });
}

platform::ComPtr<platform::IDispatch> CSessionCommands::StartAutoBC(std::int32_t multiplexOrder) {
    return RunScanForClient(
        [multiplexOrder](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
            return job.StartAutoBC(offered, recording, multiplexOrder);
        });
}

platform::ComPtr<platform::IDispatch> CSessionCommands::StartFastScan() {
    return RunScanForClient(
        [](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
            return job.StartFastScan(offered, recording);
        });
}

platform::ComPtr<platform::IDispatch> CSessionCommands::StartScanMeanOfRois() {
    return RunScanForClient(
        [](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
            return job.StartMeanOfRois(offered, recording);
        });
}

void CSessionCommands::UpdateRunningScan() {
    COleRecording* recording = LiveRecording();
    // Without a job, a live recording or a destination that is still open, the change is silently
    // ignored.
    if (m_scanJob && recording && LiveScanDestination())
        (void)m_scanJob->ApplySetupChange(*recording);
}

bool CSessionCommands::StartScanIntoActiveDocument() {
    return RunScan([](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
               return job.Start(offered, recording, true);
           }) != nullptr;
}

CRecordingDocument* CSessionCommands::ScanPlaneSelectingLine() {
    return RunScan([](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
        return job.StartPlaneAndSelectLine(offered, recording);
    });
}

CRecordingDocument* CSessionCommands::ScanVerticalPlaneSelectingRange() {
    return RunScan([](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
        return job.StartVerticalPlaneAndSelectRange(offered, recording);
    });
}

CRecordingDocument* CSessionCommands::StartReadBackScan() {
    return RunScan([](CScanJob& job, CRecordingDocument* offered, COleRecording* recording) {
        return job.StartReadBack(offered, recording);
    });
}

// The arguments are not used; the job is told of a scan control event and given the live
// recording. Unlike UpdateRunningScan this does not ask for a live destination, so the job hears
// of the event even after its document was closed.
void CSessionCommands::ConcludeScan(const std::string&, std::int32_t, const platform::Variant&) {
    COleRecording* recording = LiveRecording();
    if (m_scanJob && recording)
        (void)m_scanJob->OnPropertyChanged(PropertyEvent::ePropertyEventScancontrol, *recording);
}

bool CSessionCommands::SetMarker(std::int32_t number) {
    if (!CheckSession())
        return false;
    COleRecording* recording = LiveRecording();
    if (!recording)
        return ReportInternalError(StringId::kInvalidScanOperationParameter);
    // No scan running is an ordinary refusal and goes unreported, whereas a missing recording, job
    // or destination is reported as an internal error.
    if (!recording->IsHardwareScanning())
        return false;
    if (!m_scanJob || !LiveScanDestination())
        return ReportInternalError(StringId::kInvalidScanOperationParameter);
    return m_scanJob->RecordMarker(*recording, number);
}

platform::ComPtr<platform::IDispatch> CSessionCommands::LastScanDestination() {
    return AutomationObject(LiveScanDestination());
}

// ---- new documents --------------------------------------------------------------------------

platform::ComPtr<platform::IDispatch> CSessionCommands::NewScanWindow() {
    if (!CheckSession())
        return nullptr;
    // The document arrives with one reference for the caller, which TakeNewDocument releases.
    return TakeNewDocument(
        CScanJob::CreateScanDocument(m_documents, LiveRecording(), kXyWindow, true));
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::MakeNewImageDocument(const std::array<std::int32_t, 6>& shape,
                                       std::int32_t windowType, bool visible) {
    if (!CheckSession())
        return nullptr;
    return TakeNewDocument(CScanJob::CreateImageDocument(m_documents, shape[0], shape[1], shape[2],
                                                         shape[3], shape[4], shape[5], windowType,
                                                         visible));
}

platform::ComPtr<platform::IDispatch> CSessionCommands::TakeNewDocument(CRecordingDocument* made) {
    if (!made)
        return nullptr;
    // The automation object is fetched while the maker's reference still holds the document; after
    // the release only the set's own reference may be left.
    auto object = AutomationObject(made);
    made->Release(); // the session's set keeps its own
    UpdateAllDialogs();
    return object;
}

// ---- dialogs --------------------------------------------------------------------------------

bool CSessionCommands::OpenDialog(std::type_index kind, const DialogMaker& make) {
    // An entry counts only if its window really comes to the front; otherwise the search goes on
    // and a new dialog is made.
    for (OpenDialogEntry& entry : m_dialogs)
        if (entry.kind == kind && entry.dialog->BringToTop())
            return true;
    // A missing maker and a maker that returns null are treated alike, both reported as low
    // memory.
    std::unique_ptr<ISessionDialog> dialog = make ? make(*this) : nullptr;
    if (!dialog)
        return ReportLowMemory();
    m_dialogs.push_back({kind, std::move(dialog)});
    return true;
}

namespace {
// The kind under which the session keeps its "Camera" window.
struct CameraWindowKind {};
} // namespace

bool CSessionCommands::OpenCameraDialog() {
    // The type serves only as a unique key. Without a maker the answer is false with no report,
    // and OpenDialog is not reached.
    return m_makeCameraWindow && OpenDialog(typeid(CameraWindowKind), m_makeCameraWindow);
}

// Looks the dialog up by address. The object is deleted on return, so a caller inside one of its
// handlers must not touch it afterwards.
bool CSessionCommands::RemoveDialog(ISessionDialog& dialog) {
    const auto at = std::find_if(m_dialogs.begin(), m_dialogs.end(), [&](const OpenDialogEntry& e) {
        return e.dialog.get() == &dialog;
    });
    if (at == m_dialogs.end())
        return false;
    // Taken out of the list before its window is destroyed, so that a close handler calling back
    // into RemoveDialog finds no entry and returns false instead of deleting it twice.
    std::unique_ptr<ISessionDialog> closing = std::move(at->dialog);
    m_dialogs.erase(at);
    closing->DestroyWindow();
    return true;
}

void CSessionCommands::CloseDialogs() {
    // The list is emptied before any window is destroyed. A RemoveDialog call from a closing
    // window then finds nothing and cannot disturb this loop; the dialogs themselves are deleted
    // when the local list goes.
    std::vector<OpenDialogEntry> closing = std::move(m_dialogs);
    m_dialogs.clear();
    for (OpenDialogEntry& entry : closing)
        entry.dialog->DestroyWindow();
    // The print windows follow the same pattern: a closer runs once, and the member list is
    // already empty by then.
    std::vector<std::function<void()>> printWindows = std::move(m_printWindowClosers);
    m_printWindowClosers.clear();
    for (const std::function<void()>& close : printWindows)
        close();
}

bool CSessionCommands::MultiImagePrintWindow() {
    if (!m_openPrintWindow)
        return false;
    // An empty function means that no window was opened, so there is nothing to keep for
    // CloseDialogs.
    std::function<void()> close = m_openPrintWindow();
    if (!close)
        return false;
    m_printWindowClosers.push_back(std::move(close));
    return true;
}

void CSessionCommands::UpdateAllDialogs() {
    // Walks the list itself, so UpdateDocumentLists must not open or remove a dialog: changing the
    // vector would invalidate the loop.
    for (OpenDialogEntry& entry : m_dialogs)
        entry.dialog->UpdateDocumentLists();
}

// ---- status windows ---------------------------------------------------------------------------

ISessionStatusWindows* CSessionCommands::StatusWindows() {
    // Made once and then reused; if the maker gives null, the next call tries again. The callback
    // passed in fires the visibility event through the root, so the windows must not outlive it.
    if (!m_statusWindows && m_makeStatusWindows)
        m_statusWindows = m_makeStatusWindows(m_root, [this] {
            (void)m_root.FireEventLong(DataserverEvent::eRootStatusDialogVisibiltyChanged, 0);
        });
    return m_statusWindows.get();
}

bool CSessionCommands::DspLoadDisplay() {
    ISessionStatusWindows* windows = StatusWindows();
    return windows && windows->ShowDspLoad();
}

bool CSessionCommands::ShowStatusDialog(bool show) {
    // Hiding succeeds at once while no windows exist; showing goes on to make them.
    if (!show && !m_statusWindows)
        return true; // nothing was ever shown: nothing to make
    ISessionStatusWindows* windows = StatusWindows();
    return windows && windows->ShowStatus(show);
}

bool CSessionCommands::IsStatusDialogVisible() {
    // Only looks at existing windows, so asking never creates any.
    return m_statusWindows && m_statusWindows->IsStatusVisible();
}

void CSessionCommands::ShowHardwareState(const std::string& objectName, std::int32_t propertyNumber,
                                         const platform::Variant& data) {
    // The first event makes the windows if there is a maker; without one the event is dropped.
    if (ISessionStatusWindows* windows = StatusWindows())
        windows->OnHardwarePropertyChanged(objectName, propertyNumber, data);
}

} // namespace ostra
