// The instruction sets the kernels' vector loops were built for, so that tests and benchmarks can
// run them on each target the processor has and name it.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

// The single HWY_* target bits compiled in that the processor runs, best first.
std::vector<std::int64_t> RunnableKernelTargets();
// Forces dispatch to one target (0: back to the best one) for the whole process.
void ForceKernelTarget(std::int64_t target);
// The target the dispatch picks now, and its name.
std::int64_t DispatchedKernelTarget();
const char* KernelTargetName(std::int64_t target);

// The targets of `compiled` (the HWY_* bits one unit was built for) that the processor runs,
// best first, whatever target is forced at the moment.
std::vector<std::int64_t> RunnableTargetsOf(std::int64_t compiled);

// The same for the two-channel formulas' unit, which is also built for AVX-512 with its byte and
// word extensions, and the target its dispatch picks now.
std::vector<std::int64_t> RunnableTwoChannelTargets();
std::int64_t DispatchedTwoChannelTarget();
// The HWY_* bits that unit was built for.
std::int64_t CompiledTwoChannelTargets();

} // namespace ostra
