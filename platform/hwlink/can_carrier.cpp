// The shared part of every CAN carrier.
#include <platform/hwlink/can_carrier.h>

#include <platform/hwlink/can_framing.h>

namespace platform::hwlink {

Status CanCarrier::sendCommand(std::string_view address, std::string_view command) {
    return sendString(formatCanCommand(address, command));
}

} // namespace platform::hwlink
