// MavikTriggers: the names of the signal processor's trigger inputs and outputs. The object has
// no current item; its members need only the bound signal-processor object.
#pragma once

#include <string>

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikTriggers : public CMavikObject<MavikTriggers, CMavikTriggers> {
public:
    MavikTriggers() : CMavikObject("MavikTriggers") {}
    static const platform::DispatchMap& dispatchMap();
};

// Whether the signal processor has a trigger input (`input`) or output of that exact
// (case-sensitive) name; false while `triggers` is unbound.
bool TriggerExists(const CMavikTriggers& triggers, const std::string& name, bool input);

} // namespace kyr7vba
