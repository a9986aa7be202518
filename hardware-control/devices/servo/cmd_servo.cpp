// The command sets of the servo motors.
#include <hardware-control/devices/servo/cmd_servo.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <mutex>

namespace mavik {

namespace {
constexpr const char* kBusyQueryTypeF = "Sb2\r";
constexpr const char* kChangedQueryTypeF = "Sb4\r";
constexpr std::int32_t kBusyWhat = 1;
constexpr std::int32_t kChangedWhat = 2;
constexpr std::int32_t kServosPerController = 8;
// The four servos of one type 1 controller whose change flags one answer carries.
constexpr std::int32_t kTypeFChangeMask = 0xF;
constexpr const char* kUnknownType = "ServoTyp unknown";

bool bitIsSet(std::int32_t flags, std::int32_t bit) {
    return bit >= 0 && bit < 31 && ((flags >> bit) & 1) != 0;
}
} // namespace

bool CCmdServo::SetServo(std::int32_t) {
    BaseClassCalled("CCmdServo", "SetServo()");
    return false;
}

bool CCmdServo::ReadServo(std::int16_t, std::int32_t&) {
    BaseClassCalled("CCmdServo", "ReadServo()");
    return false;
}

bool CCmdServo::IsBusy() {
    BaseClassCalled("CCmdServo", "IsBusy()");
    return false;
}

bool CCmdServo::IsChanged() {
    BaseClassCalled("CCmdServo", "IsChanged()");
    return false;
}

bool CCmdServo::Reset() {
    BaseClassCalled("CCmdServo", "Reset()");
    return false;
}

CCmdServoCan::CCmdServoCan(bool dummy) : CCmdServo("CCmdServoCan") {
    m_dummy = dummy;
    s_changeFlags = 0;
}

bool CCmdServoCan::IsHwAccessible() {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        m_flag = false;
        return false;
    }
    if (IsDummy()) {
        m_flag = true;
    } else {
        std::string answer;
        if (!SendCmdWait4Answer(platform::formatC("Cs%d,%d\r", m_address, kStatus), answer))
            return false;
        m_flag = AnswerToLong(answer) != 0;
        if (!m_flag) {
            std::string errorByte;
            (void)ReadErrorByte(&errorByte, true);
        }
    }
    (void)ReadServo(kValue, m_lastRead);
    return m_flag;
}

bool CCmdServoCan::SetServo(std::int32_t value) {
    m_lastSet = value;
    if (!m_flag)
        return true;
    return SendCmd(platform::formatC("CS%d,%d\r", m_address, value));
}

bool CCmdServoCan::ReadServo(std::int16_t subcode, std::int32_t& value) {
    if (!m_flag)
        return false;
    if (IsDummy()) {
        value = subcode == kValue ? m_lastSet.load() : 0;
        return true;
    }
    return QueryNumber(platform::formatC("Cs%d,%d\r", m_address, subcode), value);
}

bool CCmdServoCan::queryFlags(const std::string& command, std::int32_t& flags) {
    std::string answer;
    if (!m_link || !m_link->SendCmdWait4Answer(command, answer)) {
        ReportNoAnswer(command);
        return false;
    }
    flags = AnswerToLong(answer);
    return true;
}

std::string CCmdServoCan::controllerQuery(std::int32_t what) const {
    return platform::formatC("Cc%d,%d\r", m_address / kServosPerController, what);
}

bool CCmdServoCan::ownControllerBit(std::int32_t flags) const {
    return bitIsSet(flags, m_address % kServosPerController);
}

bool CCmdServoCan::IsBusy() {
    if (!m_flag || IsDummy())
        return false;
    std::lock_guard lock(m_busyLock);
    std::int32_t flags = 0;
    switch (m_servoType) {
    case kTypeF:
        return queryFlags(kBusyQueryTypeF, flags) && bitIsSet(flags, m_address - 1);
    case kTypeKyr:
    case kTypeQuintelo:
        return queryFlags(controllerQuery(kBusyWhat), flags) && ownControllerBit(flags);
    default:
        ReportError(kUnknownType);
        return false;
    }
}

bool CCmdServoCan::IsChanged() {
    if (!m_flag || IsDummy())
        return false;
    std::int32_t flags = 0;
    switch (m_servoType) {
    case kTypeF: {
        if (!queryFlags(kChangedQueryTypeF, flags))
            return false;
        const std::int32_t collected = s_changeFlags.load() | (flags & kTypeFChangeMask);
        const std::int32_t own = m_address - 1;
        const bool changed = bitIsSet(collected, own);
        s_changeFlags = changed ? collected & ~(1 << own) : collected;
        return changed;
    }
    case kTypeKyr: {
        std::int32_t value = 0;
        if (!ReadServo(kValue, value))
            return false;
        const bool changed = value != m_lastRead;
        m_lastRead = value;
        return changed;
    }
    case kTypeQuintelo:
        return queryFlags(controllerQuery(kChangedWhat), flags) && ownControllerBit(flags);
    default:
        ReportError(kUnknownType);
        return false;
    }
}

bool CCmdServoCan::Reset() {
    if (!m_flag || IsDummy())
        return true;
    return SendCmd(platform::formatC("CI%d,6\r", m_address));
}

} // namespace mavik
