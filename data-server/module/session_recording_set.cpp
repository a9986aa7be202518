// The recording documents of one session.
#include <data-server/module/session_recording_set.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/safe_string.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_documents.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/session/session_root.h>

#include <platform/automation/class_registry.h>

#include <hardware-control/interface/mavik_interface.h>

#include <algorithm>

namespace ostra {

// Keeps the list of a session's open recording documents, together with the active one, and passes
// document requests on to the session root and its commands. The set holds one reference to each
// listed document, from NewRecordingDocument until DeleteDocument. Membership is tested by
// address, which lets callers check a pointer before they use it. Changes of the active document
// are announced in pairs, the old one left before the new one is entered. Requests to save,
// export, copy or extract go to the session's commands and fail when there are none.
CSessionRecordingSet::CSessionRecordingSet(COstraSessionRoot& root,
                                           RecordingWindowsMaker makeWindows)
    : m_root(root), m_makeWindows(std::move(makeWindows)) {}

// Documents are closed without questions, since nobody can cancel at this point.
CSessionRecordingSet::~CSessionRecordingSet() {
    (void)CloseImageDocuments(true);
    DetachCollection();
}

// Clients may hold the collection object longer than the set lives, and its list function refers
// to this set. It is therefore detached before the set lets go of it.
void CSessionRecordingSet::DetachCollection() {
    if (!m_collection)
        return;
    m_collection->Detach();
    m_collection.reset();
}

// Returns false only if a document's question was cancelled, and then nothing has been closed.
// Otherwise the list is empty afterwards and clients' collection object is detached.
bool CSessionRecordingSet::CloseImageDocuments(bool withoutAsking) {
    if (!withoutAsking) {
        // Every question first: a user who cancels one keeps every document open.
        for (CRecordingDocument* document : GetDocuments())
            if (!document->SaveModified())
                return false;
    }
    // The loop ends because DeleteDocument takes its document off the list. Working from the back
    // also makes the next document to go the active one whenever the active one is deleted.
    while (!m_documents.empty())
        DeleteDocument(*m_documents.back());
    DetachCollection();
    return true;
}

// The collection is made on first use and then shared by all callers. It asks for the list at each
// use, so it also shows documents opened or closed later.
platform::ComPtr<platform::IDispatch> CSessionRecordingSet::RecordingDocumentsObject() {
    if (!m_collection)
        m_collection = platform::makeCom<CRecordingDocuments>([this] { return m_documents; });
    return platform::ComPtr<platform::IDispatch>(m_collection);
}

platform::ComPtr<platform::IDispatch> CSessionRecordingSet::ActiveDocumentObject() {
    if (!m_active)
        return nullptr;
    return platform::ComPtr<platform::IDispatch>(m_active->GetOleRecordingDocument());
}

// The window manager is asked for only if the document has one; without an active document or a
// manager the answer is false.
bool CSessionRecordingSet::ShowActiveFullScreen() {
    return m_active && m_active->HasWindowManager() &&
           m_active->GetWindowManager().ShowFullScreenWindow();
}

// The caller gets the reference from `new` and has to release it; the set's own reference keeps
// the document open after that. The document becomes active at once, but is not announced as
// entered until ActivateDocument is called.
CRecordingDocument* CSessionRecordingSet::NewRecordingDocument() {
    auto* document = new CRecordingDocument(m_makeWindows ? m_makeWindows() : nullptr);
    document->SetSession(this);
    document->AddRef(); // the set's own
    m_documents.push_back(document);
    // A new document's window comes to the front: the marks of picked positions leave the
    // window before it (the new one has no view to show them yet).
    LeaveActiveDocument();
    m_active = document;
    return document;
}

// Takes the document out of the set first and winds it down afterwards, so that a lookup made
// while its operations end no longer finds it. An unknown document is ignored, which makes a
// second call for the same one harmless as long as its address is not in use again.
void CSessionRecordingSet::DeleteDocument(CRecordingDocument& document) {
    const auto at = std::find(m_documents.begin(), m_documents.end(), &document);
    if (at == m_documents.end())
        return;
    // The leaving is announced while the document is still listed, because it goes out only if
    // IsLive accepts the active document.
    if (m_active == &document)
        LeaveActiveDocument();
    m_documents.erase(at);
    if (m_active == &document) {
        // The newest remaining document takes over: of A, B and C with B active, deleting B
        // activates C, and deleting C then activates A.
        m_active = m_documents.empty() ? nullptr : m_documents.back();
        EnterActiveDocument();
    }
    if (m_lineSelection == &document)
        m_lineSelection = nullptr;
    // A scan into the document ends before the document goes; a save or an export goes on
    // under the session.
    (void)document.StopBlockingOperation(5000);
    document.FinishPendingOperations();
    document.CloseWindows();
    // The session is detached only after the operations and windows have ended, as they may still
    // need it. The release comes last and may destroy the document, so it must not be used below.
    document.SetSession(nullptr);
    document.Release();
    if (m_removed)
        m_removed();
}

CPendingOperationList* CSessionRecordingSet::SessionPendingOperations() {
    return &m_root.GetPendingOperations();
}

bool CSessionRecordingSet::IsRecordingDocument(const CRecordingDocument& document) const {
    return std::find(m_documents.begin(), m_documents.end(), &document) != m_documents.end();
}

// An empty string means that the options gave no path; no error is reported here.
std::string CSessionRecordingSet::GetTemporaryFilesPath() const {
    CSafeString path;
    if (!m_root.GetOptionsStore().GetTemporaryFilesPath(path))
        return {};
    return path.GetString();
}

bool CSessionRecordingSet::GetLiveImage() const {
    return m_root.GetOptionsStore().GetFlag(OptionId::LiveImage);
}
bool CSessionRecordingSet::GetTimeSlices() const {
    return m_root.GetOptionsStore().GetFlag(OptionId::TimeSlices);
}
bool CSessionRecordingSet::GetWholeImage() const {
    return m_root.GetOptionsStore().GetFlag(OptionId::WholeImage);
}

double CSessionRecordingSet::GetSessionTime() {
    return m_root.GetSessionTime();
}

// The returned function captures nothing, so it stays usable after this set is gone.
IScanSession::HardwareDocumentFactory CSessionRecordingSet::GetHardwareDocumentFactory() const {
    return [] { return platform::createObject(mavik::kMavikDocumentProgId); };
}

std::function<void()> CSessionRecordingSet::GetScanStoppedPoster() const {
    // The session may be gone when the scan ends: it is looked up by its id.
    return [id = m_root.GetId()] {
        if (COstraSessionRoot* root = COstraSessionRoot::FindLive(id))
            (void)root->PostScanStopped();
    };
}

std::int32_t CSessionRecordingSet::HostingMode() const {
    return m_root.HasHostFrames() ? 1 : 0;
}

// Documents outside the set are ignored. Activating the current document again sends no leaving,
// only a further entering.
void CSessionRecordingSet::ActivateDocument(CRecordingDocument& document) {
    if (!IsRecordingDocument(document))
        return;
    if (m_active != &document)
        LeaveActiveDocument();
    m_active = &document;
    // Also when it was active already: its views may have been made since.
    EnterActiveDocument();
}

// The correlation control hears through the document's position pipe, up to the session root,
// that the window it shows its marks in is left or entered.
void CSessionRecordingSet::LeaveActiveDocument() {
    // The active document is tested before its pipes are touched, so a call with none active does
    // nothing.
    if (IsLive(m_active))
        (void)m_active->Pipes().fcsPosition.OnActiveDocumentLeaving();
}

void CSessionRecordingSet::EnterActiveDocument() {
    if (IsLive(m_active))
        (void)m_active->Pipes().fcsPosition.OnActiveDocumentEntered();
}

// The copy goes from the given parameters into the session's live recording. Without a scan setup
// or a live recording nothing is changed and the result is false.
bool CSessionRecordingSet::ReuseParameters(COleRecording& parameters) {
    IScanSetup* setup = m_root.GetScanSetup();
    COleRecording* live = setup ? setup->LiveRecording() : nullptr;
    return live && live->CopyParametersFrom(parameters);
}

// Membership is checked here, before the commands receive the document as a pointer; `saveAs` is
// passed on unchanged.
bool CSessionRecordingSet::SaveImageAndParametersToDatabase(CRecordingDocument& document,
                                                            bool saveAs) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands && IsRecordingDocument(document) && commands->SaveRecording(&document, saveAs);
}

