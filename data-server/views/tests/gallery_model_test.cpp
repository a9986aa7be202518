// The gallery apart from its window: modes by recording kind, tile counts and what each tile
// shows, the layout with its strip row or column, the tile under a point, the captions, the
// paint's 200 ms budget and the subset dialog's choices.
#include <data-server/views/gallery_captions.h>
#include <data-server/views/gallery_model.h>
#include <data-server/views/gallery_paint_budget.h>
#include <data-server/views/painter_display_kind.h>

#include <gtest/gtest.h>

#include <ostream>

namespace ostra {

static std::ostream& operator<<(std::ostream& os, const ClipRect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

TEST(GalleryModel, KindForcesTheModeAndSetsTheTileCount) {
    struct Case {
        std::int32_t scanKind, lines, planes, times, chosen;
        std::int32_t mode;
        std::uint32_t tiles;
    };
    const Case cases[] = {
        {0, 256, 30, 1, 2, kGalleryZ, 30},       // z-stack: 30 tiles whatever the bar says
        {0, 256, 1, 12, 0, kGalleryTime, 12},    // single planes in time
        {0, 1, 40, 6, 2, kGalleryTime, 6},       // lines over planes in time
        {0, 256, 5, 4, 2, kGalleryTimeAndZ, 20}, // stack time series keep the bar's mode
        {0, 256, 5, 4, 1, kGalleryTime, 4},      {0, 256, 5, 4, 0, kGalleryZ, 5},
        {1, 1, 40, 3, 1, kGalleryZ, 1}, // x over z: one tile
        {8, 1, 40, 1, 2, kGalleryZ, 1},
    };
    for (const Case& c : cases) {
        const GalleryKind kind = ClassifyGallery(c.scanKind, c.lines, c.planes, c.times);
        const std::int32_t mode = GalleryModeForKind(kind, c.chosen);
        EXPECT_EQ(mode, c.mode) << c.scanKind << " " << c.lines << "x" << c.planes << "x"
                                << c.times;
        const GalleryShape shape = MakeGalleryShape(kind, mode, c.planes, c.times, 0, 0);
        EXPECT_EQ(GalleryTileCount(shape), c.tiles) << c.lines << "x" << c.planes << "x" << c.times;
    }
    const GalleryModeButtons stack = GalleryModeButtonsForKind(GalleryKind::kStackTimeSeries);
    EXPECT_TRUE(stack.z && stack.time && stack.timeAndZ);
    const GalleryModeButtons series = GalleryModeButtonsForKind(GalleryKind::kPlaneTimeSeries);
    EXPECT_TRUE(!series.z && series.time && !series.timeAndZ);
    const GalleryModeButtons other = GalleryModeButtonsForKind(GalleryKind::kOther);
    EXPECT_TRUE(other.z && !other.time && !other.timeAndZ);
}

TEST(GalleryModel, TilesMapToPlaneAndTimeBothWays) {
    // 5 planes x 4 time points; the current plane 3 and time 2 fill the axis a mode does not show.
    for (std::int32_t mode : {kGalleryZ, kGalleryTime, kGalleryTimeAndZ}) {
        const GalleryShape shape =
            MakeGalleryShape(GalleryKind::kStackTimeSeries, mode, 5, 4, 3, 2);
        for (std::uint32_t i = 0; i < GalleryTileCount(shape); ++i) {
            const GalleryTileSource shows = GalleryTileShows(shape, i);
            EXPECT_EQ(GalleryTileOf(shape, shows.plane, shows.time), i) << mode << " tile " << i;
        }
    }
    const GalleryShape both = MakeGalleryShape(GalleryKind::kStackTimeSeries, 2, 5, 4, 3, 2);
    EXPECT_EQ(GalleryTileShows(both, 13),
              (GalleryTileSource{3, 1})); // plane 13 div 4, time 13 mod 4
    EXPECT_EQ(GalleryPickOfTile(both, 13), (GalleryPickedTile{3, 1}));
    const GalleryShape z = MakeGalleryShape(GalleryKind::kStackTimeSeries, 0, 5, 4, 3, 2);
    EXPECT_EQ(GalleryTileShows(z, 4), (GalleryTileSource{4, 2}));
    EXPECT_EQ(GalleryPickOfTile(z, 4), (GalleryPickedTile{4, -1}));
    const GalleryShape t = MakeGalleryShape(GalleryKind::kStackTimeSeries, 1, 5, 4, 3, 2);
    EXPECT_EQ(GalleryTileShows(t, 1), (GalleryTileSource{3, 1}));
    EXPECT_EQ(GalleryPickOfTile(t, 1), (GalleryPickedTile{-1, 1}));
    EXPECT_FALSE(GalleryTileOf(both, 5, 0)); // beyond the planes
    EXPECT_FALSE(GalleryTileOf(both, 0, 4)); // beyond the time points
}

TEST(GalleryModel, FormatWordByMode) {
    struct Case {
        GalleryKind kind;
        std::int32_t mode;
        std::int32_t word;
    };
    const Case cases[] = {
        {GalleryKind::kOther, 0, 0x0020},           {GalleryKind::kStackTimeSeries, 1, 0x0010},
        {GalleryKind::kStackTimeSeries, 2, 0x0030}, {GalleryKind::kXzTimeSeries, 1, 0x2011},
        {GalleryKind::kXzImage, 0, 0x2011},
    };
    for (const Case& c : cases) {
        const auto preset = static_cast<std::size_t>(GalleryFormatPreset(c.kind, c.mode));
        ASSERT_LT(preset, DisplayKindPresets().size());
        EXPECT_EQ(DisplayKindPresets()[preset].word, c.word) << c.mode;
        EXPECT_EQ(DisplayKindPresets()[preset].kind, DisplayKindPreset::Kind::kWord);
    }
}

TEST(GalleryLayout, TimeAndZGalleryPutsTheStripRowOnTop) {
    // 5 planes x 4 time points of 10 x 8 as 4 columns and 5 rows, strips 7 high.
    const GalleryLayoutInput in{kGalleryTimeAndZ, 20, 4, 5, 10, 8, 7};
    const ContentSize size = GalleryContentSize(in);
    EXPECT_EQ(size.width, 4 * 10 + 3);
    EXPECT_EQ(size.height, 5 * 8 + 7 + 4);
    const ClipRect image{2, 3, 2 + 43, 3 + 51};
    const TileLayout layout = LayoutGalleryRects(in, image, false);
    ASSERT_EQ(layout.tiles.size(), 20U);
    EXPECT_EQ(layout.tiles[0], (ClipRect{2, 10, 12, 18}));
    EXPECT_EQ(layout.tiles[1], (ClipRect{13, 10, 23, 18}));
    EXPECT_EQ(layout.tiles[4], (ClipRect{2, 19, 12, 27}));
    EXPECT_EQ(layout.tiles[19], (ClipRect{35, 46, 45, 54})); // last row and column reach I
    // One strip per column, in the row above the tiles; the others stay empty.
    EXPECT_EQ(layout.strips[0], (ClipRect{2, 3, 12, 10}));
    EXPECT_EQ(layout.strips[3], (ClipRect{35, 3, 45, 10}));
    EXPECT_EQ(layout.strips[4], ClipRect{});
}

TEST(GalleryLayout, ZGalleryStripColumnFitPitchAndEmptyCells) {
    // 5 planes on a 3 x 2 grid, fitted into 7 + 3 * 20 + 2 wide, 2 * 15 + 1 high.
    const GalleryLayoutInput in{kGalleryZ, 5, 3, 2, 100, 100, 7};
    const ClipRect image{0, 0, 69, 31};
    const TileLayout layout = LayoutGalleryRects(in, image, true);
    EXPECT_EQ(layout.strips[0], (ClipRect{0, 0, 7, 31}));
    EXPECT_EQ(layout.strips[1], ClipRect{});
    EXPECT_EQ(layout.tiles[0], (ClipRect{7, 0, 27, 15}));
    EXPECT_EQ(layout.tiles[1], (ClipRect{28, 0, 48, 15}));
    EXPECT_EQ(layout.tiles[2], (ClipRect{49, 0, 69, 15}));
    EXPECT_EQ(layout.tiles[4], (ClipRect{28, 16, 48, 31}));
    // The sixth cell has no tile: it joins the extra background, stretched to the image's
    // corner and one pixel more.
    EXPECT_EQ(layout.extraBackground, (ClipRect{48, 15, 70, 32}));
    // A fit into a rectangle too small for the separators gives no negative pitch.
    const TileLayout tiny = LayoutGalleryRects(in, ClipRect{0, 0, 3, 0}, true);
    for (std::size_t i = 0; i < tiny.tiles.size(); ++i) {
        EXPECT_LE(tiny.tiles[i].left, tiny.tiles[i].right) << i;
        EXPECT_LE(tiny.tiles[i].top, tiny.tiles[i].bottom) << i;
    }
}

TEST(GalleryLayout, TileAtPointTakesTheFirstHolder) {
    TileLayout layout;
    layout.tiles = {{0, 0, 10, 10}, {11, 0, 21, 10}, {5, 5, 15, 15}};
    EXPECT_EQ(GalleryTileAtPoint(layout, 0, 0), 0U);
    EXPECT_EQ(GalleryTileAtPoint(layout, 9, 9), 0U);
    EXPECT_EQ(GalleryTileAtPoint(layout, 12, 9), 1U);
    EXPECT_EQ(GalleryTileAtPoint(layout, 12, 12), 2U);
    EXPECT_FALSE(GalleryTileAtPoint(layout, 10, 3)); // the separator column
    EXPECT_FALSE(GalleryTileAtPoint(layout, 21, 0));
}

TEST(GalleryCaptions, TimeAndDepthTexts) {
    struct TimeCase {
        double stamp, total;
        const char* text;
    };
    const TimeCase times[] = {
        {-1.0, 100.0, " "},
        {12.5, 10.0, "12.500 s"},
        {0.25, 9.99, "250.00 ms"},
        {0.005, 0.01, "5.00 ms"},
        {0.0000125, 0.001, "12.500000 \xC2\xB5s"},
        {0.0, 0.0, "0.000000 \xC2\xB5s"},
    };
    for (const TimeCase& c : times)
        EXPECT_EQ(FormatGalleryTime(c.stamp, c.total), c.text) << c.stamp << " of " << c.total;
    EXPECT_EQ(FormatGalleryDepth(3, 0.5e-6), "1.50 \xC2\xB5m");
    EXPECT_EQ(FormatGalleryDepth(3, 2e-6), "6.0 \xC2\xB5m");
    EXPECT_EQ(FormatGalleryDepth(0, 1e-6), "0.0 \xC2\xB5m");
    EXPECT_DOUBLE_EQ(GalleryCaptionHeight(2.0), 8.0);
    EXPECT_DOUBLE_EQ(GalleryCaptionHeight(0.5), 32.0);
    EXPECT_DOUBLE_EQ(GalleryCaptionHeight(0.0), 16.0);
}

TEST(GalleryCaptions, TimeAndZCaptionsOnlyOnTheFirstVisibleRowAndColumn) {
    // 3 planes x 3 time points of 10 x 10, no strips, separators.
    const GalleryLayoutInput in{kGalleryTimeAndZ, 9, 3, 3, 10, 10, 0};
    const TileLayout layout = LayoutGalleryRects(in, ClipRect{0, 0, 32, 32}, false);
    const GalleryShape shape = MakeGalleryShape(GalleryKind::kStackTimeSeries, 2, 3, 3, 0, 0);
    const auto parts = [&](const ClipRect& visible, std::uint32_t i) {
        return GalleryCaptionsOfTile(shape, layout.tiles, 3, visible, i);
    };
    const ClipRect unscrolled{0, 0, 32, 32};
    EXPECT_EQ(parts(unscrolled, 0), (GalleryCaptionParts{true, true}));
    EXPECT_EQ(parts(unscrolled, 1), (GalleryCaptionParts{true, false}));
    EXPECT_EQ(parts(unscrolled, 3), (GalleryCaptionParts{false, true}));
    EXPECT_EQ(parts(unscrolled, 4), (GalleryCaptionParts{false, false}));
    // Scrolled by 11 right and down: tile 4 (row 1, column 1) is now top left.
    const ClipRect scrolled{11, 11, 43, 43};
    EXPECT_EQ(parts(scrolled, 4), (GalleryCaptionParts{true, true}));
    EXPECT_EQ(parts(scrolled, 5), (GalleryCaptionParts{true, false}));
    EXPECT_EQ(parts(scrolled, 7), (GalleryCaptionParts{false, true}));
    EXPECT_EQ(parts(scrolled, 8), (GalleryCaptionParts{false, false}));

    GalleryCaptionSource source;
    source.totalSeconds = 20.0;
    source.planeSpacingMetres = 2e-6;
    source.stampOf = [](std::uint32_t time) { return time == 1 ? 1.5 : -1.0; };
    EXPECT_EQ(GalleryCaptionText(shape, parts(scrolled, 4), source, 4),
              "1.500 s\n2.0 \xC2\xB5m"); // tile 4: time 1, plane 1
    EXPECT_EQ(GalleryCaptionText(shape, parts(unscrolled, 2), source, 2), " ");
    EXPECT_EQ(GalleryCaptionText(shape, parts(unscrolled, 4), source, 4), "");
    // The other modes caption every tile with the axis they show.
    const GalleryShape z = MakeGalleryShape(GalleryKind::kOther, 0, 9, 1, 0, 0);
    EXPECT_EQ(GalleryCaptionsOfTile(z, layout.tiles, 3, scrolled, 0),
              (GalleryCaptionParts{false, true}));
    EXPECT_EQ(GalleryCaptionText(z, {false, true}, source, 5), "10.0 \xC2\xB5m");
}

TEST(GalleryPaintBudget, TilesPastTwoHundredMillisecondsAreDeferred) {
    std::int64_t now = 1000;
    std::vector<std::uint32_t> requested;
    std::vector<std::uint32_t> separators;
    GalleryPaintSteps steps;
    steps.nowMs = [&] { return now; };
    steps.inUpdate = [](std::uint32_t i) { return i != 2; }; // tile 2 lies outside the region
    steps.draw = [&](std::uint32_t) {
        now += 60; // a slow painter
        return true;
    };
    steps.defer = [&](std::uint32_t i) { requested.push_back(i); };
    steps.separator = [&](std::uint32_t i) {
        separators.push_back(i);
        return true;
    };
    // Drawn at 0, 60, 120 (tile 2 skipped), 180; at 240 the budget is spent.
    const GalleryPaintResult result = PaintGalleryTiles(8, true, steps);
    EXPECT_EQ(result.drawn, (std::vector<std::uint32_t>{0, 1, 3, 4}));
    EXPECT_EQ(result.deferred, (std::vector<std::uint32_t>{5, 6, 7}));
    EXPECT_EQ(requested, result.deferred);
    EXPECT_EQ(separators, (std::vector<std::uint32_t>{0, 1, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(result.separatorFailed);

    // Without an erased background no separators; a failing separator ends the loop.
    separators.clear();
    now = 0;
    EXPECT_EQ(PaintGalleryTiles(2, false, steps).drawn.size(), 2U);
    EXPECT_TRUE(separators.empty());
    steps.separator = [](std::uint32_t i) { return i != 1; };
    now = 0;
    const GalleryPaintResult broken = PaintGalleryTiles(5, true, steps);
    EXPECT_TRUE(broken.separatorFailed);
    EXPECT_EQ(broken.drawn, (std::vector<std::uint32_t>{0, 1}));
}

TEST(GalleryModel, SubsetDialogAndReadout) {
    EXPECT_EQ(GallerySubsetTemplate(kGalleryZ), 4084);
    EXPECT_EQ(GallerySubsetTemplate(kGalleryTime), 4083);
    EXPECT_EQ(GallerySubsetTemplate(kGalleryTimeAndZ), 4085);
    struct Case {
        std::int32_t mode;
        bool planeOnly, timeOnly;
    };
    for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        GalleryExtractParameters block;
        block.ForceCurrentZ = block.ForceCurrentTime = block.Force8Bit = 1;
        ClearInapplicableSubsetOptions(c.mode, block);
        EXPECT_EQ(block.ForceCurrentZ, c.planeOnly ? 1 : 0) << c.mode;
        EXPECT_EQ(block.ForceCurrentTime, c.timeOnly ? 1 : 0) << c.mode;
        EXPECT_EQ(block.Force8Bit, 1);
    }
    using P = IntensityPosition;
    EXPECT_EQ(GalleryIntensityPosition(GalleryKind::kStackTimeSeries, 2), P::kColumnLinePlaneTime);
    EXPECT_EQ(GalleryIntensityPosition(GalleryKind::kStackTimeSeries, 1), P::kColumnLineTime);
    EXPECT_EQ(GalleryIntensityPosition(GalleryKind::kOther, 0), P::kColumnLinePlane);
    EXPECT_EQ(GalleryIntensityPosition(GalleryKind::kXzImage, 0), P::kColumnLineTime);
}

} // namespace
} // namespace ostra
