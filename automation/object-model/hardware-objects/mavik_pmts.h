// MavikPmts: the point detectors: voltage, gain and switch of the current detector.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikPmts : public CMavikObject<MavikPmts, CMavikPmts> {
public:
    MavikPmts() : CMavikObject("MavikPmts") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
