// Slider positions of the reduction factors.
#include <data-server/files/dialogs/load_reduction_steps.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// The 0.001 keeps exact powers of two from landing one step low through rounding.
std::int32_t ReductionOfPosition(int position) {
    return static_cast<std::int32_t>(std::pow(2.0, position) + 0.001);
}

int PositionOfReduction(std::int32_t factor) {
    factor = std::clamp(factor, kSmallestReduction, kLargestReduction);
    return static_cast<int>(std::log2(static_cast<double>(factor)) + 0.001);
}

} // namespace ostra
