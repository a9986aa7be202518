// Tests of the Optical Slice form's layout: the optimal interval and its floor, the scale, the
// slices one interval apart, more channels than slots, and the events that ask for a new layout.
#include <user-interface/scan/optical_slice_layout.h>

#include <gtest/gtest.h>

#include <vector>

namespace kyr710 {
namespace {

TEST(OpticalSliceLayout, TheOptimalIntervalIsHalfTheThinnestSliceAtLeastATenth) {
    const std::vector<SliceChannel> thin = {{0.15, 0x00FF00}, {0.9, 0x0000FF}};
    EXPECT_DOUBLE_EQ(LayOutSlices(thin, 1000, 1000, 1).optimalInterval, 0.1) << "not 0.075";
    EXPECT_EQ(LayOutSlices(thin, 1000, 1000, 1).optimalCaption, "Optimal Interval: 0.10 \u00b5m");
    const std::vector<SliceChannel> thick = {{0.8, 0x00FF00}, {1.2, 0x0000FF}};
    EXPECT_DOUBLE_EQ(LayOutSlices(thick, 1000, 1000, 1).optimalInterval, 0.4);
}

TEST(OpticalSliceLayout, AWideIntervalSetsTheScaleAndPutsTheSlicesNearTheEdges) {
    const std::vector<SliceChannel> channels = {{1.0, 0x00FF00}};
    // Interval 10 above 6 x 1: the area of 1200 units stands for 10 µm less a sixth at each end.
    const SliceLayout wide = LayOutSlices(channels, 1050, 1200, 10);
    EXPECT_EQ(wide.scale, "10 \u00b5m");
    const double f = (1200 - 2 * 10.0 / 6) / 10;
    ASSERT_EQ(wide.placed.size(), 1U);
    const SliceSlot& slot = wide.placed[0];
    EXPECT_DOUBLE_EQ(slot.height, f);
    EXPECT_DOUBLE_EQ(slot.upperTop, 600 - f / 2 - f * 5);
    EXPECT_DOUBLE_EQ(slot.lowerTop, 600 - f / 2 + f * 5);
    EXPECT_LT(slot.upperTop, 100) << "near the top edge";
    EXPECT_GT(slot.lowerTop + slot.height, 1100) << "near the bottom edge";
    EXPECT_DOUBLE_EQ(slot.left, 50);
    EXPECT_DOUBLE_EQ(slot.width, 950);
    EXPECT_EQ(slot.thickness, "1.0 \u00b5m");
    // A narrow interval: the scale is six slices, and the slices overlap.
    const SliceLayout narrow = LayOutSlices(channels, 1050, 1200, 0.5);
    EXPECT_EQ(narrow.scale, "06 \u00b5m");
    EXPECT_LT(narrow.placed[0].lowerTop, narrow.placed[0].upperTop + narrow.placed[0].height);
}

TEST(OpticalSliceLayout, ElevenChannelsDrawTenSlotsAndStillGiveScaleAndInterval) {
    const std::vector<SliceChannel> channels(11, SliceChannel{0.6, 0x00FF00});
    const SliceLayout layout = LayOutSlices(channels, 1050, 1200, 1);
    EXPECT_EQ(layout.placed.size(), kOpticalSliceSlots);
    EXPECT_EQ(layout.scale, "04 \u00b5m");
    EXPECT_DOUBLE_EQ(layout.optimalInterval, 0.3);
    EXPECT_LE(layout.placed.back().left + layout.placed.back().width, 1050);
    EXPECT_TRUE(LayOutSlices({}, 1050, 1200, 1).placed.empty());
}

TEST(OpticalSliceLayout, OnlyASliceCountCrossingOneAsksForANewLayout) {
    std::int32_t last = 0;
    EXPECT_EQ(RefreshFor("FramesPerStack", 5, last), SliceRefresh::StackSize);
    EXPECT_EQ(RefreshFor("FramesPerStack", 6, last), SliceRefresh::StackSize) << "5 to 6";
    EXPECT_EQ(RefreshFor("FramesPerStack", 1, last), SliceRefresh::All);
    EXPECT_EQ(RefreshFor("FramesPerStack", 6, last), SliceRefresh::All) << "1 to 6";
    EXPECT_EQ(last, 6);
    EXPECT_EQ(RefreshFor("PinholeDiameter", 2, last), SliceRefresh::All);
    EXPECT_EQ(RefreshFor("ZoomX", 2, last), SliceRefresh::None);
    EXPECT_EQ(OpticalStackSizeText(0.5, 21), "10.00 \u00b5m");
}

} // namespace
} // namespace kyr710
