// The tiled layout: the grid for n tiles, every tile, strip and empty cell, and the sizes for
// printing, fitted drawing and bitmaps.
#include <data-server/views/tile_layout.h>

#include <gtest/gtest.h>

#include <ostream>

namespace ostra {

// Checks the pure arithmetic of tiling, on plain numbers and rectangles without a window. A
// TileLayoutInput gives count, grid, tile size and the strip and separator flags; TiledContentSize
// sums them up, and LayoutTileRects divides a given rectangle into the same cells. Right and
// bottom edges are exclusive throughout, so width is right minus left. The operator stands in the
// namespace of ClipRect, outside the unnamed one, so that argument-dependent lookup lets a failed
// expectation print a rectangle in readable form.
static std::ostream& operator<<(std::ostream& os, const ClipRect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

TEST(TileLayout, GridPrefersSmallOutlinesNearFourToThree) {
    struct Case {
        std::uint32_t n;
        std::int64_t w, h;
        std::uint32_t columns, rows;
    };
    // The grid may have more cells than tiles: 3 tiles take 2 x 2 with one cell empty, and 1000
    // take 36 x 28 = 1008. No tiles give a grid of 0 x 0 rather than one empty cell.
    const Case cases[] = {
        {0, 100, 100, 0, 0},
        {1, 100, 100, 1, 1},
        {3, 100, 100, 2, 2},
        {4, 100, 100, 2, 2},
        {5, 100, 100, 3, 2},
        {64, 101, 101, 8, 8},
        // A thousand tiles of 4096 pixels at factor 64: 32-bit sums wrap and pick 546 x 2.
        {1000, 262144, 262144, 36, 28},
    };
    for (const Case& c : cases) {
        const TileGrid grid = ChooseTileGrid(c.n, c.w, c.h);
        EXPECT_EQ(grid.columns, c.columns) << c.n << " of " << c.w;
        EXPECT_EQ(grid.rows, c.rows) << c.n << " of " << c.w;
    }
}

TEST(TileLayout, ContentSizeOfManyWideTilesHasNoWrap) {
    TileLayoutInput in;
    in.count = 1000;
    in.grid = {1000, 1};
    in.tileWidth = 4096 * 64;
    in.tileHeight = 8;
    in.strips = true;
    in.separators = true;
    const ContentSize size = TiledContentSize(in);
    // Each column is a tile plus a strip 7 pixels wide, and 999 separators stand between the 1000
    // columns. The strips add nothing to the height because they stand beside the tiles unless
    // stripsBeside is cleared.
    EXPECT_EQ(size.width, 1000LL * (4096 * 64 + 7) + 999);
    EXPECT_EQ(size.height, 8);
}

TEST(TileLayout, TilesFillTheImageRectangleRowByRow) {
    // The tile is 100 x 80 but the rectangle 120 x 90, so the 20 and 10 pixels left over must go
    // to the tile.
    TileLayoutInput one;
    one.count = 1;
    one.grid = {1, 1};
    one.tileWidth = 100;
    one.tileHeight = 80;
    // The last column and row take what is left of the image rectangle.
    EXPECT_EQ(LayoutTileRects(one, {10, 20, 130, 110}, false).tiles.at(0),
              (ClipRect{10, 20, 130, 110}));

    TileLayoutInput four = one;
    four.count = 4;
    four.grid = {2, 2};
    four.tileHeight = 100;
    four.separators = true;
    // 201 is two tiles of 100 and one separator, which occupies pixel 100 in both directions.
    const TileLayout grid = LayoutTileRects(four, {0, 0, 201, 201}, false);
    EXPECT_EQ(grid.tiles[0], (ClipRect{0, 0, 100, 100}));
    EXPECT_EQ(grid.tiles[1], (ClipRect{101, 0, 201, 100})) << "one pixel right of tile 0";
    EXPECT_EQ(grid.tiles[2], (ClipRect{0, 101, 100, 201}));
    EXPECT_EQ(grid.tiles[3], (ClipRect{101, 101, 201, 201}));
    EXPECT_TRUE(grid.strips.empty());
    // With every cell filled no background is left over, and the rectangle stays at its default.
    EXPECT_EQ(grid.extraBackground, ClipRect{});
}

TEST(TileLayout, AnEmptyCellJoinsTheExtraBackground) {
    TileLayoutInput five;
    five.count = 5;
    five.grid = {3, 2};
    five.tileWidth = 100;
    five.tileHeight = 100;
    five.separators = true;
    // 302 x 201 is exactly three columns and two rows with their separators, so the extra
    // background cannot come from rounding.
    const TileLayout layout = LayoutTileRects(five, {0, 0, 302, 201}, false);
    ASSERT_EQ(layout.tiles.size(), 5u);
    EXPECT_EQ(layout.tiles[4], (ClipRect{101, 101, 201, 201}));
    // The cell right of tile 4 with the separators left of and above it, to the image's edges
    // and one more.
    EXPECT_EQ(layout.extraBackground, (ClipRect{201, 100, 303, 202}));
}

TEST(TileLayout, StripsStandBesideOrBelowByPlaneMode) {
    // Mode 8 is the last with strips beside the tile; from 9 on they go below it.
    for (std::int32_t mode = 0; mode <= 8; ++mode)
        EXPECT_TRUE(StripsBeside(mode)) << mode;
    for (std::int32_t mode : {9, 10, 11, 12, 0x19})
        EXPECT_FALSE(StripsBeside(mode)) << mode;

    TileLayoutInput in;
    in.count = 2;
    in.grid = {2, 1};
    in.tileWidth = 50;
    in.tileHeight = 40;
    in.strips = true;
    in.separators = true;
    in.stripsBeside = true;
    const ContentSize beside = TiledContentSize(in);
    EXPECT_EQ(beside.width, 2 * (50 + 7) + 1);
    // The rectangle is the content size just computed, 2 * 57 + 1 = 115 wide. In each cell the
    // strip comes first and the tile starts 7 pixels further right.
    const TileLayout b = LayoutTileRects(in, {0, 0, 115, 40}, false);
    EXPECT_EQ(b.strips[0], (ClipRect{0, 0, 7, 40}));
    EXPECT_EQ(b.tiles[0], (ClipRect{7, 0, 57, 40}));
    EXPECT_EQ(b.strips[1], (ClipRect{58, 0, 65, 40}));
    EXPECT_EQ(b.tiles[1], (ClipRect{65, 0, 115, 40}));

    // Now the order in a cell is reversed: the tile comes first and its strip below. Two rows of
    // 47 and one separator make 95.
    in.stripsBeside = false;
    in.grid = {1, 2};
    const ContentSize below = TiledContentSize(in);
    EXPECT_EQ(below.height, 2 * (40 + 7) + 1) << "S added to every row";
    const TileLayout l = LayoutTileRects(in, {0, 0, 50, 95}, false);
    EXPECT_EQ(l.tiles[0], (ClipRect{0, 0, 50, 40}));
    EXPECT_EQ(l.strips[0], (ClipRect{0, 40, 50, 47}));
    EXPECT_EQ(l.tiles[1], (ClipRect{0, 48, 50, 88})) << "below the strip above";
    EXPECT_EQ(l.strips[1], (ClipRect{0, 88, 50, 95})) << "the last row's strip stays its own";
}

TEST(TileLayout, FitFollowsTheImageRectangleAndNeverGoesNegative) {
    TileLayoutInput in;
    in.count = 4;
    in.grid = {2, 2};
    in.tileWidth = 500;
    in.tileHeight = 500;
    in.separators = true;
    // With fit on, the tile size of 500 is ignored: (201 - 1) / 2 = 100 and (101 - 1) / 2 = 50.
    const TileLayout fitted = LayoutTileRects(in, {0, 0, 201, 101}, true);
    EXPECT_EQ(fitted.tiles[0], (ClipRect{0, 0, 100, 50}));
    EXPECT_EQ(fitted.tiles[3], (ClipRect{101, 51, 201, 101}));

    // Four columns need three separators but only two pixels are there, so the width left for
    // tiles would be -1; it is held at 0.
    in.grid = {4, 1};
    const TileLayout narrow = LayoutTileRects(in, {0, 0, 2, 50}, true);
    EXPECT_EQ(narrow.tiles[0].right - narrow.tiles[0].left, 0) << "no room for separators";
}

TEST(TileLayout, PrintTileScalesToThePageAndCentres) {
    struct Case {
        std::int32_t w1, h1;
        double scale;
        ClipRect tile;
    };
    const ClipRect page{0, 0, 1000, 700};
    // The smaller of the two page ratios is lowered to a step: 1000 / 300 = 3.33 becomes 3, 1000 /
    // 1200 = 0.83 becomes 0.75 and 700 / 2000 = 0.35 becomes 0.25. The tile keeps its unscaled
    // size, but its corner is the margin after scaling: (1000 - 300 * 3) / 2 = 50.
    const Case cases[] = {
        {300, 200, 3.0, {50, 50, 350, 250}},
        {1200, 800, 0.75, {50, 50, 1250, 850}},
        {2000, 2000, 0.25, {250, 100, 2250, 2100}},
        {900, 650, 1.0, {50, 25, 950, 675}},
    };
    for (const Case& c : cases) {
        const PrintPlacement p = PlacePrintTile(c.w1, c.h1, page);
        EXPECT_DOUBLE_EQ(p.scale, c.scale) << c.w1 << " x " << c.h1;
        EXPECT_EQ(p.tile, c.tile) << c.w1 << " x " << c.h1;
    }
}

TEST(TileLayout, FittedDrawingKeepsTheAspectAtLeastOnePixel) {
    struct Case {
        std::int32_t nw, nh, rw, rh, w, h;
    };
    // The side that is not the limit is rounded to nearest: 33.3 gives 33 and 66.7 gives 67. A
    // side that would round to 0 becomes 1, and an empty source gives 1 x 1.
    const Case cases[] = {
        {512, 256, 100, 100, 100, 50}, {256, 512, 100, 100, 50, 100}, {3, 1, 100, 100, 100, 33},
        {2, 3, 100, 100, 67, 100},     {1000, 1, 10, 10, 10, 1},      {0, 5, 10, 10, 1, 1},
    };
    for (const Case& c : cases) {
        const FittedExtent e = FitKeepingAspect(c.nw, c.nh, c.rw, c.rh);
        EXPECT_EQ(e.width, c.w) << c.nw << " x " << c.nh;
        EXPECT_EQ(e.height, c.h) << c.nw << " x " << c.nh;
    }
    EXPECT_EQ(MulDiv(5, 3, 2), 8) << "halves away from zero";
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    // A zero divisor answers -1 instead of dividing.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(TileLayout, BitmapExponentIsTheFirstThatFits) {
    // A 3000 x 3000 content at exponent 0.
    const auto area = [](std::int32_t exponent) {
        // A negative exponent shifts right, since shifting by a negative count is undefined.
        const std::int64_t side = exponent >= 0 ? 3000 << exponent : 3000 >> -exponent;
        return side * side;
    };
    // 3000 x 3000 is 9,000,000 pixels, too many; at -1 it is 1500 x 1500 = 2,250,000, which fits.
    EXPECT_EQ(ChooseBitmapExponent(area), -1);
    // An area that fits at no exponent still ends the search, at -4.
    EXPECT_EQ(ChooseBitmapExponent([](std::int32_t) { return std::int64_t{1} << 40; }), -4);
    // The limit itself still fits, so exponent 0 is kept.
    EXPECT_EQ(ChooseBitmapExponent([](std::int32_t) { return kMaximumBitmapPixels; }), 0);
}

} // namespace
} // namespace ostra
