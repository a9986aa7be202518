// MavikZdr: the fine z-drives: position, step and calibration of the current drive and its
// limits.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikZdr : public CMavikObject<MavikZdr, CMavikZdr> {
public:
    MavikZdr() : CMavikObject("MavikZdr") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
