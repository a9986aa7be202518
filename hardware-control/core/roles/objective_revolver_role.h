// What the controllers, the pinholes and the collimators ask of the objective revolver
// ("OBJREV", item 0 of "Mavik ObjectivRevolvers").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavik {

// An objective as the optical computations need it.
struct ObjectiveOptics {
    std::string name;        // "ID Available"
    std::string potentialId; // "ID Potential": the catalogue number
    double magnification = 0.0;
    double aperture = 0.0;
    double immersionRefraction = 0.0;
};

class IObjectiveRevolverRole : public virtual IHardwareRole {
public:
    virtual bool SelectObjectivefromName(const std::string& name) = 0;
    // The position in the beam (1 ...); 0 while the revolver stands between positions.
    virtual std::int32_t ReadPosition() = 0;
    // False when no objective stands in the beam.
    virtual bool CurrentObjective(ObjectiveOptics& objective) = 0;
    // The mounted objectives in position order; an entry whose data are missing is empty.
    virtual std::vector<std::optional<ObjectiveOptics>> Objectives() = 0;
};

} // namespace mavik
