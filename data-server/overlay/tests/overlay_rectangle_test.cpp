// The rectangle, the palette bar and the crop rectangle: hits inside and on the outline, corner
// knots, measurement texts, the palette's shading and the crop rectangle's fixed shape.
#include <data-server/overlay/overlay_crop_rectangle.h>
#include <data-server/overlay/overlay_palette.h>
#include <data-server/overlay/overlay_rectangle.h>
#include <data-server/overlay/overlay_transform.h>

#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Builds rectangles, palettes and crop rectangles by adding two opposite corners, then checks what
// they answer and what they draw. The three share the rectangle's interface, so the helper and the
// distance table serve them all, and the tests show where the palette and the crop rectangle
// depart from it. Drawing is checked through the text lines of a recording painter; for the
// palette these are reduced to colour indices. The corners are often added in reverse, since
// callers may start from either end.
void addCorners(COverlayRectangle& r, OverlayPoint a, OverlayPoint b) {
    ASSERT_TRUE(r.AddPoint(&a, nullptr));
    ASSERT_TRUE(r.AddPoint(&b, nullptr));
}

TEST(OverlayRectangle, InsideIsNoHitButPaletteAndCropAreHitThere) {
    COverlayRectangle rectangle;
    COverlayPalette palette;
    COverlayCropRectangle crop;
    // The casts give all the entries one pointer type, without which the element type of the
    // braced list could not be deduced.
    for (COverlayRectangle* r : {&rectangle, static_cast<COverlayRectangle*>(&palette),
                                 static_cast<COverlayRectangle*>(&crop)})
        addCorners(*r, {100, 50}, {0, 0});
    // The rectangle answers with the distance to its outline even from inside. The palette caps
    // that inside at just under the default tolerance of 6, so 25 becomes 5.99 while 3 stays 3.
    // The crop rectangle answers 0 anywhere inside. Outside they agree: (103, 54) is 3 and 4
    // beyond the corner, which gives 5.
    const struct {
        OverlayPoint p;
        double rectangle, palette, crop;
    } cases[] = {
        {{50, 25}, 25, 6 - 0.01, 0}, // the middle
        {{97, 25}, 3, 3, 0},         // inside near a side
        {{103, 54}, 5, 5, 5},        // beyond a corner
        {{50, -3}, 3, 3, 3},         // beside a side
        {{100, 25}, 0, 0, 0},        // on the outline
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rectangle.GetDistance(c.p), c.rectangle);
        EXPECT_DOUBLE_EQ(palette.GetDistance(c.p), c.palette);
        EXPECT_DOUBLE_EQ(crop.GetDistance(c.p), c.crop);
    }
}

// Knots count from 1 at the first point and go round: 2 has the x of the second point and the y of
// the first, 3 is the second point, and 4 has the x of the first and the y of the second. Dragging
// knot 2 to (15, 3) therefore changes the first point's y and the second point's x, and leaves the
// opposite corner (0, 20) in place.
TEST(OverlayRectangle, KnotsGoRoundTheCorners) {
    COverlayRectangle r;
    addCorners(r, {0, 0}, {10, 20});
    const struct {
        std::int32_t knot;
        OverlayPoint to, p0, p1;
    } cases[] = {
        {1, {1, 2}, {1, 2}, {10, 20}},   {2, {15, 3}, {0, 3}, {15, 20}},
        {0, {15, 3}, {0, 3}, {15, 20}}, // 0: knot 2, the last point's knot
        {3, {12, 25}, {0, 0}, {12, 25}}, {4, {-1, 30}, {-1, 0}, {10, 30}},
    };
    for (const auto& c : cases) {
        COverlayRectangle e;
        addCorners(e, {0, 0}, {10, 20});
        ASSERT_TRUE(e.SetKnot(c.knot, c.to));
        OverlayPoint p0, p1;
        // Reading counts the two stored points from 0, unlike the knot numbers passed to SetKnot.
        e.GetKnot(0, p0);
        e.GetKnot(1, p1);
        EXPECT_EQ(p0, c.p0) << c.knot;
        EXPECT_EQ(p1, c.p1) << c.knot;
    }
    // (11, 0) is one pixel from the corner (10, 0), which is knot 2, and (1, 19) is near (0, 20),
    // which is knot 4.
    EXPECT_EQ(r.HitPart({11, 0}, nullptr), 2);
    EXPECT_EQ(r.HitPart({1, 19}, nullptr), 4);
}

TEST(OverlayRectangle, MeasuresOnlyWhenFinished) {
    COverlayRectangle r;
    const OverlayPoint a{0, 0}, b{100, 50};
    ASSERT_TRUE(r.AddPoint(&a, nullptr));
    // Setting the flags succeeds with only one corner present; it is the text that stays empty
    // until the second.
    ASSERT_TRUE(r.SetMeasureFlags(0x01));
    EXPECT_STREQ(r.MeasureText(), "");
    ASSERT_TRUE(r.AddPoint(&b, nullptr));
    ASSERT_TRUE(r.SetMeasureFlags(0x01));
    // The length is the perimeter, 2 × (100 + 50), and the area is the plain product 100 × 50, not
    // the pixel count that ComputeArea gives.
    EXPECT_STREQ(r.MeasureText(), "l = 300.00 µm ,  A = 5000.00 µm x µm");
    ASSERT_TRUE(r.SetMeasureFlags(0x60));
    EXPECT_STREQ(r.MeasureText(), "w = 100.00 µm ,  h = 50.00 µm");
}

