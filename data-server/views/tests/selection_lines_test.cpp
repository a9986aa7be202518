// The selection windows' arithmetic: the line <-> position formulas through the scan rotation,
// the range setters and drags with their clamps, the line a press takes and the stretch of a
// flat image; and the refusal of values that are not finite, which clients in other processes
// may send.
#include <data-server/views/selection_lines.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

// Exercises free functions that convert between a scan line and a point in metres, edit a range of
// start, middle and end on an axis, choose the range line under a press and compute a stretch
// factor. Results come back through the return value or a reference argument, and the setters,
// drags and PositionToLine return a bool that says whether the input was taken. A refused input
// must leave the output as it was, which the tests check by filling it beforehand.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// The values are the line count, the voxel size y, the origin x and y and the rotation in degrees.
// The image is 102.4 micrometres high around y = -4, so unrotated its edges lie at -55.2 and 47.2.
LineSelectionGeometry Lines512(double rotation = 0.0) {
    return {512, 0.2e-6, 10e-6, -4e-6, rotation};
}

TEST(SelectedLine, BoundariesAreHalfTheImageFromTheOrigin) {
    const LineSelectionGeometry g = Lines512();
    EXPECT_EQ(InitialSelectedLine(g), 256);
    EXPECT_EQ(InitialSelectedLine({7, 1e-6, 0, 0, 0}), 3) << "rounded down";
    const SelectionPoint top = LineToPosition(g, 0);
    const SelectionPoint middle = LineToPosition(g, 256);
    const SelectionPoint bottom = LineToPosition(g, 512);
    EXPECT_DOUBLE_EQ(middle.y, g.originY);
    EXPECT_DOUBLE_EQ(top.y, g.originY - g.voxelY * 512 / 2);
    EXPECT_DOUBLE_EQ(bottom.y, g.originY + g.voxelY * 512 / 2) << "the bottom edge is a line too";
    EXPECT_DOUBLE_EQ(bottom.x, g.originX) << "no rotation: x stays";
    std::int32_t line = -1;
    ASSERT_TRUE(PositionToLine(g, bottom, line));
    EXPECT_EQ(line, 512);
}

TEST(SelectedLine, RotatedPositionsRoundTrip) {
    for (const double rotation : {0.0, 30.0, -75.0, 180.0}) {
        const LineSelectionGeometry g = Lines512(rotation);
        // 512 is included although the last scanned line is 511, because the bottom edge can be
        // selected too.
        for (const std::int32_t line : {0, 1, 100, 511, 512}) {
            std::int32_t back = -1;
            SelectionPoint p = LineToPosition(g, line);
            // Half a voxel further down, so truncation cannot fall to the line above.
            const SelectionPoint half = LineToPosition({g.lines, g.voxelY / 2, 0, 0, rotation}, 1);
            const SelectionPoint offset =
                LineToPosition({g.lines, g.voxelY / 2, 0, 0, rotation}, 0);
            p.x += half.x - offset.x;
            p.y += half.y - offset.y;
            ASSERT_TRUE(PositionToLine(g, p, back));
            EXPECT_EQ(back, line) << rotation << " degrees";
        }
    }
    // At 30 degrees the line moves along both axes.
    const SelectionPoint p = LineToPosition(Lines512(30.0), 512);
    // Half the image is 256 lines or 51.2 micrometres. The sine of 30 degrees puts 25.6 of them on
    // x, and the cosine about 44.3 on y.
    EXPECT_NEAR(p.x - 10e-6, 0.5 * 0.2e-6 * 256, 1e-15);
    EXPECT_NEAR(p.y + 4e-6, 0.8660254037844386 * 0.2e-6 * 256, 1e-15);
}

TEST(SelectedLine, RefusesWhatItCannotConvertAndClampsTheRest) {
    const LineSelectionGeometry g = Lines512();
    struct Case {
        LineSelectionGeometry geometry;
        SelectionPoint position;
        bool taken;
        std::int32_t line;
    };
    // 1e300 divided by the voxel size is far outside the integer range, and converting such a
    // double is undefined in C++, so the clamp has to come before the conversion. A NaN in x is
    // refused even without rotation, where x does not affect the line.
    const Case cases[] = {
        {{512, 0.0, 0, 0, 0}, {0, 1e-6}, false, 77}, // zero voxel size y
        {g, {0, kNan}, false, 77},                   // NaN passes every comparison
        {g, {kNan, 0}, false, 77},                   //
        {g, {0, kInf}, false, 77},                   //
        {g, {0, 1e300}, true, 512},                  // clamped before the integer
        {g, {0, -1e300}, true, 0},                   //
        {g, {0, g.originY - 1e-3}, true, 0},         // above the top edge
        {g, {0, g.originY + 1e-3}, true, 512},       // below the bottom edge
    };
    for (const Case& c : cases) {
        // 77 is a marker: after a refusal it must still be there, and no accepted row yields it.
        std::int32_t line = 77;
        EXPECT_EQ(PositionToLine(c.geometry, c.position, line), c.taken) << c.position.y;
        EXPECT_EQ(line, c.line) << c.position.y;
    }
}

// Nine positions one micrometre apart, so the last is 2 + 8 = 10. The opening range divides those
// 8 micrometres: 2 + 2, 2 + 4 and 2 + 6.
const SelectionAxis kAxis{2e-6, 1e-6, 9}; // 2 ... 10 micrometres

TEST(SelectedRange, OpensAtQuarterHalfAndThreeQuartersOfTheAxis) {
    const SelectionRange r = InitialRange(kAxis);
    EXPECT_DOUBLE_EQ(r.start, 4e-6);
    EXPECT_DOUBLE_EQ(r.middle, 6e-6);
    EXPECT_DOUBLE_EQ(r.end, 8e-6);
}

