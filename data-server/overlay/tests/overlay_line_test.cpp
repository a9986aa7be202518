// The line, the arrows and the scale bar: their measurement texts, the arrow head, the scale
// bar's choice of length and its drawing, and the refusals of points and knots they do not have.
#include <data-server/overlay/overlay_arrow.h>
#include <data-server/overlay/overlay_line.h>
#include <data-server/overlay/overlay_scale_bar.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Lines, arrows and scale bars are built from two points, and the second point must report the
// element as finished. Texts and geometry are compared directly, while drawing goes to a recording
// painter whose calls are compared as strings in their exact order. Refusals are checked both by
// return value and, for the line, by the boxes a registered fake host collects. The scale bar
// differs from the rest in that it changes the point it is given to reach a round length.
template <class E>
void addTwo(E& e, OverlayPoint a, OverlayPoint b) {
    ASSERT_TRUE(e.AddPoint(&a, nullptr));
    bool finished = false;
    ASSERT_TRUE(e.AddPoint(&b, &finished));
    EXPECT_TRUE(finished);
}

TEST(OverlayLine, MeasurementTexts) {
    const struct {
        OverlayPoint p1;
        double pixelSize;
        std::int32_t flags;
        const char* text;
    } cases[] = {
        {{30, 40}, 1e-6, 0x01, "l = 50.00 µm ,  53.1 °"},
        {{30, 40}, 1e-6, 0x60, "w = 30.00 µm ,  h = 40.00 µm"},
        // No angle for equal points or for pixel sizes whose product is below 1e-40.
        {{0, 0}, 1e-6, 0x12, "l = 0.00 µm"},
        {{30, 40}, 1e-21, 0x72, "l = 0.00 µm ,  w = 0.00 µm ,  h = 0.00 µm"},
    };
    for (const auto& c : cases) {
        // The offset (30, 40) has length 50 and the angle atan(40 / 30) = 53.1°. Tiny pixels still
        // print lengths, as 0.00, and lose only the angle.
        COverlayLine line;
        addTwo(line, {0, 0}, c.p1);
        line.SetPixelSize(c.pixelSize, c.pixelSize);
        ASSERT_TRUE(line.SetMeasureFlags(c.flags));
        EXPECT_STREQ(line.MeasureText(), c.text);
    }
}

TEST(OverlayLine, DrawsTheSegmentAndItsHandles) {
    COverlayLine line;
    line.SetColor(7);
    line.SetPenWidth(2);
    addTwo(line, {1.9, 2.5}, {-3.5, 8});
    testing::RecordingPainter painter;
    ASSERT_TRUE(line.Draw(painter, nullptr, true));
    // Coordinates are cut toward zero, so 1.9 becomes 1 and −3.5 becomes −3. The handles follow
    // the line and use its colour.
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"line (1,2) (-3,8) #7 w2",
                                                       "handle (1,2) 3 #7", "handle (-3,8) 3 #7"}));
}

TEST(OverlayLine, RefusesAThirdPointAndKnotsItDoesNotHave) {
    // The host has to exist before the first refusal, because the boxes are checked by count and
    // order.
    testing::RegisteredFakeHost fake;
    COverlayLine line;
    EXPECT_FALSE(line.SetKnot(1, {1, 1})); // no point yet
    addTwo(line, {0, 0}, {5, 5});
    const OverlayPoint third{9, 9};
    EXPECT_FALSE(line.AddPoint(&third, nullptr));
    EXPECT_FALSE(line.AddPoint(nullptr, nullptr));
    EXPECT_FALSE(line.SetKnot(3, {1, 1}));
    // SetKnot counts from 1 with 0 for the last knot, whereas GetKnot counts from 0; knot 0 here
    // is therefore read back as index 1.
    EXPECT_TRUE(line.SetKnot(0, {6, 7})); // 0: the last knot
    OverlayPoint p;
    ASSERT_TRUE(line.GetKnot(1, p));
    EXPECT_EQ(p, (OverlayPoint{6, 7}));
    // A refused GetKnot raises no box, so five refusals in this test leave four boxes.
    EXPECT_FALSE(line.GetKnot(2, p));
    const auto boxes = fake.host.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Can not move the knot for the drawing element.");
    EXPECT_EQ(boxes[1].text, "Can not set knot for the drawing element.");
    EXPECT_EQ(boxes[2].text, "Can not set knot for the drawing element.");
    EXPECT_EQ(boxes[3].text, "Can not move the knot for the drawing element.");
}

TEST(OverlayArrow, HeadWingsLieSixPixelsBesideTheBaseSixBeforeTheTip) {
    COverlayArrow arrow(false);
    addTwo(arrow, {0, 0}, {20, 0});
    const COverlayArrow::Head head = arrow.ComputeHead();
    // The tip is at x = 20, so the base lies at 20 − 6 = 14 and the wings at 6 on either side of
    // the shaft.
    EXPECT_EQ(head.base, (OverlayPoint{14, 0}));
    EXPECT_EQ(head.wing1, (OverlayPoint{14, -6}));
    EXPECT_EQ(head.wing2, (OverlayPoint{14, 6}));
    OverlayRect bounds;
    ASSERT_TRUE(arrow.GetBoundingRect(bounds, true));
    // The box spans shaft and wings, x from 0 to 20 and y from −6 to 6, and is one pixel wider on
    // each side.
    EXPECT_EQ(bounds, (OverlayRect{-1, -7, 21, 7}));

    COverlayArrow dot(true);
    // Two equal points give no direction, so the wing must fall on the point itself instead of
    // resulting from a division by zero.
    addTwo(dot, {3, 4}, {3, 4});
    EXPECT_EQ(dot.ComputeHead().wing1, (OverlayPoint{3, 4}));
}

