// What the controllers ask of a collimator (an item of "Mavik Collimators").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// Positions are servo values.
class ICollimatorRole : public virtual IHardwareRole {
public:
    // The position now.
    virtual std::int32_t _lValue() = 0;
    // Moves to `value`.
    virtual bool _GetbValue(std::int32_t value) = 0;
    virtual bool _bIsBusy() = 0;
    // The standard position ("Default").
    virtual std::int32_t _lValueDef() = 0;
    // Makes `value` the standard position, in memory and in the collimator's row, and moves
    // there.
    virtual bool SetDefaultPosition(std::int32_t value) = 0;
    virtual std::int32_t GetLastErrorCode() const = 0;
};

} // namespace mavik
