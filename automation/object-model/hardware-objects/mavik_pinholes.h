// MavikPinholes: the pinholes: diameter, value, stored position and the optics of the current
// pinhole.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikPinholes : public CMavikObject<MavikPinholes, CMavikPinholes> {
public:
    MavikPinholes() : CMavikObject("MavikPinholes") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
