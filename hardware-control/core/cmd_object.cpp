// The base of every device command set: its link, its address on the link, the minimum delay
// between its commands and the lock that serialises them.
#include <hardware-control/core/cmd_object.h>

#include <platform/base/strings.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <climits>
#include <cstdio>
#include <mutex>

namespace mavik {

namespace {
constexpr const char* kErrorByteQuery = "Eb\r";
constexpr const char* kErrorStatusQuery = "Fs\r";
constexpr std::uint32_t kNoAnswerId = 228;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

CCmdObject::CCmdObject(const char* className) : CKyrObject(className) {
    m_name = className;
}

// Takes no lock, so it has to finish before another thread may send. A second call replaces the
// earlier link and its holder.
void CCmdObject::SetInterface(ILinkOperations* link, std::int32_t address, std::int32_t value,
                              std::uint32_t delayMilliseconds) {
    m_link = link;
    // The cast gives null for a link that is not a counted object; the holder then stays empty and
    // the caller has to keep such a link alive itself.
    m_linkHolder = platform::ComPtr<platform::IUnknown>(dynamic_cast<platform::IUnknown*>(link));
    m_address = address;
    m_linkValue = value;
    m_subBusDelay = delayMilliseconds;
    if (link && delayMilliseconds != 0) {
        link->SetAddressDelay(address, delayMilliseconds);
        link->SetLastSendTime(address, 0);
    }
}

bool CCmdObject::IsHwAccessible() {
    BaseClassCalled("CCmdObject", "IsHwAccessible()");
    return false;
}

bool CCmdObject::SendCmd(std::string_view command) {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // Held across the wait, the send and the stamp; otherwise a second thread could pass the wait
    // before this send was stamped and follow it too closely.
    std::lock_guard lock(m_commandLock);
    m_link->WaitAddressDelay(m_address);
    const bool sent = m_link->SendCmd(command);
    // Stamped even when the send failed, so a retry waits for the delay as well.
    m_link->MarkAddressSend(m_address);
    return sent;
}

bool CCmdObject::SendCmdWait4Answer(std::string_view command, std::string& answer) {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    std::lock_guard lock(m_commandLock);
    m_link->WaitAddressDelay(m_address);
    return m_link->SendCmdWait4Answer(command, answer);
}

// The result is that of the first query alone; a failed status query does not show in it.
bool CCmdObject::ReadErrorByte(std::string* answer, bool report) {
    if (!answer)
        return false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (m_link->GetHardwareType() != hwtype::kCanBusMk1)
        return true;
    const bool result = SendCmdWait4Answer(kErrorByteQuery, *answer);
    // An answer without digits, such as an empty one, reads as 0 and ends the check here.
    if (AnswerToLong(*answer) != 0) {
        std::string status;
        (void)SendCmdWait4Answer(kErrorStatusQuery, status);
        *answer += status;
        if (report)
            ReportError("Error byte: " + *answer + " " + m_link->GetErrorText(status) + " ");
    }
    return result;
}

void CCmdObject::ReportNoAnswer(std::string_view command) {
    const char* prefix = LoadResourceString(kNoAnswerId);
    ReportError(std::string(prefix ? prefix : "") +
                std::string(command.substr(0, command.find('\r'))));
    SetLastErrorCode(eErrorCodeNoAnswer);
}

bool CCmdObject::QueryNumber(std::string_view command, std::int32_t& value,
                             std::int32_t (*read)(std::string_view)) {
    std::string answer;
    if (!QueryAnswer(command, answer)) {
        ReportNoAnswer(command);
        return false;
    }
    value = read(answer);
    return true;
}

// A sign is skipped like other leading characters, so the result is never negative: "-12a7" gives
// 12, and a text without digits gives 0.
std::int32_t CCmdObject::AnswerToLong(std::string_view answer) {
    std::size_t i = 0;
    while (i < answer.size() && !isDigit(answer[i]))
        ++i; // these count as zeros, which do not change the number
    // 64 bits wide because value can be as large as INT32_MAX before a step; ten times that plus a
    // digit still fits, so the test below sees the true number.
    std::int64_t value = 0;
    for (; i < answer.size() && isDigit(answer[i]); ++i) {
        value = value * 10 + (answer[i] - '0');
        if (value > INT32_MAX)
            return INT32_MAX; // as the C library saturates an overlong number
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t CCmdObject::HexAnswerToLong24(std::string_view answer) {
    if (answer.size() <= 2)
        return 0;
    std::uint32_t value = 0;
    for (char c : answer.substr(2)) {
        const int digit = platform::hexDigitValue(c);
        if (digit < 0)
            break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    // Bit 23 is the sign and is copied into the top byte: the digits FFFFFE become 0xFFFFFFFE,
    // which is -2, while 7FFFFF stays 8388607.
    if (value >= 0x800000u)
        value |= 0xFF000000u;
    return static_cast<std::int32_t>(value);
}

// For 255 and 4 digits the text is "00000FF" and its tail "00FF". A negative value prints as its
// 32-bit pattern, so -1 with 6 digits gives "FFFFFF".
std::string CCmdObject::LongToHex(std::int32_t value, std::int32_t digits) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<std::uint32_t>(value));
    const std::string text = std::string("00000") + hex;
    if (digits <= 0)
        return {};
    const auto n = static_cast<std::size_t>(digits);
    return n >= text.size() ? text : text.substr(text.size() - n);
}

} // namespace mavik