TEST(OverlayRectangle, AreaCountsTheInsideAndHalfTheOutline) {
    COverlayRectangle r;
    addCorners(r, {0, 0}, {10, 10});
    double area = 0;
    ASSERT_TRUE(r.ComputeArea(area));
    // The corners are inclusive, so the figure covers 11 × 11 pixels, 9 × 9 of them inside and 40
    // on the outline. The product of the sides would be 100.
    EXPECT_DOUBLE_EQ(area, 97); // 81 inside, (40 − 8) / 2 on the outline
}

TEST(OverlayRectangle, CentreAndSize) {
    COverlayRectangle r;
    addCorners(r, {10, 40}, {0, 0});
    double cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(r.GetCenterAndSize(cx, cy, w, h));
    EXPECT_EQ((std::vector<double>{cx, cy, w, h}), (std::vector<double>{5, 20, 10, 40}));
    ASSERT_TRUE(r.SetCenterAndSize(0, 0, 4, 6));
    OverlayPoint p0;
    r.GetKnot(0, p0);
    // The first point was the lower right corner before; after the call it is the upper left one,
    // half of 4 and half of 6 away from the centre.
    EXPECT_EQ(p0, (OverlayPoint{-2, -3}));
}

// The colour index of every line the palette draws, in order.
std::vector<int> shades(const std::vector<std::string>& calls) {
    std::vector<int> indices;
    for (const std::string& call : calls) {
        const auto hash = call.find('#');
        // A test for the start of the call, so the outline, recorded as "polyline", is left out.
        // The low byte of the colour equals the index only while the palette shows its grey ramp,
        // where the three channels are equal.
        if (call.rfind("line", 0) == 0 && hash != std::string::npos)
            indices.push_back(std::stoi(call.substr(hash + 1)) & 0xFF);
    }
    return indices;
}

TEST(OverlayPalette, ShadesByRowsWhenNarrowElseByColumns) {
    // The last step of 100 reaches 99 × 256 / 100 = 253.44, cut to 253, and the last of 50 reaches
    // 49 × 256 / 50 = 250.88, cut to 250. This is why neither end shows 255.
    const struct {
        OverlayPoint corner;
        const char* first;
        int firstIndex, lastIndex;
        std::size_t lines;
    } cases[] = {
        {{20, 100}, "line (0,0) (20,0)", 253, 0, 100}, // the high end at the top
        {{100, 20}, "line (0,0) (0,20)", 0, 253, 100}, // the low end at the left
        {{50, 50}, "line (0,0) (0,50)", 0, 250, 50},   // a square shades by columns
    };
    for (const auto& c : cases) {
        COverlayPalette palette;
        addCorners(palette, {0, 0}, c.corner);
        testing::RecordingPainter painter;
        ASSERT_TRUE(palette.Draw(painter, nullptr, false));
        ASSERT_EQ(painter.calls[0].rfind("polyline", 0), 0u); // the outline first
        EXPECT_EQ(painter.calls[1].substr(0, std::strlen(c.first)), c.first);
        const std::vector<int> indices = shades(painter.calls);
        ASSERT_EQ(indices.size(), c.lines);
        EXPECT_EQ(indices.front(), c.firstIndex);
        EXPECT_EQ(indices.back(), c.lastIndex);
    }
}

// The palette is a thousand million rows high, so drawing them all would not finish in useful
// time. Without a transform the rows from -5 to 32767 are drawn, and with one only the 50 rows of
// the window.
TEST(OverlayPalette, DrawsOnlyTheLinesThatCanBeSeen) {
    COverlayPalette palette;
    addCorners(palette, {0, -5}, {10, 1e9});
    testing::RecordingPainter painter;
    ASSERT_TRUE(palette.Draw(painter, nullptr, false));
    std::vector<int> indices = shades(painter.calls);
    ASSERT_EQ(indices.size(), 32768u + 5);
    EXPECT_EQ(indices.front(), 255);

    COverlayTransform t;
    ASSERT_TRUE(t.Set({0, 0, 100, 50}, {0, 0, 100, 50}, 1, 1));
    // The painter keeps adding to its list, so the first drawing has to be removed before the
    // second is counted.
    painter.calls.clear();
    ASSERT_TRUE(palette.Draw(painter, &t, false));
    EXPECT_EQ(shades(painter.calls).size(), 50u);
}

TEST(OverlayPalette, ColoursComeFromTheTablesOrTheGreyRamp) {
    COverlayPalette palette;
    EXPECT_EQ(palette.ColorOfIndex(200), OverlayRgb(200, 200, 200));
    std::uint8_t red[256];
    for (int i = 0; i < 256; ++i)
        red[i] = std::uint8_t(255 - i);
    // A null table leaves its channel on the grey ramp: index 200 gives red 255 - 200 = 55, while
    // green and blue stay 200.
    ASSERT_TRUE(palette.SetLookupTables(red, nullptr, nullptr));
    EXPECT_EQ(palette.ColorOfIndex(200), OverlayRgb(55, 200, 200));
}

TEST(OverlayCropRectangle, MovesOnlyAsAWholeAndDrawsADottedFrame) {
    COverlayCropRectangle crop;
    EXPECT_EQ(crop.Family(), 4);
    addCorners(crop, {30, 40}, {10, 5});
    // The call reports success, yet the corner stays where it was.
    EXPECT_TRUE(crop.SetKnot(1, {0, 0}));
    OverlayPoint p0;
    crop.GetKnot(0, p0);
    EXPECT_EQ(p0, (OverlayPoint{30, 40}));
    double d = 0;
    // Even exactly on a corner the answer is 0, the whole element, and not a knot number.
    EXPECT_EQ(crop.HitPart({30, 40}, &d), 0);
    testing::RecordingPainter painter;
    ASSERT_TRUE(crop.Draw(painter, nullptr, true));
    // The frame is the only call, and its corners are passed in the order they were added, not
    // sorted.
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"dotted (30,40) (10,5) w1"}));
}

} // namespace
} // namespace ostra
