// The line-scan xy window's profile curves on a 512 x 512 line-select image: the curves' colours,
// the band centred on a line through the image centre and on the parallel through the centre for
// a line elsewhere, n - 1 of n values drawn, a channel without enough values ending the drawing,
// and the bottom quarter of a free path.
#include <data-server/analysis/linescan_xy_profiles.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

constexpr std::uint32_t kBarRed = 0x0000FF;
constexpr std::uint32_t kChannelGreen = 0x00FF00;
constexpr std::uint32_t kChannelBlue = 0xFF0000;

// The width and height can vary for the band sizes, while the origin and rotation stay zero.
LinescanImageGeometry SelectImage(std::int32_t w = 512, std::int32_t h = 512) {
    return {w, h, 0.2e-6, 0.2e-6, 0, 0, 0};
}

// Zero when the two vectors are parallel. Divided by the length of b, it is the signed distance of
// a from the line through the zero point along b.
double Cross(OverlayPoint a, OverlayPoint b) {
    return a.x * b.y - a.y * b.x;
}

TEST(LinescanXyProfiles, OneShownChannelTakesTheBarsColourSeveralKeepTheirOwn) {
    EXPECT_EQ(LinescanCurveColour(1, kBarRed, kChannelGreen), kBarRed);
    EXPECT_EQ(LinescanCurveColour(2, kBarRed, kChannelGreen), kChannelGreen);
    // The chart halves its curve colours, which would turn this one into 0x007F7F; the curves
    // drawn in the image keep the full value.
    EXPECT_EQ(LinescanCurveColour(3, kBarRed, 0x00FEFE), 0x00FEFEU) << "not halved";
    EXPECT_EQ(LinescanFullScale(1), 256);
    EXPECT_EQ(LinescanFullScale(2), 4096);
}

