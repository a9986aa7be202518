// The three colour palettes of the 2.5-D display (mono, rainbow, six steps) as 256 entries of
// red, green and blue, and which of them a palette button of the 2.5-D bar names.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace ostra {

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

using PaletteTable = std::array<PaletteEntry, 256>;

// The palette buttons of the 2.5-D bar.
namespace PaletteButton {
inline constexpr std::int32_t kMono = 1195;
inline constexpr std::int32_t kRainbow = 1196;
inline constexpr std::int32_t kSixStep = 1197;
} // namespace PaletteButton

// Each a new table; null when memory is short.
std::unique_ptr<PaletteTable> BuildMonoPalette();
// Nine anchor colours 32 entries apart, from dark red through yellow, green and cyan to dark
// blue, blended linearly between them.
std::unique_ptr<PaletteTable> BuildRainbowPalette();
// Six bands (red, yellow, green, cyan, blue, magenta) whose brightness rises from 128 to 255
// across each band.
std::unique_ptr<PaletteTable> BuildSixStepPalette();
// The table of palette button `id`; null for any other id.
std::unique_ptr<PaletteTable> BuildPaletteOfButton(std::int32_t id);

} // namespace ostra
