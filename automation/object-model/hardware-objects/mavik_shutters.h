// MavikShutters: the shutters and sliders: the position of the current one.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikShutters : public CMavikObject<MavikShutters, CMavikShutters> {
public:
    MavikShutters() : CMavikObject("MavikShutters") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
