// MavikLasers: the lasers: state and power of the current laser, its lines and limits.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikLasers : public CMavikObject<MavikLasers, CMavikLasers> {
public:
    MavikLasers() : CMavikObject("MavikLasers") {}
    static const platform::DispatchMap& dispatchMap();
};

// Whether the hardware program switches every laser off when it ends; nothing while `lasers`
// is unbound.
void SwitchAllLasersOffOnExit(const CMavikLasers& lasers, bool off);

} // namespace kyr7vba
