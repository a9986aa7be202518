// The scripted CAN carrier.
#include <platform/hwlink/fake_can_carrier.h>

#include <platform/base/cformat.h>
#include <platform/hwlink/can_framing.h>
#include <platform/hwlink/hwlink_errors.h>

namespace platform::hwlink {

void FakeCanCarrier::setReply(char address, std::string command, std::string data) {
    std::lock_guard lock(m_mutex);
    m_replies[{address, std::move(command)}] = std::move(data);
}

void FakeCanCarrier::setDefaultReply(char address, std::string data) {
    std::lock_guard lock(m_mutex);
    m_defaultReplies[address] = std::move(data);
}

void FakeCanCarrier::setModule(char address, Module module) {
    std::lock_guard lock(m_mutex);
    m_modules[address] = std::move(module);
}

void FakeCanCarrier::queueLine(std::string line) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(std::move(line));
}

void FakeCanCarrier::failSends(int count) {
    std::lock_guard lock(m_mutex);
    m_failSends = count;
}

void FakeCanCarrier::setStatus(Status status) {
    std::lock_guard lock(m_mutex);
    m_status = std::move(status);
}

std::vector<FakeCanCarrier::Sent> FakeCanCarrier::sent() const {
    std::lock_guard lock(m_mutex);
    return m_sent;
}

void FakeCanCarrier::clearSent() {
    std::lock_guard lock(m_mutex);
    m_sent.clear();
}

std::size_t FakeCanCarrier::pendingAnswers() const {
    std::lock_guard lock(m_mutex);
    return m_answers.size();
}

int FakeCanCarrier::flushCount() const {
    std::lock_guard lock(m_mutex);
    return m_flushes;
}

int FakeCanCarrier::releaseCount() const {
    std::lock_guard lock(m_mutex);
    return m_releases;
}

std::int32_t FakeCanCarrier::lastReadTimeout() const {
    std::lock_guard lock(m_mutex);
    return m_lastReadTimeout;
}

Status FakeCanCarrier::sendString(std::string_view framed) {
    // The module function runs without the lock so that it may script the carrier itself.
    Module module;
    std::optional<std::string> reply;
    CanCommand parsed;
    {
        std::lock_guard lock(m_mutex);
        std::optional<CanCommand> command = parseCanCommand(framed);
        m_sent.push_back(Sent{std::string(framed), command ? command->address : '\0',
                              command ? command->command : std::string()});
        if (m_failSends > 0) {
            --m_failSends;
            return Status::failure(error::closed, "scripted send failure");
        }
        if (!command) {
            return Status::success(); // not addressed to a module: nobody answers
        }
        parsed = *command;
        if (auto it = m_replies.find({parsed.address, parsed.command}); it != m_replies.end()) {
            reply = it->second;
        } else if (auto mod = m_modules.find(parsed.address); mod != m_modules.end()) {
            module = mod->second;
        } else if (auto def = m_defaultReplies.find(parsed.address);
                   def != m_defaultReplies.end()) {
            reply = def->second;
        }
    }
    if (module) {
        reply = module(parsed.command);
    }
    if (reply) {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(formatCanAnswer(std::string_view(&parsed.address, 1), *reply));
    }
    return Status::success();
}

Expected<std::string> FakeCanCarrier::readAnswer(char, std::int32_t timeoutMs) {
    std::lock_guard lock(m_mutex);
    m_lastReadTimeout = timeoutMs;
    if (m_answers.empty()) {
        return Error{error::timedOut, formatC("no CAN answer within %d ms", timeoutMs)};
    }
    std::string line = std::move(m_answers.front());
    m_answers.pop_front();
    return line;
}

void FakeCanCarrier::flushLine() {
    std::lock_guard lock(m_mutex);
    m_answers.clear();
    ++m_flushes;
}

void FakeCanCarrier::releaseLine() {
    std::lock_guard lock(m_mutex);
    ++m_releases;
}

std::string FakeCanCarrier::carrierVersion() const {
    return "Simulated CAN carrier";
}

Status FakeCanCarrier::carrierStatus() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

} // namespace platform::hwlink
