// The overlay model: hit testing, scripted gestures, the view transform, the update rectangle,
// the region masks, the fill tool, default region colours and copies.
#include <data-server/overlay/vector_overlay_model.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/tests/recording_painter.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace ostra {
namespace {

// A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
// failed but runs on.
void addLine(CVectorOverlayModel& m, OverlayPoint a, OverlayPoint b) {
    const OverlayPoint points[] = {a, b};
    ASSERT_TRUE(m.AddElement(OverlayMode::kLine, 2, points));
}

void addRectangle(CVectorOverlayModel& m, OverlayPoint a, OverlayPoint b) {
    const OverlayPoint points[] = {a, b};
    ASSERT_TRUE(m.AddElement(OverlayMode::kRectangle, 2, points));
}

// A model shown 1:1 in a 100 × 100 window, so that window and image points coincide and clicks
// outside 0 … 99 lie outside the image.
void showOneToOne(CVectorOverlayModel& m) {
    // The first rectangle is in image points, the second in window points. Their ratio scales the
    // drawing, while the two zoom factors set the hit distance.
    ASSERT_TRUE(m.SetViewTransform({0, 0, 100, 100}, {0, 0, 100, 100}, 1.0, 1.0));
}

// The editable flag is a setting its users poll: reading it, even with clearing asked, keeps it.
TEST(VectorOverlayModel, EditableFlagIsKeptWhenRead) {
    CVectorOverlayModel m;
    EXPECT_FALSE(m.ReadFlag(OverlayFlag::kEditable, true));
    m.SetEditable(true);
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kEditable, true));
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kEditable, true));
    m.SetEditable(false);
    EXPECT_FALSE(m.ReadFlag(OverlayFlag::kEditable, false));
}

TEST(VectorOverlayModel, ClickAtExactlyTheHitDistanceMissesAndTiesGoToTheEarlierElement) {
    CVectorOverlayModel m;
    addLine(m, {0, 0}, {100, 0});
    addLine(m, {0, 10}, {100, 10});
    addLine(m, {0, 30}, {100, 30});
    // In this mode a click picks an element; in a drawing mode it would start a new one.
    m.SetDrawingMode(OverlayMode::kSelect, false);
    ASSERT_EQ(m.HitDistance(), 6);

    // The distance must be less than 6, so 30 - 24 = 6 is a miss. A miss also asks for no mouse
    // capture, as there is nothing to drag.
    ASSERT_TRUE(m.OnButtonDown(50, 24)); // 6 from the third line
    EXPECT_EQ(m.GetIndexOfCurrentElement(), -1);
    EXPECT_FALSE(m.ReadFlag(OverlayFlag::kCaptureRequest, false));

    // Both lines are 5 away. A later element wins only if it is strictly nearer, so index 0 is
    // taken.
    ASSERT_TRUE(m.OnButtonDown(50, 5)); // 5 from the first two
    EXPECT_EQ(m.GetIndexOfCurrentElement(), 0);
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kCaptureRequest, false));

    ASSERT_TRUE(m.OnButtonDown(50, 26)); // the selection is left, the nearer third one taken
    EXPECT_EQ(m.GetIndexOfCurrentElement(), 2);
}

