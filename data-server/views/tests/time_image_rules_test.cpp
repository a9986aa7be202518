// The time-image and split windows' rules apart from the windows: the time points a scan's
// notice redraws, where the image goes to keep the newest time point in sight, the automatic
// zoom of long narrow images, the word of every tile, and the visible part scaled for copies.
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/split_tile_words.h>
#include <data-server/views/tile_layout.h>
#include <data-server/views/time_image_follow.h>
#include <data-server/views/time_image_zoom.h>
#include <data-server/views/visible_part_copy.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

// Checks the rules as plain functions, apart from CTimeImageProgress, which remembers the last
// scan notice between calls. AtTime builds such a notice; Advance turns successive notices into a
// range of time points, and LowerRedrawBounds shifts that range before it is used for redrawing.
// The follow and zoom tests describe the window by numbers alone, with a callback supplying the
// content size at each exponent. The remaining tests cover the display word of each split tile and
// the scaling of the visible part onto a copy target.
ScanProgressSnapshot AtTime(std::uint32_t time, std::uint32_t line = 0) {
    ScanProgressSnapshot s;
    s.kind = kScanProgressPlain;
    s.time = time;
    s.line = line;
    return s;
}

TEST(TimeImageProgress, RedrawsFromThePreviousTimePointOnlyWhenTheScanMovesOn) {
    CTimeImageProgress progress;
    EXPECT_FALSE(progress.HasPrevious());
    const ScanProgressSnapshot five = AtTime(5);
    // Without a previous notice the range starts at 0.
    EXPECT_EQ(progress.Advance(&five), (TimeRedrawRange{0, 5}));
    EXPECT_EQ(progress.Advance(&five), std::nullopt) << "the same time point redraws nothing";
    const ScanProgressSnapshot sevenLine = AtTime(7, 1);
    const auto range = progress.Advance(&sevenLine);
    ASSERT_TRUE(range);
    // The raw range is 5 to 7, from the previous time point to the new one. Both bounds are above
    // zero and 7 is below the count of 10, so each drops by one.
    EXPECT_EQ(LowerRedrawBounds(range->first, range->last, 10), (TimeRedrawRange{4, 6}));
    const ScanProgressSnapshot back = AtTime(2);
    // The notice is stored although nothing is redrawn, so a later advance would start from 2 and
    // not from 7.
    EXPECT_EQ(progress.Advance(&back), std::nullopt) << "an earlier time point redraws nothing";
    EXPECT_EQ(progress.Previous().time, 2U) << "but is kept";
    EXPECT_TRUE(progress.HasPrevious());
    EXPECT_EQ(progress.Advance(nullptr), std::nullopt);
    EXPECT_FALSE(progress.HasPrevious()) << "the end of the scan clears all five values";
}

TEST(TimeImageProgress, RedrawBoundsAreLoweredAboveZeroAndTheLastBelowTheCount) {
    struct Case {
        std::uint32_t first, last, count;
        TimeRedrawRange lowered;
    };
    // The first bound drops by one unless it is 0. The last drops only while it is above 0 and
    // below the count, so 9 of 10 gives 8, but 10 and 12 stay.
    for (const Case c : {Case{0, 0, 10, {0, 0}}, Case{0, 10, 10, {0, 10}}, Case{3, 9, 10, {2, 8}},
                         Case{3, 12, 10, {2, 12}}, Case{1, 1, 1, {0, 1}}})
        EXPECT_EQ(LowerRedrawBounds(c.first, c.last, c.count), c.lowered)
            << c.first << " " << c.last << " of " << c.count;
}

