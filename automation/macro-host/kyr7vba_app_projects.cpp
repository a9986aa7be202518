// The application's operations on its macro project documents, and the recording and stopping
// of macros that the entry objects ask for.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/macro_dialog_model.h>

#include <automation/macro-host/kyr_vba_project_interface.h>
#include <automation/macro-host/main_frame.h>
#include <automation/macro-host/project_file.h>
#include <automation/macro-host/vbe_object.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/base/answers.h>

namespace kyr7vba {

namespace {

constexpr const char* kSaveThisProject = "Save this project:\n";
constexpr const char* kProjectNotSaved = "The project was not saved:\n";
// The title of a new project: "Kyr" and the local time.
constexpr const char* kNewProjectTitleFormat = "Kyr%H%M%S";

} // namespace

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaApp::FindProjectByPath(std::string_view path) const {
    return m_documents.FindByPath(FullProjectPath(path));
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaApp::FindProjectByTitle(std::string_view title) const {
    return m_documents.FindByTitle(title);
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaApp::ProjectAt(std::int32_t index) const {
    return m_documents.At(index);
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaApp::OpenDocumentFile(std::string_view path) {
    auto document = CKyr7VbaDoc::Create(m_self);
    // Listed first, so that its Open procedure finds its project among the open ones.
    m_documents.Add(document);
    const bool opened = path.empty() ? document->OnNewDocument() : document->OnOpenDocument(path);
    if (!opened) {
        (void)m_documents.Remove(document.get());
        return nullptr;
    }
    return document;
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaApp::NewProjectDocument(std::int16_t& success) {
    success = 0;
    auto document = OpenDocumentFile({});
    if (!document)
        return nullptr;
    document->SetProjectName(m_stamps.LocalTime(kNewProjectTitleFormat));
    document->SetModifiedFlag(true);
    success = 1;
    return document;
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaApp::LoadProjectDocument(std::string_view path,
                                                               std::int16_t& success) {
    success = 0;
    if (path.empty())
        return nullptr;
    auto document = FindProjectByPath(path);
    if (!document)
        document = OpenDocumentFile(path);
    if (document)
        success = 1;
    return document;
}

platform::ComPtr<platform::IDispatch> CKyr7VbaApp::NewProject(std::int16_t& success) {
    return CKyrVbaProjectInterface::HandleOn(NewProjectDocument(success));
}

platform::ComPtr<platform::IDispatch> CKyr7VbaApp::LoadProject(std::string_view path,
                                                               std::int16_t& success) {
    return CKyrVbaProjectInterface::HandleOn(LoadProjectDocument(path, success));
}

platform::ComPtr<platform::IDispatch>
CKyr7VbaApp::ProjectHandleByTitle(std::string_view title, std::int16_t& success) const {
    auto handle = CKyrVbaProjectInterface::HandleOn(FindProjectByTitle(title));
    success = handle ? 1 : 0;
    return handle;
}

platform::ComPtr<platform::IDispatch> CKyr7VbaApp::ProjectHandleAt(std::int32_t index,
                                                                   std::int16_t& success) const {
    auto handle = CKyrVbaProjectInterface::HandleOn(ProjectAt(index));
    success = handle ? 1 : 0;
    return handle;
}

std::int32_t CKyr7VbaApp::UnloadProject(std::string_view path) {
    if (path.empty())
        return 0;
    if (auto document = FindProjectByPath(path))
        CloseProject(document);
    return 1;
}

std::string CKyr7VbaApp::ProjectTitleAt(std::int32_t index, std::int16_t& success) const {
    const auto document = ProjectAt(index);
    success = document ? 1 : 0;
    return document ? document->GetTitle() : std::string();
}

std::string CKyr7VbaApp::ProjectPathAt(std::int32_t index, std::int16_t& success) const {
    const auto document = ProjectAt(index);
    success = document ? 1 : 0;
    return document ? document->GetPathName() : std::string();
}

void CKyr7VbaApp::CloseProject(const platform::ComPtr<CKyr7VbaDoc>& document) {
    if (!document || !m_documents.Contains(document.get()))
        return;
    // Out of the list first: the Close procedure must not find its project open any more.
    (void)m_documents.Remove(document.get());
    if (m_hostFrameWindow)
        m_hostFrameWindow->ProjectClosed(*document);
    document->OnCloseDocument();
}

bool CKyr7VbaApp::CloseProjectAsking(const platform::ComPtr<CKyr7VbaDoc>& document) {
    if (!document || !m_documents.Contains(document.get()))
        return true;
    if (document->IsModified()) {
        const std::string question = kSaveThisProject + document->GetTitle();
        const std::int32_t answer = AskQuestion(*m_ui, question.c_str(), m_hostWindow);
        const bool keep =
            answer == platform::IDYES ? !document->SaveProject() : answer != platform::IDNO;
        if (keep)
            return false;
        document->SetModifiedFlag(false);
    }
    CloseProject(document);
    return true;
}

bool CKyr7VbaApp::AnswerSaveAtClose(CKyr7VbaDoc& document) {
    const std::string question = kSaveThisProject + document.GetTitle();
    const std::int32_t answer = AskQuestion(*m_ui, question.c_str(), m_hostWindow);
    if (answer == platform::IDNO)
        return true;
    if (answer != platform::IDYES)
        return false;
    switch (document.SaveProjectTelling()) {
    case CKyr7VbaDoc::SaveOutcome::kSaved:
        return true;
    case CKyr7VbaDoc::SaveOutcome::kCancelled: {
        const std::string told = kProjectNotSaved + document.GetTitle();
        ShowInformation(*m_ui, told.c_str(), m_hostWindow);
        return true;
    }
    case CKyr7VbaDoc::SaveOutcome::kFailed:
        return false;
    }
    return false;
}

bool CKyr7VbaApp::CloseAllProjects() {
    if (m_root != nullptr)
        (void)m_root->Recorder().CancelRecord();
    (void)BreakMacros();
    bool allClosed = true;
    const auto documents = m_documents.Snapshot();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
        const platform::ComPtr<CKyr7VbaDoc>& document = *it;
        if (!m_documents.Contains(document.get()))
            continue;
        if (document->IsModified() && !AnswerSaveAtClose(*document)) {
            allClosed = false;
            continue;
        }
        document->SetModifiedFlag(false);
        CloseProject(document);
    }
    // With every project closed the macro editor shows nothing: it leaves the screen.
    if (m_documents.Count() == 0)
        ShowMacroEditor(false);
    return allClosed;
}

bool CKyr7VbaApp::PostToMainFrame(std::uint32_t message, std::uintptr_t wParam,
                                  std::unique_ptr<MacroRequest> request) {
    if (!m_mainFrame)
        return false;
    m_mainFrame->PostRequest(message, wParam, std::move(request));
    return true;
}

std::int32_t CKyr7VbaApp::RunMacro(std::string_view path, std::string_view macro) {
    if (path.empty() || macro.empty())
        return 0;
    std::int16_t success = 0;
    const auto document = LoadProjectDocument(path, success);
    return document ? document->RequestRun(macro) : 0;
}

std::int32_t CKyr7VbaApp::RunMacroByTitle(std::string_view title, std::string_view macro) {
    if (title.empty() || macro.empty())
        return 0;
    const auto document = FindProjectByTitle(title);
    return document ? document->RequestRun(macro) : 0;
}

bool CKyr7VbaApp::IsRecording() const {
    return m_root != nullptr && m_root->Recorder().IsRecording();
}

std::int32_t CKyr7VbaApp::RecordStart(std::string_view title, std::string_view macro,
                                      std::string_view description) {
    if (title.empty())
        return 0;
    const auto document = FindProjectByTitle(title);
    if (!document)
        return 0;
    return document->RequestRecordStart({}, macro, description);
}

std::int32_t CKyr7VbaApp::RecordEnd(std::int16_t editNow) {
    if (!IsRecording())
        return 0;
    return PostToMainFrame(WM_VBA_RECORD_END, static_cast<std::uint16_t>(editNow), nullptr) ? 1 : 0;
}

std::int32_t CKyr7VbaApp::RecordCancel() {
    if (!IsRecording())
        return 0;
    return PostToMainFrame(WM_VBA_RECORD_CANCEL, 0, nullptr) ? 1 : 0;
}

std::int32_t CKyr7VbaApp::BreakMacros() {
    for (const auto& document : m_documents.Snapshot())
        (void)document->Project().requestBreak();
    return 0;
}

void CKyr7VbaApp::CancelMacros() {
    StopThreadCancel();
    while (m_queue.processPending() > 0) {
    }
    if (m_eventPump)
        m_eventPump();
}

bool CKyr7VbaApp::ShowMacroDialog() {
    return PostToMainFrame(WM_VBA_MACRO_DIALOG, 0, nullptr);
}

int CKyr7VbaApp::RunMacroDialog() {
    if (!m_macroDialogRunner)
        return 0;
    // The application stays while the dialog and what it started run.
    const auto keep = m_self.lock();
    CMacroDialogModel model(m_self);
    const int result = m_macroDialogRunner(model);
    model.CarryOut(result);
    return result;
}

platform::ComPtr<platform::IDispatch> CKyr7VbaApp::RootDispatch() const {
    return m_root != nullptr ? m_root->RootDispatch() : nullptr;
}

platform::ComPtr<platform::IDispatch> CKyr7VbaApp::FluctorDispatch() const {
    return m_root != nullptr ? m_root->FluctorDispatch() : nullptr;
}

platform::ComPtr<platform::IDispatch> CKyr7VbaApp::EditorObject() const {
    return CVbeObject::Create(m_self);
}

bool CKyr7VbaApp::IsAnyProjectRunning() const {
    for (const auto& document : m_documents.Snapshot())
        if (document->Project().isRunning())
            return true;
    return false;
}

void CKyr7VbaApp::CloseToolDialogs() {
    if (m_root != nullptr)
        m_root->CloseToolDialogs();
}

} // namespace kyr7vba