TEST(VectorOverlayModel, ClosedShapesFromPointsNeedThreeCorners) {
    struct Case {
        std::int32_t type;
        std::vector<OverlayPoint> points;
        bool finished;
    };
    const Case cases[] = {
        {OverlayMode::kClosedPolyline, {{10, 10}, {40, 10}, {25, 40}}, true},
        {OverlayMode::kClosedPolyline, {{10, 10}, {40, 10}}, false},
        {OverlayMode::kClosedBezier, {{10, 10}, {40, 10}, {25, 40}}, true},
        {OverlayMode::kClosedBezier, {{10, 10}, {40, 10}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", " << c.points.size());
        CVectorOverlayModel m;
        // Two corners are not refused: the element joins the list but stays unfinished, and so
        // encloses no area.
        ASSERT_TRUE(m.AddElement(c.type, std::int32_t(c.points.size()), c.points.data()));
        ASSERT_EQ(m.GetNumberElements(), 1);
        EXPECT_EQ(m.Element(0)->Finished(), c.finished);
        EXPECT_EQ(m.AnyEnclosesArea(), c.finished);
        if (c.finished) {
            OverlayPoint last;
            ASSERT_TRUE(m.GetKnot(0, 2, last));
            EXPECT_EQ(last, c.points[2]);
            EXPECT_FALSE(m.GetKnot(0, 3, last)); // the closing copy was taken away again
        }
    }
}

TEST(VectorOverlayModel, RefusedElementsLeaveTheListAlone) {
    CVectorOverlayModel m;
    const OverlayPoint points[] = {{1, 1}, {5, 5}};
    EXPECT_FALSE(m.AddElement(OverlayMode::kLine, 2, nullptr));
    // None of these types can be built from a list of points, and a refusal must not leave a
    // half-made element behind.
    for (std::int32_t type : {0, 1, 12, 13, 19, -1})
        EXPECT_FALSE(m.AddElement(type, 2, points)) << type;
    EXPECT_EQ(m.GetNumberElements(), 0);
}

// Clicks that build a multi-click element, with the pointer tracked to each click first.
void clickAll(CVectorOverlayModel& m, const std::vector<IntPoint>& clicks) {
    // Tracking first moves the free point to the click, as a real pointer would. A click outside
    // the image must be accepted too, since it is one way of ending an element.
    for (const IntPoint& p : clicks) {
        ASSERT_TRUE(m.OnTrack(p.x, p.y));
        ASSERT_TRUE(m.OnButtonDown(p.x, p.y));
        ASSERT_TRUE(m.OnButtonUp(p.x, p.y));
    }
}

TEST(VectorOverlayModel, BuildingClickByClickKeepsFinishedShapesAndDropsTheOthers) {
    struct Case {
        const char* what;
        std::int32_t mode;
        std::vector<IntPoint> clicks;
        bool kept;
        std::int32_t knots;
    };
    // The click at (11, 11) is about 1.4 from the first corner, within the hit distance of 6, so
    // it closes the shape and adds no knot. The click at x = 200 lies outside the image and ends
    // the element without adding a knot either.
    const Case cases[] = {
        {"closed, three corners and the first again",
         OverlayMode::kClosedPolyline,
         {{10, 10}, {40, 10}, {25, 40}, {11, 11}},
         true,
         3},
        {"closed, two corners and the first again",
         OverlayMode::kClosedPolyline,
         {{10, 10}, {40, 10}, {11, 11}},
         false,
         0},
        {"open, two points and a click outside",
         OverlayMode::kOpenPolyline,
         {{10, 10}, {40, 10}, {200, 50}},
         true,
         2},
        {"closed, two corners and a click outside",
         OverlayMode::kClosedPolyline,
         {{10, 10}, {40, 10}, {200, 50}},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVectorOverlayModel m;
        showOneToOne(m);
        m.SetDrawingMode(c.mode, true);
        clickAll(m, c.clicks);
        // Whether kept or dropped, the element is over, so the capture must be released. Only a
        // kept one raises the finished notice.
        EXPECT_FALSE(m.ReadFlag(OverlayFlag::kCaptureRequest, false));
        ASSERT_EQ(m.GetNumberElements(), c.kept ? 1 : 0);
        EXPECT_EQ(m.ReadFlag(OverlayFlag::kFinishedElement, true), c.kept);
        if (!c.kept)
            continue;
        EXPECT_EQ(m.GetIndexOfCurrentElement(), 0);
        OverlayPoint p;
        // The last expected knot exists and the next one does not, which fixes the exact count and
        // shows that the free point is gone.
        EXPECT_TRUE(m.GetKnot(0, c.knots - 1, p));
        EXPECT_FALSE(m.GetKnot(0, c.knots, p));
    }
}

TEST(VectorOverlayModel, MultiClickElementWaitsForMoreClicksAndEndsOnTheRightButton) {
    CVectorOverlayModel m;
    showOneToOne(m);
    m.SetDrawingMode(OverlayMode::kOpenPolyline, true);
    clickAll(m, {{10, 10}, {40, 10}});
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kCaptureRequest, false)); // more clicks to come
    EXPECT_EQ(m.GetIndexOfCurrentElement(), 0);                   // the element being drawn
    // The two clicks fixed knots 0 and 1. Knot 2 is the free point, which follows the pointer
    // until the next click fixes it.
    ASSERT_TRUE(m.OnTrack(30, 30));
    OverlayPoint free;
    ASSERT_TRUE(m.GetKnot(0, 2, free));
    EXPECT_EQ(free, (OverlayPoint{30, 30}));

    ASSERT_TRUE(m.OnRightButtonDown(30, 30));
    EXPECT_TRUE(m.Element(0)->Finished());
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kFinishedElement, true));
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kListChanged, true));
}

