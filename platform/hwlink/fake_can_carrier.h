// A CAN carrier without a bus, for the offline instrument and tests: modules are scripted per
// address (a fixed reply per command, a default reply, or a function), and everything sent is
// recorded.
#pragma once

#include <platform/hwlink/can_carrier.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::hwlink {

class FakeCanCarrier : public CanCarrier {
public:
    // Returns the answer data (the carrier adds "P" and the address), or nothing for silence.
    using Module = std::function<std::optional<std::string>(const std::string& command)>;

    struct Sent {
        std::string framed;  // exactly as given to sendString
        char address = 0;    // 0 when the text was not framed
        std::string command; // with its carriage return
    };

    // Scripting. A command reply wins over a module function, which wins over the default.
    // Commands are matched with their carriage return ("Tv\r").
    void setReply(char address, std::string command, std::string data);
    void setDefaultReply(char address, std::string data);
    void setModule(char address, Module module);
    // Queues a whole answer line as it stands, e.g. one from a wrong address.
    void queueLine(std::string line);
    // Makes the next `count` sends fail.
    void failSends(int count);
    void setStatus(Status status);

    std::vector<Sent> sent() const;
    void clearSent();
    std::size_t pendingAnswers() const;
    int flushCount() const;
    int releaseCount() const;
    // The time-out of the last readAnswer, to check what callers ask for.
    std::int32_t lastReadTimeout() const;

    Status sendString(std::string_view framed) override;
    // Never sleeps: an empty queue is a time-out at once.
    Expected<std::string> readAnswer(char terminator, std::int32_t timeoutMs) override;
    void flushLine() override;
    void releaseLine() override;
    std::string carrierVersion() const override;
    Status carrierStatus() const override;

private:
    mutable std::mutex m_mutex; // guards every member below
    std::map<std::pair<char, std::string>, std::string> m_replies;
    std::map<char, std::string> m_defaultReplies;
    std::map<char, Module> m_modules;
    std::deque<std::string> m_answers;
    std::vector<Sent> m_sent;
    int m_failSends = 0;
    int m_flushes = 0;
    int m_releases = 0;
    std::int32_t m_lastReadTimeout = -1;
    Status m_status;
};

} // namespace platform::hwlink
