// The instruction sets that the renderer's vector kernels were built for: per vector unit the
// targets compiled in and the one its dispatch picks now, so that tests and benchmarks can
// force each target the processor runs and name it.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

struct VectorUnit {
    const char* name;
    std::int64_t (*compiled)();   // HWY_* bits
    std::int64_t (*dispatched)(); // one HWY_* bit
};
const std::vector<VectorUnit>& VectorUnits();

// The targets (single HWY_* bits) that some unit was built for and the processor runs, best
// first, whatever target is forced at the moment.
std::vector<std::int64_t> RunnableVectorTargets();

// Forces dispatch to one target (0: back to the best one) for the whole process.
void ForceVectorTarget(std::int64_t target);
// The name of a target ("AVX3_DL", "AVX2", ...).
const char* VectorTargetName(std::int64_t target);

} // namespace ostra