TEST(VectorOverlayModel, SwitchingToolsEndsTheElementBeingBuilt) {
    struct Case {
        std::vector<IntPoint> clicks;
        std::int32_t kept;
    };
    // A closed shape needs three corners to survive the change of tool: two are dropped, three are
    // finished as if the user had closed them.
    for (const Case& c : {Case{{{10, 10}, {40, 10}}, 0}, Case{{{10, 10}, {40, 10}, {25, 40}}, 1}}) {
        SCOPED_TRACE(c.clicks.size());
        CVectorOverlayModel m;
        showOneToOne(m);
        m.SetDrawingMode(OverlayMode::kClosedPolyline, true);
        clickAll(m, c.clicks);
        // The element is in the list from the start, even while it is being built, so the count is
        // 1 in both cases.
        ASSERT_EQ(m.GetNumberElements(), 1);
        m.SetDrawingMode(OverlayMode::kRectangle, true);
        EXPECT_EQ(m.GetNumberElements(), c.kept);
        if (c.kept) {
            EXPECT_TRUE(m.Element(0)->Finished());
        }
    }
}

TEST(VectorOverlayModel, DraggedElementIsFinishedByItsSecondPoint) {
    CVectorOverlayModel m;
    showOneToOne(m);
    // Colour and width are set before the drag because a new element takes the style current when
    // it is drawn.
    m.SetColor(0x123456, false);
    m.SetLineWidth(3, false);
    m.SetDrawingMode(OverlayMode::kRectangle, true);
    ASSERT_TRUE(m.OnButtonDown(10, 20));
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kCaptureRequest, false));
    ASSERT_TRUE(m.OnDrag(30, 60));
    ASSERT_TRUE(m.OnButtonUp(30, 60));

    ASSERT_EQ(m.GetNumberElements(), 1);
    EXPECT_EQ(m.GetIndexOfCurrentElement(), 0);
    EXPECT_FALSE(m.ReadFlag(OverlayFlag::kCaptureRequest, false));
    EXPECT_TRUE(m.ReadFlag(OverlayFlag::kFinishedElement, true));
    double cx = 0, cy = 0, w = 0, h = 0;
    // Corners (10, 20) and (30, 60) give the centre (20, 40) and the size 20 × 40.
    ASSERT_TRUE(m.GetElementCenterAndSize(0, cx, cy, w, h));
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(cy, 40);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(m.GetElementColor(0), 0x123456u);
    EXPECT_EQ(m.GetElementLineWidth(0), 3);

    // Multi-draw keeps the tool: no finished notice.
    m.SetMultiDraw(true);
    // The rectangle is still the current tool, so a second drag adds another element without
    // choosing the mode again.
    ASSERT_TRUE(m.OnButtonDown(50, 50));
    ASSERT_TRUE(m.OnDrag(70, 70));
    ASSERT_TRUE(m.OnButtonUp(70, 70));
    EXPECT_EQ(m.GetNumberElements(), 2);
    EXPECT_FALSE(m.ReadFlag(OverlayFlag::kFinishedElement, true));
}

TEST(VectorOverlayModel, SelectedElementMovesWithTheDragAndDisabledOverlayRefusesInput) {
    CVectorOverlayModel m;
    addLine(m, {10, 10}, {50, 10});
    m.SetDrawingMode(OverlayMode::kSelect, false);
    // The click is 1 from the line but about 20 from either end, so the drag takes hold of the
    // whole line and not of one knot.
    ASSERT_TRUE(m.OnButtonDown(30, 11)); // on the line, away from its knots
    ASSERT_TRUE(m.OnDrag(35, 21));
    OverlayPoint a;
    ASSERT_TRUE(m.GetKnot(0, 0, a));
    // The pointer went from (30, 11) to (35, 21), a step of (5, 10), which takes the first knot
    // from (10, 10) to (15, 20).
    EXPECT_EQ(a, (OverlayPoint{15, 20}));

    ASSERT_TRUE(m.SetElementMovable(0, false));
    // The drag on a locked element is still accepted; it just moves nothing.
    ASSERT_TRUE(m.OnDrag(45, 41));
    ASSERT_TRUE(m.GetKnot(0, 0, a));
    EXPECT_EQ(a, (OverlayPoint{15, 20}));

    // Disabling refuses presses, drags and tracking. A release is still accepted, so that a button
    // pressed earlier can come up.
    m.SetOverlayEnabled(false);
    EXPECT_FALSE(m.OnButtonDown(30, 20));
    EXPECT_EQ(m.GestureMode(), OverlayMode::kNone);
    EXPECT_FALSE(m.OnDrag(30, 20));
    EXPECT_FALSE(m.OnTrack(30, 20));
    EXPECT_TRUE(m.OnButtonUp(30, 20));
}

