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

// floor(value + 0.5), kept in the range of a 32-bit value as TruncateToInt32 keeps it.
inline std::int32_t RoundHalfUpToInt32(double value) {
    return TruncateToInt32(std::floor(value + 0.5));
}

} // namespace mavik
