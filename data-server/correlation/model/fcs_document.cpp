#include <data-server/correlation/model/fcs_document.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document_session.h>
#include <data-server/correlation/model/fcs_windowless_window_manager.h>
#include <data-server/correlation/model/ole_fcs_document.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <new>

namespace ostra {
namespace {

namespace E = ErrorCode;
constexpr ErrorCodeWord kFcsDocumentNoSessionRoot =
    E::kInternal | StringId::kSessionRootNotAvailable;
constexpr ErrorCodeWord kFcsDocumentInvalidViewKind =
    E::kInternal | StringId::kInvalidFcsWindowParameter;
constexpr ErrorCodeWord kFcsDocumentCannotCreateView =
    E::kSystemResources | StringId::kCannotCreateViewWindow;

// The name a question shows: without the modified mark and the blanks before it.
std::string WithoutMark(std::string name) {
    if (!name.empty() && name.back() == '*')
        name.pop_back();
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

CFcsDocument::CFcsDocument(const WindowManagerFactory& windows) {
    if (windows)
        m_windows = windows(*this);
    if (!m_windows)
        m_windows = std::make_unique<CFcsWindowlessWindowManager>(*this);
}

CFcsDocument::~CFcsDocument() {
    ReleaseOperations();
    if (m_automation) {
        m_automation->Detach();
        m_automation = nullptr;
    }
    if (m_container) {
        m_container->Release();
        m_container = nullptr;
    }
    m_windows.reset();
}

bool CFcsDocument::SetSessionRoot(IFcsDocumentSession* session) {
    m_session = session;
    return true;
}

CFcsDataContainer* CFcsDocument::GetDataContainer() {
    if (!m_container)
        m_container = new (std::nothrow) CFcsDataContainer();
    return m_container;
}

CFcsDataPipe* CFcsDocument::DataPipe::GetFirstTarget() {
    return m_owner.GetDataContainer();
}

COptionsPipe* CFcsDocument::OptionsPipe::GetFirstTarget() {
    return m_owner.m_session ? m_owner.m_session->RootOptionsPipe() : nullptr;
}

void CFcsDocument::SetTitle(const char* text) {
    if (!text)
        return;
    std::string title(text);
    if (IsModified()) {
        if (!(title.size() >= 2 && title.ends_with(" *")))
            title += " *";
    } else {
        if (!title.empty() && title.back() == '*')
            title.pop_back();
        while (!title.empty() && title.back() == ' ')
            title.pop_back();
    }
    m_title = std::move(title);
    // A worker's change reaches the frames through the views (kCommandUpdateTitle).
    if (m_windows && platform::uiQueue().isOwnerThread())
        m_windows->ShowTitle(m_title);
}

void CFcsDocument::SetModifiedFlag(bool modified) {
    m_modified.store(modified);
    if (platform::uiQueue().isOwnerThread()) {
        const std::string title = m_title;
        SetTitle(title.c_str());
    } else {
        (void)m_windows->PostCommandToViews(kCommandUpdateTitle);
    }
}

bool CFcsDocument::SaveModified() {
    if (!IsModified())
        return true;
    if (m_session && !m_session->ConfirmBeforeClose())
        return true;
    // A title that is only the modified mark counts as none.
    std::string name = WithoutMark(!m_pathName.empty() ? m_pathName : m_title);
    if (name.empty())
        name = FindResourceText(StringId::kUntitled);
    std::string question(
        FindResourceText(m_savedFlag ? StringId::kFcsSaveChangesIn : StringId::kFcsSaveDocument));
    if (const auto at = question.find("%s"); at != std::string::npos)
        question.replace(at, 2, name);
    switch (ShowMessageText(question, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
    case platform::IDYES:
        return Save();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

bool CFcsDocument::OpenWindow(std::int32_t kind, bool makeVisible) {
    if (!m_session) {
        (void)ReportError(kFcsDocumentNoSessionRoot);
        return false;
    }
    if (kind == 0)
        kind = eFcsViewCorrelation;
    if (!IsFcsViewKind(kind)) {
        (void)ReportError(kFcsDocumentInvalidViewKind);
        return false;
    }
    // A document whose first frame fails stays alive for the caller.
    m_autoDelete = false;
    if (!m_windows->OpenWindow(*this, kind, m_session->HostsWindows(), makeVisible)) {
        (void)ReportError(kFcsDocumentCannotCreateView);
        return false;
    }
    m_autoDelete = true;
    if (m_template)
        m_template->ChooseCurrentDocument();
    MakeCurrent();
    return true;
}

bool CFcsDocument::CreateViews(void* frame, bool flag) {
    return m_windows->CreateViews(*this, frame, flag);
}

void CFcsDocument::MakeCurrent() {
    if (m_template)
        m_template->MakeCurrent(this);
}

bool CFcsDocument::SetDisplayedDiagrams(bool countRate, bool correlation, bool countRateHistogram,
                                        bool pulseDensityHistogram) {
    return m_windows->SetDisplayedDiagrams(countRate, correlation, countRateHistogram,
                                           pulseDensityHistogram);
}

bool CFcsDocument::BeginReport() {
    return m_windows->BeginReport();
}

bool CFcsDocument::AddReportItem(std::int32_t index, std::int32_t repeat, std::int32_t printMode) {
    return m_windows->AddReportItem(index, repeat, printMode);
}

bool CFcsDocument::EndReport(std::int32_t printMode) {
    return m_windows->EndReport(printMode);
}

void CFcsDocument::NotifyFitResultsChanged() {
    (void)m_windows->PostCommandToViews(kCommandFitResultsChanged);
}

void CFcsDocument::NotifyWriteToMethodChanged() {
    (void)m_windows->PostCommandToViews(kCommandWriteToMethodChanged);
}

void CFcsDocument::OnCommand(std::uint32_t command) {
    switch (command) {
    case kCommandRefreshView:
        m_windows->RefreshCurrentView();
        break;
    case kCommandCloseWindow:
        // As the frame's system close: later, so that nothing runs on in a closed document.
        if (m_template) {
            platform::uiQueue().post([docTemplate = m_template, document = this] {
                if (docTemplate->IsFcsDocument(document))
                    docTemplate->CloseDocument(document);
            });
        }
        break;
    case kCommandUpdateTitle: {
        const std::string title = m_title;
        SetTitle(title.c_str());
        break;
    }
    default:
        break;
    }
}

void CFcsDocument::notifyIdle() {
    (void)m_windows->PostCommandToFirstView(kCommandRefreshView);
}

bool CFcsDocument::AttachOperation(CFcsOperation* operation) {
    if (!m_operations) {
        m_operations.reset(new (std::nothrow) CFcsOperationList());
        if (!m_operations)
            return ReportLowMemory();
        m_operations->SetFinishedHandler([this](CFcsOperation& finished) {
            if (auto* job = dynamic_cast<IFcsDocumentJob*>(&finished))
                job->ConcludeFor(*this);
        });
    }
    bool becameBusy = false, becameIdle = false;
    if (!m_operations->Add(operation, &becameBusy, &becameIdle))
        return false;
    if (becameBusy)
        m_windows->ShowNewData();
    if (becameIdle)
        notifyIdle();
    return true;
}

CFcsOperation* CFcsDocument::GetCurrentOperation(bool purge) {
    if (!m_operations)
        return nullptr;
    if (!purge)
        return m_operations->GetFirst();
    bool becameIdle = false;
    CFcsOperation* first = m_operations->GetFirst(&becameIdle);
    if (becameIdle)
        notifyIdle();
    return first;
}

void CFcsDocument::RequestStopCurrentOperation() {
    if (CFcsOperation* operation = GetCurrentOperation(false))
        operation->RequestStop();
}

bool CFcsDocument::FinishCurrentOperation(std::int64_t timeoutMs) {
    CFcsOperation* operation = GetCurrentOperation(true);
    if (!operation)
        return true;
    // No correlation operation runs with this status; the branch is kept for one that would.
    if (operation->GetStatusTextId() == CFcsOperation::kStatusScanning) {
        StopServingUiQueue(*operation, timeoutMs);
        return true;
    }
    return operation->IsFinished();
}

void CFcsDocument::FinishOperations() {
    if (m_operations)
        m_operations->FinishAll(kOperationStopTimeoutMs);
}

void CFcsDocument::ReleaseOperations() {
    if (!m_operations)
        return;
    if (m_session) {
        if (CFcsOperationList* root = m_session->RootOperations())
            m_operations->HandOverStillNeeded(*root);
    }
    m_operations->FinishAll(kOperationStopTimeoutMs);
    m_operations.reset();
}

bool CFcsDocument::hasSessionOrReport() {
    if (m_session)
        return true;
    (void)ReportError(kFcsDocumentNoSessionRoot);
    return false;
}

bool CFcsDocument::Save() {
    return hasSessionOrReport() && m_session->SaveFcsDocument(*this);
}

bool CFcsDocument::Export() {
    return hasSessionOrReport() && m_session->ExportFcsDocument(*this);
}

bool CFcsDocument::Evaluate(std::int32_t index, std::int32_t repeat) {
    return hasSessionOrReport() && m_session->StartFcsFit(*this, index, repeat);
}

bool CFcsDocument::ApplyFitSettingsToMethod(std::int32_t index, std::int32_t repeat) {
    return hasSessionOrReport() && m_session->WriteFcsFitToMethod(*this, index, repeat);
}

bool CFcsDocument::IsWriteToMethodAllowed() {
    return hasSessionOrReport() && m_session->IsWriteToMethodAllowed();
}

platform::ComPtr<platform::IDispatch> CFcsDocument::GetAutomationObject() {
    if (!m_automation) {
        try {
            m_automation = platform::makeCom<COleFcsDocument>(*this);
        } catch (const std::bad_alloc&) {
            return {};
        }
    }
    return platform::ComPtr<platform::IDispatch>(m_automation.get());
}

} // namespace ostra
