// MavikTriggers: the names of the signal processor's trigger inputs and outputs. The object has
// no current item; its members need only the bound signal-processor object.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikTriggers : public CMavikObject<MavikTriggers, CMavikTriggers> {
public:
    MavikTriggers() : CMavikObject("MavikTriggers") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
