// The data server's hidden main frame.
#include <data-server/module/main_frame.h>

#include <data-server/module/data_server_app.h>

#include <platform/base/answers.h>

namespace ostra {

CMainFrame::CMainFrame(CDataServerApp& app, platform::MessageQueue& queue)
    : platform::MessageTarget(queue), m_app(app), m_queue(queue) {}

// Requests are taken out of the table under m_lock and answered after it is released, so the
// frame's lock and a request's lock are not held together here. Texts that were not shown go with
// m_texts.
CMainFrame::~CMainFrame() {
    // Comes before the tables are emptied, while the members that onMessage uses still exist.
    stopMessages();
    std::map<std::uint64_t, std::shared_ptr<MessageBoxRequest>> boxes;
    {
        std::lock_guard guard(m_lock);
        boxes.swap(m_boxes);
    }
    // Workers still waiting for a box that was never shown get 0.
    for (auto& [key, request] : boxes) {
        std::lock_guard guard(request->lock);
        // answered is set together with the result under the request's lock, so a waiting worker
        // that wakes finds both; the 0 stands for no button.
        request->answered = true;
        request->result = 0;
        request->done.notify_all();
    }
}

// The text is stored before its key is posted. The other way round, the user-interface thread
// could handle the message first, find no entry and drop it, leaving the text in the table.
void CMainFrame::PostErrorText(std::string text) {
    std::uint64_t key = 0;
    {
        std::lock_guard guard(m_lock);
        // Texts and boxes draw from one counter, so a key is not given out twice: if a text takes
        // 1, the next box gets 2.
        key = m_nextKey++;
        m_texts.emplace(key, std::move(text));
    }
    m_queue.post(this, WM_DATASERVER_ERROR_TEXT, 0, static_cast<std::intptr_t>(key));
}

// The session id itself travels in the message, so this needs neither a table entry nor the lock.
bool CMainFrame::PostSessionNotification(std::uint64_t sessionId) {
    m_queue.post(this, WM_DATASERVER_SESSION_NOTIFY, 0, static_cast<std::intptr_t>(sessionId));
    return true;
}

// A null request is refused here, which lets onMessage use the stored pointer without testing it.
// As with texts, the entry is made before the message is posted.
bool CMainFrame::PostMessageBox(std::shared_ptr<MessageBoxRequest> request) {
    if (!request)
        return false;
    std::uint64_t key = 0;
    {
        std::lock_guard guard(m_lock);
        key = m_nextKey++;
        m_boxes.emplace(key, std::move(request));
    }
    m_queue.post(this, WM_DATASERVER_MESSAGE_BOX, 0, static_cast<std::intptr_t>(key));
    return true;
}

// lParam holds the number that was posted: a table key for texts and boxes, the session id for a
// notification. An unknown key or message is ignored.
void CMainFrame::onMessage(std::uint32_t msg, std::uintptr_t, std::intptr_t lParam) {
    const auto key = static_cast<std::uint64_t>(lParam);
    switch (msg) {
    case WM_DATASERVER_ERROR_TEXT: {
        std::string text;
        {
            std::lock_guard guard(m_lock);
            const auto it = m_texts.find(key);
            if (it == m_texts.end())
                return;
            // The text is moved out and its entry erased before the box opens. A box held open
            // under m_lock would block each worker that wants to post meanwhile.
            text = std::move(it->second);
            m_texts.erase(it);
        }
        m_app.DoMessageBox(text, platform::MB_OK);
        return;
    }
    case WM_DATASERVER_SESSION_NOTIFY:
        m_app.OnSessionNotification(key);
        return;
    case WM_DATASERVER_MESSAGE_BOX: {
        std::shared_ptr<MessageBoxRequest> request;
        {
            std::lock_guard guard(m_lock);
            const auto it = m_boxes.find(key);
            if (it == m_boxes.end())
                return;
            request = std::move(it->second);
            m_boxes.erase(it);
        }
        {
            // withdrawn is read and begun is set under one hold of the request's lock, so a worker
            // that gives up under the same lock either stops the box or sees that it has begun.
            std::lock_guard guard(request->lock);
            if (request->withdrawn)
                return;
            request->begun = true;
        }
        // On this thread DoMessageBox shows the box itself.
        const int result = m_app.DoMessageBox(request->text, request->type, request->caption);
        // The lock is taken again only after the box has closed; while it is open, the worker can
        // still get at the request's flags.
        std::lock_guard guard(request->lock);
        request->answered = true;
        request->result = result;
        request->done.notify_all();
        return;
    }
    default:
        return;
    }
}

} // namespace ostra
