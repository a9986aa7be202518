// The colours of heights in the topography window: the depth palette of the topography display
// image (0 black, then blue over cyan, green and yellow to red), its shift by the fill level, and
// the height legend beside the flat image with its ticks, labels and colour boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CChannelDisplayTable;

// One colour table of 256 entries per colour channel.
struct TopographyPalette {
    std::array<std::uint8_t, 256> red{}, green{}, blue{};
};

// Makes `table` the depth palette: three channels in polyline mode, six knots each at 0, 1, 64,
// 128, 192 and 255. False when the table refuses a step.
bool ApplyTopographyDepthPalette(CChannelDisplayTable& table);

// The palette shifted up by p = trunc(fraction x 255) (clamped to 0 .. 255): entry h takes the
// colour of entry h - p; the lowest p entries become blue while `volume` is down, else they take
// the entries that fell off the top.
TopographyPalette ShiftTopographyPalette(const TopographyPalette& palette, double fraction,
                                         bool volume);

// The height legend of a display image whose height levels are `dz` metres apart: the range
// R = 255 x dz in micrometres split by a step of 0.2, 0.5 or 1 times a power of ten so that
// about R / 1.2 is covered by the leading digit.
struct TopographyLegend {
    double range = 0;          // R in micrometres
    double step = 0;           // s in micrometres
    std::int32_t decimals = 0; // of the labels
    std::int32_t width = 0;    // of the labels' number field
    std::vector<double> ticks; // 0, s, 2s, ... up to R
    // The palette entry of a tick: trunc(tick x 1e-6 / dz + 1), clamped to 1 .. 255.
    std::int32_t PaletteIndex(double tick) const;
    // "%*.*lf µm" with the width and decimals.
    std::string Label(double tick) const;
    double dz = 0;
};
// Empty (no ticks) for a dz that is not a positive number.
TopographyLegend MakeTopographyLegend(double dz);

} // namespace ostra
