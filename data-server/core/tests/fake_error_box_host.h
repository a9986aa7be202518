// An application for error reporting without windows: it records every box and answers from a
// script, on a message queue that the test drains.
#pragma once

#include <data-server/core/error_box_host.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace ostra::testing {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned type = 0;
};

class FakeErrorBoxHost : public IErrorBoxHost {
public:
    FakeErrorBoxHost() { queue.attachToCurrentThread(); }

    int ShowMessageBox(std::string_view text, std::string_view caption, unsigned type) override {
        std::lock_guard guard(m_lock);
        m_boxes.push_back({std::string(text), std::string(caption), type});
        if (m_answers.empty())
            return platform::IDOK;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    bool HasMainFrame() const override { return mainFrame.load(); }

    void answerNext(int answer) {
        std::lock_guard guard(m_lock);
        m_answers.push_back(answer);
    }
    std::vector<ShownBox> boxes() const {
        std::lock_guard guard(m_lock);
        return m_boxes;
    }
    // The texts of the boxes shown, in order.
    std::vector<std::string> texts() const {
        std::lock_guard guard(m_lock);
        std::vector<std::string> shown;
        for (const ShownBox& box : m_boxes)
            shown.push_back(box.text);
        return shown;
    }

    platform::MessageQueue queue;
    std::atomic<bool> mainFrame{true};

private:
    mutable std::mutex m_lock;
    std::vector<ShownBox> m_boxes;
    std::deque<int> m_answers;
};

// A registered fake application for the length of a test.
struct RegisteredFakeHost {
    FakeErrorBoxHost host;
    CErrorHostRegistration registration{host, host.queue};
};

} // namespace ostra::testing
