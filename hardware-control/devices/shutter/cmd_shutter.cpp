// The command sets of the shutters and sliders.
#include <hardware-control/devices/shutter/cmd_shutter.h>

#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

namespace mavik {

namespace {
// Turns shutter operations into text commands on the CAN link and reads numbers back.
// IsHwAccessible has to succeed first, because it sets m_flag, which moves and queries test before
// they use the link. The base class versions only report misuse and fail.
constexpr char kKindQuery = '0';
constexpr char kMotorQuery = '1';
} // namespace

bool CCmdShutter::SetMotor(std::int32_t) {
    BaseClassCalled("CCmdShutter", "SetMotor()");
    return false;
}

bool CCmdShutter::ReadMotor(std::int32_t& motorPosition) {
    motorPosition = 0;
    BaseClassCalled("CCmdShutter", "ReadMotor()");
    return false;
}

bool CCmdShutter::ReadKind(std::int32_t& kind) {
    kind = 0;
    BaseClassCalled("CCmdShutter", "ReadKind()");
    return false;
}

bool CCmdShutterCan::IsHwAccessible() {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        m_flag = false;
        return false;
    }
    // Comes after the link test, so even a dummy needs a link to count as accessible.
    if (IsDummy()) {
        m_flag = true;
        return true;
    }
    std::string answer;
    // Sent directly, because query() refuses to send while m_flag is false. For address 5 the text
    // is "Cm5,0\r".
    m_flag = SendCmdWait4Answer(platform::formatC("Cm%d,%c\r", m_address, kKindQuery), answer) &&
             AnswerToLong(answer) != 0;
    return m_flag;
}

bool CCmdShutterCan::SetMotor(std::int32_t motorPosition) {
    if (!m_flag)
        return false;
    return SendCmd(platform::formatC("CM%d,%d\r", m_address, motorPosition));
}

bool CCmdShutterCan::query(char subcode, std::int32_t& value) {
    // Cleared before the flag is tested, so a refused read leaves 0 with the caller.
    value = 0;
    if (!m_flag)
        return false;
    return QueryNumber(platform::formatC("Cm%d,%c\r", m_address, subcode), value);
}

bool CCmdShutterCan::ReadMotor(std::int32_t& motorPosition) {
    return query(kMotorQuery, motorPosition);
}

bool CCmdShutterCan::ReadKind(std::int32_t& kind) {
    return query(kKindQuery, kind);
}

} // namespace mavik
