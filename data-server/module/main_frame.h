// CMainFrame: the data server's hidden main frame. It is never shown; it receives what the
// data server's worker threads post to the user-interface thread: error texts, a session's
// scan-stopped notification and message-box requests.
#pragma once

#include <platform/sync/message_queue.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ostra {

class CDataServerApp;

inline constexpr std::uint32_t WM_DATASERVER_ERROR_TEXT = platform::WM_USER + 2;
inline constexpr std::uint32_t WM_DATASERVER_SESSION_NOTIFY = platform::WM_USER + 3;
inline constexpr std::uint32_t WM_DATASERVER_MESSAGE_BOX = platform::WM_USER + 4;

// A worker's message box, shared by the worker that waits and the frame that shows it.
struct MessageBoxRequest {
    std::string text;
    std::string caption; // empty: the program's name
    unsigned type = 0;
    std::mutex lock;
    std::condition_variable done;
    bool begun = false;     // the frame has taken it up; the box is being shown
    bool withdrawn = false; // the worker stopped waiting before that; it is never shown
    bool answered = false;
    int result = 0; // the button id
};

// Posting is thread-safe; everything else runs on the queue's thread. Texts and requests wait
// in the frame's own tables and travel as numbers, so a message the queue drops when the frame
// goes frees what it carried, and a request whose frame went answers 0.
class CMainFrame final : public platform::MessageTarget {
public:
    CMainFrame(CDataServerApp& app, platform::MessageQueue& queue);
    ~CMainFrame() override;

    void PostErrorText(std::string text);
    bool PostSessionNotification(std::uint64_t sessionId);
    // False when the request could not be posted.
    bool PostMessageBox(std::shared_ptr<MessageBoxRequest> request);

    void onMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CDataServerApp& m_app;
    platform::MessageQueue& m_queue;
    std::mutex m_lock;
    std::uint64_t m_nextKey = 1;                                         // guarded by m_lock
    std::map<std::uint64_t, std::string> m_texts;                        // guarded by m_lock
    std::map<std::uint64_t, std::shared_ptr<MessageBoxRequest>> m_boxes; // guarded by m_lock
};

} // namespace ostra
