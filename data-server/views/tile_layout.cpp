// The tiled layout of a multiple-image view.
#include <data-server/views/tile_layout.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

// Saturates at the 32-bit limits instead of wrapping, so a far-off coordinate stays on its own
// side of the image.
std::int32_t ClampTile32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// An empty first rectangle is ignored, which lets a union start from an empty one and grow cell by
// cell. The second is not tested and must not be empty if it is not to stretch the result.
ClipRect Unite(const ClipRect& a, const ClipRect& b) {
    if (a.right <= a.left || a.bottom <= a.top)
        return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A w x h rectangle with its top-left corner at (left, top).
ClipRect At(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h) {
    return {left, top, left + w, top + h};
}

} // namespace

// Tries every column count and keeps the cheapest outline. Four tiles of 100 x 100 cost 7300,
// 5000, 6100 and 6800 for 1 to 4 columns, so 2 x 2 wins. With n = 0 the loop does not run.
TileGrid ChooseTileGrid(std::uint32_t n, std::int64_t w, std::int64_t h) {
    TileGrid best;
    std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
    for (std::uint32_t c = 1; c <= n; ++c) {
        // Rounded up so that all tiles find a cell: 5 tiles in 2 columns need 3 rows and leave one
        // cell empty.
        const std::uint32_t r = (n + c - 1) / c;
        const std::int64_t width = std::int64_t{c} * w;
        const std::int64_t height = std::int64_t{r} * h;
        const std::int64_t cost = std::llabs(3 * width - 4 * height) + 12 * (width + height);
        // The comparison includes equality because columns rise through the loop, which lets the
        // wider grid win a tie.
        if (cost <= bestCost) {
            bestCost = cost;
            best = {c, r};
        }
    }
    return best;
}

bool StripsBeside(std::int32_t planeMode) {
    // Only the low four bits count, so 0x12 is treated like mode 2.
    return (planeMode & 0xF) <= 8;
}

// A strip thickens each cell in one direction, and separators count only between cells. Three
// 100-pixel columns with 7-pixel strips beside them and separators take 3 x 107 + 2 = 323. The
// lower bound of 0 keeps an empty grid from getting a negative gap.
ContentSize TiledContentSize(const TileLayoutInput& in) {
    const std::int64_t c = in.grid.columns;
    const std::int64_t r = in.grid.rows;
    const std::int64_t g = in.separators ? 1 : 0;
    const std::int64_t s = in.strips ? in.stripWidth : 0;
    const std::int64_t w = in.tileWidth + (in.stripsBeside ? s : 0);
    const std::int64_t h = in.tileHeight + (in.stripsBeside ? 0 : s);
    return {c * w + g * std::max<std::int64_t>(c - 1, 0),
            r * h + g * std::max<std::int64_t>(r - 1, 0)};
}

// Works row by row from the left, since each tile takes its position from the neighbours already
// placed to its left and above. Tiles in the last column and row are stretched or cut to end at
// the image's edges.
TileLayout LayoutTileRects(const TileLayoutInput& in, const ClipRect& image, bool fit) {
    TileLayout out;
    const std::int32_t columns = static_cast<std::int32_t>(in.grid.columns);
    const std::int32_t rows = static_cast<std::int32_t>(in.grid.rows);
    const std::int32_t g = in.separators ? 1 : 0;
    const std::int32_t s = in.stripWidth;
    const bool beside = in.strips && in.stripsBeside;
    const bool below = in.strips && !in.stripsBeside;
    std::int32_t w = in.tileWidth;
    std::int32_t h = in.tileHeight;
    if (fit) {
        const std::int64_t iw = std::int64_t{image.right} - image.left;
        const std::int64_t ih = std::int64_t{image.bottom} - image.top;
        // Separators come off before the division. An image 100 wide with 3 columns gives (100 -
        // 2) / 3 = 32, and the last column takes up the 2 pixels left over.
        w = columns > 0 ? ClampTile32((iw - std::int64_t{g} * (columns - 1)) / columns) : 0;
        h = rows > 0 ? ClampTile32((ih - std::int64_t{g} * (rows - 1)) / rows) : 0;
        // The quotient is the size of a whole cell, so the strip's share is taken off to leave the
        // tile.
        if (beside)
            w -= s;
        if (below)
            h -= s;
        w = std::max(w, 0);
        h = std::max(h, 0);
    }
    out.tiles.assign(in.count, ClipRect{});
    if (in.strips)
        out.strips.assign(in.count, ClipRect{});
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::int64_t e64 = std::int64_t{r} * columns + c;
            const bool lastColumn = c == columns - 1;
            const bool lastRow = r == rows - 1;
            // Cells past the last tile are computed from the image's corner, not from neighbours,
            // which may have no rectangle. With separators and w = 100, column 2 starts at 201, on
            // the gap before the tile position 202. The increments further down bring its right
            // edge to 302.
            if (e64 >= in.count) {
                // An empty cell joins the extra background, with the separator beside it.
                ClipRect cell =
                    At(ClampTile32(image.left + std::int64_t{c} * w + g * (c - 1)),
                       ClampTile32(image.top + std::int64_t{r} * h + g * (r - 1)), w, h);
                // Every column to the left brings one strip, and the cell covers its own as well:
                // in column 2 with 7-pixel strips the left edge moves by 14 and the right by 21.
                if (beside) {
                    cell.left += c * s;
                    cell.right += (c + 1) * s;
                }
                if (below) {
                    cell.top += r * s;
                    cell.bottom += (r + 1) * s;
                }
                if (lastColumn)
                    cell.right = image.right;
                if (lastRow)
                    cell.bottom = image.bottom;
                ++cell.right;
                ++cell.bottom;
                out.extraBackground = Unite(out.extraBackground, cell);
                continue;
            }
            const auto e = static_cast<std::size_t>(e64);
            // Wraps around in the first row, so it may be used only where r is above 0, as each
            // branch below checks.
            const std::size_t above = e - static_cast<std::size_t>(columns);
            const std::int32_t left = c == 0 ? image.left : out.tiles[e - 1].right + g;
            ClipRect& tile = out.tiles[e];
            if (beside) {
                ClipRect& strip = out.strips[e];
                const std::int32_t top = r == 0 ? image.top : out.tiles[above].bottom + g;
                strip = At(left, top, s, h);
                tile = At(strip.right, strip.top, w, h);
                if (lastColumn)
                    tile.right = image.right;
                if (lastRow) {
                    tile.bottom = image.bottom;
                    strip.bottom = tile.bottom;
                }
            } else if (below) {
                ClipRect& strip = out.strips[e];
                // The next row starts under the strip of the tile above, not under that tile
                // itself.
                const std::int32_t top = r == 0 ? image.top : out.strips[above].bottom + g;
                tile = At(left, top, w, h);
                if (lastColumn)
                    tile.right = image.right;
                // The last row leaves room for its strip above the image's bottom edge. In an
                // image too low for both, the tile gets height 0 rather than a negative one.
                if (lastRow)
                    tile.bottom = std::max(tile.top, image.bottom - s);
                // Built last, because it takes over the tile's edges after they were adjusted to
                // the image.
                strip = {tile.left, tile.bottom, tile.right, tile.bottom + s};
            } else {
                const std::int32_t top = r == 0 ? image.top : out.tiles[above].bottom + g;
                tile = At(left, top, w, h);
                if (lastColumn)
                    tile.right = image.right;
                if (lastRow)
                    tile.bottom = image.bottom;
            }
        }
    }
    return out;
}

