// The displayed axes of each plane mode, written out for test oracles.
#pragma once

#include <array>
#include <cstdint>

namespace ostra::testing {

// Per plane mode 0..11: the axis (0 x, 1 y, 2 z, 3 t) shown horizontally, then vertically.
inline constexpr std::array<std::array<std::int32_t, 2>, 12> kPlaneModeAxes{{
    {0, 1},
    {0, 2},
    {0, 3},
    {1, 0},
    {1, 2},
    {1, 3},
    {2, 0},
    {2, 1},
    {2, 3},
    {3, 0},
    {3, 1},
    {3, 2},
}};

} // namespace ostra::testing
