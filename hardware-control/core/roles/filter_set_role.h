// What the controllers, the pinholes and the collimators ask of a filter wheel or beam-splitter
// set (an item of "Mavik Filtersets").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>
#include <string>

namespace mavik {

// A filter as the optical computations need it; wavelengths in nm.
struct FilterOptics {
    std::string name; // "ID Potential"
    std::int32_t logicalPosition = 0;
    std::int32_t lowerWavelength = 0;
    std::int32_t centerWavelength = 0;
    std::int32_t upperWavelength = 0;
};

class IFilterSetRole : public virtual IHardwareRole {
public:
    virtual bool IsBusy() = 0;
    // An empty name or " " selects nothing and succeeds.
    virtual bool SelectFilterfromName(const std::string& name) = 0;
    // Turns to a place without a filter; false when every place carries one.
    virtual bool SelectBlockPosition() = 0;
    virtual bool ReadLogPosition(std::int32_t& position) = 0;
    // The filter of that name in the wheel; false when there is none.
    virtual bool FindFilter(const std::string& name, FilterOptics& filter) = 0;
    // The filter in the beam; false when there is none or the wheel cannot say.
    virtual bool CurrentFilter(FilterOptics& filter) = 0;
    virtual std::int32_t GetLastErrorCode() const = 0;
};

} // namespace mavik
