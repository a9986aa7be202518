// The crop tool on the headless maths: its frames, default rectangle, exchange with the scan
// parameters, handles, drags and cursors, on a 512 x 512 image of 0.2 um voxels.
#include <data-server/views/crop_tool.h>

#include <data-server/views/view_cursors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostra {
namespace {

// Lengths are in metres throughout; this factor lets the tests write them in micrometres.
constexpr double kUm = 1e-6;
constexpr double kVoxel = 0.2 * kUm;
constexpr double kPixel = kVoxel; // drawn 1:1: one window pixel is one voxel
// A millionth of a micrometre, far below the 0.2 um voxel, so it absorbs rounding from the turns
// without hiding an error of even a fraction of a voxel.
constexpr double kNear = 1e-12;

// The image measures 512 x 0.2 = 102.4 um each way, which puts its centre at 51.2 um in image
// coordinates; the expected numbers below build on this. The rotation is in degrees and the
// offsets are in metres.
CropImageGeometry Image512(double rotation = 0, double ox = 0, double oy = 0) {
    return {512, 512, kVoxel, kVoxel, rotation, ox, oy};
}

void ExpectPoint(CropPoint got, CropPoint want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kNear) << what;
    EXPECT_NEAR(got.y, want.y, kNear) << what;
}

// A tool switched on over its default rectangle: corners at 25.6 and 76.8 um.
CCropTool SwitchedOn(const CropImageGeometry& image) {
    // SwitchOn places the default rectangle because the tool is new and remembers none. The
    // default angle is the image's scan rotation, so the corners stay level with the image
    // whatever the rotation.
    CCropTool tool;
    tool.SwitchOn(image);
    return tool;
}

TEST(CropFrames, AreInverseAtAnyAngleWithOffsets) {
    const CropImageGeometry image = Image512(17, 3 * kUm, -5 * kUm);
    for (const double angle : {0.0, 30.0, 90.0, 200.0}) {
        for (const CropPoint p :
             {CropPoint{0, 0}, CropPoint{10 * kUm, 90 * kUm}, CropPoint{-4 * kUm, 33 * kUm}}) {
            // The angle and the two extra offsets must be the same in both directions; the image's
            // own rotation of 17 degrees and its offsets are applied on top, so an error in the
            // order of turning and shifting would show.
            const CropPoint there = ToCropFrame(image, p, angle, 7 * kUm, 2 * kUm);
            ExpectPoint(FromCropFrame(image, there, angle, 7 * kUm, 2 * kUm), p, "round trip");
        }
    }
    // The image's centre lies at its origin in specimen coordinates.
    ExpectPoint(ToCropFrame(image, {51.2 * kUm, 51.2 * kUm}, 0), {3 * kUm, -5 * kUm}, "centre");
}

// The corners lie at a quarter and three quarters of 102.4 um, that is 25.6 and 76.8, and the size
// sent is their difference, 51.2 um. The rotation of 30 degrees appears only in the angle.
TEST(CropTool, FirstSwitchingOnPlacesTheMiddleHalfAtTheScanRotation) {
    const CropImageGeometry image = Image512(30);
    CCropTool tool;
    const CropArea sent = tool.SwitchOn(image);
    EXPECT_TRUE(tool.IsOn());
    ExpectPoint(tool.CornerA(), {25.6 * kUm, 25.6 * kUm}, "A");
    ExpectPoint(tool.CornerB(), {76.8 * kUm, 76.8 * kUm}, "B");
    EXPECT_DOUBLE_EQ(tool.Angle(), 30.0);
    EXPECT_NEAR(sent.width, 51.2 * kUm, kNear);
    EXPECT_NEAR(sent.height, 51.2 * kUm, kNear);
    EXPECT_NEAR(sent.centreX, 0, kNear);
    EXPECT_NEAR(sent.centreY, 0, kNear);
}

