// The tiled layout of a multiple-image view: the grid chosen for n tiles of one size, the
// rectangle of every tile and event strip in the laid-out image rectangle, the cells left
// empty, and the sizes the view's printing and fitted drawing use. Plain arithmetic in 64 bits,
// so that many wide tiles (a gallery of a thousand 4096-pixel planes) neither wrap nor pick a
// wrong grid.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostra {

struct TileGrid {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
};

// The grid for n tiles of w x h (separators and strips already added): the one whose outline
// is closest to 4 : 3 and smallest, |3W - 4H| + 12 (W + H); on equal cost the wider. n = 0
// gives 0 x 0.
TileGrid ChooseTileGrid(std::uint32_t n, std::int64_t w, std::int64_t h);

// Strips stand left of the tiles for plane modes 0-8, below them for every other mode.
bool StripsBeside(std::int32_t planeMode);

struct TileLayoutInput {
    std::uint32_t count = 0;
    TileGrid grid;
    std::int32_t tileWidth = 0; // one image at the current zoom
    std::int32_t tileHeight = 0;
    bool separators = false;  // a one-pixel gap right of and below every tile
    bool strips = false;      // an event strip beside or below every tile
    bool stripsBeside = true; // see StripsBeside
    std::int32_t stripWidth = 7;
};

// The size of the whole tiled content; 64-bit, since it may exceed any window.
struct ContentSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
ContentSize TiledContentSize(const TileLayoutInput& in);

struct TileLayout {
    std::vector<ClipRect> tiles;
    std::vector<ClipRect> strips; // empty without strips
    ClipRect extraBackground;     // the union of the grid cells without a tile
};

// Every tile, strip and empty cell in the image rectangle `image`. With `fit` the tile size
// follows the image rectangle instead of the input's (a negative size becomes 0).
TileLayout LayoutTileRects(const TileLayoutInput& in, const ClipRect& image, bool fit);

// The scale and place of the whole content (w1 x h1 at factor 1) on a print page: the largest
// whole factor up to 9 that fits when the content is smaller than the page, else the first of
// 1, 0.75 and 0.5 that fits, else 0.25; centred on the page.
struct PrintPlacement {
    double scale = 1.0;
    ClipRect tile;
};
PrintPlacement PlacePrintTile(std::int32_t w1, std::int32_t h1, const ClipRect& page);

// The size an image of nw x nh takes inside rw x rh with its aspect kept (w x h rounded as
// MulDiv rounds), at least 1 x 1; a non-positive natural size gives 1 x 1.
struct FittedExtent {
    std::int32_t width = 1;
    std::int32_t height = 1;
};
FittedExtent FitKeepingAspect(std::int32_t nw, std::int32_t nh, std::int32_t rw, std::int32_t rh);

// a x b / c rounded to the nearest (halves away from zero) in 64 bits; -1 when c is 0 or the
// result leaves 32 bits.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Tries the exponents 0, -1 ... -4 in turn with `area` (the laid-out content's pixels at that
// exponent, none when the layout failed) and gives the first whose area is at most
// 2100 x 2100; -4 when none is.
inline constexpr std::int64_t kMaximumBitmapPixels = 4410000;
std::int32_t ChooseBitmapExponent(const std::function<std::int64_t(std::int32_t)>& area);

} // namespace ostra
