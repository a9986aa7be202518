// The command sets of the stand's turrets.
#include <hardware-control/devices/objective/cmd_revolver.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

namespace mavik {

namespace {
constexpr char kAccessQuery = '0';
constexpr char kCmdRevolverPositionQuery = '1';
constexpr char kCountQuery = '2';
constexpr char kCountQueryWithDelay = '3';
constexpr std::uint32_t kIsBusyErrorId = 229;
constexpr const char* kErrorAnswer = "Error";
constexpr const char* kMoveBitQuery = "Sb1\r";
} // namespace

// ---- base: every command reports the misuse ----

bool CCmdRevolver::ReadPositionCount(std::int32_t& count) {
    count = 0;
    BaseClassCalled("CCmdRevolver", "ReadPositionCount()");
    return false;
}

bool CCmdRevolver::ReadPosition(std::int32_t& position) {
    position = 0;
    BaseClassCalled("CCmdRevolver", "ReadPosition()");
    return false;
}

bool CCmdRevolver::IsBusy() {
    BaseClassCalled("CCmdRevolver", "IsBusy()");
    return false;
}

bool CCmdRevolver::IsMoveBitSet(std::int32_t) {
    BaseClassCalled("CCmdRevolver", "IsMoveBitSet()");
    return false;
}

bool CCmdRevolver::SelectPosition(std::int32_t) {
    BaseClassCalled("CCmdRevolver", "SelectPosition()");
    return false;
}

// ---- the stand on a CAN link ----

bool CCmdRevolverStativF::IsHwAccessible() {
    if (IsDummy())
        return true;
    std::string answer;
    if (!SendCmdWait4Answer(platform::formatC("Cr%d,%c\r", m_address, kAccessQuery), answer))
        return false;
    if (answer == kErrorAnswer)
        return false;
    m_flag = AnswerToLong(answer) != 0;
    (void)ReadErrorByte(&answer, true);
    return m_flag;
}

bool CCmdRevolverStativF::read(char subcode, std::int32_t& value) {
    value = 0;
    if (!m_flag)
        return false;
    const std::string command = platform::formatC("Cr%d,%c\r", m_address, subcode);
    std::string answer;
    if (!SendCmdWait4Answer(command, answer))
        return false;
    if (answer == kErrorAnswer) {
        ReportNoAnswer(command);
        return false;
    }
    value = AnswerToLong(answer);
    return true;
}

bool CCmdRevolverStativF::ReadPositionCount(std::int32_t& count) {
    return read(GetSubBusDelay() != 0.0 ? kCountQueryWithDelay : kCountQuery, count);
}

bool CCmdRevolverStativF::ReadPosition(std::int32_t& position) {
    if (!read(kCmdRevolverPositionQuery, position))
        return false;
    std::int32_t target = position;
    // Reached: the pending target is cleared only when it is still this position.
    (void)m_pendingTarget.compare_exchange_strong(target, 0);
    return true;
}

bool CCmdRevolverStativF::IsBusy() {
    if (!m_flag)
        return false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    switch (m_busyMode) {
    case kBusyByMoveBits: {
        std::string answer;
        const std::string command = platform::formatC("Cc%d,%d\r", m_address / 8, 1);
        // A negative address from a broken row still names a bit 0-7.
        const int bit = ((m_address % 8) + 8) % 8;
        if (m_link->SendCmdWait4Answer(command, answer) && answer != kErrorAnswer)
            return ((AnswerToLong(answer) >> bit) & 1) != 0;
        break;
    }
    case kBusyByPosition: {
        std::int32_t position = 0;
        (void)read(kCmdRevolverPositionQuery, position);
        std::int32_t target = m_pendingTarget.load();
        if (target != 0) {
            if (position != target)
                return true;
            (void)m_pendingTarget.compare_exchange_strong(target, 0);
            return false;
        }
        return position == 0;
    }
    default:
        break;
    }
    ReportErrorId(kIsBusyErrorId);
    return false;
}

bool CCmdRevolverStativF::IsMoveBitSet(std::int32_t mask) {
    if (!m_flag)
        return false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    std::string answer;
    if (!m_link->SendCmdWait4Answer(kMoveBitQuery, answer))
        return false;
    return (mask & AnswerToLong(answer)) != 0;
}

bool CCmdRevolverStativF::SelectPosition(std::int32_t position) {
    if (m_motorization == kCoded || m_motorization == kFixed)
        return false;
    m_pendingTarget = position;
    if (!m_flag)
        return false;
    return SendCmd(platform::formatC("CR%d,%d\r", m_address, position));
}

} // namespace mavik
