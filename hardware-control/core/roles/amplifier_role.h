// What the scan set-up asks of an amplifier (an item of "Mavik Amplifier").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// Gain and offset are kept per track (`index`: the track number).
class IAmplifierRole : public virtual IHardwareRole {
public:
    virtual bool WriteGain(std::int32_t index, double gain) = 0;
    virtual bool WriteOffset(std::int32_t index, double offset) = 0;
    // The integrator's gain correction for the present integration time.
    virtual bool WriteGainCorrection(double correction) = 0;
};

} // namespace mavik
