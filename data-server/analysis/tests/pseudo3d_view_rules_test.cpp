// The 2.5-D view's rules: the grid distance it starts with, its scroll bars and their steps, the
// layout of the client area, the mouse drag's steps, the value popup, the commands' modes and
// palettes, the metric height, the painter's format word and the print part.
#include <data-server/analysis/pseudo3d_view_rules.h>

#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/views/scroll_model.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

// The expected distances are the larger side divided by 50, held between 1 and 20: 512 gives 10,
// 600 gives 12, 40 still gives 1, and 2048 stops at 20 instead of 40.
TEST(Pseudo3dRules, TheStartDistanceFollowsTheLargerSideOfTheRelief) {
    struct Case {
        bool line;
        bool lineTime;
        std::int32_t samples, lines, planes, times;
        std::int32_t distance;
    };
    for (const Case c : {
             Case{false, false, 512, 512, 1, 1, 10},
             Case{false, false, 40, 40, 1, 1, 1},
             Case{false, false, 2048, 2048, 1, 1, 20},
             Case{false, false, 64, 600, 1, 1, 12},
             // A line-time image counts its time points as rows, another line image its planes.
             Case{true, true, 100, 1, 1, 1000, 20},
             Case{true, true, 100, 1, 800, 50, 2},
             Case{true, false, 100, 1, 800, 50, 16},
         }) {
        // The row count depends on the kind of image, so the same 800 planes and 50 time points
        // lead to different distances. As line-time they make 50 rows, the 100 samples are the
        // larger side and the distance is 2; as another line image they make 800 rows and the
        // distance is 16.
        const std::int32_t rows =
            Pseudo3dReliefRows(c.line, c.lineTime, c.lines, c.planes, c.times);
        EXPECT_EQ(Pseudo3dStartDistance(c.samples, rows), c.distance) << c.samples << " x " << rows;
    }
}

// A bar's maximum is not its last reachable position, because the thumb takes up a page: the last
// one is maximum - page + 1. The turn bar with its maximum of 209 therefore ends at 180, and the
// height bar with 99 at 90.
TEST(Pseudo3dRules, TheScrollBarsStartWhereTheRendererGetsTwentyTwentyAndThirty) {
    struct Case {
        Pseudo3dBar bar;
        std::int32_t id, minimum, maximum, start, last, startValue;
        bool vertical;
    };
    for (const Case c : {Case{Pseudo3dBar::kHeight, 1268, 0, 99, 80, 90, 20, true},
                         Case{Pseudo3dBar::kTilt, 1269, 10, 89, 70, 80, 20, true},
                         Case{Pseudo3dBar::kTurn, 1270, -180, 209, 30, 180, 30, false}}) {
        const Pseudo3dScrollBarSpec& spec = Pseudo3dScrollBarOf(c.bar);
        EXPECT_EQ(spec.id, c.id);
        EXPECT_EQ(Pseudo3dBarOfId(c.id), c.bar);
        EXPECT_EQ(spec.minimum, c.minimum);
        EXPECT_EQ(spec.maximum, c.maximum);
        EXPECT_EQ(spec.start, c.start);
        EXPECT_EQ(spec.vertical, c.vertical);
        EXPECT_EQ(LastScrollPosition(spec), c.last) << spec.label;
        // The vertical bars count downwards while their values grow upwards, so height is 100 -
        // position and tilt is 90 - position (80 and 70 both give 20). The turn position is the
        // angle itself.
        EXPECT_EQ(Pseudo3dBarValue(c.bar, spec.start), c.startValue) << spec.label;
    }
    // The extremes: height 10 ... 100, tilt 10 ... 80 degrees, rotation -180 ... 180.
    EXPECT_EQ(Pseudo3dBarValue(Pseudo3dBar::kHeight, 90), 10);
    EXPECT_EQ(Pseudo3dBarValue(Pseudo3dBar::kTilt, 80), 10);
    // An id that belongs to none of the three bars yields no bar rather than a default one.
    EXPECT_EQ(Pseudo3dBarOfId(1342), std::nullopt);
}

