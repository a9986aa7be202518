// The polyline: construction click by click (closing on the first point, ending without a
// point), knots, bounds of a dragged knot, measurement, arrow head and record.
#include <data-server/overlay/overlay_polyline.h>

#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// The model's gesture: two equal points at the first click, the last one following the pointer,
// a point per click. The last click's result is returned.
bool clickThrough(COverlayPolyline& e, const std::vector<OverlayPoint>& clicks, bool& finished) {
    // The first click adds its point twice: one stays, the other follows the pointer. The list
    // must not be empty, and && stops at the first failure.
    bool ok = e.AddPoint(&clicks[0], &finished) && e.AddPoint(&clicks[0], &finished);
    // Knot 0 means the last one, so each click first moves the trailing point into place and then
    // adds a new trailing one. Four clicks thus leave 5 points.
    for (std::size_t i = 1; ok && i < clicks.size(); ++i)
        ok = e.SetKnot(0, clicks[i]) && e.AddPoint(&clicks[i], &finished);
    return ok;
}

std::vector<OverlayPoint> knots(COverlayPolyline& e) {
    // PointCount includes the trailing point while the gesture is still running.
    std::vector<OverlayPoint> points(std::size_t(e.PointCount()));
    for (std::size_t i = 0; i < points.size(); ++i)
        e.GetKnot(std::int32_t(i), points[i]);
    return points;
}

