// What the scan set-up asks of a point detector (an item of "Mavik Point Detectors").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

namespace mavik {

// The detector's gain is set through its high voltage (V).
class IPointDetectorRole : public virtual IHardwareRole {
public:
    virtual bool WriteVoltage(double volts) = 0;
    virtual bool SwitchOn(bool on) = 0;
    // While the high voltage settles.
    virtual bool IsBusy() = 0;
    virtual double VoltageToGain(double volts) const = 0;
    virtual double GainToVoltage(double gain) const = 0;
};

} // namespace mavik
