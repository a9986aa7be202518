// MavikAmplifiers: the amplifiers of the signal chain: gain and offset of the current amplifier.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikAmplifiers : public CMavikObject<MavikAmplifiers, CMavikAmplifiers> {
public:
    MavikAmplifiers() : CMavikObject("MavikAmplifiers") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