TEST(VectorOverlayModel, HitDistanceFollowsTheZoom) {
    struct Case {
        double zoom;
        std::int32_t hit;
    };
    // The distance is 6 window points turned into image points: 6 / 0.5 = 12 and 6 / 1 = 6. At
    // zoom 8 the quotient is 0.75, and the result is 1, not 0, so that lines can still be hit.
    for (const Case& c : {Case{0.5, 12}, Case{1.0, 6}, Case{8.0, 1}}) {
        CVectorOverlayModel m;
        addLine(m, {0, 0}, {10, 0});
        ASSERT_TRUE(m.SetViewTransform({0, 0, 100, 100}, {0, 0, 100, 100}, c.zoom, c.zoom));
        EXPECT_EQ(m.HitDistance(), c.hit) << c.zoom;
        // The model hands the new distance to the elements it already holds.
        EXPECT_EQ(m.Element(0)->HitTolerance(), c.hit) << c.zoom;
    }
    CVectorOverlayModel fixed;
    fixed.SetAdaptHitDistance(false);
    ASSERT_TRUE(fixed.SetViewTransform({0, 0, 100, 100}, {0, 0, 100, 100}, 0.5, 2.0));
    EXPECT_EQ(fixed.HitDistance(), 6);
    // The aspect is the second zoom divided by the first: 2.0 / 0.5 = 4.
    EXPECT_EQ(fixed.Aspect(), 4.0);
}

TEST(VectorOverlayModel, UpdateRectangleIsGrownAndClampedInWindowCoordinates) {
    CVectorOverlayModel m;
    OverlayRect r;
    // Cleared first, so that the failed reads below start from a known state. With nothing to
    // redraw the rectangle comes back empty.
    m.ClearUpdateRect();
    EXPECT_FALSE(m.GetUpdateRect(nullptr));
    EXPECT_FALSE(m.GetUpdateRect(&r));
    EXPECT_EQ(r, OverlayRect{});

    m.RemoveAll(); // everything
    ASSERT_TRUE(m.GetUpdateRect(&r));
    EXPECT_EQ(r, (OverlayRect{-32000, -32000, 32000, 32000}));

    // A line's box (x − 1 … x + 1 around each end) grown by 4 / 2 + 3 + 1, shown at zoom 2.
    addLine(m, {10, 10}, {20, 10});
    m.SetLineWidth(4, false);
    ASSERT_TRUE(m.SetViewTransform({0, 0, 100, 100}, {0, 0, 200, 200}, 1.0, 1.0));
    // Cleared after the transform, so that only the colour change below is left to be measured.
    m.ClearUpdateRect();
    ASSERT_TRUE(m.SetElementColor(0, 0xFF));
    ASSERT_TRUE(m.GetUpdateRect(&r));
    // The box 9 … 21 by 9 … 11 doubles to 18 … 42 by 18 … 22. The margin 2 + 3 + 1 = 6 is added
    // after scaling, in window points, and so is not doubled.
    EXPECT_EQ(r, (OverlayRect{18 - 6, 18 - 6, 42 + 6, 22 + 6}));
}