TEST(OverlayArrow, OpenAndClosedHeadsDrawAndHitDifferently) {
    const struct {
        bool closed;
        std::vector<std::string> calls;
        double distanceInsideHead;
    } cases[] = {
        {false,
         {"line (0,0) (20,0) #0 w0", "line (20,0) (14,-6) #0 w0", "line (20,0) (14,6) #0 w0"},
         0},
        {true,
         {"line (0,0) (14,0) #0 w0", "line (14,6) (14,-6) #0 w0", "line (20,0) (14,-6) #0 w0",
          "line (20,0) (14,6) #0 w0"},
         std::sqrt(4.5)},
    };
    for (const auto& c : cases) {
        COverlayArrow arrow(c.closed);
        EXPECT_EQ(arrow.Type(), c.closed ? 6 : 7);
        addTwo(arrow, {0, 0}, {20, 0});
        testing::RecordingPainter painter;
        ASSERT_TRUE(arrow.Draw(painter, nullptr, false));
        EXPECT_EQ(painter.calls, c.calls);
        // The open arrow's shaft runs through (17, 0), so the distance is 0. The closed one's
        // shaft stops at the base, 3 pixels away, and the slanted edges of the head are nearer: 3
        // / √2 = √4.5.
        EXPECT_NEAR(arrow.GetDistance({17, 0}), c.distanceInsideHead, 1e-12);
    }
}

TEST(OverlayScaleBar, SnapsToTheNearestOneTwoOrFiveAndKeepsToItsAxis) {
    const struct {
        OverlayPoint p0, dragged, placed;
        const char* text;
    } cases[] = {
        {{0, 0}, {137, 0}, {100, 0}, "100 µm"},
        {{0, 0}, {160, 0}, {200, 0}, "200 µm"},    // 0.0002 is nearer than 0.0001
        {{3000, 7}, {1200, 7}, {1000, 7}, "2 mm"}, // right to left over 1.8 mm
        {{0, 0}, {50, 50}, {50, 0}, "50 µm"},      // diagonal: along x
        {{5, 0}, {8, 137}, {5, 100}, "100 µm"},    // along y
        {{0, 0}, {0, 3.4}, {0, 2}, "2 µm"},
    };
    for (const auto& c : cases) {
        COverlayScaleBar bar;
        // The longer component picks the axis and the other one is dropped: (8, 137) seen from (5,
        // 0) runs along y and ends at (5, 100). For 3.4 µm, 2 is nearer than 5, by 1.4 against
        // 1.6.
        addTwo(bar, c.p0, c.dragged);
        OverlayPoint p1;
        ASSERT_TRUE(bar.GetKnot(1, p1));
        EXPECT_EQ(p1, c.placed) << c.text;
        testing::RecordingPainter painter;
        ASSERT_TRUE(bar.Draw(painter, nullptr, false));
        // The text is drawn last. Only the opening 6 characters and the text are compared, since
        // its position depends on the bar; strlen counts bytes, which suits the two-byte µ.
        EXPECT_EQ(painter.calls.back().substr(0, 6 + std::strlen(c.text)),
                  "text \"" + std::string(c.text));
    }
}

TEST(OverlayScaleBar, DrawsBarTicksAndTheTextBesideIt) {
    COverlayScaleBar bar;
    bar.SetColor(5);
    addTwo(bar, {10, 20}, {110, 20}); // 100 µm along x
    testing::RecordingPainter painter;
    // The ticks reach 5 pixels to either side of the bar. The text is centred on x = 60, so it
    // starts at 60 − 24.5 = 35.5, cut to 35.
    ASSERT_TRUE(bar.Draw(painter, nullptr, false));
    // "100 µm" is 7 bytes: 49 × 12 pixels, centred under the bar, 10 pixels below it.
    EXPECT_EQ(painter.calls,
              (std::vector<std::string>{"line (10,20) (110,20) #5 w0", "line (10,15) (10,25) #5 w0",
                                        "line (110,15) (110,25) #5 w0",
                                        "text \"100 µm\" [35,30,84,42] f36 #5"}));
}

TEST(OverlayScaleBar, MovedKnotIsPlacedFromTheOtherOne) {
    COverlayScaleBar bar;
    addTwo(bar, {0, 0}, {100, 0});
    // Knot 1 is the first point, and it is placed from p1 at (100, 0): 200 pixels back gives x =
    // −100. The 5 in y is dropped.
    ASSERT_TRUE(bar.SetKnot(1, {-90, 5})); // 190 µm: 200 µm back from p1
    OverlayPoint p0;
    ASSERT_TRUE(bar.GetKnot(0, p0));
    EXPECT_EQ(p0, (OverlayPoint{-100, 0}));
    OverlayRect bounds;
    ASSERT_TRUE(bar.GetBoundingRect(bounds, false));
    EXPECT_EQ(bounds, kWholeRange);
}

TEST(OverlayScaleBar, PixelSizeTooSmallOnItsAxisFails) {
    COverlayScaleBar bar;
    bar.SetPixelSize(1e-21, 1e-6); // the bar runs along x, where a pixel is 1e-21 m
    const OverlayPoint a{0, 0}, b{100, 0};
    // The first point succeeds because no length is needed yet. The second one has to be turned
    // into a round length and fails on the x pixel size, although the y size is usable.
    ASSERT_TRUE(bar.AddPoint(&a, nullptr));
    EXPECT_FALSE(bar.AddPoint(&b, nullptr));
    testing::RecordingPainter painter;
    EXPECT_FALSE(bar.Draw(painter, nullptr, false));
    EXPECT_FALSE(bar.SetKnot(2, {50, 0}));
}

} // namespace
} // namespace ostra
