// The main frame's share of hardware events and posted errors: the two private messages that
// bring them to the user-interface thread, and delivery to the client documents.
#include <hardware-control/core/main_frame_events.h>

#include <hardware-control/core/event_receiver.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/dispatch.h>

#include <algorithm>

namespace mavik {

namespace {

// DISPID of the client sink's event method.
constexpr platform::DispId kSinkEventDispId = 2;

// The process's main window. Posting happens under this lock, so that no message is posted
// to a frame that is being destroyed.
constinit std::mutex g_mainWindowLock;
constinit CMainFrameEvents* g_mainWindow = nullptr;

void callSink(platform::IDispatch& sink, const CHardwareEvent& record) {
    std::vector<platform::Variant> args;
    args.reserve(4);
    args.emplace_back(record.code);
    args.emplace_back(record.name);
    args.emplace_back(record.value);
    args.emplace_back(record.data);
    try {
        // A failing or dead client must not disturb delivery to the others.
        (void)sink.Invoke(kSinkEventDispId, platform::InvokeKind::Method, args, nullptr);
    } catch (...) {
    }
}

} // namespace

CMainFrameEvents::CMainFrameEvents(platform::MessageQueue& queue)
    : platform::MessageTarget(queue), m_queue(queue) {
    std::lock_guard guard(g_mainWindowLock);
    g_mainWindow = this;
}

CMainFrameEvents::~CMainFrameEvents() {
    {
        std::lock_guard guard(g_mainWindowLock);
        if (g_mainWindow == this)
            g_mainWindow = nullptr;
    }
    stopMessages();
}

void CMainFrameEvents::AddDocument(IEventReceiver& document) {
    if (!isRegistered(&document))
        m_documents.push_back(&document);
}

void CMainFrameEvents::RemoveDocument(IEventReceiver& document) {
    std::erase(m_documents, &document);
}

bool CMainFrameEvents::isRegistered(const IEventReceiver* document) const {
    return std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end();
}

bool CMainFrameEvents::HasMainWindow() {
    std::lock_guard guard(g_mainWindowLock);
    return g_mainWindow != nullptr;
}

bool CMainFrameEvents::PostHardwareEvent(std::unique_ptr<CHardwareEvent> record) {
    std::lock_guard guard(g_mainWindowLock);
    if (!g_mainWindow || !record)
        return false;
    g_mainWindow->enqueue(std::move(record));
    return true;
}

bool CMainFrameEvents::PostPostedError(std::unique_ptr<CPostedError> record) {
    std::lock_guard guard(g_mainWindowLock);
    if (!g_mainWindow || !record)
        return false;
    g_mainWindow->enqueue(std::move(record));
    return true;
}

void CMainFrameEvents::enqueue(std::unique_ptr<CHardwareEvent> record) {
    {
        std::lock_guard guard(m_recordLock);
        m_events.push_back(std::move(record));
    }
    m_queue.post(this, kHardwareEventMessage, 0, 0);
}

void CMainFrameEvents::enqueue(std::unique_ptr<CPostedError> record) {
    {
        std::lock_guard guard(m_recordLock);
        m_errors.push_back(std::move(record));
    }
    m_queue.post(this, kPostedErrorMessage, 0, 0);
}

void CMainFrameEvents::onMessage(std::uint32_t msg, std::uintptr_t, std::intptr_t) {
    // Each message stands for the oldest waiting record of its kind; a handler that drains the
    // queue re-entrantly (a client pumping messages in its sink) takes the next one.
    if (msg == kHardwareEventMessage) {
        std::unique_ptr<CHardwareEvent> record;
        {
            std::lock_guard guard(m_recordLock);
            if (m_events.empty())
                return;
            record = std::move(m_events.front());
            m_events.pop_front();
        }
        DeliverEventToDocuments(*record);
    } else if (msg == kPostedErrorMessage) {
        std::unique_ptr<CPostedError> record;
        {
            std::lock_guard guard(m_recordLock);
            if (m_errors.empty())
                return;
            record = std::move(m_errors.front());
            m_errors.pop_front();
        }
        reportPostedError(*record);
    }
}

void CMainFrameEvents::DeliverEventToDocuments(const CHardwareEvent& record) {
    CKyr* root = CKyr::Current();
    if (record.code == eEventDspStop) {
        // Consumed here: the stop runs once, on this thread, and no client sees the event.
        if (root)
            root->StopScanOnDspStop();
        return;
    }
    // A client call during delivery may close documents: each one is checked before its turn.
    const std::vector<IEventReceiver*> snapshot = m_documents;
    for (IEventReceiver* document : snapshot) {
        if (!isRegistered(document) || document->AreEventsOff())
            continue;
        if (platform::ComPtr<platform::IDispatch> sink = document->GetEventSink())
            callSink(*sink, record);
    }
    // The grab's running state is cleared even when no client listens, so later scans start.
    root = CKyr::Current();
    if (record.code == eEventScanEnd && root)
        root->ClearScanActiveAfterScanEnd();
}

void CMainFrameEvents::reportPostedError(CPostedError& record) {
    if (record.source) {
        if (record.stringId != 0)
            record.source->ReportErrorId(record.stringId);
        else
            record.source->ReportError(record.text);
        return;
    }
    CKyr* root = CKyr::Current();
    if (!root)
        return;
    const char* loaded = record.stringId != 0 ? LoadResourceString(record.stringId) : nullptr;
    root->ReportError(loaded ? std::string_view(loaded) : std::string_view(record.text), nullptr);
}

} // namespace mavik
