// The command-set base of status items and its CAN transport.
#include <hardware-control/devices/status/cmd_status.h>

#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <atomic>

namespace mavik {

namespace {
constexpr std::uint32_t kCmdStatusNoAnswerId = 228;
// Wraps at 256 by its type.
std::atomic<std::uint8_t> g_dummyCounter{0};
} // namespace

CCmdStatus::CCmdStatus(const char* className, bool dummy) : CCmdObject(className) {
    m_dummy = dummy;
}

bool CCmdStatus::ReadStatusSignals(std::int32_t, std::uint8_t*) {
    BaseClassCalled("CCmdStatus", "ReadStatusSignals");
    return false;
}

void CCmdStatusCan::ResetDummyCounter() {
    g_dummyCounter.store(0);
}

bool CCmdStatusCan::IsHwAccessible() {
    m_accessible = false;
    if (IsDummy())
        return true;
    m_accessible = true;
    m_accessible = ReadStatusSignals(m_address, nullptr);
    if (!m_accessible) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    return true;
}

bool CCmdStatusCan::ReadStatusSignals(std::int32_t address, std::uint8_t* byte) {
    if (IsDummy()) {
        const std::uint8_t next = g_dummyCounter.fetch_add(1);
        if (byte)
            *byte = next;
        return true;
    }
    if (!m_accessible)
        return false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    const std::string command = platform::formatC("Cz%d\r", address);
    std::string answer;
    const bool answered = SendCmdWait4Answer(command, answer);
    if (byte) {
        if (answered)
            *byte = static_cast<std::uint8_t>(AnswerToLong(answer) & 0xFF);
        else
            ReportError(std::string(LoadResourceString(kCmdStatusNoAnswerId)) + command);
    }
    return answered;
}

} // namespace mavik
