// The main frame's share of hardware events and posted errors: the two private messages that
// bring them to the user-interface thread, and delivery to the client documents.
#pragma once

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/posted_error.h>

#include <platform/sync/message_queue.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace mavik {

class IEventReceiver;

// The program creates one with its main frame; while it exists it is the process's main
// window for the hardware root (the newest one wins). Records wait in its own queues, one
// per message posted, so that a record is freed even when its message is never handled.
//
// Threads: PostHardwareEvent and PostPostedError from any thread; everything else on the
// queue's thread.
class CMainFrameEvents : public platform::MessageTarget {
public:
    static constexpr std::uint32_t kHardwareEventMessage = platform::WM_USER + 1;
    static constexpr std::uint32_t kPostedErrorMessage = platform::WM_USER + 2;

    explicit CMainFrameEvents(platform::MessageQueue& queue = platform::uiQueue());
    ~CMainFrameEvents() override;

    // Documents register when created and leave when destroyed.
    void AddDocument(IEventReceiver& document);
    void RemoveDocument(IEventReceiver& document);

    // False when there is no main window: the record is dropped.
    static bool PostHardwareEvent(std::unique_ptr<CHardwareEvent> record);
    static bool PostPostedError(std::unique_ptr<CPostedError> record);
    static bool HasMainWindow();

    void onMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;

    // Every registered document that still exists when its turn comes gets the event; then
    // the scan-end follow-up runs, whether or not any document had a sink.
    void DeliverEventToDocuments(const CHardwareEvent& record);

private:
    void enqueue(std::unique_ptr<CHardwareEvent> record);
    void enqueue(std::unique_ptr<CPostedError> record);
    void reportPostedError(CPostedError& record);
    bool isRegistered(const IEventReceiver* document) const;

    platform::MessageQueue& m_queue;
    std::mutex m_recordLock;                              // guards the two record queues
    std::deque<std::unique_ptr<CHardwareEvent>> m_events; // guarded by m_recordLock
    std::deque<std::unique_ptr<CPostedError>> m_errors;   // guarded by m_recordLock
    std::vector<IEventReceiver*> m_documents;             // queue thread only
};

} // namespace mavik
