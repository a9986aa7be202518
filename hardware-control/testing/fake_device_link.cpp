// A controller link for device tests.
#include <hardware-control/testing/fake_device_link.h>

namespace mavik::test_support {

// Stands in for a controller link: each call is recorded as a text line, and queries are answered
// from scripts set per command. A query is logged before its answer is looked up, so failed
// queries appear in the record too. One mutex guards the record, the scripts and the failing
// commands, which allows calls from several threads.
FakeDeviceLink::FakeDeviceLink(std::string name, std::int32_t hardwareType, std::string status)
    : CInterfacesOle("FakeDeviceLink", nullptr) {
    m_name = std::move(name);
    m_hardwareType = hardwareType;
    m_statusText = std::move(status);
}

void FakeDeviceLink::Script(const std::string& command, std::deque<std::string> answers) {
    std::lock_guard lock(m_mutex);
    // Replaces any earlier script of the command. An empty list makes its queries fail, as if
    // there were no script.
    m_answers[command] = std::move(answers);
}

void FakeDeviceLink::Fail(const std::string& command) {
    std::lock_guard lock(m_mutex);
    // A later Script call does not lift this; the command keeps failing for the life of the link.
    m_failing.insert(command);
}

std::vector<std::string> FakeDeviceLink::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::string> FakeDeviceLink::Commands() const {
    std::vector<std::string> commands;
    // Works on the copy that Calls returns, so the mutex is not held while filtering.
    for (const auto& call : Calls())
        if (call.rfind("send ", 0) == 0 || call.rfind("query ", 0) == 0)
            commands.push_back(call);
    return commands;
}

void FakeDeviceLink::ClearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void FakeDeviceLink::log(std::string line) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(line));
}

bool FakeDeviceLink::answer(const std::string& command, std::string& text) {
    std::lock_guard lock(m_mutex);
    auto script = m_answers.find(command);
    // The failure test comes before the script is touched, so a failing query uses up no answer.
    if (m_failing.count(command) || script == m_answers.end() || script->second.empty()) {
        text = "Error";
        return false;
    }
    text = script->second.front();
    // With the script "1", "2", the queries give "1", "2", "2" and so on.
    if (script->second.size() > 1)
        script->second.pop_front();
    return true;
}

bool FakeDeviceLink::SendCmd(std::string_view command) {
    // The log call takes and releases the mutex itself. It must stay ahead of the lock below,
    // because the mutex is not recursive.
    log("send " + std::string(command));
    std::lock_guard lock(m_mutex);
    return m_failing.count(std::string(command)) == 0;
}

bool FakeDeviceLink::SendCmdWait4Answer(std::string_view command, std::string& text) {
    log("query " + std::string(command));
    return answer(std::string(command), text);
}

bool FakeDeviceLink::SendCmdWait4AnswerToChar(std::string_view command, std::string& text,
                                              char terminator) {
    // The terminator is logged as a number, so a carriage return reads "to 13".
    log("query " + std::string(command) + " to " + std::to_string(static_cast<int>(terminator)));
    return answer(std::string(command), text);
}

bool FakeDeviceLink::SetAddressDelay(std::int32_t address, std::uint32_t milliseconds) {
    log("delay " + std::to_string(address) + " " + std::to_string(milliseconds));
    return true;
}

} // namespace mavik::test_support
