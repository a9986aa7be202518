// A controller link for device tests: records every command, answers from a script, and has
// the status text and the answer-up-to-a-character reads of a real link.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace mavik::test_support {

// Calls are recorded as "send <command>", "query <command>" and "query <command> to <code>"
// (the terminator's character code), in order; "delay <address> <ms>" when a command set
// binds with a gap. A query answers the next scripted answer of its command; the last answer
// of a script is kept for further queries. A query without a script, or a command listed in
// `failing`, fails (a failed query answers "Error").
class FakeDeviceLink : public CInterfacesOle {
public:
    FakeDeviceLink(std::string name, std::int32_t hardwareType, std::string status = "connected");

    void Script(const std::string& command, std::deque<std::string> answers);
    void Fail(const std::string& command);
    std::vector<std::string> Calls() const;
    // Only the commands sent and queried, without the other records.
    std::vector<std::string> Commands() const;
    void ClearCalls();
    void SetStatusText(std::string text) { m_statusText = std::move(text); }

    bool Init() override { return true; }
    bool SendCmd(std::string_view command) override;
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override;
    bool SendCmdWait4AnswerToChar(std::string_view command, std::string& answer,
                                  char terminator) override;
    bool SetAddressDelay(std::int32_t address, std::uint32_t milliseconds) override;
    bool SetLastSendTime(std::int32_t, std::int64_t) override { return true; }
    void WaitAddressDelay(std::int32_t) override {}
    void MarkAddressSend(std::int32_t) override {}

private:
    bool answer(const std::string& command, std::string& answer);
    void log(std::string line);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::map<std::string, std::deque<std::string>> m_answers;
    std::set<std::string> m_failing;
};

} // namespace mavik::test_support
