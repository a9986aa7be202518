// The hidden main frame: everything that reaches the server from outside is queued here and
// handled later, in order, on the user-interface thread, never inside the call that brought it.
//
// System events: records are appended to a first-in-first-out queue; the first handler on the
// stack drains it, one record at a time. A receiver that pumps messages (a message box, a
// running macro) lets newer records arrive; they are appended and delivered by that outer drain
// after the current one, so delivery is strictly in posting order and never nested.
//
// Macro requests (the WM_VBA_* messages): each handler finds its project again by title and
// has the document carry the request out; it returns 1 when it did (or found the project), 0
// otherwise. Lines to execute keep a queue of their own, drained like the events, so that one
// line never runs inside another.
//
// Invariants:
//   1. m_draining is true exactly while DrainSystemEvents runs; m_linesBusy exactly while the
//      line queue is drained.
//   2. Every record taken from m_events or m_lines is freed after its delivery, delivered or
//      not; those still queued when the frame goes are freed undelivered.
#pragma once

#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/macro_request.h>
#include <automation/object-model/events/system_event_record.h>

#include <platform/sync/message_queue.h>

#include <cstdint>
#include <deque>
#include <memory>

namespace kyr7vba {

class CKyr7VbaApp;

class CMainFrame {
public:
    CMainFrame(CKyr7VbaApp& application, platform::MessageQueue& queue);
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Any thread: posts the record to the frame's thread. Records still queued when the frame
    // goes are freed undelivered.
    void PostSystemEvent(std::unique_ptr<SystemEventRecord> record);

    // The frame's thread: the handler of one posted record (null is ignored). Returns 1 when it
    // drained the queue, 0 when it only appended (a drain further up the stack delivers it).
    int OnSystemEventMessage(std::unique_ptr<SystemEventRecord> record);

    // Posts a request to the frame's thread; requests still queued when the frame goes are
    // freed unhandled.
    void PostRequest(std::uint32_t message, std::uintptr_t wParam,
                     std::unique_ptr<MacroRequest> request);
    // The frame's thread: the handler of one request message.
    int OnRequestMessage(std::uint32_t message, std::uintptr_t wParam,
                         std::unique_ptr<MacroRequest> request);

    // The close of the frame: while code runs, the code is stopped and the close waits for the
    // queue's next turn (0); then the projects are closed, asking about modified ones, and the
    // application's close handler runs (1).
    int OnClose();
    void PostClose();

private:
    void DrainSystemEvents();
    void Deliver(SystemEventRecord& record);
    platform::ComPtr<CKyr7VbaDoc> ProjectOf(const MacroRequest* request) const;
    int OnMacroRun(std::unique_ptr<MacroRequest> request);
    int OnRecordStart(std::unique_ptr<MacroRequest> request);
    int OnMacroOperation(std::uint32_t message, std::unique_ptr<MacroRequest> request);
    int OnExecuteLine(std::unique_ptr<MacroRequest> request);

    CKyr7VbaApp& m_application;
    platform::MessageQueue& m_queue;
    std::deque<std::unique_ptr<SystemEventRecord>> m_events; // frame's thread only
    bool m_draining = false;                                 // frame's thread only
    std::deque<std::unique_ptr<MacroRequest>> m_lines;       // frame's thread only
    bool m_linesBusy = false;                                // frame's thread only
    bool m_closeRequested = false;                           // frame's thread only
    // Posted handlers hold it weakly: a record posted to a frame that has gone is freed.
    std::shared_ptr<CMainFrame*> m_self;
};

} // namespace kyr7vba