// A typed range moves a drawn rectangle's corners: the element keeps its own style and state,
// and only what it covered and covers now waits to be redrawn, never the whole window.
TEST(VectorOverlayModel, SettingKnotsMovesTheCornersAndRedrawsOnlyAlongBothRectanglesEdges) {
    CVectorOverlayModel m;
    showOneToOne(m);
    addRectangle(m, {10, 10}, {40, 40});
    ASSERT_TRUE(m.SetElementColor(0, 0x00FF00));
    // Disabled on purpose: the new knots must not switch the element on again, and its area must
    // still be marked.
    m.SetElementEnabled(0, false);
    m.ClearUpdateRect();
    const OverlayPoint moved[] = {{50, 60}, {90, 95}};
    // The element is changed where it is, not removed and added, so its index, colour and enabled
    // flag survive.
    ASSERT_TRUE(m.SetElementKnots(0, OverlayMode::kRectangle, 2, moved));
    OverlayPoint a, b;
    ASSERT_TRUE(m.GetKnot(0, 0, a) && m.GetKnot(0, 1, b));
    EXPECT_EQ(a.x, 50);
    EXPECT_EQ(b.y, 95);
    EXPECT_EQ(m.GetNumberElements(), 1);
    EXPECT_EQ(m.GetElementColor(0), 0x00FF00u);
    EXPECT_FALSE(m.IsElementEnabled(0));
    OverlayRect r;
    ASSERT_TRUE(m.GetUpdateRect(&r));
    // The rectangle has to cover the old place, from (10, 10), and the new one, up to (90, 95);
    // otherwise the old outline would stay on the screen.
    EXPECT_LE(r.left, 10);
    EXPECT_LE(r.top, 10);
    EXPECT_GE(r.right, 90);
    EXPECT_GE(r.bottom, 95);
    EXPECT_GT(r.left, -32000) << "the whole window";
    EXPECT_LT(r.right, 200);
    // In parts: bands along both rectangles' edges, not their insides.
    std::vector<OverlayRect> parts;
    ASSERT_TRUE(m.GetUpdateParts(&parts));
    // Parts are half-open: the left and top edges belong to them, the right and bottom ones do
    // not.
    const auto inPart = [&](std::int32_t x, std::int32_t y) {
        return std::any_of(parts.begin(), parts.end(), [&](const OverlayRect& p) {
            return x >= p.left && x < p.right && y >= p.top && y < p.bottom;
        });
    };
    // One point on an edge of each kind: top and right of the old rectangle, left and bottom of
    // the new one.
    for (const auto& [x, y] : {std::pair{25, 10}, {40, 25}, {50, 70}, {70, 95}})
        EXPECT_TRUE(inPart(x, y)) << x << "," << y;
    // The insides of the old and new rectangles, then a point in the gap between them, which the
    // whole update rectangle covers but no band does.
    for (const auto& [x, y] : {std::pair{25, 25}, {70, 77}, {45, 52}})
        EXPECT_FALSE(inPart(x, y)) << x << "," << y;
    // Any other change leaves only the whole rectangle.
    addLine(m, {1, 1}, {5, 5});
    // False tells the caller to redraw the whole rectangle. After clearing, the answer is true
    // with no parts, meaning there is nothing to redraw.
    EXPECT_FALSE(m.GetUpdateParts(&parts));
    m.ClearUpdateRect();
    EXPECT_TRUE(m.GetUpdateParts(&parts));
    EXPECT_TRUE(parts.empty());

    // Refused, the element left as it was: another kind, no such element, too few knots.
    struct Refused {
        std::int32_t index, type, n;
    };
    for (const Refused& c :
         {Refused{0, OverlayMode::kLine, 2}, Refused{1, OverlayMode::kRectangle, 2},
          Refused{-1, OverlayMode::kRectangle, 2}, Refused{0, OverlayMode::kRectangle, 1}}) {
        const OverlayPoint elsewhere[] = {{1, 2}, {3, 4}};
        EXPECT_FALSE(m.SetElementKnots(c.index, c.type, c.n, elsewhere)) << c.index << " " << c.n;
        // Read again after each refusal, so that a knot changed before the check failed would
        // show.
        ASSERT_TRUE(m.GetKnot(0, 0, a));
        EXPECT_EQ(a.x, 50);
    }
}

TEST(VectorOverlayModel, DefaultRoiColors) {
    struct Case {
        std::int32_t n;
        OverlayColor color;
    };
    // Six base colours repeat, and each further round uses another brightness: n = 7 is colour 1
    // of the second round. The products are cut, not rounded: 255 × 0.8375 = 213.56 gives 213,
    // 0xD5. A negative index gives 0.
    const Case cases[] = {
        {-1, 0},        {0, 0x0000FF},  {1, 0x00FF00}, {2, 0xFF0000},
        {3, 0x00FFFF},  {4, 0xFFFF00},  {5, 0xFF00FF}, {6, 0x0000AC}, // 255 × 0.675
        {7, 0x00AC00},  {12, 0x0000D5},                               // 255 × 0.8375
        {18, 0x000082},                                               // 255 × 0.5125
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRoiDefaultColor(c.n), c.color) << c.n;
}

// The bit of column x, row y of a one-bit mask of the rectangle.
bool maskBit(const std::vector<std::uint8_t>& mask, const OverlayRect& r, std::int32_t x,
             std::int32_t y) {
    // Points outside count as not set, so the union test can ask each mask about points beyond its
    // own rectangle.
    if (!r.Contains(x, y))
        return false;
    // Rows are padded to whole 32-bit words: a width of 10 takes 4 bytes, a width of 35 takes 8.
    const std::size_t rowBytes = std::size_t(((r.right - r.left + 31) / 32) * 4);
    const std::size_t k = std::size_t(x - r.left);
    // The leftmost pixel is the lowest bit. Column 10 of a row, for instance, is bit 2 of byte 1.
    return (mask[std::size_t(y - r.top) * rowBytes + k / 8] >> (k % 8)) & 1;
}

