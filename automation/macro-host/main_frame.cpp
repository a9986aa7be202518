// Queueing and delivering system events on the user-interface thread.
#include <automation/macro-host/main_frame.h>

#include <automation/macro-host/kyr7vba_app.h>

namespace kyr7vba {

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
    m_draining = true;
    while (!m_events.empty()) {
        std::unique_ptr<SystemEventRecord> record = std::move(m_events.front());
        m_events.pop_front();
        try {
            Deliver(*record);
        } catch (...) {
            // A receiver's failure ends this record's delivery only.
        }
    }
    m_draining = false;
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