// The area returned on switching off describes the whole image and not the rectangle, so the
// rectangle must survive separately for the next switching on.
TEST(CropTool, SwitchingOffSendsTheFullImageAtTheOriginAndKeepsTheRectangle) {
    const CropImageGeometry image = Image512(10, 3 * kUm, -2 * kUm);
    CCropTool tool = SwitchedOn(image);
    ASSERT_TRUE(tool.SetCropArea(image, 25, 4 * kUm, -1 * kUm, 30 * kUm, 20 * kUm));
    const CropPoint a = tool.CornerA();
    const CropPoint b = tool.CornerB();

    const CropArea off = tool.SwitchOff(image);
    EXPECT_FALSE(tool.IsOn());
    EXPECT_NEAR(off.width, 102.4 * kUm, kNear);
    EXPECT_NEAR(off.height, 102.4 * kUm, kNear);
    // Zero, although the image's offsets are 3 and -2 um and the rectangle was centred at 4 and -1
    // um: neither may leak into the full image's area. The angle of 25 degrees, in contrast, is
    // kept.
    EXPECT_NEAR(off.centreX, 0, kNear);
    EXPECT_NEAR(off.centreY, 0, kNear);
    EXPECT_DOUBLE_EQ(off.angle, 25);

    // The tool remembers a rectangle now, so switching on must not put the default back.
    tool.SwitchOn(image);
    ExpectPoint(tool.CornerA(), a, "A shown again");
    ExpectPoint(tool.CornerB(), b, "B shown again");
}

// The angle of 25 degrees differs from the scan rotation of 10 and the image has offsets, so the
// way in and the way back both have to turn and shift; leaving out either in one direction would
// change the values read back.
TEST(CropTool, TakesTheScanParametersAreaAndGivesItBack) {
    const CropImageGeometry image = Image512(10, 3 * kUm, -2 * kUm);
    CCropTool tool = SwitchedOn(image);
    ASSERT_TRUE(tool.SetCropArea(image, 25, 4 * kUm, -1 * kUm, 30 * kUm, 20 * kUm));
    const CropArea back = tool.Area(image);
    EXPECT_DOUBLE_EQ(back.angle, 25);
    EXPECT_NEAR(back.centreX, 4 * kUm, kNear);
    EXPECT_NEAR(back.centreY, -1 * kUm, kNear);
    EXPECT_NEAR(tool.CropWidth(image), 30 * kUm, kNear);
    EXPECT_NEAR(tool.CropHeight(image), 20 * kUm, kNear);
}

// A refusal must happen before anything is stored. That is why each case looks at the corner and
// the angle afterwards and not just at the returned value.
TEST(CropTool, RefusesAreasItCannotShowAndKeepsItsRectangle) {
    const CropImageGeometry image = Image512();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double angle, x, y, width, height;
        const char* why;
    };
    for (const Case c : {Case{0, 0, 0, 1e-11, 10 * kUm, "width below 1e-10"},
                         Case{0, 0, 0, 10 * kUm, 0, "no height"},
                         Case{0, 0, 0, nan, 10 * kUm, "NaN width passes a below test"},
                         Case{0, 0, 0, 10 * kUm, nan, "NaN height"},
                         Case{nan, 0, 0, 10 * kUm, 10 * kUm, "NaN angle"},
                         Case{0, inf, 0, 10 * kUm, 10 * kUm, "infinite offset"},
                         Case{0, 0, -nan, 10 * kUm, 10 * kUm, "NaN offset"}}) {
        // A new tool for each case, so that an area wrongly accepted in one row cannot disturb the
        // next.
        CCropTool tool = SwitchedOn(image);
        EXPECT_FALSE(tool.SetCropArea(image, c.angle, c.x, c.y, c.width, c.height)) << c.why;
        ExpectPoint(tool.CornerA(), {25.6 * kUm, 25.6 * kUm}, c.why);
        EXPECT_DOUBLE_EQ(tool.Angle(), 0) << c.why;
    }
    CCropTool off;
    EXPECT_FALSE(off.SetCropArea(image, 0, 0, 0, 10 * kUm, 10 * kUm)) << "crop is off";
    const CropImageGeometry turned = Image512(45);
    // Checking the inputs alone is not enough. Both offsets are finite, but turning by 45 degrees
    // adds about 1.06e308 twice, and 2.12e308 is beyond the largest double, about 1.80e308. The
    // computed corners have to be checked before they replace the old ones.
    CCropTool far = SwitchedOn(turned);
    EXPECT_FALSE(far.SetCropArea(turned, 0, 1.5e308, -1.5e308, 10 * kUm, 10 * kUm))
        << "finite offsets whose corners overflow once turned";
    EXPECT_TRUE(std::isfinite(far.CornerA().x));
}

