// What the controllers ask of a switch of "Mavik Switches": the main shutters "MainShutter1"
// (visible lines) and "MainShutter2" (UV and IR lines) and the correlation unit's mirrors.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

class ISwitchRole : public virtual IHardwareRole {
public:
    // 1 on (open, mirror in), 0 off.
    virtual bool SelectPosition(std::int16_t position) = 0;
};

} // namespace mavik