// Tilt positions run from 10 to 80 and a page is 10. Line and page steps start from the current
// position, while the thumb codes ignore it and take the thumb's, which is held in the same range
// (99 becomes 80).
TEST(Pseudo3dRules, ScrollCodesStepWithinTheBarsPositions) {
    const Pseudo3dScrollBarSpec& tilt = Pseudo3dScrollBarOf(Pseudo3dBar::kTilt);
    struct Case {
        std::int32_t code, position, thumb;
        std::optional<std::int32_t> to;
    };
    for (const Case c : {
             Case{ScrollCode::kLineUp, 70, 0, 69},
             Case{ScrollCode::kLineDown, 70, 0, 71},
             Case{ScrollCode::kPageUp, 70, 0, 60},
             Case{ScrollCode::kPageDown, 70, 0, 80},
             Case{ScrollCode::kPageDown, 75, 0, 80},
             Case{ScrollCode::kLineUp, 10, 0, 10},
             Case{ScrollCode::kThumbTrack, 70, 33, 33},
             Case{ScrollCode::kThumbPosition, 70, 99, 80},
             Case{ScrollCode::kTop, 70, 0, std::nullopt},
             Case{ScrollCode::kEndScroll, 70, 0, std::nullopt},
         }) {
        // A step blocked at the end still returns a position (line up at 10 gives 10), whereas an
        // ignored code returns nullopt. Callers can thus tell "stay here" from "not handled".
        EXPECT_EQ(Pseudo3dScrollTo(tilt, c.code, c.position, c.thumb), c.to)
            << "code " << c.code << " from " << c.position;
    }
}

// The eight rectangles cover the client area without gaps or overlaps. Here the relief ends at x
// 566 and y 385, the tilt bar fills 566 to 583 and the height bar 583 to 600. The differing values
// of a and b make a swap of the two show up.
TEST(Pseudo3dRules, TheClientAreaHoldsTheReliefAndTheThreeBarsWithTheirLabels) {
    const std::int32_t a = 17;
    const std::int32_t b = 15;
    const Pseudo3dLayout layout = LayoutPseudo3dClient(600, 400, a, b, true);
    EXPECT_EQ(layout.relief, (ClipRect{0, 0, 600 - 2 * a, 400 - b}));
    EXPECT_EQ(layout.heightBar, (ClipRect{600 - a, 2 * b, 600, 400 - b}));
    EXPECT_EQ(layout.heightLabel, (ClipRect{600 - a, 0, 600, 2 * b}));
    EXPECT_EQ(layout.tiltBar, (ClipRect{600 - 2 * a, 2 * b, 600 - a, 400 - b}));
    EXPECT_EQ(layout.tiltLabel, (ClipRect{600 - 2 * a, 0, 600 - a, 2 * b}));
    EXPECT_EQ(layout.turnBar, (ClipRect{2 * a, 400 - b, 600 - 2 * a, 400}));
    EXPECT_EQ(layout.turnLabel, (ClipRect{0, 400 - b, 2 * a, 400}));
    EXPECT_EQ(layout.corner, (ClipRect{600 - 2 * a, 400 - b, 600, 400}));

    // Without the bars, every rectangle except the relief must keep its default value, since the
    // whole layout is compared.
    Pseudo3dLayout reliefOnly;
    reliefOnly.relief = {0, 0, 600, 400};
    EXPECT_EQ(LayoutPseudo3dClient(600, 400, a, b, false), reliefOnly);
    // A client area below 100 pixels is laid out as 100.
    EXPECT_EQ(LayoutPseudo3dClient(50, 20, a, b, true).corner,
              (ClipRect{100 - 2 * a, 85, 100, 100}));
    EXPECT_EQ(Pseudo3dFallbackRelief(600, 400, a, b), (ClipRect{0, 0, 600 - 2 * a, 400 - b}));
}

