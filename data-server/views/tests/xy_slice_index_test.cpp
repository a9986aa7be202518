// The plain image window's slice positions: the Animate dialog's position and count against the
// plane and time shown, on a stack series and on an image of one line per plane.
#include <data-server/views/xy_slice_index.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

constexpr XySliceRange kSlicesStackSeries{10, 10, 4, false};
constexpr XySliceRange kSlicesLinePerPlaneSeries{1, 200, 4, true};

TEST(XySliceIndex, AnimatePositionsRunThroughThePlanesOfEachTimePoint) {
    struct Case {
        std::int64_t n; // 1-based, as the dialog reports it
        XySlice slice;
    };
    for (const Case c : {Case{1, {0, 0}}, Case{10, {9, 0}}, Case{11, {0, 1}}, Case{37, {6, 3}},
                         Case{40, {9, 3}}, Case{41, {0, 3}}, Case{0, {0, 0}}, Case{-5, {0, 0}}}) {
        EXPECT_EQ(SliceAtAnimatePosition(kSlicesStackSeries, c.n), c.slice) << c.n;
        if (c.n >= 1 && c.n <= 40) {
            EXPECT_EQ(AnimatePosition(kSlicesStackSeries, c.slice) + 1, c.n) << "back again";
        }
    }
    EXPECT_EQ(SliceAtStep(kSlicesStackSeries, 36), (XySlice{6, 3})) << "steps are 0-based";
}

TEST(XySliceIndex, AnimateCountTakesOnePlanePerTimePointForLinePerPlaneImages) {
    EXPECT_EQ(AnimateCount(kSlicesStackSeries), 40U);
    EXPECT_EQ(AnimateCount(kSlicesLinePerPlaneSeries), 4U);
    EXPECT_EQ(SliceAtAnimatePosition(kSlicesLinePerPlaneSeries, 3), (XySlice{0, 2}));
}

TEST(XySliceIndex, ClampKeepsASliceInsideTheImage) {
    EXPECT_EQ(ClampSlice(kSlicesStackSeries, {12, 9}), (XySlice{9, 3}));
    EXPECT_EQ(ClampSlice({0, 0, 0, false}, {3, 3}), (XySlice{0, 0})) << "an empty image";
}

} // namespace
} // namespace ostra