TEST(TimeImageFollow, KeepsTheNewestTimePointAtHalfTheClientUntilTheUserScrollsAway) {
    const auto follow = [](std::int64_t start, std::optional<std::int64_t> previous,
                           std::int64_t now) {
        // The values are, in order: image present, fitted, client length 400, image start, image
        // length 20000, and the previous and newest positions. Positions count from the client's
        // edge.
        return FollowedImageStart({true, false, 400, start, 20000, previous, now});
    };
    struct Case {
        const char* what;
        std::int64_t start;
        std::optional<std::int64_t> previous;
        std::int64_t now;
        std::optional<std::int64_t> followed;
    };
    // The new start is start + 200 - now, which puts the newest point at half the client: 0 + 200
    // - 450 = -250. It is then held between 400 - 20000 = -19600 and 0, so -19500 with 450 gives
    // -19600 instead of -19750. A previous position outside 0 to 400 means the user scrolled away,
    // and nothing moves.
    for (const Case& c : {
             Case{"already in sight", 0, std::nullopt, 350, std::nullopt},
             Case{"first notice below the client", 0, std::nullopt, 450, -250},
             Case{"previous in sight", 0, 390, 410, -210},
             Case{"previous scrolled below", 0, 500, 510, std::nullopt},
             Case{"previous scrolled above", -800, -5, 410, std::nullopt},
             Case{"no gap after the image", -19500, 390, 450, -19600},
             Case{"no gap before the image", -100, std::nullopt, -50, 0},
         })
        EXPECT_EQ(follow(c.start, c.previous, c.now), c.followed) << c.what;
    EXPECT_EQ(FollowedImageStart({true, true, 400, 0, 20000, std::nullopt, 450}), std::nullopt)
        << "fit to window";
    EXPECT_EQ(FollowedImageStart({true, false, 400, 0, 400, std::nullopt, 450}), std::nullopt)
        << "a client as long as the image";
    EXPECT_EQ(FollowedImageStart({false, false, 400, 0, 20000, std::nullopt, 450}), std::nullopt)
        << "no image";
    // Half the client minus the start is 200 + 250 = 450 in zoomed pixels. Dividing by two to the
    // exponent gives unzoomed ones: 450 * 4 = 1800 at -2 and 225 at 1.
    EXPECT_EQ(FollowedScrollCentre(400, -250, 0), 450);
    EXPECT_EQ(FollowedScrollCentre(400, -250, -2), 1800) << "unzoomed pixels";
    EXPECT_EQ(FollowedScrollCentre(400, -250, 1), 225);
}

// An image of w x h pixels at exponent 0, time along h (or w when exchanged).
TimeImageZoomInput ZoomInput(std::int64_t w, std::int64_t h, std::int32_t n, std::int32_t m,
                             std::int32_t workAcross, bool exchanged = false) {
    TimeImageZoomInput in;
    in.exponent = n;
    in.automatic = true;
    in.exchanged = exchanged;
    in.minimumWindowSize = m;
    // Only the side across the time axis limits the frame; along time the work area is far larger
    // than any frame the cases below expect to be limited by it.
    in.workArea =
        exchanged ? ClipRect{0, 0, 100000, workAcross} : ClipRect{0, 0, workAcross, 100000};
    in.borders = {10, 10};
    // The lambda copies w and h because it is returned inside the struct and called after this
    // function has ended.
    in.contentAt = [w, h](std::int32_t e, ClipRect& r) {
        r = {0, 0, static_cast<std::int32_t>(std::ldexp(static_cast<double>(w), e)),
             static_cast<std::int32_t>(std::ldexp(static_cast<double>(h), e))};
        return true;
    };
    return in;
}

TEST(TimeImageZoom, NarrowImagesGrowTowardsTheMinimumSizeThenShrinkToFitTheWorkArea) {
    struct Case {
        const char* what;
        std::int64_t w, h;
        std::int32_t n, m, work;
        std::optional<std::int32_t> chosen;
    };
    // The minimum size m is 400, so 0.7 m is 280. A width of 4096 is 256 pixels at -4 and 512 at
    // -3, past the limit, so it goes back to -4. A width of 1024 comes to 256 at -2, too wide for
    // a work area of 200, and to 128 at -3, which fits.
    for (const Case& c : {
             Case{"raised to -1, then one lower", 512, 20000, -4, 400, 1000, -2},
             Case{"raised once past 0.7 m, back", 4096, 100000, -4, 400, 1000, -4},
             Case{"lowered until the frame fits", 1024, 100000, -4, 400, 200, -3},
             Case{"never below -4", 4096, 100000, -4, 400, 100, -4},
             Case{"exponent -1 is left alone", 512, 20000, -1, 400, 1000, std::nullopt},
             Case{"a wide image is left alone", 512, 800, -2, 400, 1000, std::nullopt},
         }) {
        const auto chosen = ChooseTimeImageZoom(ZoomInput(c.w, c.h, c.n, c.m, c.work));
        EXPECT_EQ(chosen ? std::optional(chosen->exponent) : std::nullopt, c.chosen) << c.what;
        // The same image with its sides exchanged and time along the width must come to the same
        // exponent.
        const auto turned = ChooseTimeImageZoom(ZoomInput(c.h, c.w, c.n, c.m, c.work, true));
        EXPECT_EQ(turned ? std::optional(turned->exponent) : std::nullopt, c.chosen)
            << c.what << ", t-x";
    }
    TimeImageZoomInput asked = ZoomInput(512, 20000, -4, 400, 1000);
    asked.automatic = false;
    EXPECT_FALSE(ChooseTimeImageZoom(asked)) << "a step the user asked for";
}

