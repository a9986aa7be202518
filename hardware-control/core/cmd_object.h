// The base of every device command set: its link, its address on the link, the minimum delay
// between its commands and the lock that serialises them.
#pragma once

#include <hardware-control/core/kyr_object.h>

#include <platform/sync/critical_section.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

class ILinkOperations;

// A command set turns an item's operations into command texts on its link. Its object name is
// its class name, so that its error reports name the command set.
//
// Threads: SendCmd and SendCmdWait4Answer may be called from any thread; the command lock
// keeps one exchange of this device whole. SetInterface runs before any command is sent.
class CCmdObject : public CKyrObject {
public:
    explicit CCmdObject(const char* className = "CCmdObject");

    // Keeps link (with a reference when it is a counted object), address and value; the delay
    // (milliseconds) becomes the sub-bus delay and, with a link, the link's minimum delay for this
    // address, whose last send time is cleared.
    virtual void SetInterface(ILinkOperations* link, std::int32_t address, std::int32_t value,
                              std::uint32_t delayMilliseconds);
    // Whether the device answers; every transport overrides it.
    virtual bool IsHwAccessible();
    // On a CAN link asks the device's error byte ("Eb"), and on a non-zero byte its error
    // status ("Fs"), appended to `answer` and reported when `report` is set. Other links: true
    // without sending. False for a null answer, or without a link (reported).
    virtual bool ReadErrorByte(std::string* answer, bool report);

    // Under the command lock: waits for the address's delay, sends, stamps the send time.
    bool SendCmd(std::string_view command);
    // Under the command lock: waits for the address's delay, sends and reads the answer. Not
    // stamped, so that a query does not hold back the next command.
    bool SendCmdWait4Answer(std::string_view command, std::string& answer);

    // "No answer from: <command up to its carriage return>", last error eErrorCodeNoAnswer: how
    // a command set reports a query that got no valid answer.
    void ReportNoAnswer(std::string_view command);
    // A query whose answer is a number: sends `command` (QueryAnswer) and reads the answer
    // with `read`; a query that gets no answer is reported as ReportNoAnswer does and answers
    // false, `value` unchanged.
    bool QueryNumber(std::string_view command, std::int32_t& value,
                     std::int32_t (*read)(std::string_view) = &AnswerToLong);
    // How QueryNumber sends a query: SendCmdWait4Answer unless the set sends its own way.
    virtual bool QueryAnswer(std::string_view command, std::string& answer) {
        return SendCmdWait4Answer(command, answer);
    }

    // Characters before the first digit count as '0'; the number ends at the first non-digit.
    static std::int32_t AnswerToLong(std::string_view answer);
    // The text after the first two characters as hexadecimal; 24-bit two's complement.
    static std::int32_t HexAnswerToLong24(std::string_view answer);
    // "00000" and the value in upper-case hexadecimal, cut to its last `digits` characters.
    static std::string LongToHex(std::int32_t value, std::int32_t digits);

    ILinkOperations* GetLink() const { return m_link; }
    std::int32_t GetAddress() const { return m_address; }
    std::int32_t GetLinkValue() const { return m_linkValue; }

protected:
    // Used while m_linkHolder keeps the link alive: a command set kept after shut-down (its
    // item held by a client) never reaches a freed link.
    ILinkOperations* m_link = nullptr;
    platform::ComPtr<platform::IUnknown> m_linkHolder;
    std::int32_t m_linkValue = 0;
    std::int32_t m_address = 0;
    bool m_flag = false;
    platform::CriticalSection m_commandLock;
};

} // namespace mavik
