// What the fine z drive asks of the signal processor "Dsp1": its output value, its
// configuration and the zoom register that scales the output.
#pragma once

#include <cstdint>

namespace mavik {

// Implemented by the signal-processor object. In dummy mode, and while the processor is not
// ready, commands are accepted without being sent.
class IFineZSignalProcessor {
public:
    virtual ~IFineZSignalProcessor() = default;
    virtual bool IsReady() const = 0;
    // Command 43: the 12-bit output value (0 to 4095).
    virtual bool SetFineZPosition(std::int32_t position) = 0;
    // Command 42: range, acceleration and retardation.
    virtual bool SetFineZParameters(float range, float acceleration, float retardation) = 0;
    // Command 21 and the cached registers (a register never written reads as 1).
    virtual bool WriteRegister(std::int32_t index, std::int32_t value) = 0;
    virtual std::int32_t GetRegister(std::int32_t index) const = 0;
};

} // namespace mavik
