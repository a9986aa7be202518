// MavikLamps: the lamps: switching, remote mode, voltage, colour temperature and intensity of
// the current lamp.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikLamps : public CMavikObject<MavikLamps, CMavikLamps> {
public:
    MavikLamps() : CMavikObject("MavikLamps") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
