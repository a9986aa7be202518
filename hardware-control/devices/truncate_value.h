// Cutting computed channel values to integers without undefined behaviour.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mavik {

// Cuts towards zero into the range of a 32-bit value; NaN gives 0, infinities the range ends.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, lo, hi)));
}

} // namespace mavik
