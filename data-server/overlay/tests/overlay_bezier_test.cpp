// The Bezier curve: the two-knot curve is the line, the arrow follows the last tangent, and a
// curve that cannot be computed answers as the rules say.
#include <data-server/overlay/overlay_bezier.h>

#include <data-server/overlay/overlay_line.h>
#include <data-server/overlay/overlay_transform.h>
#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ostra {
namespace {

TEST(OverlayBezier, TwoKnotsMakeTheSegmentWithTheLinesLength) {
    COverlayBezier curve(COverlayBezier::kOpenType);
    const OverlayPoint ends[] = {{0, 0}, {30, 40}};
    ASSERT_TRUE(curve.SetPoints(ends, 2));
    const std::vector<OverlayPoint> points = curve.Curve();
    ASSERT_EQ(points.size(), 4u);
    for (const OverlayPoint& p : points)
        EXPECT_NEAR(p.x * 40 - p.y * 30, 0, 1e-9); // on the line through both knots
    EXPECT_NEAR(curve.GetDistance({15, 20}), 0, 1e-9);

    COverlayLine line;
    ASSERT_TRUE(line.SetPoints(ends, 2));
    ASSERT_TRUE(curve.SetMeasureFlags(0x02));
    ASSERT_TRUE(line.SetMeasureFlags(0x02));
    EXPECT_STREQ(curve.MeasureText(), line.MeasureText());
    EXPECT_STREQ(curve.MeasureText(), "l = 50.00 µm");
}

TEST(OverlayBezier, ArrowFollowsTheLastTangent) {
    COverlayBezier curve(COverlayBezier::kArrowType);
    const OverlayPoint knots[] = {{0, 0}, {50, 50}, {100, 0}};
    ASSERT_TRUE(curve.SetPoints(knots, 3));
    const std::vector<OverlayPoint> points = curve.Curve();
    ASSERT_EQ(points.size(), 7u);
    // The last control point lies on the end knot, so the head takes the one before.
    EXPECT_NEAR(points[5].x, points[6].x, 1e-9);
    EXPECT_NEAR(points[5].y, points[6].y, 1e-9);
    OverlayPoint barb1, barb2;
    curve.ComputeArrowHead(points[4], points[6], barb1, barb2);
    EXPECT_FALSE(barb1 == points[4]);

    COverlayTransform identity;
    testing::RecordingPainter painter;
    ASSERT_TRUE(curve.Draw(painter, &identity, false));
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0].rfind("bezier (0,0)", 0), 0u);
    const auto at = [](OverlayPoint p) {
        return "(" + std::to_string(std::int32_t(p.x)) + "," + std::to_string(std::int32_t(p.y)) +
               ")";
    };
    EXPECT_EQ(painter.calls[1], "line (100,0) " + at(barb1) + " #0 w0");
    EXPECT_EQ(painter.calls[2], "line (100,0) " + at(barb2) + " #0 w0");
}

TEST(OverlayBezier, CurveThatCannotBeComputedFallsBackToThePolyline) {
    COverlayBezier curve(COverlayBezier::kOpenType);
    const OverlayPoint one{7, 8};
    ASSERT_TRUE(curve.AddPoint(&one, nullptr));
    EXPECT_DOUBLE_EQ(curve.GetDistance({7, 8}), 1e10);
    OverlayRect r;
    ASSERT_TRUE(curve.GetBoundingRect(r, true));
    EXPECT_EQ(r, (OverlayRect{0, 0, 32000, 32000}));
    testing::RecordingPainter painter;
    ASSERT_TRUE(curve.Draw(painter, nullptr, false));
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"polyline (7,8) #0 w0"}));
    EXPECT_FALSE(curve.SetMeasureFlags(0x02)); // neither a length nor an area
}

TEST(OverlayBezier, ClosedCurveEnclosesItsKnots) {
    COverlayBezier curve(COverlayBezier::kClosedType);
    const OverlayPoint knots[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    ASSERT_TRUE(curve.SetPoints(knots, 4));
    ASSERT_TRUE(curve.AddPoint(&knots[0], nullptr));
    ASSERT_TRUE(curve.Finished());
    EXPECT_EQ(curve.Curve().size(), 13u);
    double cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(curve.GetCenterAndSize(cx, cy, w, h));
    EXPECT_NEAR(cx, 20, 1e-9);
    EXPECT_GT(w, 40);
    double area = 0;
    ASSERT_TRUE(curve.ComputeArea(area));
    // More than the square through the knots, less than the circle through them.
    EXPECT_GT(area, 40 * 40);
    EXPECT_LT(area, 800 * 3.1416);
}

} // namespace
} // namespace ostra