TEST(LinescanXyProfiles, TheBandLiesOnTheParallelThroughTheImageCentre) {
    // With all values zero the curve lies on the band's base, so its first point can be compared
    // with the frame's first corner.
    const std::vector<std::int32_t> zeros(1000, 0);
    const std::vector<InImageChannel> channels = {{zeros, kChannelGreen}};
    const OverlayPoint centre{256, 256};
    struct Case {
        const char* what;
        StraightScanLine line;
    };
    const Case cases[] = {
        {"through the centre", {{0, 256}, {512, 256}}},
        {"above the centre", {{0, 100}, {512, 100}}},
        {"diagonal off the centre", {{50, 400}, {300, 20}}},
        {"vertical, running down", {{30, 10}, {30, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LinescanXyProfiles p = StraightLineProfiles(SelectImage(), c.line, 256, channels);
        ASSERT_EQ(p.curves.size(), 1U);
        ASSERT_EQ(p.frame.size(), 5U);
        EXPECT_EQ(p.frame.front(), p.frame.back()) << "closed";
        // Band height min(W, H) / 2 and the middle of its edges on the parallel through C.
        const OverlayPoint d{c.line.p1.x - c.line.p0.x, c.line.p1.y - c.line.p0.y};
        // The frame starts at the base's start, goes to the base's end, then along the upper edge
        // and back, so corners 0 and 3 are the bottom and top of the starting edge.
        const OverlayPoint up{p.frame[3].x - p.frame[0].x, p.frame[3].y - p.frame[0].y};
        EXPECT_NEAR(std::hypot(up.x, up.y), 256, 1e-9);
        const OverlayPoint middle{(p.frame[0].x + p.frame[3].x) / 2 - centre.x,
                                  (p.frame[0].y + p.frame[3].y) / 2 - centre.y};
        // This is the distance in pixels between the middle of the starting edge and the parallel
        // through the image centre.
        EXPECT_NEAR(Cross(middle, d) / std::hypot(d.x, d.y), 0, 1e-9);
        // The band's base runs the line's whole length, parallel to it.
        const OverlayPoint base{p.frame[1].x - p.frame[0].x, p.frame[1].y - p.frame[0].y};
        EXPECT_NEAR(std::hypot(base.x, base.y), std::hypot(d.x, d.y), 1e-9);
        // The product is not divided by a length here, so it is in square pixels and gets a wider
        // tolerance.
        EXPECT_NEAR(Cross(base, d), 0, 1e-6);
        // Values of 0 lie on the base, the normal points up the screen for a line running right.
        EXPECT_NEAR(p.curves[0].points[0].x, p.frame[0].x, 1e-9);
        EXPECT_NEAR(p.curves[0].points[0].y, p.frame[0].y, 1e-9);
        // The vertical line is left out because its normal is horizontal and has no up or down.
        if (c.line.p1.x > c.line.p0.x) {
            EXPECT_LT(up.y, 0);
        }
    }
    const LinescanXyProfiles through =
        StraightLineProfiles(SelectImage(), {{0, 256}, {512, 256}}, 256, channels);
    EXPECT_DOUBLE_EQ(through.frame[0].y, 256 + 128);
    EXPECT_DOUBLE_EQ(through.frame[3].y, 256 - 128);
}

TEST(LinescanXyProfiles, NMinusOneOfNValuesAreDrawnAlongTheLineAtTheirHeight) {
    // Five values give four points, so the final 7 is never drawn and the curve ends at x = 300,
    // while the frame runs on to 400.
    const std::vector<std::int32_t> values = {0, 64, 128, 256, 7};
    const std::vector<InImageChannel> channels = {{values, kChannelGreen}, {values, kChannelBlue}};
    const LinescanXyProfiles p =
        StraightLineProfiles(SelectImage(), {{0, 256}, {400, 256}}, 256, channels);
    ASSERT_EQ(p.curves.size(), 2U);
    ASSERT_EQ(p.curves[0].points.size(), 4U);
    EXPECT_EQ(p.curves[0].colour, kChannelGreen);
    EXPECT_EQ(p.curves[1].colour, kChannelBlue);
    // Step 400 / 4; height value · (256 / 256) above the base at y = 384.
    const double expectedY[] = {384, 320, 256, 128};
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_DOUBLE_EQ(p.curves[0].points[j].x, 100.0 * static_cast<double>(j));
        EXPECT_DOUBLE_EQ(p.curves[0].points[j].y, expectedY[j]);
    }
    EXPECT_DOUBLE_EQ(p.frame[1].x, 400);
}

TEST(LinescanXyProfiles, AChannelWithTooFewValuesEndsTheDrawing) {
    const std::vector<std::int32_t> many(10, 3);
    const std::vector<std::int32_t> one(1, 3);
    const StraightScanLine line{{0, 256}, {512, 256}};
    // A single value would leave 1 - 1 = 0 points to draw. The second channel therefore ends the
    // drawing, and the third is not reached although it has ten values.
    const std::vector<InImageChannel> stopped = {
        {many, kChannelGreen}, {one, kChannelBlue}, {many, kBarRed}};
    EXPECT_EQ(StraightLineProfiles(SelectImage(), line, 256, stopped).curves.size(), 1U);
    EXPECT_EQ(BottomBandProfiles(SelectImage(), 256, stopped).curves.size(), 1U);
    const std::vector<InImageChannel> none = {{one, kChannelGreen}};
    const LinescanXyProfiles nothing = StraightLineProfiles(SelectImage(), line, 256, none);
    EXPECT_TRUE(nothing.curves.empty());
    EXPECT_TRUE(nothing.frame.empty()) << "no frame without a curve";
    // Start and end are the same point, so there is no direction from which to take the band's
    // normal.
    EXPECT_TRUE(StraightLineProfiles(SelectImage(), {{5, 5}, {5, 5}}, 256, stopped).frame.empty())
        << "a line without length";
    LinescanImageGeometry unusable = SelectImage();
    unusable.vx = std::nan("");
    EXPECT_TRUE(StraightLineProfiles(unusable, line, 256, stopped).curves.empty());
}

TEST(LinescanXyProfiles, AFreePathsProfilesRunAcrossTheBottomQuarter) {
    const std::vector<std::int32_t> values = {0, 4096, 2048, 100, 4000};
    const std::vector<InImageChannel> channels = {{values, kChannelGreen}};
    // The band is 300 / 4 = 75 pixels high, from y = 300 up to 225, and the step is 400 / 4 = 100.
    // The value 4096 reaches the top at 225, and 2048 lies halfway at 300 - 37.5 = 262.5.
    const LinescanXyProfiles p = BottomBandProfiles(SelectImage(400, 300), 4096, channels);
    ASSERT_EQ(p.curves.size(), 1U);
    ASSERT_EQ(p.curves[0].points.size(), 4U);
    EXPECT_EQ(p.curves[0].points[1], (OverlayPoint{100, 225}));
    EXPECT_EQ(p.curves[0].points[2], (OverlayPoint{200, 262.5}));
    for (const OverlayPoint& point : p.curves[0].points)
        EXPECT_GE(point.y, 225);
    const std::vector<OverlayPoint> frame = {{0, 300}, {400, 300}, {400, 225}, {0, 225}, {0, 300}};
    EXPECT_EQ(p.frame, frame);
}

} // namespace
} // namespace ostra
