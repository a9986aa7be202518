// What the scan controller asks of a DAC channel (the zoom and offset outputs "DAC350",
// "DAC360", "DAC351" and "DAC361" of "Mavik DACs").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

class IDacRole : public virtual IHardwareRole {
public:
    // The largest value the channel takes.
    virtual std::int32_t ReadMaxValue() = 0;
    // The value last written.
    virtual std::int32_t ReadValue() = 0;
    virtual bool ValueOut(std::int32_t value) = 0;
};

} // namespace mavik