TEST(SelectedRange, SettersClampAndKeepStartBelowEnd) {
    struct Case {
        RangeLine which;
        double value;
        SelectionRange after;
        const char* why;
    };
    // The expected ranges are written as start, end, middle. Moving the start to 9 pulls the end
    // from 8 to 9 but leaves the middle at 6, outside the range. The lower limit is 0 and not the
    // first axis position of 2, as the row with -1 shows.
    const Case cases[] = {
        {RangeLine::kStart, 9e-6, {9e-6, 9e-6, 6e-6}, "a start above the end takes the end"},
        {RangeLine::kEnd, 3e-6, {3e-6, 3e-6, 6e-6}, "an end below the start takes the start"},
        {RangeLine::kMiddle, 1e-3, {4e-6, 8e-6, 10e-6}, "beyond the axis: its end"},
        {RangeLine::kStart, -1.0, {0.0, 8e-6, 6e-6}, "negative: 0"},
        {RangeLine::kEnd, 5e-6, {4e-6, 5e-6, 6e-6}, "within: as given"},
    };
    for (const Case& c : cases) {
        SelectionRange r = InitialRange(kAxis);
        ASSERT_TRUE(SetSelectionValue(r, kAxis, c.which, c.value)) << c.why;
        EXPECT_DOUBLE_EQ(r.start, c.after.start) << c.why;
        EXPECT_DOUBLE_EQ(r.end, c.after.end) << c.why;
        EXPECT_DOUBLE_EQ(r.middle, c.after.middle) << c.why;
    }
}

TEST(SelectedRange, ValuesThatAreNotFiniteChangeNothing) {
    for (const RangeLine which : {RangeLine::kStart, RangeLine::kEnd, RangeLine::kMiddle}) {
        for (const double value : {kNan, kInf, -kInf}) {
            // One range serves both calls, since neither may change it.
            SelectionRange r = InitialRange(kAxis);
            EXPECT_FALSE(SetSelectionValue(r, kAxis, which, value));
            EXPECT_FALSE(DragRangeLine(r, kAxis, which, value));
            EXPECT_DOUBLE_EQ(r.start, 4e-6);
            EXPECT_DOUBLE_EQ(r.end, 8e-6);
            EXPECT_DOUBLE_EQ(r.middle, 6e-6);
        }
    }
}

// The steps build on each other: the end has to be at 9 before it is dragged to 3 and takes the
// start with it.
TEST(SelectedRange, DraggingTheStartPastTheEndTakesTheEndAlong) {
    SelectionRange r = InitialRange(kAxis);
    ASSERT_TRUE(DragRangeLine(r, kAxis, RangeLine::kStart, 9e-6));
    EXPECT_DOUBLE_EQ(r.end, 9e-6);
    ASSERT_TRUE(DragRangeLine(r, kAxis, RangeLine::kEnd, 3e-6));
    EXPECT_DOUBLE_EQ(r.start, 3e-6) << "and the end drags the start";
    // The middle goes to 1, below both the start and the first axis position, and is kept there.
    ASSERT_TRUE(DragRangeLine(r, kAxis, RangeLine::kMiddle, 1e-6));
    EXPECT_DOUBLE_EQ(r.middle, 1e-6);
    EXPECT_DOUBLE_EQ(r.start, 3e-6) << "the middle moves alone";
    EXPECT_FALSE(DragRangeLine(r, kAxis, RangeLine::kNone, 1e-6));
}

TEST(SelectedRange, APressTakesTheNearestLineWithinReach) {
    struct Case {
        std::int32_t start, end, middle, y;
        RangeLine picked;
        const char* why;
    };
    // The candidates are tried as start, end, middle, and a later one wins only if it is strictly
    // nearer. With y = 105, the lines at 100 and 110 are both 5 away and the start stays, until a
    // middle at 104 is just 1 away.
    const Case cases[] = {
        {100, 300, 200, 110, RangeLine::kStart, "only the start within reach"},
        {100, 110, 200, 105, RangeLine::kStart, "a tie keeps the start"},
        {100, 108, 200, 105, RangeLine::kEnd, "the end strictly nearer"},
        {100, 110, 104, 105, RangeLine::kMiddle, "the middle nearer than both"},
        {100, 110, 100, 100, RangeLine::kStart, "the middle tied with the start"},
        {100, 300, 200, 120, RangeLine::kStart, "20 pixels is still within reach"},
        {100, 300, 200, 121, RangeLine::kNone, "21 is not"},
        {300, 320, 310, 10, RangeLine::kNone, "nothing near"},
    };
    for (const Case& c : cases) {
        // The order differs from the usual start, middle, end; swapping entries would return the
        // wrong line for a correct distance.
        const std::int32_t ys[3] = {c.start, c.end, c.middle};
        EXPECT_EQ(PickRangeLine(ys, c.y, kSelectionLineReach), c.picked) << c.why;
    }
}

TEST(SelectedRange, OnlyAFlatImageIsStretched) {
    struct Case {
        std::int64_t width, height;
        double factor;
    };
    // The factor is width over height once that ratio leaves the span from 0.625 to 1.6, whose
    // ends still give 1. So 512 x 320 is exactly 1.6 and stays, 512 x 319 is stretched, and 100 x
    // 400 gives 0.25. A zero width or height gives 1, which also avoids a division by zero.
    for (const Case c : {Case{512, 10, 51.2}, Case{512, 400, 1.0}, Case{512, 320, 1.0},
                         Case{512, 319, 512.0 / 319}, Case{100, 160, 1.0}, Case{100, 400, 0.25},
                         Case{0, 10, 1.0}, Case{512, 0, 1.0}}) {
        EXPECT_DOUBLE_EQ(RangeStretchFactor(c.width, c.height), c.factor)
            << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace ostra
