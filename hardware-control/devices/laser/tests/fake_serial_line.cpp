// A serial link for tests of the serial instruments.
#include <hardware-control/devices/laser/tests/fake_serial_line.h>

namespace mavik::laser_test {

// Replaces any earlier script for the text. An empty list counts as no script, so the read after
// it answers "Error". An answer already pending is kept.
void FakeSerialLine::Answer(const std::string& text, std::deque<std::string> answers) {
    std::lock_guard lock(m_lock);
    m_script[text] = std::move(answers);
}

void FakeSerialLine::Refuse(const std::string& text) {
    std::lock_guard lock(m_lock);
    m_refused.insert(text);
}

std::vector<std::string> FakeSerialLine::Log() const {
    std::lock_guard lock(m_lock);
    return m_log;
}

std::vector<std::string> FakeSerialLine::Sent() const {
    std::vector<std::string> sent;
    for (const auto& entry : Log())
        if (entry.rfind("> ", 0) == 0)
            sent.push_back(entry.substr(2));
    return sent;
}

void FakeSerialLine::Clear() {
    std::lock_guard lock(m_lock);
    m_log.clear();
}

// The caller must hold m_lock; the mutex is not recursive, so locking it again here would
// deadlock.
void FakeSerialLine::record(std::string entry) {
    m_log.push_back(std::move(entry));
}

bool FakeSerialLine::SendString(std::string_view text) {
    std::lock_guard lock(m_lock);
    const std::string sent(text);
    record("> " + sent);
    // Drops an answer that was never read, so it cannot be taken for the answer to this text. The
    // text is logged before the refusal check, so Sent also lists refused texts.
    m_pending.reset();
    if (m_refused.count(sent))
        return false;
    auto script = m_script.find(sent);
    if (script != m_script.end() && !script->second.empty()) {
        m_pending = script->second.front();
        // With the script {"a", "b"} the first send gets a, and every later one b.
        if (script->second.size() > 1)
            script->second.pop_front();
    }
    return true;
}

void FakeSerialLine::Stall() {
    std::lock_guard lock(m_lock);
    m_stalled = true;
}

void FakeSerialLine::Resume() {
    {
        std::lock_guard lock(m_lock);
        m_stalled = false;
    }
    m_changed.notify_all();
}

bool FakeSerialLine::WaitForStalledRead(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, timeout, [this] { return m_stalledReads > 0; });
}

std::string FakeSerialLine::ReadAnswer(char terminator, std::int32_t timeoutMs) {
    std::unique_lock lock(m_lock);
    record("< " + std::to_string(static_cast<int>(terminator)) + " " + std::to_string(timeoutMs));
    if (m_stalled) {
        ++m_stalledReads;
        m_changed.notify_all();
        // Waiting releases m_lock, so sends, log reads and Resume go on meanwhile. The pending
        // answer is picked only afterwards, so a text sent during the stall decides it.
        m_changed.wait(lock, [this] { return !m_stalled; });
        --m_stalledReads;
    }
    std::string answer = m_pending.value_or("Error");
    m_pending.reset();
    return answer;
}

void FakeSerialLine::FlushLine() {
    std::lock_guard lock(m_lock);
    record("flush");
}

void FakeSerialLine::ReleaseLine() {
    std::lock_guard lock(m_lock);
    record("free");
}

} // namespace mavik::laser_test
