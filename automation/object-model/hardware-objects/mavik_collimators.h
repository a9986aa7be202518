// MavikCollimators: the collimators: the position of the current one and the names of all.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikCollimators : public CMavikObject<MavikCollimators, CMavikCollimators> {
public:
    MavikCollimators() : CMavikObject("MavikCollimators") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
