// What the controller links take from outside: the clock for their pauses, the update list,
// and how the SCSI link reaches its board and its page-locked buffers.
#pragma once

#include <platform/base/clock.h>
#include <platform/base/result.h>
#include <platform/hwlink/locked_buffer.h>
#include <platform/hwlink/scsi_board_transport.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace mavik {

class ISignalProcessorPort;
class IUpdateControl;

// One environment is shared by the link collection and all its links. The defaults are the
// real ones; tests replace single members.
struct LinkEnvironment {
    using BoardOpener =
        std::function<platform::Expected<std::unique_ptr<platform::hwlink::ScsiBoardTransport>>(
            std::uint32_t addressCode)>;
    using BufferLocker =
        std::function<platform::Expected<platform::hwlink::LockedBuffer>(std::size_t bytes)>;

    // Every pause and tick of the links (address gaps, pauses after errors); never null.
    platform::Clock* clock = &platform::systemClock();
    // The root's update list; null where there is none (the links then suspend nothing).
    std::shared_ptr<IUpdateControl> updates;
    // Opens the scan-controller board at an address code: the SCSI generic node configured
    // for "SCSI" (device_names.h). A failure with hwlink::error::notConfigured means that no
    // board is configured at all.
    BoardOpener openBoard = DefaultBoardOpener();
    // Locks a transfer buffer into memory.
    BufferLocker lockBuffer = [](std::size_t bytes) {
        return platform::hwlink::LockedBuffer::lock(bytes);
    };

    // Finds the signal processor "Dsp1" once it exists; null until then. The signal-processor
    // link asks again on every use while it has none.
    std::function<ISignalProcessorPort*()> findSignalProcessor;

    static BoardOpener DefaultBoardOpener();
};

} // namespace mavik
