// The circle: its measurement texts with square and non-square pixels, its bounds, distance and
// resizing.
#include <data-server/overlay/overlay_circle.h>

#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Circles are built from a centre and a rim point, added in that order, and then measured, hit,
// drawn and resized. Each test, and each row of the text table, starts from a fresh circle, so
// pixel sizes and flags do not carry over. A failed ASSERT_TRUE in the helper leaves only the
// helper; the calling test runs on.
void addCircle(COverlayCircle& c, OverlayPoint centre, OverlayPoint rim) {
    ASSERT_TRUE(c.AddPoint(&centre, nullptr));
    ASSERT_TRUE(c.AddPoint(&rim, nullptr));
}

TEST(OverlayCircle, MeasurementTexts) {
    const struct {
        double sx, sy;
        std::int32_t flags;
        const char* text;
    } cases[] = {
        // (1.5·(10 + 20) − √200) / 2 µm.
        {1e-6, 2e-6, 0x08, "R = 15.43 µm"},
        {1e-6, 1e-6, 0x08, "R = 10.00 µm"},
        {1e-6, 1e-6, 0x01, "l = 62.83 µm ,  A = 314.16 µm x µm"},
        {1e-21, 1e-21, 0x0E, ""},
    };
    for (const auto& c : cases) {
        COverlayCircle circle;
        // The rim lies (6, 8) from the centre, a radius of 10 pixels. With square pixels of 1 µm
        // that gives 2π·10 = 62.83 and π·100 = 314.16.
        addCircle(circle, {50, 50}, {56, 58});
        circle.SetPixelSize(c.sx, c.sy);
        ASSERT_TRUE(circle.SetMeasureFlags(c.flags));
        EXPECT_STREQ(circle.MeasureText(), c.text);
    }
}

TEST(OverlayCircle, DistanceBoundsAndDrawing) {
    COverlayCircle circle;
    addCircle(circle, {10.5, 20}, {10.5, 23.2});
    EXPECT_NEAR(circle.GetDistance({10.5, 30}), 10 - 3.2, 1e-12);
    // The distance is measured to the rim and stays positive inside, so the centre is a full
    // radius away.
    EXPECT_NEAR(circle.GetDistance({10.5, 20}), 3.2, 1e-12);
    OverlayRect bounds;
    ASSERT_TRUE(circle.GetBoundingRect(bounds, true));
    EXPECT_EQ(bounds, (OverlayRect{5, 15, 15, 25})); // ⌈3.2⌉ + 1 around (10, 20)
    OverlayRect mask;
    ASSERT_TRUE(circle.GetMaskRect(mask));
    EXPECT_EQ(mask, bounds);
    testing::RecordingPainter painter;
    ASSERT_TRUE(circle.Draw(painter, nullptr, true));
    // Coordinates are cut to whole pixels: 10.5 − 3.2 = 7.3 becomes 7, and 23.2 becomes 23.
    EXPECT_EQ(painter.calls,
              (std::vector<std::string>{"ellipse [7,16,13,23] #0 w0", "handle (10,20) 3 #0",
                                        "handle (10,23) 3 #0"}));
}

TEST(OverlayCircle, ResizesAboutItsCentre) {
    COverlayCircle circle;
    addCircle(circle, {0, 0}, {3, 4});
    EXPECT_TRUE(circle.HasEqualSides());
    EXPECT_TRUE(circle.EnclosesArea());
    ASSERT_TRUE(circle.SetCenterAndSize(100, 100, 20, 20)); // diameter 10 → 20
    OverlayPoint c, rim;
    circle.GetKnot(0, c);
    circle.GetKnot(1, rim);
    EXPECT_EQ(c, (OverlayPoint{100, 100}));
    // The old rim offset (3, 4) is doubled, so its direction is kept.
    EXPECT_EQ(rim, (OverlayPoint{106, 108}));
}

} // namespace
} // namespace ostra
