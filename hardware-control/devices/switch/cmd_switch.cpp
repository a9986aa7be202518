// The command sets of the relay switches.
#include <hardware-control/devices/switch/cmd_switch.h>

#include <hardware-control/devices/link_status.h>

#include <hardware-control/core/link_operations.h>

#include <platform/base/cformat.h>

namespace mavik {

bool CCmdSwitch::SetRelais(std::int16_t) {
    BaseClassCalled("CCmdSwitch", "SetRelais()");
    return false;
}

bool CCmdSwitch::ReadRelais(std::int16_t&) {
    BaseClassCalled("CCmdSwitch", "ReadRelais()");
    return false;
}

bool CCmdSwitchCan::IsHwAccessible() {
    m_flag = IsDummy() || IsLinkConnected(m_link);
    return m_flag;
}

void CCmdSwitchCan::reportErrorByte() {
    std::string errorByte;
    (void)ReadErrorByte(&errorByte, true);
}

bool CCmdSwitchCan::SetRelais(std::int16_t relay) {
    if (IsDummy())
        return true;
    bool result = false;
    if (m_flag && m_link)
        result = m_link->SendCmd(
            platform::formatC("CK%d,%u\r", m_address, static_cast<unsigned>(relay & 0xFFFF)));
    reportErrorByte();
    return result;
}

bool CCmdSwitchCan::ReadRelais(std::int16_t& relay) {
    if (IsDummy() || !m_flag || !m_link)
        return true;
    const std::string command = platform::formatC("Ck%d\r", m_address);
    std::string answer;
    if (m_link->SendCmdWait4Answer(command, answer) && answer != "Error")
        relay = static_cast<std::int16_t>(AnswerToLong(answer));
    else
        ReportNoAnswer(command);
    reportErrorByte();
    return true;
}

} // namespace mavik
