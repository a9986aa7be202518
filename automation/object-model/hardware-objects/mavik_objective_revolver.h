// MavikObjectiveRevolver: the objective revolvers: position of the current revolver and its
// objectives by revolver position. The reads of single objectives are also offered to the
// tools object through the functions below.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

class MavikObjectiveRevolver : public CMavikObject<MavikObjectiveRevolver, CMavikObjectives> {
public:
    MavikObjectiveRevolver() : CMavikObject("MavikObjectiveRevolver") {}
    static const platform::DispatchMap& dispatchMap();
};

// The name of the objective at a revolver position of the current revolver; "" when there is
// none.
std::string ObjectiveName(const CMavikObjectives& revolvers, std::int32_t position);
// The name of the objective in the beam; "" without one.
std::string CurrentObjectiveName(const CMavikObjectives& revolvers);

} // namespace kyr7vba
