// The load-with-reduction dialog's sliders step through the factors 1, 2, 4, 8 and 16 at the
// positions 0 to 4; a factor typed into an edit box keeps its value and its slider shows the
// nearest lower power of two.
#pragma once

#include <cstdint>

namespace ostra {

inline constexpr std::int32_t kSmallestReduction = 1;
inline constexpr std::int32_t kLargestReduction = 16;

// 2 to the power of the position.
std::int32_t ReductionOfPosition(int position);
// The base-2 logarithm of the factor, cut to a whole position; factors are taken within 1-16.
int PositionOfReduction(std::int32_t factor);

} // namespace ostra
