// An adjustment host for tests: it keeps the boxes it was asked to show, answers questions as
// told, counts beeps and event pumps (running a hook of the test at each pump, where the events
// of a real host would be handled), and runs on a clock that moves only when slept on.
#pragma once

#include <pinhole/engine/adjust_host.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pinhole::test_support {

class RecordingHost : public pinhole::IAdjustHost {
public:
    void Warn(std::string_view text) override {
        std::lock_guard lock(m_mutex);
        m_warnings.emplace_back(text);
    }
    bool AskYesNo(std::string_view text, std::string_view /*caption*/) override {
        std::lock_guard lock(m_mutex);
        m_questions.emplace_back(text);
        return answerYes;
    }
    void Beep() override {
        std::lock_guard lock(m_mutex);
        ++m_beeps;
    }
    void PumpEvents() override {
        {
            std::lock_guard lock(m_mutex);
            ++m_pumps;
        }
        if (onPump)
            onPump();
    }
    bool EscapePressed() override { return escape; }
    void ClearEscape() override { escape = false; }
    platform::Clock& Clock() override { return clock; }

    std::vector<std::string> Warnings() const {
        std::lock_guard lock(m_mutex);
        return m_warnings;
    }
    std::vector<std::string> Questions() const {
        std::lock_guard lock(m_mutex);
        return m_questions;
    }
    int Beeps() const {
        std::lock_guard lock(m_mutex);
        return m_beeps;
    }
    int Pumps() const {
        std::lock_guard lock(m_mutex);
        return m_pumps;
    }

    bool answerYes = false;
    bool escape = false;
    std::function<void()> onPump;
    platform::ManualClock clock;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_questions;
    int m_beeps = 0;
    int m_pumps = 0;
};

} // namespace pinhole::test_support
