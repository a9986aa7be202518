// Simulated stage controllers for the stage tests: a CAN controller that answers the stage
// commands from a small model of two axes, and a serial line that answers from a script.
#pragma once

#include <hardware-control/testing/fake_device_link.h>

#include <platform/base/clock.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace mavik::stage_test {

// The CAN controller (node "N"): every text is recorded as sent or asked, with its carriage
// return. Each axis has a position, a velocity, a lower limit switch (closed below its edge)
// and its mode words. A status query ("Xm1\r") first lets the axis travel one velocity's worth
// of steps and advances the clock by 1 ms; it reports bit 0 while a move is still settling and
// bit 1 while the switch is closed. A switch that opens moves on to the next scripted edge. A
// target ("XT...") is reached at once, off by the next scripted arrival error, and keeps the axis
// busy for `busyPolls` busy queries.
class FakeStageController : public test_support::FakeDeviceLink {
public:
    struct Axis {
        std::int32_t position = 0;
        std::int32_t velocity = 0;
        std::deque<std::int32_t> edges{-1000000};
        std::deque<std::int32_t> arrivalErrors;
        std::int32_t busy = 0;
        std::map<std::int32_t, std::int32_t> modes{{2, 1}, {5, 1}, {8, 0}};
        std::int32_t speed = 20;
        std::int32_t acceleration = 100;
        std::int32_t upper = 40000;
        std::int32_t lower = -40000;
        bool wasClosed = false;
        bool Closed() const { return position < edges.front(); }
    };

    explicit FakeStageController(platform::ManualClock* clock = nullptr);

    // The axes, changed under the controller's lock: Edit([](Axis& x, Axis& y) { ... }).
    template <class F>
    void Edit(F change) {
        std::lock_guard lock(m_mutex);
        change(m_axes[0], m_axes[1]);
    }
    Axis X() const {
        std::lock_guard lock(m_mutex);
        return m_axes[0];
    }
    Axis Y() const {
        std::lock_guard lock(m_mutex);
        return m_axes[1];
    }
    std::atomic<std::int32_t> busyPolls{0};
    // Texts answered with "Error" (queries) or refused (commands).
    void FailText(const std::string& text);
    // Every text in order, as sent.
    std::vector<std::string> Texts() const;
    std::vector<std::string> TextsStartingWith(const std::string& prefix) const;
    void ClearTexts();

    bool SendCmd(std::string_view command) override;
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override;

private:
    Axis& axisOf(char letter) { return m_axes[letter == 'X' ? 0 : 1]; }
    bool handle(const std::string& text, std::string* answer);

    platform::ManualClock* m_clock;
    mutable std::mutex m_mutex;
    Axis m_axes[2];
    std::vector<std::string> m_texts;
    std::set<std::string> m_failing;
};

// A serial line: written texts are recorded ("write <text>", "release"), and the answer read
// after a text is the next scripted answer of that text ("Error" without one).
class FakeSerialLine : public test_support::FakeDeviceLink {
public:
    FakeSerialLine();

    void Answer(const std::string& text, std::deque<std::string> answers);
    std::vector<std::string> Writes() const;
    std::vector<std::string> Log() const;
    void ClearLog();

    bool SendString(std::string_view text) override;
    std::string ReadAnswer(char terminator, std::int32_t timeoutMs) override;
    void ReleaseLine() override;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::string m_lastWritten;
    std::map<std::string, std::deque<std::string>> m_answers;
};

} // namespace mavik::stage_test
