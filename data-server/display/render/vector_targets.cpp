// The vector units' target lists, through Highway's target bookkeeping.
#include <data-server/display/render/vector_targets.h>

#include <data-server/display/render/vector_row_kernels_p.h>

#include <hwy/targets.h>

namespace ostra {

// Gathers the compiled-in and dispatched target queries of four kernel groups in one list and
// steers which target Highway picks. The runnable targets are the groups' compiled bits joined,
// less those the processor lacks. The forced target is kept here as well as in Highway, because
// that query lifts the override for a moment and then has to put it back.
const std::vector<VectorUnit>& VectorUnits() {
    static const std::vector<VectorUnit> units{
        {"row kernels", vector::RowKernelTargets, vector::RowKernelTarget},
        {"channel mixing", vector::ChannelMixTargets, vector::ChannelMixTarget},
        {"section kernels", vector::SectionKernelTargets, vector::SectionKernelTarget},
        {"stretch kernels", vector::StretchKernelTargets, vector::StretchKernelTarget}};
    return units;
}

namespace {
// The target forced by ForceVectorTarget, 0 for none.
std::int64_t& forcedTarget() {
    static std::int64_t forced = 0;
    return forced;
}
} // namespace

std::vector<std::int64_t> RunnableVectorTargets() {
    std::int64_t compiled = 0;
    for (const VectorUnit& unit : VectorUnits())
        compiled |= unit.compiled();
    // The processor's own targets, not the forced one.
    hwy::SetSupportedTargetsForTest(0);
    const std::int64_t supported = hwy::SupportedTargets();
    hwy::SetSupportedTargetsForTest(forcedTarget());
    std::vector<std::int64_t> targets;
    // Takes the lowest set bit and then clears it: 0b10100 gives 4, then 16. Highway gives better
    // targets lower bits, so the best comes first.
    for (std::int64_t bits = compiled & supported; bits != 0; bits &= bits - 1)
        targets.push_back(bits & -bits);
    return targets;
}

void ForceVectorTarget(std::int64_t target) {
    forcedTarget() = target;
    hwy::SetSupportedTargetsForTest(target);
}

const char* VectorTargetName(std::int64_t target) {
    return hwy::TargetName(target);
}

} // namespace ostra