// Without commands the result is 0; otherwise the number from the commands is returned as it is.
std::int32_t CSessionRecordingSet::SaveToDatabase(CRecordingDocument& document,
                                                  const std::string& database,
                                                  const std::string& name) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands ? commands->SaveToDatabase(document, database, name) : 0;
}

bool CSessionRecordingSet::Export(CRecordingDocument& document, const DocumentExport& request) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands && commands->Export(document, request);
}

// Both documents are checked by the session's commands, which also report an invalid one; here
// only missing commands give a silent false.
bool CSessionRecordingSet::CopySubregion(CRecordingDocument& destination,
                                         CRecordingDocument& source, const SubregionCopy& copy) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands && commands->CopySubregion(destination, source, copy);
}

bool CSessionRecordingSet::ExtractMaskedRegion(CRecordingDocument& document,
                                               std::span<const std::uint8_t> bits,
                                               std::int32_t left, std::int32_t top,
                                               std::int32_t right, std::int32_t bottom) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands && commands->ExtractMaskedRegion(document, bits, left, top, right, bottom);
}

bool CSessionRecordingSet::ExtractSlices(CRecordingDocument& document,
                                         const GalleryExtractParameters& block) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands && commands->ExtractSlices(document, block);
}

bool CSessionRecordingSet::RenderSeries(CRecordingDocument& document,
                                        const CRender3dJobParameters& order) {
    ISessionCommands* commands = m_root.GetSessionCommands();
    return commands && commands->RenderSeries(document, order);
}

} // namespace ostra