// Clear differs from SwitchOff in dropping the rectangle as well. Its result says whether the tool
// was on, so a second call returns false.
TEST(CropTool, ClearingForgetsTheRectangleSoTheNextSwitchingOnPlacesANewOne) {
    const CropImageGeometry image = Image512();
    CCropTool tool = SwitchedOn(image);
    // A 10 um rectangle, clearly different from the default, so that the corner checked at the end
    // reveals which of the two came back.
    ASSERT_TRUE(tool.SetCropArea(image, 0, 0, 0, 10 * kUm, 10 * kUm));
    EXPECT_TRUE(tool.Clear());
    EXPECT_FALSE(tool.IsOn());
    EXPECT_FALSE(tool.Clear()) << "it was off already";
    tool.SwitchOn(image);
    ExpectPoint(tool.CornerA(), {25.6 * kUm, 25.6 * kUm}, "default again");
}

// The default rectangle: corners at 25.6 and 76.8 um, centre 51.2 um, cross ends at 0 and
// 102.4 um; the tolerance is ten window pixels, side midpoints twenty.
TEST(CropTool, HitTestFindsEachHandleWithinItsReach) {
    const CropImageGeometry image = Image512();
    const double t = CropHitTolerance(kVoxel, 512, 512);
    EXPECT_NEAR(t, 10 * kPixel, kNear);
    struct Case {
        double x, y;   // um
        double dx, dy; // window pixels, scaled by the reach
        std::int32_t handle;
        const char* what;
    };
    // Each offset points away from the rectangle, or lies beside an arm outside it, so that a miss
    // at 11 pixels is not answered by the move handle. Corner A shows the numbers: 9 pixels put
    // the point at 23.8 um, 1.8 um off and within the 2 um reach; 11 pixels put it at 23.4 um, 2.2
    // um off.
    const Case cases[] = {
        {25.6, 25.6, -1, -1, 0, "corner A"}, {76.8, 25.6, 1, -1, 1, "corner (Bx, Ay)"},
        {76.8, 76.8, 1, 1, 2, "corner B"},   {25.6, 76.8, -1, 1, 3, "corner (Ax, By)"},
        {51.2, 10, 1, 0, 5, "top arm"},      {51.2, 95, 1, 0, 6, "bottom arm"},
        {10, 51.2, 0, 1, 7, "left arm"},     {95, 51.2, 0, 1, 8, "right arm"},
    };
    for (const Case& c : cases) {
        CCropTool tool = SwitchedOn(image);
        const auto at = [&](double pixels) {
            return CropPoint{c.x * kUm + c.dx * pixels * kPixel,
                             c.y * kUm + c.dy * pixels * kPixel};
        };
        EXPECT_EQ(tool.HitTest(image, at(9), t), c.handle) << c.what << " at 9 pixels";
        EXPECT_EQ(tool.HitTest(image, at(11), t), kCropNoHandle) << c.what << " at 11 pixels";
    }
    // The offsets are diagonal because the cross arms run through the side midpoints with a reach
    // of ten pixels. At 19 pixels both ways the point has left the arm and only the side's doubled
    // reach of 4 um still holds it.
    const Case sides[] = {
        {25.6, 51.2, -1, 1, 9, "left side"},
        {51.2, 25.6, -1, -1, 11, "top side"},
        {76.8, 51.2, 1, 1, 10, "right side"},
        {51.2, 76.8, 1, 1, 12, "bottom side"},
    };
    for (const Case& c : sides) {
        CCropTool tool = SwitchedOn(image);
        const auto at = [&](double pixels) {
            return CropPoint{c.x * kUm + c.dx * pixels * kPixel,
                             c.y * kUm + c.dy * pixels * kPixel};
        };
        EXPECT_EQ(tool.HitTest(image, at(19), t), c.handle) << c.what << " at 19 pixels";
        EXPECT_EQ(tool.HitTest(image, at(21), t), kCropNoHandle) << c.what << " at 21 pixels";
    }
    CCropTool tool = SwitchedOn(image);
    // This point is 9.4 um from the nearest side and more than 11 um from both cross lines, so no
    // other handle is in reach.
    EXPECT_EQ(tool.HitTest(image, {35 * kUm, 40 * kUm}, t), kCropMoveHandle) << "inside";
    // The point is inside the rectangle and within ten pixels of both cross lines, so several
    // handles could claim it; the bottom arm is the answer.
    EXPECT_EQ(tool.HitTest(image, {51.2 * kUm + 9 * kPixel, 51.2 * kUm + 9 * kPixel}, t), 6)
        << "an arm wins over the centre";
}

