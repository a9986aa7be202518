// The ellipse: construction by three clicks, its Bezier points, dragging its knots, its hits,
// measurement and record.
#include <data-server/overlay/overlay_ellipse.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/overlay_record_bytes.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// c = (50, 50), A = (60, 50), then B clicked at (50, 70).
void drawEllipse(COverlayEllipse& e) {
    const OverlayPoint c{50, 50}, a{60, 50}, b{50, 70};
    // Starts as true so that the check after three points proves that AddPoint wrote false.
    bool finished = true;
    ASSERT_TRUE(e.AddPoint(&c, &finished));
    ASSERT_TRUE(e.AddPoint(&a, &finished));
    // B arrives twice: here it sets the second axis, and the repeated point below only ends the
    // gesture.
    ASSERT_TRUE(e.AddPoint(&b, &finished));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(e.Finished());
    ASSERT_TRUE(e.AddPoint(&b, &finished)); // the third click ends it
    EXPECT_TRUE(finished);
    EXPECT_TRUE(e.Finished());
}

// Indices count from 0: centre, A, B, then the mirrored ends. A refused index is reported by
// EXPECT_TRUE, but the test goes on with a default point.
OverlayPoint knot(COverlayEllipse& e, std::int32_t i) {
    OverlayPoint p;
    EXPECT_TRUE(e.GetKnot(i, p));
    return p;
}

TEST(OverlayEllipse, ThreeClicksGiveAxesAndSymmetricBezierPoints) {
    COverlayEllipse e;
    drawEllipse(e);
    EXPECT_DOUBLE_EQ(e.Radius1(), 10);
    EXPECT_DOUBLE_EQ(e.Radius2(), 20);
    EXPECT_EQ(knot(e, 1), (OverlayPoint{60, 50}));
    EXPECT_EQ(knot(e, 2), (OverlayPoint{50, 70}));
    OverlayPoint mirror;
    EXPECT_FALSE(e.GetKnot(3, mirror)); // only the points drawn are knots to read
    const COverlayEllipse::BezierPoints p =
        COverlayEllipse::ComputeBezierPoints({{{50, 50}, {60, 50}, {50, 70}, {40, 50}, {50, 30}}});
    EXPECT_EQ(p[1], (OverlayPoint{60, 61})); // 50 + trunc(5/18 · 40)
    EXPECT_EQ(p[3], (OverlayPoint{50, 70}));
    EXPECT_EQ(p[12], p[0]);
    // Points half a turn apart, 6 of the 12 steps, mirror each other about the centre (50, 50), so
    // each pair adds up to (100, 100).
    for (std::size_t i = 0; i <= 6; ++i)
        EXPECT_EQ((OverlayPoint{p[i].x + p[i + 6].x, p[i].y + p[i + 6].y}),
                  (OverlayPoint{100, 100}))
            << i;
}

TEST(OverlayEllipse, DraggingAMirroredEndPutsItsAxisEndUnderThePointer) {
    COverlayEllipse e;
    drawEllipse(e);
    // SetKnot counts from 1, so 4 is A'. The pointer position becomes A itself, and A' moves to
    // the opposite side at (70, 50).
    ASSERT_TRUE(e.SetKnot(4, {30, 50})); // A'
    EXPECT_EQ(knot(e, 1), (OverlayPoint{30, 50}));
    EXPECT_EQ(knot(e, 2), (OverlayPoint{50, 30})); // B turned with A, its radius kept
    EXPECT_EQ(e.HitPart({70, 50}, nullptr), 4);    // A' mirrors A
    EXPECT_EQ(e.HitPart({50, 70}, nullptr), 5);
    EXPECT_DOUBLE_EQ(e.Radius1(), 20);
    // Dragging knot 1 reports success but changes nothing, so a caller cannot tell from the result
    // that the centre stayed.
    ASSERT_TRUE(e.SetKnot(1, {0, 0})); // the centre does not move
    EXPECT_EQ(knot(e, 0), (OverlayPoint{50, 50}));
}

TEST(OverlayEllipse, AxisEndsAreKnotsTheCentreIsNot) {
    COverlayEllipse e;
    drawEllipse(e);
    EXPECT_EQ(e.HitPart({61, 50}, nullptr), 2);
    EXPECT_EQ(e.HitPart({50, 69}, nullptr), 3);
    EXPECT_EQ(e.HitPart({41, 51}, nullptr), 4);
    EXPECT_EQ(e.HitPart({50, 31}, nullptr), 5);
    // Even a point exactly on the centre hits no knot, although the centre occupies number 1 and
    // the axis ends therefore start at 2.
    EXPECT_EQ(e.HitPart({50, 50}, nullptr), 0);
    EXPECT_NEAR(e.GetDistance({60, 50}), 0, 1e-9);
    EXPECT_NEAR(e.GetDistance({50, 75}), 5, 1e-6);
}

