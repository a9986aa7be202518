// The maximum composite of a fetched line into the accumulation line, one sample onto one, in
// the widest vector instructions the processor has (chosen at run time).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// accumulated[i] = max(accumulated[i], line[i]) for i < count.
void MaximumInto(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count);
void MaximumInto(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count);

// The HWY_* bits the unit was built for, and the target its dispatch picks now.
std::int64_t CompiledCompositeTargets();
std::int64_t DispatchedCompositeTarget();

} // namespace ostra