// The rectangle is 0.8 um wide and the reach is 2 um, so at the centre all handles are in reach
// together. The test pins down which one is chosen.
TEST(CropTool, OnATinyRectangleTheBottomSideWinsOverEverything) {
    const CropImageGeometry image = Image512();
    CCropTool tool = SwitchedOn(image);
    ASSERT_TRUE(tool.SetCropArea(image, 0, 0, 0, 4 * kVoxel, 4 * kVoxel));
    const double t = CropHitTolerance(kVoxel, 512, 512);
    EXPECT_EQ(tool.HitTest(image, {51.2 * kUm, 51.2 * kUm}, t), 12);
}

// The point lies inside the default rectangle, where a tool in normal use answers with the move
// handle; only being off, or an image without lines, can lead to no handle.
TEST(CropTool, NothingIsHitWhileOffOrOnAnEmptyImage) {
    const CropImageGeometry image = Image512();
    CCropTool off;
    EXPECT_EQ(off.HitTest(image, {35 * kUm, 40 * kUm}, 1e-6), kCropNoHandle);
    CCropTool on = SwitchedOn(image);
    CropImageGeometry empty = image;
    empty.lines = 0;
    EXPECT_EQ(on.HitTest(empty, {35 * kUm, 40 * kUm}, 1e-6), kCropNoHandle);
}

// The centre stays put while a corner is dragged, so the rectangle could be turned inside out; the
// tool holds the corner one voxel short of the centre on its own side.
TEST(CropTool, ACornerDraggedAcrossTheCentreStopsOneVoxelBeforeIt) {
    for (const double rotation : {0.0, 30.0}) {
        const CropImageGeometry image = Image512(rotation);
        const double t = CropHitTolerance(kVoxel, 512, 512);
        for (const std::int32_t corner : {0, 1, 2, 3}) {
            CCropTool tool = SwitchedOn(image);
            const CropArea before = tool.Area(image);
            const CropPoint centre = {51.2 * kUm, 51.2 * kUm};
            const CropPoint a = tool.CornerA();
            const CropPoint b = tool.CornerB();
            // Listed in the order of the handle numbers 0 to 3, so the index serves as the
            // expected handle. Combining the x of one corner with the y of the other is valid
            // because the default rectangle lies level with the image.
            const CropPoint cornerAt[] = {a, {b.x, a.y}, b, {a.x, b.y}};
            ASSERT_TRUE(tool.Press(image, cornerAt[corner], t)) << corner;
            ASSERT_EQ(tool.ActiveHandle(), corner);
            // Mirrored through the centre and a little farther.
            const CropPoint from = cornerAt[corner];
            // For corner A this gives 51.2 + 1.1 x 25.6 = 79.36 um, past the centre and past the
            // opposite corner.
            const CropPoint across = {centre.x + 1.1 * (centre.x - from.x),
                                      centre.y + 1.1 * (centre.y - from.y)};
            ASSERT_TRUE(tool.Drag(image, across));
            const CropArea after = tool.Area(image);
            EXPECT_NEAR(after.centreX, before.centreX, kNear) << corner;
            EXPECT_NEAR(after.centreY, before.centreY, kNear) << corner;
            // One voxel is left on each side of the centre, which makes two voxels or 0.4 um, not
            // one.
            EXPECT_NEAR(after.width, 2 * kVoxel, kNear)
                << "corner " << corner << " at " << rotation;
            EXPECT_NEAR(after.height, 2 * kVoxel, kNear) << corner;
            EXPECT_EQ(tool.Release(), CropRelease::kArea);
            EXPECT_EQ(tool.ActiveHandle(), kCropNoHandle);
        }
    }
}

