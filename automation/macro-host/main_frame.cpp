// Queueing and delivering system events, and carrying out macro requests, on the
// user-interface thread.
#include <automation/macro-host/main_frame.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/macro.h>

namespace kyr7vba {

namespace {

// Sets a busy flag for the scope, whatever ends it.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace

CMainFrame::CMainFrame(CKyr7VbaApp& application, platform::MessageQueue& queue)
    : m_application(application), m_queue(queue), m_self(std::make_shared<CMainFrame*>(this)) {}

CMainFrame::~CMainFrame() = default;

void CMainFrame::PostSystemEvent(std::unique_ptr<SystemEventRecord> record) {
    // std::function needs a copyable callable: the record travels in a shared holder.
    auto held = std::make_shared<std::unique_ptr<SystemEventRecord>>(std::move(record));
    std::weak_ptr<CMainFrame*> frame = m_self;
    m_queue.post([frame, held] {
        if (const auto self = frame.lock())
            (void)(*self)->OnSystemEventMessage(std::move(*held));
    });
}

void CMainFrame::PostRequest(std::uint32_t message, std::uintptr_t wParam,
                             std::unique_ptr<MacroRequest> request) {
    auto held = std::make_shared<std::unique_ptr<MacroRequest>>(std::move(request));
    std::weak_ptr<CMainFrame*> frame = m_self;
    m_queue.post([frame, held, message, wParam] {
        if (const auto self = frame.lock())
            (void)(*self)->OnRequestMessage(message, wParam, std::move(*held));
    });
}

void CMainFrame::PostClose() {
    std::weak_ptr<CMainFrame*> frame = m_self;
    m_queue.post([frame] {
        if (const auto self = frame.lock())
            (void)(*self)->OnClose();
    });
}

int CMainFrame::OnRequestMessage(std::uint32_t message, std::uintptr_t wParam,
                                 std::unique_ptr<MacroRequest> request) {
    // The application stays while its request runs, whatever the request's code does.
    const auto keep = m_application.Self().lock();
    IMacroHostRoot* root = m_application.Root();
    switch (message) {
    case WM_VBA_MACRO_RUN:
        return OnMacroRun(std::move(request));
    case WM_VBA_RECORD_START:
        return OnRecordStart(std::move(request));
    case WM_VBA_RECORD_END:
        if (root == nullptr)
            return 0;
        (void)root->Recorder().EndRecord(static_cast<std::int32_t>(wParam));
        return 1;
    case WM_VBA_RECORD_CANCEL:
        if (root == nullptr)
            return 0;
        (void)root->Recorder().CancelRecord();
        return 1;
    case WM_VBA_MACRO_EDIT:
    case WM_VBA_MACRO_STEP:
    case WM_VBA_MACRO_DELETE:
        return OnMacroOperation(message, std::move(request));
    case WM_VBA_EXECUTE_LINE:
        return OnExecuteLine(std::move(request));
    case WM_VBA_CANCEL_MACROS:
        (void)m_application.BreakMacros();
        return 1;
    case WM_VBA_MACRO_DIALOG:
        return m_application.RunMacroDialog() != 0 ? 1 : 0;
    default:
        return 0;
    }
}

platform::ComPtr<CKyr7VbaDoc> CMainFrame::ProjectOf(const MacroRequest* request) const {
    return request != nullptr ? m_application.FindProjectByTitle(request->ProjectTitle) : nullptr;
}

int CMainFrame::OnMacroRun(std::unique_ptr<MacroRequest> request) {
    const auto document = ProjectOf(request.get());
    if (!document)
        return 0;
    if (!document->MacroExist(request->MacroName))
        return 1;
    document->SetRunning(true);
    (void)document->ExecuteRun(request->MacroName);
    document->SetRunning(false);
    if (const auto& events = m_application.EventObject())
        events->ThrowEvent(enumEvent::eEventMacroStopped, platform::Variant());
    return 1;
}

int CMainFrame::OnRecordStart(std::unique_ptr<MacroRequest> request) {
    IMacroHostRoot* root = m_application.Root();
    const auto document = ProjectOf(request.get());
    if (root == nullptr || !document)
        return 0;
    m_application.EditorLink().HideForRecording();
    (void)root->Recorder().StartRecord(document.get(), request->ModuleName, request->MacroName,
                                       request->Description);
    return 1;
}

int CMainFrame::OnMacroOperation(std::uint32_t message, std::unique_ptr<MacroRequest> request) {
    const auto document = ProjectOf(request.get());
    if (!document)
        return 0;
    if (message == WM_VBA_MACRO_EDIT)
        (void)document->ExecuteEdit(request->MacroName);
    else if (message == WM_VBA_MACRO_STEP)
        (void)document->ExecuteStep(request->MacroName);
    else
        (void)document->ExecuteDelete(request->MacroName);
    return 1;
}

int CMainFrame::OnExecuteLine(std::unique_ptr<MacroRequest> request) {
    m_lines.push_back(std::move(request));
    if (m_linesBusy)
        return 0;
    const BusyScope busy(m_linesBusy);
    while (!m_lines.empty()) {
        const std::unique_ptr<MacroRequest> line = std::move(m_lines.front());
        m_lines.pop_front();
        const auto document = ProjectOf(line.get());
        if (!document)
            continue;
        if (line->macroNameCut)
            // What was cut off is not what was asked for: the line is refused as it stands.
            m_application.ShowMessageBox("Unable to parse expression.");
        else
            (void)document->ExecuteLineNow(line->MacroName);
    }
    return 1;
}

int CMainFrame::OnClose() {
    if (!m_closeRequested && m_application.IsAnyProjectRunning()) {
        // The running code ends at its next statement; the close follows on the queue's next
        // turn, once the code's own handlers have returned.
        m_closeRequested = true;
        (void)m_application.BreakMacros();
        PostClose();
        return 0;
    }
    m_closeRequested = false;
    (void)m_application.CloseAllProjects();
    m_application.OnFrameClosed();
    return 1;
}

int CMainFrame::OnSystemEventMessage(std::unique_ptr<SystemEventRecord> record) {
    if (!record)
        return 0;
    m_events.push_back(std::move(record));
    if (m_draining)
        return 0;
    DrainSystemEvents();
    return 1;
}

void CMainFrame::DrainSystemEvents() {
    const auto keep = m_application.Self().lock();
    const BusyScope busy(m_draining);
    while (!m_events.empty()) {
        std::unique_ptr<SystemEventRecord> record = std::move(m_events.front());
        m_events.pop_front();
        try {
            Deliver(*record);
        } catch (...) {
            // A receiver's failure ends this record's delivery only.
        }
    }
}

void CMainFrame::Deliver(SystemEventRecord& record) {
    if (!m_application.EventsEnabled())
        return;
    const bool plain = record.kind == SystemEventKind::Plain;
    if (ISystemEventFilter* filter = m_application.RootEventFilter()) {
        const bool consumed = plain ? filter->OnSystemEvent(record.EventNr, record.Param)
                                    : filter->OnPropertyEvent(record.EventNr, record.ObjectName,
                                                              record.PropertyNr, record.Param);
        if (consumed)
            return;
    }
    if (IMacroHostRoot* root = m_application.Root())
        root->ForwardToCorrelationModule(record);
    // A listener that throws stops the listener walk; the later receivers still run.
    CSystemEventListenerList& listeners = m_application.Listeners();
    if (plain)
        (void)listeners.DeliverSystemEvent(record.EventNr, record.Param);
    else
        (void)listeners.DeliverPropertyEvent(record.EventNr, record.ObjectName, record.PropertyNr,
                                             record.Param);
    // The projects whose code runs; each gets the same value.
    for (const auto& document : m_application.DocTemplate().Snapshot()) {
        if (!document->IsRunning())
            continue;
        if (plain)
            document->OnSystemEvent(record.EventNr, record.Param);
        else
            document->OnPropertyEvent(record.EventNr, record.ObjectName, record.PropertyNr,
                                      record.Param);
    }
    m_application.CallClientEventHandler(record);
}

} // namespace kyr7vba
