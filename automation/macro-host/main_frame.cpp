// Queueing and delivering system events, and carrying out macro requests, on the
// user-interface thread.
#include <automation/macro-host/main_frame.h>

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

int CMainFrame::OnRequestMessage(std::uint32_t message, std::uintptr_t wParam,
                                 std::unique_ptr<MacroRequest> request) {
    // The application stays while its request runs, whatever the request's code does.
    const auto keep = m_application.Self().lock();
    IMacroHostRoot* root = m_application.Root();
    switch (message) {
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
    default:
        return 0;
    }
}

platform::ComPtr<CKyr7VbaDoc> CMainFrame::ProjectOf(const MacroRequest* request) const {
    return request != nullptr ? m_application.FindProjectByTitle(request->ProjectTitle) : nullptr;
}

int CMainFrame::OnRecordStart(std::unique_ptr<MacroRequest> request) {
    IMacroHostRoot* root = m_application.Root();
    const auto document = ProjectOf(request.get());
    if (root == nullptr || !document)
        return 0;
    (void)root->Recorder().StartRecord(document.get(), request->ModuleName, request->MacroName,
                                       request->Description);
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
    // A listener that throws stops the listener walk; the later receivers still run.
    CSystemEventListenerList& listeners = m_application.Listeners();
    if (plain)
        (void)listeners.DeliverSystemEvent(record.EventNr, record.Param);
    else
        (void)listeners.DeliverPropertyEvent(record.EventNr, record.ObjectName, record.PropertyNr,
                                             record.Param);
    m_application.CallClientEventHandler(record);
}

} // namespace kyr7vba