TEST(CropTool, CornersKeepTheScanParametersRatioAndSidesChangeOneSize) {
    const CropImageGeometry image = Image512();
    const double t = CropHitTolerance(kVoxel, 512, 512);
    CCropTool tool = SwitchedOn(image);
    ASSERT_TRUE(tool.SetCropArea(image, 0, 0, 0, 40 * kUm, 20 * kUm));
    // Corner B at (71.2, 61.2) um dragged outward by 10 um across, 2 um down.
    ASSERT_TRUE(tool.Press(image, {71.2 * kUm, 61.2 * kUm}, t));
    ASSERT_EQ(tool.ActiveHandle(), 2);
    // The mouse is now 30 um across and 12 um down from the centre. The width follows it to 60 um;
    // the height would be 24 um by the mouse but becomes 30 um to keep the ratio of 40 to 20.
    ASSERT_TRUE(tool.Drag(image, {81.2 * kUm, 63.2 * kUm}));
    EXPECT_NEAR(tool.CropWidth(image), 60 * kUm, kNear);
    EXPECT_NEAR(tool.CropHeight(image), 30 * kUm, kNear) << "2:1 as the scan parameters";
    EXPECT_EQ(tool.Release(), CropRelease::kArea);

    // The right side's midpoint, dragged out by 5 um: only the width grows, both ways.
    ASSERT_TRUE(tool.Press(image, {81.2 * kUm, 51.2 * kUm}, t));
    ASSERT_EQ(tool.ActiveHandle(), 10);
    // The mouse also moves from 51.2 to 40 um in y, which a side handle must ignore. The half
    // width goes from 30 to 35 um, hence 70.
    ASSERT_TRUE(tool.Drag(image, {86.2 * kUm, 40 * kUm}));
    EXPECT_NEAR(tool.CropWidth(image), 70 * kUm, kNear);
    EXPECT_NEAR(tool.CropHeight(image), 30 * kUm, kNear);
    // Release reports what the drag changed, here the width alone, and ends the drag; a second
    // call has nothing to report.
    EXPECT_EQ(tool.Release(), CropRelease::kWidth);
    EXPECT_EQ(tool.Release(), CropRelease::kNothing) << "let go already";
}

// Two drags in a row show that each step counts from the last mouse position. Counting both from
// the press would add (3, -1) and (5, -1) um and move the rectangle too far.
TEST(CropTool, TheCentreHandleMovesTheRectangleByTheMouseStep) {
    const CropImageGeometry image = Image512();
    CCropTool tool = SwitchedOn(image);
    ASSERT_TRUE(tool.Press(image, {35 * kUm, 40 * kUm}, CropHitTolerance(kVoxel, 512, 512)));
    ASSERT_TRUE(tool.Drag(image, {38 * kUm, 39 * kUm}));
    ASSERT_TRUE(tool.Drag(image, {40 * kUm, 39 * kUm}));
    ExpectPoint(tool.CornerA(), {30.6 * kUm, 24.6 * kUm}, "moved by (5, -1) um");
}

TEST(CropTool, ARotationHandleTurnsAboutTheCentreExceptLevelWithOrAboveIt) {
    const CropImageGeometry image = Image512(20);
    const double t = CropHitTolerance(kVoxel, 512, 512);
    CCropTool tool = SwitchedOn(image);
    const CropPoint z = {51.2 * kUm, 51.2 * kUm};
    // The top arm at the default angle (the scan rotation) runs straight up from the centre in
    // the crop frame.
    const CropPoint onArm = FromCropFrame(image, ToCropFrame(image, {z.x, 40 * kUm}, 20), 20);
    ASSERT_TRUE(tool.Press(image, onArm, t));
    ASSERT_EQ(tool.ActiveHandle(), 5);
    const CropPoint a = tool.CornerA();
    // Straight above and level are refused: the first has no horizontal distance from the centre
    // and the second no vertical one. The angle must then stay as it was, which the unchanged
    // corner confirms.
    EXPECT_FALSE(tool.Drag(image, {z.x, 30 * kUm})) << "exactly above";
    EXPECT_FALSE(tool.Drag(image, {70 * kUm, z.y})) << "level";
    ExpectPoint(tool.CornerA(), a, "unchanged");

    ASSERT_TRUE(tool.Drag(image, {z.x + 10 * kUm, z.y - 10 * kUm}));
    // The mouse is 10 um right of and 10 um above the centre, which gives -45 degrees relative to
    // the image; the scan rotation of 20 is added, so the angle becomes -25.
    EXPECT_NEAR(tool.Angle(), -45 + 20, 1e-9);
    const CropArea turned = tool.Area(image);
    EXPECT_NEAR(turned.width, 51.2 * kUm, kNear);
    ExpectPoint(
        {(tool.CornerA().x + tool.CornerB().x) / 2, (tool.CornerA().y + tool.CornerB().y) / 2}, z,
        "centre kept");
    EXPECT_EQ(tool.Release(), CropRelease::kArea);
}