// A drag is measured from an anchor that moves on by whole steps only, so leftover pixels count
// towards the next move. The values changed here are bar positions: a higher tilt position means a
// smaller tilt angle.
TEST(Pseudo3dRules, TheDragTurnsPerFourPixelsAndTipsPerTenKeepingTheRest) {
    CPseudo3dDrag drag;
    std::int32_t turn = 30;
    std::int32_t tilt = 70;
    drag.Press({200, 200});
    ASSERT_TRUE(drag.Move({191, 200}, true, turn, tilt)) << "9 pixels left";
    EXPECT_EQ(turn, 32);
    EXPECT_EQ(drag.Anchor().x, 192) << "one pixel kept";
    // The anchor is at 192, so this is a distance of exactly 4, which does not turn yet. At 187
    // the distance is 5, which makes one step and leaves the anchor at 188.
    EXPECT_FALSE(drag.Move({188, 200}, true, turn, tilt)) << "4 more pixels are no whole step yet";
    ASSERT_TRUE(drag.Move({187, 200}, true, turn, tilt));
    EXPECT_EQ(turn, 33);
    // Right turns down; up tips up by one per 10 pixels.
    ASSERT_TRUE(drag.Move({199, 179}, true, turn, tilt));
    // From the anchor (188, 200) the pointer moved 11 right and 21 up: two turn steps take 33 to
    // 31, and two tilt steps take 70 to 72.
    EXPECT_EQ(turn, 31);
    EXPECT_EQ(tilt, 72);
    EXPECT_FALSE(drag.Move({199, 179}, false, turn, tilt)) << "no button: the drag ends";
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_FALSE(drag.Move({100, 100}, true, turn, tilt)) << "ended drags do nothing";

    struct Wrap {
        std::int32_t turn, dx, to;
    };
    // The rotation wraps round instead of stopping, and -180 and 180 are the same direction. One
    // step on from 180 is therefore -179, and two steps on from 179 would be 181, which is also
    // -179.
    for (const Wrap w : {Wrap{180, -5, -179}, Wrap{-180, 5, 179}, Wrap{179, -8, -179}}) {
        CPseudo3dDrag d;
        std::int32_t t = w.turn;
        std::int32_t up = 70;
        d.Press({100, 100});
        EXPECT_TRUE(d.Move({100 + w.dx, 100}, true, t, up));
        EXPECT_EQ(t, w.to) << w.turn << " moved " << w.dx;
    }
    // Dragging up from the top tilt position (tilt 10 degrees) moves nothing.
    CPseudo3dDrag top;
    std::int32_t t = 0;
    std::int32_t up = 80;
    top.Press({100, 100});
    // The anchor follows the pointer even though the tilt is already at its limit. Coming back
    // down therefore acts at once: 60 pixels make 6 steps, from 80 to 74, with no dead stretch to
    // cross first.
    EXPECT_FALSE(top.Move({100, 40}, true, t, up));
    EXPECT_EQ(up, 80);
    ASSERT_TRUE(top.Move({100, 100}, true, t, up)) << "back down 60 pixels";
    EXPECT_EQ(up, 74);
}

TEST(Pseudo3dRules, TheValuePopupSitsBesideTheHeightBarOrBelowTheTurningBar) {
    EXPECT_EQ(Pseudo3dValueText(20), "  20  ");
    EXPECT_EQ(Pseudo3dValueText(-179), "  -179  ");
    // These are the bar rectangles that the layout gives for a 600 x 400 client area with a = 17
    // and b = 15.
    const ClipRect height{583, 30, 600, 385};
    const ClipRect turn{34, 385, 566, 400};
    // The tilt popup is placed from the height bar's right edge too (600 + 40), so that it covers
    // neither vertical bar; its top is 30 above the pointer.
    EXPECT_EQ(Pseudo3dValuePopupPlace(Pseudo3dBar::kTilt, {570, 200}, height, turn),
              (ClientPoint{640, 170}));
    EXPECT_EQ(Pseudo3dValuePopupPlace(Pseudo3dBar::kHeight, {590, 100}, height, turn),
              (ClientPoint{640, 70}));
    // For the turn bar the roles change: 30 left of the pointer (300 - 30) and 20 below the bar's
    // bottom edge (400 + 20).
    EXPECT_EQ(Pseudo3dValuePopupPlace(Pseudo3dBar::kTurn, {300, 392}, height, turn),
              (ClientPoint{270, 420}));
}

