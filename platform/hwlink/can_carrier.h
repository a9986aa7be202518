// The carrier under a CAN link: it moves framed command texts ("IPTv\r") to the modules and
// hands back their answer lines ("PIV2.13"), whatever the bus underneath.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::hwlink {

class CanCarrier {
public:
    virtual ~CanCarrier() = default;

    // Sends one framed command (see can_framing.h).
    virtual Status sendString(std::string_view framed) = 0;
    // The next answer line from any module, without its terminator; error::timedOut when
    // none completes within `timeoutMs`. Checking which module answered is the caller's job.
    virtual Expected<std::string> readAnswer(char terminator, std::int32_t timeoutMs) = 0;
    // Drops answers and partial answers received and not read.
    virtual void flushLine() = 0;
    // Ends one command exchange; carriers that hold nothing between commands do nothing.
    virtual void releaseLine() = 0;

    // What the carrier is, for logs and the link's summary ("SocketCAN can0").
    virtual std::string carrierVersion() const = 0;
    // Whether the carrier can move frames now, with the reason when it cannot.
    virtual Status carrierStatus() const = 0;

    // Frames and sends a command to the module at `address`.
    Status sendCommand(std::string_view address, std::string_view command);
};

} // namespace platform::hwlink