TEST(CropCursor, FollowsTheHandleAndTheRectanglesTurn) {
    using namespace ViewCursor;
    // These four do not depend on the rectangle's turn: a corner, the centre handle, a rotation
    // arm and no handle.
    EXPECT_EQ(CropCursor(0, 0, 0), kResizeDiagonal);
    EXPECT_EQ(CropCursor(4, 0, 0), kMoveCrossing);
    EXPECT_EQ(CropCursor(7, 0, 0), kRotate);
    EXPECT_EQ(CropCursor(kCropNoHandle, 0, 0), kArrow);
    struct Case {
        double angle;
        std::int32_t width;  // handles 9, 10
        std::int32_t height; // handles 11, 12
    };
    // A side's cursor follows the direction nearest to the turn in steps of 45 degrees. At 170
    // degrees the nearest step is 180, which for a two-headed arrow is the same as 0.
    for (const Case c : {Case{0, kSizeWestEast, kSizeNorthSouth},
                         Case{45, kSizeNorthEastSouthWest, kSizeNorthWestSouthEast},
                         Case{90, kSizeNorthSouth, kSizeWestEast},
                         Case{135, kSizeNorthWestSouthEast, kSizeNorthEastSouthWest},
                         Case{170, kSizeWestEast, kSizeNorthSouth}}) {
        // The scan rotation is taken off: 30 degrees more on both sides changes nothing.
        EXPECT_EQ(CropCursor(9, c.angle + 30, 30), c.width) << c.angle;
        // The negative angles go beyond a full turn, for example -355 against -400 for a turn of
        // 45, so the difference has to be brought into range before a cursor is chosen.
        EXPECT_EQ(CropCursor(10, c.angle - 400, -400), c.width) << c.angle;
        EXPECT_EQ(CropCursor(11, c.angle, 0), c.height) << c.angle;
        EXPECT_EQ(CropCursor(12, c.angle, 0), c.height) << c.angle;
    }
}

// Lines are given in image pixels: 25.6 um / 0.2 um = 128 and 76.8 / 0.2 = 384. The image's
// offsets of 7 and 3 um must not shift them.
TEST(CropTool, DrawsTheFirstSideBlueAndTheRestRedInImagePixels) {
    const CropImageGeometry image = Image512(0, 7 * kUm, 3 * kUm);
    CCropTool tool;
    EXPECT_TRUE(tool.Lines(image).empty()) << "off";
    tool.SwitchOn(image);
    const auto lines = tool.Lines(image);
    // Four sides first, then the two lines of the cross; the indices used below depend on that
    // order.
    ASSERT_EQ(lines.size(), 6U);
    ExpectPoint(lines[0].from, {128, 128}, "first side");
    ExpectPoint(lines[0].to, {384, 128}, "first side");
    EXPECT_EQ(lines[0].colour, kCropFirstSideColour);
    EXPECT_EQ(lines[0].width, 3);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(lines[i].colour, kCropOtherColour) << i;
        EXPECT_EQ(lines[i].width, 3) << i;
    }
    // The side is 256 pixels long, so half of it reaches from 128 up to 0 and from 384 down to
    // 512, which on the default rectangle is exactly the image's edge.
    ExpectPoint(lines[4].from, {256, 0}, "vertical cross line sticks out half a side");
    ExpectPoint(lines[4].to, {256, 512}, "vertical cross line");
    ExpectPoint(lines[5].from, {0, 256}, "horizontal cross line");
    EXPECT_EQ(lines[5].width, 1);
}

} // namespace
} // namespace ostra