TEST(TimeImageZoom, TheContentIsAtLeastTheMinimumSizeLong) {
    // At -2 the image is 16 x 40. The length is stretched to the minimum of 400 while the width
    // stays 16, so the two directions no longer share one scale.
    const auto chosen = ChooseTimeImageZoom(ZoomInput(64, 160, -2, 400, 1000));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->exponent, -2);
    EXPECT_EQ(RectWidth(chosen->content), 16);
    EXPECT_EQ(RectHeight(chosen->content), 400);
}

TEST(SplitTileWords, EachFormGivesChannelTilesTheirChannelAndTheLastTileTheMix) {
    // Compares the preset's format word instead of its index, so reordering the presets does not
    // break the expectations.
    const auto word = [](const TileWord& w) {
        return DisplayKindPresets()[static_cast<std::size_t>(w.preset)].word;
    };
    struct Case {
        TileForm form;
        std::uint32_t count;
        std::vector<std::int32_t> words;
    };
    // In every split form a channel tile's word is the mix's word with 0x0040 added, such as
    // 0x2042 beside 0x2002. The two forms with one tile have only the mix.
    for (const Case& c : {
             Case{TileForm::kXt, 1, {0x2002}},
             Case{TileForm::kTx, 1, {0x1009}},
             Case{TileForm::kSplitXt, 3, {0x2042, 0x2042, 0x2002}},
             Case{TileForm::kSplitTx, 3, {0x1049, 0x1049, 0x1009}},
             Case{TileForm::kSplit, 4, {0x40, 0x40, 0x40, 0}},
             Case{TileForm::kSplitLinePerPlane, 4, {0x2041, 0x2041, 0x2041, 0x2001}},
         }) {
        for (std::uint32_t tile = 0; tile < c.count; ++tile) {
            const TileWord w = TileWordOf(c.form, tile, c.count);
            EXPECT_EQ(word(w), c.words[tile]) << static_cast<int>(c.form) << " tile " << tile;
            EXPECT_EQ(w.mixed, tile + 1 == c.count);
            // The channel is checked for channel tiles alone; the mixed tile stands for no single
            // one.
            if (!w.mixed) {
                EXPECT_EQ(w.channel, static_cast<std::int32_t>(tile));
            }
        }
    }
}

TEST(VisiblePartCopy, TheVisiblePartFillsTheTargetAndPagesTakeAWholeFactor) {
    // The smaller ratio wins: 1000 / 300 = 3.33 against 700 / 200 = 3.5. With a height of 500 the
    // other side limits, 500 / 200 = 2.5.
    EXPECT_DOUBLE_EQ(VisiblePartScale({0, 0, 300, 200}, {0, 0, 1000, 700}), 1000.0 / 300.0);
    EXPECT_DOUBLE_EQ(VisiblePartScale({0, 0, 300, 200}, {0, 0, 1000, 500}), 2.5);
    // An empty visible part gives scale 0 and no division by its width.
    EXPECT_EQ(VisiblePartScale({0, 0, 0, 200}, {0, 0, 1000, 500}), 0.0);
    EXPECT_EQ(PlacePrintTile(300, 200, {0, 0, 1000, 700}).scale, 3.0);
    // V is the client's share of a long image; the whole image is scaled about V's centre.
    const ClipRect image{-100, -1000, 200, 9000};
    const ClipRect visible{0, 0, 200, 200};
    const ClipRect target{0, 0, 1000, 500};
    // The scale is 500 / 200 = 2.5. The centre of the visible part, (100, 100), lands on the
    // target's centre, (500, 250), so the image's top becomes 250 + (-1000 - 100) * 2.5 = -2500,
    // far outside the target.
    const double s = VisiblePartScale(visible, target);
    EXPECT_EQ(ScaleAboutVisiblePart(image, visible, target, s), (WideRect{0, -2500, 750, 22500}));
}

TEST(VisiblePartCopy, SplitTilesShareTheScaledRectangleWithOnePixelBetween) {
    const WideRect scaled{0, 0, 302, 100};
    // With both flags true the separator is taken out of each share: 302 / 3 gives steps of 100,
    // of which 99 are tile.
    const std::vector<WideRect> across = DivideScaledTiles(scaled, 3, true, true);
    EXPECT_EQ(across,
              (std::vector<WideRect>{{0, 0, 99, 100}, {100, 0, 199, 100}, {200, 0, 299, 100}}));
    // With both flags false each tile keeps the full 300 / 3 = 100 and the separators come on top,
    // so the last tile ends at 302, beyond the rectangle.
    const std::vector<WideRect> down = DivideScaledTiles({0, 0, 100, 300}, 3, false, false);
    EXPECT_EQ(down,
              (std::vector<WideRect>{{0, 0, 100, 100}, {0, 101, 100, 201}, {0, 202, 100, 302}}));
    EXPECT_TRUE(DivideScaledTiles(scaled, 0, true, true).empty());
}

} // namespace
} // namespace ostra
