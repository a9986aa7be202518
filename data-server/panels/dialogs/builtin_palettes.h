// The palette editor's built-in palettes as 8-bit tables: "Range Indicator" (grey, with 0 blue
// and 255 red), "Glow Scale" (black through red and yellow to white) and "Rainbow" (nine colours
// from dark blue to dark red, blended linearly).
#pragma once

#include <array>
#include <cstdint>

namespace ostra {

struct Palette8 {
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
};

Palette8 RangeIndicatorPalette();
Palette8 GlowScalePalette();
Palette8 RainbowPalette();

} // namespace ostra
