// MavikServos: the servos: position and whole-number value of the current servo.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikServos : public CMavikObject<MavikServos, CMavikServos> {
public:
    MavikServos() : CMavikObject("MavikServos") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
