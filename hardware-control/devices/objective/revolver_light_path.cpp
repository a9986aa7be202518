// The revolver as pinholes and collimators see it: the optics of its objectives.
#include <hardware-control/devices/objective/obj_rev_coll.h>

namespace mavik {

namespace {
ObjectiveOptics revolverLightPathOpticsOf(const CObjectiveOle& objective) {
    return {objective.GetName(), objective.GetIDPotential(), objective.GetMagnification(),
            objective.GetAperture(), objective.GetImmersionRefraction()};
}
} // namespace

bool CObjRevColl::CurrentObjective(ObjectiveOptics& optics) {
    platform::ComPtr<CObjectiveOle> objective;
    // Success with an empty pointer counts as failure too, so the dereference below has an object
    // to work on. On false the caller's optics are left untouched.
    if (!ReturnCurrentObjective(objective) || !objective)
        return false;
    optics = revolverLightPathOpticsOf(*objective);
    return true;
}

// Element i stands for turret position i + 1, so a position without an objective keeps its slot as
// nullopt: 5 positions with 2 equipped still give 5 elements. A position count of 0 or less gives
// an empty vector.
std::vector<std::optional<ObjectiveOptics>> CObjRevColl::Objectives() {
    std::vector<std::optional<ObjectiveOptics>> mounted;
    const std::int32_t positions = ReadPositions();
    for (std::int32_t position = 1; position <= positions; ++position) {
        platform::ComPtr<CObjectiveOle> objective;
        if (ReturnObjectiveByPosition(objective, position) && objective)
            mounted.emplace_back(revolverLightPathOpticsOf(*objective));
        else
            mounted.emplace_back(std::nullopt);
    }
    return mounted;
}

} // namespace mavik