TEST(VectorOverlayModel, MaskOfAllRegionsIsTheUnionAndLinesAddNothing) {
    CVectorOverlayModel m;
    addRectangle(m, {10, 10}, {20, 20});
    addLine(m, {0, 50}, {90, 50});
    addRectangle(m, {40, 12}, {75, 30}); // a row wider than one word
    const OverlayRect frame{0, 0, 100, 100};

    std::vector<std::uint8_t> first, second, all;
    OverlayRect r0, r2, r;
    ASSERT_TRUE(m.MakeMask(&first, r0, frame, 0, 1.0, false));
    ASSERT_TRUE(m.MakeMask(&second, r2, frame, 2, 1.0, false));
    EXPECT_FALSE(m.MakeMask(nullptr, r, frame, 1, 1.0, false)); // a line has no region
    // Index -1 asks for all elements together. The line between the rectangles must neither fail
    // the call nor widen the result.
    ASSERT_TRUE(m.MakeMask(&all, r, frame, -1, 1.0, false));

    EXPECT_EQ(r, UnionRect(r0, r2));
    for (std::int32_t y = r.top; y < r.bottom; ++y)
        for (std::int32_t x = r.left; x < r.right; ++x)
            ASSERT_EQ(maskBit(all, r, x, y), maskBit(first, r0, x, y) || maskBit(second, r2, x, y))
                << x << "," << y;
    EXPECT_TRUE(maskBit(all, r, 15, 15));
    EXPECT_TRUE(maskBit(all, r, 70, 25));
    // Between the two regions: inside the joint rectangle, yet set in neither mask.
    EXPECT_FALSE(maskBit(all, r, 30, 15));
}

TEST(VectorOverlayModel, MaskRectangleIsCachedUntilTheElementsChange) {
    CVectorOverlayModel m;
    addRectangle(m, {10, 10}, {20, 20});
    addRectangle(m, {40, 10}, {50, 20});
    const OverlayRect frame{0, 0, 100, 100};
    OverlayRect before, r;
    // Without a buffer only the rectangle is worked out. This call also fills the cache that the
    // next steps rely on.
    ASSERT_TRUE(m.MakeMask(nullptr, before, frame, -1, 1.0, false));

    // Moved behind the model's back: the cached rectangle still answers.
    ASSERT_TRUE(m.Element(1)->Move(20, 0));
    ASSERT_TRUE(m.MakeMask(nullptr, r, frame, -1, 1.0, false));
    EXPECT_EQ(r, before);
    // Other questions are not answered from the cache.
    ASSERT_TRUE(m.MakeMask(nullptr, r, frame, -1, 1.0, true));
    EXPECT_NE(r, before);

    // The question before this one displaced the cached answer, so `before` now includes the move
    // by 20. Were the old rectangle still returned, the difference checked below would be 25, not
    // 5.
    ASSERT_TRUE(m.MakeMask(nullptr, before, frame, -1, 1.0, false));
    // Moving through the model, unlike moving the element itself, drops the cached rectangle.
    ASSERT_TRUE(m.MoveElement(1, 5, 0));
    ASSERT_TRUE(m.MakeMask(nullptr, r, frame, -1, 1.0, false));
    EXPECT_EQ(r.right, before.right + 5);
}

TEST(VectorOverlayModel, MaskNeedsAnEnabledRegion) {
    CVectorOverlayModel empty;
    OverlayRect r;
    EXPECT_FALSE(empty.MakeMask(nullptr, r, {0, 0, 100, 100}, -1, 1.0, false));

    CVectorOverlayModel m;
    addRectangle(m, {10, 10}, {20, 20});
    // A disabled region counts as absent, so a model with no other region has no mask, just like
    // an empty one.
    m.SetElementEnabled(0, false);
    EXPECT_FALSE(m.MakeMask(nullptr, r, {0, 0, 100, 100}, -1, 1.0, false));
    EXPECT_FALSE(m.IsElementEnabled(-1));
    EXPECT_EQ(m.GetNumberEnabledElements(), 0);
}

class FillMaskRegion : public ::testing::Test {
protected:
    static constexpr std::int32_t kSize = 12;

    void SetUp() override { addRectangle(model, {2, 2}, {8, 8}); }