TEST(OverlayEllipse, MeasuresAreaFromItsRadii) {
    COverlayEllipse e;
    drawEllipse(e);
    ASSERT_TRUE(e.SetMeasureFlags(0x04));
    // π·10·20 = 628.32 with pixels of 1 µm, the size in force until the next call.
    EXPECT_STREQ(e.MeasureText(), "A = 628.32 µm x µm");
    e.SetPixelSize(1e-21, 1e-21);
    EXPECT_STREQ(e.MeasureText(), "");
}

TEST(OverlayEllipse, RecordHoldsFivePointsAndMirrorsAreRebuilt) {
    testing::RegisteredFakeHost fake;
    COverlayEllipse e;
    drawEllipse(e);
    // 208 bytes in front of the points plus 5 points of 16 bytes give 288.
    ASSERT_EQ(e.GetRecordSize(), 288u);
    std::vector<std::byte> bytes(288);
    ASSERT_TRUE(e.WriteRecord(bytes));
    const RecordReader in(bytes);
    EXPECT_EQ(*in.Load<std::int32_t>(0), 19);
    EXPECT_EQ(*in.Load<std::int32_t>(204), 5);
    // B' mirrors B in the centre: 2·50 − 70 = 30. It is stored even though GetKnot refuses it on a
    // drawn ellipse.
    EXPECT_EQ(*in.Load<double>(208 + 16 * 4 + 8), 30); // B'.y
    RecordWriter(bytes).Store(208 + 16 * 3, 0.0);      // a wrong A' is rebuilt
    COverlayEllipse back;
    ASSERT_TRUE(back.ReadRecord(bytes, 1, 1));
    EXPECT_EQ(back.PointCount(), 5);
    // A'.x was overwritten with 0 in the record, so 40 can only come from mirroring A: 2·50 − 60.
    // After reading, the mirrored ends are readable knots too.
    EXPECT_EQ(knot(back, 3), (OverlayPoint{40, 50}));
    EXPECT_EQ(knot(back, 4), (OverlayPoint{50, 30}));
    EXPECT_DOUBLE_EQ(back.Radius2(), 20);
    // A record's five points leave no room for another.
    const OverlayPoint p{1, 1};
    EXPECT_FALSE(back.AddPoint(&p, nullptr));
    ASSERT_EQ(fake.host.boxes().size(), 1u);
    EXPECT_EQ(fake.host.boxes()[0].text, "Can not set knot for the drawing element.");
}

TEST(OverlayEllipse, AnEllipseOfFewerKnotsReadsBackWithThem) {
    testing::RegisteredFakeHost fake;
    // One knot is a centre alone, two are a centre with A; the count passed to SetPoints decides
    // how many of the clicks are used.
    for (const std::int32_t knots : {1, 2}) {
        SCOPED_TRACE(knots);
        COverlayEllipse e;
        const OverlayPoint clicks[] = {{50, 50}, {60, 50}};
        ASSERT_TRUE(e.SetPoints(clicks, knots));
        ASSERT_EQ(e.PointCount(), knots);
        std::vector<std::byte> bytes(e.GetRecordSize());
        ASSERT_TRUE(e.WriteRecord(bytes));
        COverlayEllipse back;
        ASSERT_TRUE(back.ReadRecord(bytes, 1, 1));
        EXPECT_EQ(back.PointCount(), knots);
        for (std::int32_t i = 0; i < 5; ++i) {
            OverlayPoint was, is;
            // The return values are compared for all five indices, so both ellipses must refuse
            // the same ones. Coordinates are compared only for knots that exist.
            EXPECT_EQ(e.GetKnot(i, was), back.GetKnot(i, is)) << i;
            if (i < knots) {
                EXPECT_EQ(is, was) << i;
            }
        }
        EXPECT_DOUBLE_EQ(back.Radius2(), e.Radius2());
        // It goes on from there as the one that was drawn would: a click sets its other axis.
        const OverlayPoint b{50, 70};
        ASSERT_TRUE(back.AddPoint(&b, nullptr));
        ASSERT_TRUE(e.AddPoint(&b, nullptr));
        ASSERT_EQ(back.PointCount(), e.PointCount());
        // The index equals the old count, so this is the point just added.
        EXPECT_EQ(knot(back, knots), knot(e, knots));
    }
    // Neither reading a short record nor adding to it may raise an error box.
    EXPECT_TRUE(fake.host.boxes().empty());
}

} // namespace
} // namespace ostra