// The offset centres the scaled content, while the returned rectangle keeps the unscaled size.
// Content of 300 x 200 on a 1000 x 1000 page gets factor 3, hence 900 x 600, and the rectangle
// {50, 200, 350, 400}.
PrintPlacement PlacePrintTile(std::int32_t w1, std::int32_t h1, const ClipRect& page) {
    const std::int64_t pw = std::int64_t{page.right} - page.left;
    const std::int64_t ph = std::int64_t{page.bottom} - page.top;
    double scale = 0.25;
    if (w1 < pw && h1 < ph) {
        std::int32_t k = 1;
        for (std::int32_t f = 2; f <= 9; ++f)
            if (std::int64_t{f} * w1 <= pw && std::int64_t{f} * h1 <= ph)
                k = f;
        scale = k;
    } else {
        // These comparisons are strict: content exactly as wide as the page is not taken at 1 but
        // at 0.75, if its height fits too.
        for (const double s : {1.0, 0.75, 0.5}) {
            if (w1 * s < static_cast<double>(pw) && h1 * s < static_cast<double>(ph)) {
                scale = s;
                break;
            }
        }
    }
    const auto dx = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.left) + page.right - w1 * scale) / 2));
    const auto dy = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.top) + page.bottom - h1 * scale) / 2));
    return {scale, {dx, dy, dx + w1, dy + h1}};
}

// Rounds the magnitude and puts the sign back afterwards, so 7 x 1 / 2 gives 4 and -7 x 1 / 2
// gives -4. A returned -1 can also be a true result, so callers cannot take it as proof of
// failure.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<std::int32_t>::max() ||
        result < std::numeric_limits<std::int32_t>::min())
        return -1;
    return static_cast<std::int32_t>(result);
}

FittedExtent FitKeepingAspect(std::int32_t nw, std::int32_t nh, std::int32_t rw, std::int32_t rh) {
    if (nw <= 0 || nh <= 0)
        return {};
    FittedExtent out;
    // Comparing cross products tells which side limits the size without dividing. For 400 x 200
    // inside 100 x 100, 40000 is not below 20000, so the width is filled and the height becomes
    // 50.
    if (std::int64_t{nw} * rh < std::int64_t{nh} * rw)
        out = {MulDiv(rh, nw, nh), rh};
    else
        out = {rw, MulDiv(rw, nh, nw)};
    // Also turns a side rounded to 0, or the -1 of a failed MulDiv, into 1.
    out.width = std::max(out.width, 1);
    out.height = std::max(out.height, 1);
    return out;
}

std::int32_t ChooseBitmapExponent(const std::function<std::int64_t(std::int32_t)>& area) {
    for (std::int32_t exponent = 0; exponent > -4; --exponent)
        if (area(exponent) <= kMaximumBitmapPixels)
            return exponent;
    (void)area(-4);
    // The area at -4 does not matter, as no smaller exponent is tried. The call still ensures that
    // the callback last ran for the exponent returned, whichever that is.
    return -4;
}

} // namespace ostra
