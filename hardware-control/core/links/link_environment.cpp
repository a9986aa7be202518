// The real ways of the links to their board.
#include <hardware-control/core/links/link_environment.h>

#include <platform/hwlink/device_names.h>
#include <platform/hwlink/scsi_generic_transport.h>

namespace mavik {

// Builds the function that opens the scan-controller board. Nothing is touched until it is called;
// each call then resolves the device node afresh and opens it at the given address code. An error
// from either step is passed on unchanged, so callers can still tell its cause.
LinkEnvironment::BoardOpener LinkEnvironment::DefaultBoardOpener() {
    return [](std::uint32_t addressCode)
               -> platform::Expected<std::unique_ptr<platform::hwlink::ScsiBoardTransport>> {
        auto device = platform::hwlink::resolveScsiDevice();
        if (!device)
            return device.error();
        auto opened = platform::hwlink::ScsiGenericTransport::open(
            device->string(), platform::hwlink::ScsiAddress::fromCode(addressCode));
        if (!opened)
            return opened.error();
        return std::unique_ptr<platform::hwlink::ScsiBoardTransport>(std::move(*opened));
    };
}

} // namespace mavik