TEST(OverlayPolyline, ClickOnTheFirstPointClosesKeepingTheClickedPoints) {
    COverlayPolyline closed(COverlayPolyline::kClosedType);
    bool finished = false;
    // The last click is √5 ≈ 2.24 pixels from the first point, near enough to close the shape.
    // Neither it nor the trailing point is kept, which leaves three.
    ASSERT_TRUE(clickThrough(closed, {{0, 0}, {10, 0}, {10, 10}, {1, -2}}, finished));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(closed.Finished());
    EXPECT_EQ(knots(closed), (std::vector<OverlayPoint>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_TRUE(closed.EnclosesArea());

    // On an open polyline the same click is a point like any other.
    COverlayPolyline open(COverlayPolyline::kOpenType);
    ASSERT_TRUE(clickThrough(open, {{0, 0}, {10, 0}, {10, 10}, {1, -2}}, finished));
    EXPECT_FALSE(finished);
    EXPECT_EQ(open.PointCount(), 5);
    ASSERT_TRUE(open.AddPoint(nullptr, &finished)); // ends, dropping the pointer's point
    EXPECT_TRUE(finished);
    EXPECT_EQ(knots(open), (std::vector<OverlayPoint>{{0, 0}, {10, 0}, {10, 10}, {1, -2}}));
    EXPECT_FALSE(open.EnclosesArea());
}

TEST(OverlayPolyline, ClosingAfterTwoPointsLeavesItUnfinished) {
    COverlayPolyline closed(COverlayPolyline::kClosedType);
    bool finished = false;
    // The third click lies √2 from the start and ends the gesture, but two points do not make a
    // closed shape. The out-parameter and Finished() therefore disagree, and callers must not
    // treat them as one.
    ASSERT_TRUE(clickThrough(closed, {{0, 0}, {10, 0}, {1, 1}}, finished));
    EXPECT_TRUE(finished); // the gesture ended
    EXPECT_FALSE(closed.Finished());
    // Ending without a point also succeeds here, yet reports that nothing was finished; the return
    // value alone is no proof of a complete shape.
    ASSERT_TRUE(closed.AddPoint(nullptr, &finished));
    EXPECT_FALSE(finished);
}

TEST(OverlayPolyline, SetPointsMakesAClosedShapeWithTheClosingClick) {
    COverlayPolyline closed(COverlayPolyline::kClosedType);
    const OverlayPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_TRUE(closed.SetPoints(square, 4));
    // For a closed type SetPoints leaves the gesture open with a trailing point, hence 4 + 1.
    EXPECT_EQ(closed.PointCount(), 5);
    EXPECT_EQ(closed.LabelPosition(), (OverlayPoint{0, 0}));
    bool finished = false;
    // The click on the first corner removes the trailing point and finishes the shape. The length
    // of 40 measured below includes the closing side from the last corner back to the first.
    ASSERT_TRUE(closed.AddPoint(&square[0], &finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(closed.PointCount(), 4);
    ASSERT_TRUE(closed.SetMeasureFlags(0x01));
    EXPECT_STREQ(closed.MeasureText(), "l = 40.00 µm ,  A = 97.00 µm x µm");
}

TEST(OverlayPolyline, KnotsAndTheBoundsOfADraggedKnot) {
    COverlayPolyline closed(COverlayPolyline::kClosedType);
    const OverlayPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_TRUE(closed.SetPoints(square, 4));
    ASSERT_TRUE(closed.AddPoint(&square[0], nullptr));
    EXPECT_FALSE(closed.SetKnot(5, {1, 1}));
    // Counting from 1, this moves the corner (10, 10) to (20, 20).
    ASSERT_TRUE(closed.SetKnot(3, {20, 20}));
    // Without the full-bounds argument the box covers just the two segments that meet at the
    // active knot, so it has to be set first.
    closed.SetActivePart(3);
    OverlayRect r;
    ASSERT_TRUE(closed.GetBoundingRect(r, false)); // segments 2–3 and 3–4
    EXPECT_EQ(r, (OverlayRect{-1, -1, 21, 21}));
    closed.SetActivePart(1); // segments 4–1 and 1–2
    ASSERT_TRUE(closed.GetBoundingRect(r, false));
    // Segment 4–1 wraps round to the last corner. The box spans 0 to 10 plus one pixel of margin
    // and leaves out the corner at (20, 20).
    EXPECT_EQ(r, (OverlayRect{-1, -1, 11, 11}));
    EXPECT_EQ(closed.HitPart({19, 21}, nullptr), 3);

    COverlayPolyline single(COverlayPolyline::kOpenType);
    ASSERT_TRUE(single.AddPoint(&square[1], nullptr));
    EXPECT_TRUE(single.SetKnot(1, {5, 5})); // one point: nothing moves
    EXPECT_EQ(knots(single), (std::vector<OverlayPoint>{{10, 0}}));
}

TEST(OverlayPolyline, ArrowHeadAtTheOpenEnd) {
    COverlayPolyline arrow(COverlayPolyline::kArrowType);
    const OverlayPoint points[] = {{0, 0}, {30, 0}};
    ASSERT_TRUE(arrow.SetPoints(points, 2));
    testing::RecordingPainter painter;
    ASSERT_TRUE(arrow.Draw(painter, nullptr, false));
    // The head reaches 10 pixels back from the tip and 10 to each side: 30 − 10 = 20, at y = −10
    // and 10. It is drawn after the polyline.
    EXPECT_EQ(painter.calls,
              (std::vector<std::string>{"polyline (0,0) (30,0) #0 w0", "line (30,0) (20,-10) #0 w0",
                                        "line (30,0) (20,10) #0 w0"}));
    OverlayRect r;
    ASSERT_TRUE(arrow.GetBoundingRect(r, true));
    // The wings, not the flat line, set the height: 10 plus one pixel of margin.
    EXPECT_EQ(r, (OverlayRect{-1, -11, 31, 11}));
}

TEST(OverlayPolyline, RecordHoldsEveryPoint) {
    COverlayPolyline open(COverlayPolyline::kArrowType);
    const OverlayPoint points[] = {{1, 2}, {3, 4}, {5, 6}};
    ASSERT_TRUE(open.SetPoints(points, 3));
    // An open type gets no trailing point from SetPoints, so three points take 3·16 bytes after
    // the first 208.
    ASSERT_EQ(open.GetRecordSize(), 208u + 16 * 3);
    std::vector<std::byte> bytes(open.GetRecordSize());
    ASSERT_TRUE(open.WriteRecord(bytes));
    const RecordReader in(bytes);
    EXPECT_EQ(*in.Load<std::int32_t>(0), 26);
    EXPECT_EQ(*in.Load<std::int32_t>(204), 3);
    // The y of the last point lies 8 bytes into the third pair, at offset 248.
    EXPECT_EQ(*in.Load<double>(208 + 16 * 2 + 8), 6);

    // An older open polyline record with integer points.
    std::vector<std::byte> older(240, std::byte{0});
    RecordWriter w(older);
    w.Store(0, std::int32_t(7));
    // The older form keeps its point count here and pairs of 4-byte integers from offset 200, so 4
    // points end at 232, within the 240 bytes.
    w.Store(196, std::int32_t(4));
    for (std::int32_t i = 0; i < 8; ++i)
        w.Store(200 + 4 * std::size_t(i), i);
    COverlayPolyline back(COverlayPolyline::kOpenType);
    ASSERT_TRUE(back.ReadRecord(older, 1, 1));
    EXPECT_EQ(knots(back), (std::vector<OverlayPoint>{{0, 1}, {2, 3}, {4, 5}, {6, 7}}));
    EXPECT_FALSE(back.Enabled());
    w.Store(196, std::int32_t(6)); // more points than the record holds
    // Six points would need 200 + 6·8 = 248 bytes, more than the 240 present, so the read must
    // fail instead of running past the buffer.
    EXPECT_FALSE(back.ReadRecord(older, 1, 1));
}

} // namespace
} // namespace ostra
