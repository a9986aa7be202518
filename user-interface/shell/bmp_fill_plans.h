// BmpFillFunctions without the painting: where the tiles of a background go, the bands of the
// splash window's blue gradient, and the tile-by-tile reveal of one picture over another within a
// time budget. The windows (ui/bmp_fill_functions.h) draw what these plans say.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kyr710 {

// A block of pixels: where it goes in the target, and its size.
struct PixelBlock {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelBlock&) const = default;
};

// Tiles of a `sourceWidth` x `sourceHeight` picture over a target: blocks one pixel smaller than
// the source in each direction (its top-left part), at that pitch, row by row until the target
// is covered; the source's last pixel column and row are never copied. None for a source less
// than two pixels wide or high.
std::vector<PixelBlock> TileBlocks(int sourceWidth, int sourceHeight, int targetWidth,
                                   int targetHeight);

// The background image's grid over a window, in the window's units (twips): one block per place,
// columns and rows one beyond what covers the window.
std::vector<PixelBlock> BackgroundGrid(int windowWidth, int windowHeight, int imageWidth,
                                       int imageHeight);

// One band of the gradient: from `top` for two units of the 512 into which the window's height is
// divided, in the colour RGB(0, 0, blue). The bands fade from 128 at the top; those below unit
// 512 fall outside the window.
struct GradientBand {
    int top = 0;
    int blue = 0;
};
inline constexpr int kGradientUnits = 512;
inline constexpr int kGradientBandHeight = 2;
std::vector<GradientBand> GradientBands();

// The reveal's parameters, in pixels and milliseconds.
struct RevealParameters {
    int width = 0;
    int height = 0;
    int tile = 0;
    int paceMs = 0;   // the steps are spread evenly over this time
    int budgetMs = 0; // a reveal still running after this time copies the rest at once
};
// Milliseconds of a monotonic clock.
using MillisecondClock = std::function<std::int64_t()>;
using BlockCopy = std::function<void(const PixelBlock& block)>;

// Copies the picture from source to destination (same place in both) tile by tile in random
// order: each step places one tile in every column, the steps paced evenly over `paceMs`; the
// waiting polls `clock` without letting anything else run. A reveal over its budget, one that
// finds a column full, and a picture less than half a tile high end with one copy of the whole
// picture. Blocks are clipped to the picture; those outside it are not copied.
void RevealPicture(const RevealParameters& parameters, const BlockCopy& copy,
                   const MillisecondClock& clock, std::uint32_t seed);
// The same, on the steady clock with a seed taken from it.
void RevealPicture(const RevealParameters& parameters, const BlockCopy& copy);

} // namespace kyr710
