// Plane-mode geometry: extents, the flags that follow the axes, half size and bad modes.
#include <data-server/display/render/view_geometry.h>

#include <data-server/display/render/tests/test_image.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Fixes how a mode number maps to axes. In the order x, y, z, t, mode / 3 picks the axis across
// and mode % 3 picks the axis down from the three left over, so mode 7 is z across and y down. The
// four extents all differ, so a swapped or wrong axis can't pass.
TEST(ViewGeometry, EveryPlaneModeShowsItsTwoAxes) {
    // samples 512, lines 256, planes 30, stacks 5
    const ImageDimensions d = testing::Dimensions({1}, 5, 30, 256, 512);
    const std::int32_t expected[12][2] = {{512, 256}, {512, 30}, {512, 5},  {256, 512},
                                          {256, 30},  {256, 5},  {30, 512}, {30, 256},
                                          {30, 5},    {5, 512},  {5, 256},  {5, 30}};
    for (std::int32_t mode = 0; mode < 12; ++mode) {
        std::int32_t h = -1;
        std::int32_t v = -1;
        ASSERT_TRUE(GetViewExtents(d, mode, h, v));
        EXPECT_EQ(h, expected[mode][0]) << mode;
        EXPECT_EQ(v, expected[mode][1]) << mode;
    }
    ViewGeometry g;
    // Mode 4 shows y across and z down, and half size divides both: 256 to 128 and 30 to 15.
    ASSERT_TRUE(GetViewGeometry(g, 4, d, false, false, false, false, true));
    EXPECT_EQ(g.horizontalExtent, 128);
    EXPECT_EQ(g.verticalExtent, 15);
}

TEST(ViewGeometry, FlagsFollowTheDisplayedAxes) {
    const ImageDimensions d = testing::Dimensions({1}, 5, 31, 256, 513);
    ViewGeometry g;
    // Mode 9 shows t across and x down: X = 1, Y = 1, Z = 1, T = 0.
    ASSERT_TRUE(GetViewGeometry(g, 9, d, true, true, true, false, false));
    EXPECT_FALSE(g.horizontalFlag);
    EXPECT_TRUE(g.verticalFlag);
    // Mode 6 shows z across and x down, so the one flag set, that of z, must come out as
    // horizontal.
    ASSERT_TRUE(GetViewGeometry(g, 6, d, false, false, true, false, true));
    EXPECT_TRUE(g.horizontalFlag);
    EXPECT_FALSE(g.verticalFlag);
    EXPECT_EQ(g.horizontalExtent, 15); // an odd extent loses its last sample
    EXPECT_EQ(g.verticalExtent, 256);
}

TEST(ViewGeometry, ModesBeyondElevenFailAndLeaveTheOutputs) {
    const ImageDimensions d = testing::Dimensions({1}, 5, 30, 256, 512);
    for (std::int32_t mode : {12, 13, -1}) {
        std::int32_t h = 7;
        std::int32_t v = 7;
        EXPECT_FALSE(GetViewExtents(d, mode, h, v));
        // h and v still hold 7 here, so the check below covers both calls.
        EXPECT_FALSE(SelectViewCoordinates(h, v, mode, 1, 2, 3, 4));
        EXPECT_EQ(h, 7);
        ViewGeometry g{9, 9, true, true};
        EXPECT_FALSE(GetViewGeometry(g, mode, d, false, false, false, false, false));
        EXPECT_EQ(g.horizontalExtent, 9);
    }
}

} // namespace
} // namespace ostra
