// MavikIntegrators: the integrators, by name and status only (their settings are not offered).
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikIntegrators : public CMavikObject<MavikIntegrators, CMavikIntegrators> {
public:
    MavikIntegrators() : CMavikObject("MavikIntegrators") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