    bool click(std::int32_t x, std::int32_t y) {
        // The image only points at the fixture's pixels, so what one click fills is still there
        // for the next. The rows have no padding: bytesPerRow equals the width.
        MaskImage image;
        image.pixels = pixels.data();
        image.width = image.height = image.bytesPerRow = kSize;
        image.inside = 200;
        image.outside = 7;
        image.click = {x, y};
        return model.FillMaskRegion(image);
    }
    std::uint8_t at(std::int32_t x, std::int32_t y) const {
        return pixels[std::size_t(y * kSize + x)];
    }
    // Both ends are included, since the fill covers the outline as well: 7 × 7 = 49 pixels.
    static bool inBox(std::int32_t x, std::int32_t y) {
        return x >= 2 && x <= 8 && y >= 2 && y <= 8;
    }

    CVectorOverlayModel model;
    // Starts with the value that `click` passes as outside, so the first click finds an empty
    // mask.
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kSize * kSize, 7);
};

TEST_F(FillMaskRegion, ClickFillsTheRegionWithItsOutlineAndASecondClickClearsIt) {
    ASSERT_TRUE(click(5, 5));
    for (std::int32_t y = 0; y < kSize; ++y)
        for (std::int32_t x = 0; x < kSize; ++x)
            ASSERT_EQ(at(x, y), inBox(x, y) ? 200 : 7) << x << "," << y;
    EXPECT_TRUE(model.ReadFlag(OverlayFlag::kFinishedElement, true));
    EXPECT_TRUE(model.ReadFlag(OverlayFlag::kListChanged, true));

    // Another point of the same region: the second click clears all of it, outline included, and
    // not just the pixels around the click.
    ASSERT_TRUE(click(4, 6));
    for (std::uint8_t v : pixels)
        ASSERT_EQ(v, 7);
}

TEST_F(FillMaskRegion, ClickOnTheOutlineChangesNothing) {
    // x = 2 is the rectangle's left edge. The click is accepted but belongs to no inside, whereas
    // an image without pixels is refused below.
    ASSERT_TRUE(click(2, 5));
    for (std::uint8_t v : pixels)
        ASSERT_EQ(v, 7);
    MaskImage none;
    EXPECT_FALSE(model.FillMaskRegion(none));
}

