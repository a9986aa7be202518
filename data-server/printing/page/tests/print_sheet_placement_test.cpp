// The print window's placement rules: a new item's place, items brought back onto the printable
// area, centring on a drop point, the sheet centred in the window, and the frame fitted to the
// sheet and kept on the screen.
#include <data-server/printing/page/print_sheet_placement.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// A printable area of 2000 x 3000 at (100, 100): a 400 x 200 item gets 5 % of it with its
// proportions, k = 3.75, 774 x 387, searched from (150, 175) in steps of 61 across and 130 down.
const QRect kPrintable(100, 100, 2000, 3000);

TEST(FindFreePlace, TakesTheFirstCheapestOfTwentyByTwentyPlaces) {
    const struct {
        const char* what;
        std::vector<QRect> occupied;
        QRect expected;
    } cases[] = {
        {"an empty sheet: the first place", {}, {150, 175, 774, 387}},
        // A band over the left of every row: row 0, column 3 is the first place clear of it.
        {"rows are searched first", {{0, 0, 333, 5000}}, {333, 175, 774, 387}},
        // A band over row 0: row 1, column 0.
        {"then the next row", {{0, 0, 5000, 305}}, {150, 305, 774, 387}},
        // Nothing is free: the last row overlaps the band least, and from column 14 on it is
        // clear of the block below the band.
        {"the least overlap when none is free",
         {{0, 0, 5000, 2700}, {0, 2700, 1000, 1000}},
         {150 + 14 * 61, 175 + 19 * 130, 774, 387}},
    };
    for (const auto& c : cases) {
        QRect out;
        ASSERT_TRUE(FindFreePlace(kPrintable, c.occupied, 400, 200, out)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(FindFreePlace, RefusesSizesThatAreNotPositiveAndAnEmptyArea) {
    QRect out(1, 2, 3, 4);
    EXPECT_FALSE(FindFreePlace(kPrintable, {}, 0, 200, out));
    EXPECT_FALSE(FindFreePlace(kPrintable, {}, 400, -1, out));
    EXPECT_FALSE(FindFreePlace(QRect(100, 100, 0, 3000), {}, 400, 200, out));
    EXPECT_EQ(out, QRect(1, 2, 3, 4)) << "left alone";
}

TEST(KeepCentreOnArea, BringsCentresOffTheAreaBackToItsEdge) {
    const QRect area(100, 100, 1000, 1000); // edges 100 ... 1100
    const struct {
        const char* what;
        QRect rect;
        double scale;
        QRect expected;
        bool moved;
    } cases[] = {
        {"left", {-300, 500, 200, 100}, 1.0, {0, 500, 200, 100}, true},
        {"right", {1200, 500, 200, 100}, 1.0, {1000, 500, 200, 100}, true},
        {"above", {500, -200, 200, 100}, 1.0, {500, 50, 200, 100}, true},
        {"below", {500, 1300, 200, 100}, 1.0, {500, 1050, 200, 100}, true},
        // Scaled by 2 the centre lies 200 right of the left edge: inside.
        {"the scaled centre counts", {-50, 500, 200, 100}, 2.0, {-50, 500, 200, 100}, false},
        {"off two edges", {1500, -500, 200, 100}, 1.0, {1000, 50, 200, 100}, true},
        {"inside", {300, 300, 200, 100}, 1.0, {300, 300, 200, 100}, false},
    };
    for (const auto& c : cases) {
        QRect r = c.rect;
        EXPECT_EQ(KeepCentreOnArea(r, c.scale, c.scale, area), c.moved) << c.what;
        EXPECT_EQ(r, c.expected) << c.what;
    }
}

TEST(DropPoint, IsClampedToTheSheetAndTheScaledItemCentredOnIt) {
    const QRect page(0, 0, 2480, 3508);
    EXPECT_EQ(ClampToPage({-50, 5000}, page), QPoint(0, 3508));
    EXPECT_EQ(ClampToPage({3000, -1}, page), QPoint(2480, 0));
    EXPECT_EQ(ClampToPage({12, 34}, page), QPoint(12, 34));

    QRect r(10, 20, 100, 50);
    CentreOnPoint(r, 2.0, 0.5, {500, 500});
    // Scaled 200 x 25 about its corner, centred on the point (487.0 ... 512.0 down).
    EXPECT_EQ(r, QRect(400, 487, 100, 50));
}

TEST(KeepRectInside, MovesRightEdgeLeftEdgeBottomTopInThisOrder) {
    const QRect area(0, 0, 1000, 800);
    EXPECT_EQ(KeepRectInside({900, 700, 300, 200}, area), QRect(700, 600, 300, 200));
    EXPECT_EQ(KeepRectInside({-50, -20, 300, 200}, area), QRect(0, 0, 300, 200));
    // Wider and taller than the area: its left and top edges stay on it.
    EXPECT_EQ(KeepRectInside({500, 500, 1200, 900}, area), QRect(0, 0, 1200, 900));
}

TEST(WorkAreaFor, IsTheScreenTheFrameMostlyLiesOn) {
    const std::vector<QRect> screens = {{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
    EXPECT_EQ(WorkAreaFor(screens, {900, 100, 300, 300}), screens[1]);
    EXPECT_EQ(WorkAreaFor(screens, {850, 100, 300, 300}), screens[0]) << "a tie: the first";
    EXPECT_EQ(WorkAreaFor(screens, {5000, 5000, 10, 10}), screens[0]) << "on none: the first";
    EXPECT_FALSE(WorkAreaFor({}, {0, 0, 10, 10}));
}

TEST(FitFrameRect, TurnsTheFrameAndKeepsTheSheetsAreaOnTheScreen) {
    const QRect desktop(-2000, -2000, 6000, 6000);
    // Portrait (400 x 692) to landscape laid out in the same window (584 x 337 at (8, 200)):
    // the bottom rises by 2 x 192 and m = sqrt(400 x 692 / 584 / 337) - 1 = 0.18594 moves the
    // left edge by 108 and the bottom down by 62.
    EXPECT_EQ(
        FitFrameRect({100, 100, 600, 800}, {100, 8, 500, 700}, {8, 200, 592, 537}, true, desktop),
        QRect(-8, 100, 708, 478));
    // Landscape back to portrait (a > b): the left edge moves right by 2 x 192, then m = 0.5345
    // moves it back by 106 and the bottom down by 198.
    EXPECT_EQ(FitFrameRect({0, 0, 600, 400}, {8, 50, 592, 350}, {200, 8, 400, 380}, true, desktop),
              QRect(278, 0, 322, 598));
    // A new printer of the same orientation: the spare margin is given up on both sides, then
    // the frame grows by half of m on each side (here m = 0: the sheet kept its size).
    EXPECT_EQ(FitFrameRect({0, 0, 600, 800}, {50, 8, 450, 708}, {50, 8, 450, 708}, false, desktop),
              QRect(42, 0, 516, 800));
}

TEST(FitFrameRect, KeepsTheFrameInsideTheWorkArea) {
    const QRect screen(0, 0, 1000, 800);
    const QRect fitted =
        FitFrameRect({700, 500, 600, 400}, {8, 8, 400, 300}, {8, 8, 400, 300}, false, screen);
    EXPECT_EQ(fitted, QRect(400, 400, 600, 400));
}

TEST(PlaceNewFrame, ShrinksToTheSheetMovesItsCentreAndKeepsItOnTheDesktop) {
    const QRect desktop(0, 0, 1920, 1080);
    const QRect frame(0, 0, 600, 700);
    // The sheet's margins: 8 at the sides, 58 at the top: the height shrinks by 100.
    EXPECT_EQ(PlaceNewFrame(frame, {8, 58, 500, 600}, QPoint(800, 400), desktop),
              QRect(500, 100, 600, 600));
    // 58 at the sides, 8 at the top: the width shrinks by 100.
    EXPECT_EQ(PlaceNewFrame(frame, {58, 8, 500, 600}, QPoint(800, 400), desktop),
              QRect(550, 50, 500, 700));
    // A centre not yet kept (-30000) leaves the frame where it was.
    EXPECT_EQ(
        PlaceNewFrame(frame.translated(40, 30), {8, 58, 500, 600}, QPoint(-30000, 400), desktop),
        QRect(40, 30, 600, 600));
    // A centre near the desktop's corner: kept on it.
    EXPECT_EQ(PlaceNewFrame(frame, {8, 58, 500, 600}, QPoint(1900, 1070), desktop),
              QRect(1320, 480, 600, 600));
    EXPECT_EQ(FrameCentre(QRect(500, 100, 600, 600)), QPoint(800, 400));
}

TEST(CalcSheetGeometry, CentresTheSheetInTheWindow) {
    // A4 at 300 dpi, 100 pixels unprintable on each side, in a wide window at 96 dpi.
    const PrinterPage a4{2480, 3508, 2280, 3308, 100, 100, 300, 300};
    const auto g = CalcSheetGeometry(a4, 900, 600, 96, 96);
    ASSERT_TRUE(g);
    const ClipRect& s = g->pageScreen;
    // The sheet fills the area's height (584) and its frame and shadow stand out of it: centred,
    // it starts a pixel above the margin.
    EXPECT_EQ(RectHeight(s), 584 + 3);
    EXPECT_EQ(s.top, 7);
    EXPECT_NEAR(s.left - 8, 900 - 8 - s.right, 1) << "centred across";
    EXPECT_EQ(g->printableScreen.left, MapCoordinate(100, 0, 2480, s.left, s.right));
    EXPECT_FALSE(CalcSheetGeometry({}, 900, 600, 96, 96));
}

} // namespace
} // namespace ostra
