// The command set of a firmware parameter on a controller of the CAN bus.
#include <hardware-control/devices/firmware_parameter/cmd_parameter_can.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace mavik {

namespace {

// The registers of the controller's parameter interface.
constexpr std::int32_t kBlockRegister = 0;
constexpr std::int32_t kNumberRegister = 1;
constexpr std::int32_t kCommitRegister = 3;
constexpr std::int32_t kDefaultRegister = 4;
constexpr const char* kNoModuleCommand = "AX6,255\r";
constexpr const char* kReadCommand = "Ax\r";
constexpr std::uint32_t kNoAnswerId = 228;

// Automation thread only; atomic so that a command set destroyed elsewhere stays well defined.
std::atomic<std::int32_t> g_selectedSubBus{0};

bool isUpperHexAbove7(char c) {
    return (c >= '8' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The leading hexadecimal digits as an unsigned number; longer texts keep their low 32 bits.
std::uint32_t parseHex(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            break;
        value = (value << 4) | digit;
    }
    return value;
}

} // namespace

CCmdParameterCan::CCmdParameterCan(bool dummy) : CCmdParameter("CCmdParameterCan", dummy) {}

CCmdParameterCan::~CCmdParameterCan() {
    if (g_selectedSubBus.load() == 0 || !m_link)
        return;
    (void)CCmdObject::SendCmd(kNoModuleCommand);
    g_selectedSubBus.store(0);
}

std::int32_t CCmdParameterCan::SelectedSubBus() {
    return g_selectedSubBus.load();
}

void CCmdParameterCan::ResetSelectedSubBus() {
    g_selectedSubBus.store(0);
}

std::int32_t CCmdParameterCan::HexAnswerToLong(std::string_view answer, bool isSigned) {
    std::string text(answer);
    for (std::size_t i = 0; i < 2 && i < text.size(); ++i)
        text[i] = '0';
    if (isSigned && text.size() > 2 && isUpperHexAbove7(text[2])) {
        const std::string digits = text.substr(2);
        const std::size_t fill = text.size() < 10 ? 10 - text.size() : 0;
        std::string extended = std::string(fill, 'F') + digits;
        if (extended.size() > 8)
            extended = extended.substr(extended.size() - 8);
        text = extended;
    }
    return static_cast<std::int32_t>(parseHex(text));
}

std::string CCmdParameterCan::HexDigits(std::int32_t value, std::int32_t digits) {
    // More than eight digits cannot be told apart from eight in 32 bits.
    const std::size_t width = static_cast<std::size_t>(std::clamp(digits, 1, 8));
    std::string text = platform::formatC("%X", static_cast<unsigned>(value));
    if (text.size() >= width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), '0') + text;
}

bool CCmdParameterCan::mayTalk(bool& result) {
    if (IsDummy() || !m_accessible) {
        result = true;
        return false;
    }
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        result = false;
        return false;
    }
    return true;
}

bool CCmdParameterCan::send(std::string command) {
    m_lastCommand = std::move(command);
    return CCmdObject::SendCmd(m_lastCommand);
}

bool CCmdParameterCan::query(std::string command, std::string& answer) {
    m_lastCommand = std::move(command);
    return CCmdObject::SendCmdWait4Answer(m_lastCommand, answer);
}

bool CCmdParameterCan::selectSubBus() {
    if (m_address == g_selectedSubBus.load())
        return true;
    const std::string command =
        m_address == 0 ? std::string(kNoModuleCommand) : platform::formatC("AX6,%d\r", m_address);
    if (!send(command))
        return false;
    g_selectedSubBus.store(m_address);
    return true;
}

bool CCmdParameterCan::selectParameter() {
    return send(platform::formatC("AX%d,%d\r", kBlockRegister, m_linkValue)) &&
           send(platform::formatC("AX%d,%d\r", kNumberRegister, m_settings.parameterNumber));
}

bool CCmdParameterCan::failNoAnswer() {
    const std::string command = m_lastCommand.substr(0, m_lastCommand.find('\r'));
    ReportError(std::string(LoadResourceString(kNoAnswerId)) + command);
    SetLastErrorCode(eErrorCodeNoAnswer);
    return false;
}

bool CCmdParameterCan::IsHwAccessible() {
    m_accessible = false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    m_accessible = true;
    if (!IsDummy() && !ReadValue(m_lastRead))
        m_accessible = false;
    return m_accessible;
}

bool CCmdParameterCan::ReadValue(std::int32_t& value) {
    value = 0;
    bool result = false;
    if (!mayTalk(result))
        return result;
    std::string answer;
    if (!selectSubBus() || !selectParameter() || !query(kReadCommand, answer))
        return failNoAnswer();
    value =
        m_settings.numberBase == 16 ? HexAnswerToLong(answer, isSigned()) : AnswerToLong(answer);
    return true;
}

bool CCmdParameterCan::WriteValue(std::int32_t value) {
    bool result = false;
    if (!mayTalk(result))
        return result;
    const bool hex = m_settings.numberBase == 16;
    const std::string valueCommand = hex ? "AX" + HexDigits(value, m_settings.digits) + "\r"
                                         : platform::formatC("AX%d\r", value);
    std::string answer;
    if (!selectSubBus() || !selectParameter() || !send(valueCommand) ||
        !send(platform::formatC("AX%d,%d\r", kNumberRegister, m_settings.parameterNumber)) ||
        !query(kReadCommand, answer))
        return false;
    const std::int32_t readBack = hex ? HexAnswerToLong(answer, false) : AnswerToLong(answer);
    if (readBack != value)
        return false;
    return send(platform::formatC("AX%d,%d\r", kCommitRegister, kCommitRegister));
}

bool CCmdParameterCan::SetDefaultValue() {
    bool result = false;
    if (!mayTalk(result))
        return result;
    return selectSubBus() && selectParameter() &&
           send(platform::formatC("AX%d, %d\r", kDefaultRegister, kDefaultRegister));
}

bool CCmdParameterCan::WriteDoubleHexValue(std::int32_t value) {
    if (m_settings.numberBase != 16)
        return false;
    bool result = false;
    if (!mayTalk(result))
        return result;
    const std::string digits = HexDigits(value, m_settings.digits);
    const std::size_t half = static_cast<std::size_t>(std::max(m_settings.digits, 0) / 2);
    const std::string high = digits.substr(0, std::min(half, digits.size()));
    const std::string low = digits.substr(digits.size() - std::min(half, digits.size()));
    return selectParameter() && send("AX" + high + "\r") && send("AX" + low + "\r") &&
           send(platform::formatC("AX%d,%d\r", kCommitRegister, kCommitRegister));
}

bool CCmdParameterCan::ReadDoubleHexValue(std::int32_t& value) {
    value = 0;
    if (m_settings.numberBase != 16)
        return false;
    bool result = false;
    if (!mayTalk(result))
        return result;
    std::string high;
    std::string low;
    if (!selectParameter() || !query(kReadCommand, high) || !query(kReadCommand, low))
        return failNoAnswer();
    // In unsigned arithmetic: a signed high part shifts into the sign bits without overflow.
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(HexAnswerToLong(high, isSigned())) * 256u +
        static_cast<std::uint32_t>(HexAnswerToLong(low, isSigned())));
    return true;
}

} // namespace mavik