TEST(Pseudo3dRules, CommandsChooseTheRenderersModeAndPalette) {
    struct ModeCase {
        std::int32_t command;
        std::optional<std::int32_t> mode;
    };
    for (const ModeCase c :
         {ModeCase{1074, ReliefMode::kVerticalProfiles},
          ModeCase{1075, ReliefMode::kHorizontalGrid}, ModeCase{1076, ReliefMode::kFilled},
          ModeCase{1077, ReliefMode::kSecondProfiles}, ModeCase{1343, ReliefMode::kOpenGl},
          ModeCase{1195, std::nullopt}})
        EXPECT_EQ(Pseudo3dRendererMode(c.command), c.mode) << c.command;
    // Unlike the mode, the palette always has an answer in these cases: 0 and the mode command
    // 1074 fall back to monochrome.
    struct PaletteCase {
        std::int32_t command, palette;
    };
    for (const PaletteCase c : {PaletteCase{1196, ReliefPaletteKind::kRainbow},
                                PaletteCase{1197, ReliefPaletteKind::kSixStep},
                                PaletteCase{1195, ReliefPaletteKind::kMonochrome},
                                PaletteCase{0, ReliefPaletteKind::kMonochrome},
                                PaletteCase{1074, ReliefPaletteKind::kMonochrome}})
        EXPECT_EQ(Pseudo3dRendererPalette(c.command), c.palette) << c.command;
}

TEST(Pseudo3dRules, TheMetricHeightGivesTheStackItsTrueProportions) {
    const std::optional<double> height = Pseudo3dMetricHeight(10, 1e-6, 512, 0.2e-6, 512, 0.2e-6);
    ASSERT_TRUE(height);
    // 10 um over a diagonal of 512 x 0.2 um x sqrt 2, x 100 x 4/3.
    EXPECT_NEAR(*height, 10.0 * 100.0 / (102.4 * std::sqrt(2.0)) * 4.0 / 3.0, 1e-9);
    EXPECT_NEAR(*height, 9.2071, 1e-4);
    // The position is 100 minus the height without its fraction: 9.2071 gives 100 - 9 = 91, and
    // 42.9 gives 58, not 57. The result is kept within the bar's 0 to 99, so it may lie past 90,
    // the last position reached by scrolling.
    EXPECT_EQ(Pseudo3dHeightPosition(*height), 91);
    EXPECT_EQ(Pseudo3dHeightPosition(150.0), 0) << "kept within the bar";
    EXPECT_EQ(Pseudo3dHeightPosition(0.5), 99);
    EXPECT_EQ(Pseudo3dHeightPosition(42.9), 58);
    // A relief without extent has a diagonal of zero and so no proportion to compute.
    EXPECT_EQ(Pseudo3dMetricHeight(10, 1e-6, 0, 0.2e-6, 0, 0.2e-6), std::nullopt);
}

// The preset equals the word's last hexadecimal digit, so the two functions have to change
// together.
TEST(Pseudo3dRules, TheFormatWordFollowsTheKindOfImage) {
    EXPECT_EQ(Pseudo3dFormatWord(true, true), 0x2002);
    EXPECT_EQ(Pseudo3dFormatWord(true, false), 0x2001);
    EXPECT_EQ(Pseudo3dFormatWord(false, false), 0);
    EXPECT_EQ(Pseudo3dFormatPreset(true, true), 2);
    EXPECT_EQ(Pseudo3dFormatPreset(true, false), 1);
    EXPECT_EQ(Pseudo3dFormatPreset(false, false), 0);
}

TEST(Pseudo3dRules, ThePrintPartIsASquareOf700ScaledToThePageAndCentred) {
    struct Case {
        ClipRect page;
        double scale;
        ClipRect tile;
    };
    // The shorter page side sets the scale, 2100 / 700 = 3. The tile's corner is in page units,
    // (2800 - 2100) / 2 = 350, but its size stays 700 before scaling, so in the third case it
    // reaches past the page's right edge of 360.
    for (const Case c : {
             Case{{100, 50, 1500, 750}, 1.0, {450, 50, 1150, 750}},
             Case{{0, 0, 2100, 2800}, 3.0, {0, 350, 700, 1050}},
             Case{{10, 10, 360, 710}, 0.5, {10, 185, 710, 885}},
         }) {
        const std::optional<Pseudo3dPrintPlace> place = Pseudo3dPrintPart(c.page);
        ASSERT_TRUE(place);
        EXPECT_DOUBLE_EQ(place->scale, c.scale);
        EXPECT_EQ(place->tile, c.tile) << c.page.left << "," << c.page.top;
    }
    // A page without width has no usable scale, so there is no print place.
    EXPECT_FALSE(Pseudo3dPrintPart({0, 0, 0, 100}));
}

} // namespace
} // namespace ostra