TEST(VectorOverlayModel, EmptyModelSavesNothingAndCopiesClear) {
    CVectorOverlayModel empty;
    std::int64_t size = 0;
    // Callers can tell an empty model by the null block and the size -1, while GetSaveSize()
    // reports 0 for it.
    EXPECT_EQ(empty.SaveToMemory(size), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(empty.GetSaveSize(), 0u);

    CVectorOverlayModel target;
    addLine(target, {1, 1}, {5, 5});
    // Copying from an empty model is a success that clears the target; a null source below does
    // the same.
    EXPECT_TRUE(target.CopyFrom(&empty));
    EXPECT_EQ(target.GetNumberElements(), 0);
    addLine(target, {1, 1}, {5, 5});
    EXPECT_TRUE(target.CopyFrom(nullptr));
    EXPECT_EQ(target.GetNumberElements(), 0);
}

TEST(VectorOverlayModel, CopyTakesEveryElement) {
    CVectorOverlayModel source;
    addLine(source, {1, 2}, {30, 40});
    addRectangle(source, {5, 5}, {9, 12});
    ASSERT_TRUE(source.AddText({3, 4}, 0, "Hi"));
    CVectorOverlayModel target;
    ASSERT_TRUE(target.CopyFrom(&source));
    ASSERT_EQ(target.GetNumberElements(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(target.GetElementType(i), source.GetElementType(i));
    OverlayPoint p;
    ASSERT_TRUE(target.GetKnot(1, 1, p));
    EXPECT_EQ(p, (OverlayPoint{9, 12}));
}

TEST(VectorOverlayModel, RemovingWithoutSelectionAsksFirst) {
    testing::RegisteredFakeHost app;
    CVectorOverlayModel m;
    addLine(m, {1, 1}, {5, 5});
    addLine(m, {1, 10}, {5, 10});

    // The answer must be queued before the call that shows the box. A "no" makes the removal fail
    // and keeps both lines.
    app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(m.RemoveElement(-1));
    EXPECT_EQ(m.GetNumberElements(), 2);
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "Do you want to delete all drawing elements?");
    EXPECT_EQ(app.host.boxes()[0].type, unsigned(platform::MB_YESNO));

    m.SetCurrentElement(1);
    EXPECT_TRUE(m.RemoveElement(-1)); // the selected one, without a question
    EXPECT_EQ(m.GetNumberElements(), 1);
    EXPECT_EQ(app.host.boxes().size(), 1u);

    app.host.answerNext(platform::IDYES);
    // Removing the selected line left nothing selected, so the model asks again and the queued
    // "yes" deletes the rest.
    EXPECT_TRUE(m.RemoveElement(-1));
    EXPECT_EQ(m.GetNumberElements(), 0);
}

TEST(VectorOverlayModel, NumbersFollowTheListOrder) {
    CVectorOverlayModel m;
    m.ShowNumbers(true);
    addRectangle(m, {1, 1}, {5, 5});
    addRectangle(m, {10, 1}, {15, 5});
    addRectangle(m, {20, 1}, {25, 5});
    // Removing the first element moves the others up, so the former numbers 2 and 3 become 1 and
    // 2.
    ASSERT_TRUE(m.RemoveElement(0));
    EXPECT_EQ(m.Element(0)->Number(), 1);
    EXPECT_EQ(m.Element(1)->Number(), 2);
    m.ShowNumbers(false);
    // 0 stands for no number. The block below is therefore saved from a model whose numbering is
    // off.
    EXPECT_EQ(m.Element(1)->Number(), 0);

    // A block read into a numbered model takes the numbers of its order, not the stored ones.
    addRectangle(m, {30, 1}, {35, 5});
    std::int64_t size = 0;
    const auto block = m.SaveToMemory(size);
    ASSERT_NE(block, nullptr);
    CVectorOverlayModel numbered;
    numbered.ShowNumbers(true);
    addRectangle(numbered, {1, 1}, {5, 5});
    ASSERT_TRUE(numbered.LoadFromMemory({block.get(), std::size_t(size)}, 1.0, 1.0));
    // Three, not four: loading replaces the rectangle that was already there.
    ASSERT_EQ(numbered.GetNumberElements(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(numbered.Element(i)->Number(), i + 1) << i;
}

TEST(VectorOverlayModel, CropRectangleIsKeptOnceAndSelected) {
    CVectorOverlayModel m;
    addLine(m, {1, 1}, {5, 5});
    const OverlayPoint a{10, 10}, b{30, 20}, c{2, 3}, d{4, 5};
    ASSERT_TRUE(m.SetCropRectangle(&a, &b));
    // A second call replaces the crop rectangle and adds no other, so the count stays at the line
    // plus one.
    ASSERT_TRUE(m.SetCropRectangle(&c, &d));
    EXPECT_EQ(m.GetNumberElements(), 2);
    EXPECT_TRUE(m.IsCropRectangleSelected());
    // The crop rectangle is selected but does not count as a region, although it is a closed
    // shape.
    EXPECT_FALSE(m.SelectedEnclosesArea());
    OverlayPoint p, q;
    ASSERT_TRUE(m.GetCropRectangle(p, q));
    EXPECT_EQ(p, c);
    EXPECT_EQ(q, d);
    // Two null corners remove the crop rectangle and leave the other elements alone.
    ASSERT_TRUE(m.SetCropRectangle(nullptr, nullptr));
    EXPECT_FALSE(m.GetCropRectangle(p, q));
    EXPECT_EQ(m.GetNumberElements(), 1);
}

TEST(VectorOverlayModel, DrawShowsHandlesOnlyOnTheSelectionInSelectMode) {
    CVectorOverlayModel m;
    addLine(m, {1, 1}, {5, 5});
    addLine(m, {10, 10}, {20, 10});
    m.SetElementEnabled(1, false);
    m.SetCurrentElement(0);
    const auto handles = [&] {
        // A new painter for each count, so that calls from an earlier drawing are not added in.
        testing::RecordingPainter painter;
        EXPECT_TRUE(m.Draw(painter));
        std::size_t n = 0, lines = 0;
        for (const std::string& call : painter.calls) {
            // rfind with position 0 tests whether the call starts with the word; the result adds 0
            // or 1.
            n += call.rfind("handle", 0) == 0;
            lines += call.rfind("line", 0) == 0;
        }
        EXPECT_EQ(lines, 1u); // the disabled line is not drawn
        return n;
    };
    // Element 0 is already selected, but outside select mode it shows no handles. Once the mode is
    // set it shows two, one at each end of the line.
    EXPECT_EQ(handles(), 0u);
    m.SetDrawingMode(OverlayMode::kSelect, false);
    EXPECT_EQ(handles(), 2u);
}

} // namespace
} // namespace ostra
