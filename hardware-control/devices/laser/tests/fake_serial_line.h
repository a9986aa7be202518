// A serial link for tests of the serial instruments: records every byte sent, every read with
// its terminator and time-out, every flush and release, and answers from a script.
#pragma once

#include <hardware-control/testing/fake_device_link.h>

#include <hardware-control/core/hardware_types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mavik::laser_test {

// The log has one entry per call: "> <text>" (the text as sent, line ends included),
// "< <terminator code> <time-out>", "flush", "free". A read answers the scripted answer of the
// text sent last (the last answer of a script is kept), "Error" when there is none; a text in
// `Fail` is refused at sending.
class FakeSerialLine : public test_support::FakeDeviceLink {
public:
    explicit FakeSerialLine(std::string name = "COM9")
        : FakeDeviceLink(std::move(name), hwtype::kSerialPort) {}

    void Answer(const std::string& text, std::deque<std::string> answers);
    void Refuse(const std::string& text);
    // A stalled line keeps every read waiting until Resume, as a laser that stops answering
    // keeps its reader waiting; the read then gets its answer.
    void Stall();
    void Resume();
    // Waits until a read is held by the stall; false after the time-out.
    bool WaitForStalledRead(std::chrono::milliseconds timeout);
    std::vector<std::string> Log() const;
    // Only the texts sent, in order.
    std::vector<std::string> Sent() const;
    void Clear();

    bool SendString(std::string_view text) override;
    std::string ReadAnswer(char terminator, std::int32_t timeoutMs) override;
    void FlushLine() override;
    void ReleaseLine() override;

private:
    void record(std::string entry);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_stalled = false;
    int m_stalledReads = 0;
    std::vector<std::string> m_log;
    std::map<std::string, std::deque<std::string>> m_script;
    std::set<std::string> m_refused;
    std::optional<std::string> m_pending;
};

} // namespace mavik::laser_test
