// What the signal-processor link needs of the signal processor "Dsp1" it forwards to.
#pragma once

#include <hardware-control/core/dsp_command.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavik {

// Implemented by the signal-processor object; the link finds it through the environment.
class ISignalProcessorPort {
public:
    virtual ~ISignalProcessorPort() = default;
    // Queues one 32-byte command record for the board.
    virtual bool SendCmd(std::span<const std::byte, kDspRecordSize> record) = 0;
    // Sets the bits of `mask` of the output port to those of `value`.
    virtual bool WritePort(std::int32_t value, std::int32_t mask) = 0;
    // Whether the data transfer to the board has stopped.
    virtual bool IsTransferStopped() const = 0;
    // The input-port word as last reported by the board.
    virtual std::int32_t InputPortWord() const = 0;
};

} // namespace mavik
