// The per-pixel sums of the phase method for one plane's line, in the widest vector instructions
// the processor has (chosen at run time): I, I cos p and I sin p in single precision.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// sum[x] += I, sumCos[x] += I c, sumSin[x] += I s for x < count, I = line[x] (12-bit samples
// taken to their low 12 bits).
void AddPhaseSums(const std::uint8_t* line, std::size_t count, float c, float s, float* sum,
                  float* sumCos, float* sumSin);
void AddPhaseSums(const std::uint16_t* line, std::size_t count, float c, float s, float* sum,
                  float* sumCos, float* sumSin);

// The HWY_* bits the unit was built for, and the target its dispatch picks now.
std::int64_t CompiledPhaseSumTargets();
std::int64_t DispatchedPhaseSumTarget();

} // namespace ostra
