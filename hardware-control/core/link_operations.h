// What a device command set needs of the controller link it talks through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// Implemented by every controller link. Addresses are the devices' addresses on the link;
// commands are the controller's text commands with their carriage return.
//
// Threads: command sets call these from the user-interface, update and worker threads, each
// holding its own command lock; a link that needs more serialisation locks inside.
class ILinkOperations {
public:
    virtual ~ILinkOperations() = default;

    // One of the link kinds of hardware_types.h (501 CAN, 502 serial, 503 null, 509 signal
    // processor, ...): command sets choose their transport by it.
    virtual std::int32_t GetHardwareType() const = 0;

    virtual bool SendCmd(std::string_view command) = 0;
    // The answer without its terminator; "Error" when no valid answer arrived.
    virtual bool SendCmdWait4Answer(std::string_view command, std::string& answer) = 0;

    // The minimum time between two commands to one address, and the time of the last one.
    virtual bool SetAddressDelay(std::int32_t address, std::uint32_t milliseconds) = 0;
    virtual bool SetLastSendTime(std::int32_t address, std::int64_t tickMilliseconds) = 0;
    // Blocks until the address's delay since its last stamped command has passed.
    virtual void WaitAddressDelay(std::int32_t address) = 0;
    // Stamps now as the address's last send time.
    virtual void MarkAddressSend(std::int32_t address) = 0;

    // The description of an error-status answer of a device, or "".
    virtual std::string GetErrorText(std::string_view errorStatusAnswer) = 0;
};

} // namespace mavik
