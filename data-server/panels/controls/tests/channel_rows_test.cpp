// The channel control's rows: natural size, rows spread on a tall control with the colours row
// at the bottom, 4-pixel gaps on a short one, no rows without channels, and the two ramps.
#include <data-server/panels/controls/channel_rows.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

TEST(ChannelRows, NaturalSizeFromTheWidestAndTallestText) {
    // "Mono", "Ch1", "DAPI", "FITC-long" as a 13-pixel font measures them.
    const std::vector<ControlSize> texts = {{26, 13}, {19, 13}, {27, 13}, {52, 13}};
    EXPECT_EQ(ChannelControlSize(texts, 3), (ControlSize{60, 225}));
    // Short names still give 35 pixels of text room.
    const std::vector<ControlSize> narrow = {{26, 13}, {19, 13}};
    EXPECT_EQ(ChannelControlSize(narrow, 1), (ControlSize{43, 135}));
    EXPECT_EQ(ChannelControlSize(texts, 0), (ControlSize{}));
}

TEST(ChannelRows, TallControlSpreadsTheRowsWithTheColoursRowAtTheBottom) {
    const ChannelRows rows{3, {60, 300}, 13}; // rows of 41 pixels, 95 spare over 4 gaps
    EXPECT_EQ(rows.Row(0), (ControlRect{0, 0, 60, 41}));
    EXPECT_EQ(rows.Row(1), (ControlRect{0, 64, 60, 105}));
    EXPECT_EQ(rows.Row(3), (ControlRect{0, 192, 60, 233})); // mono
    EXPECT_EQ(rows.Row(4), (ControlRect{0, 259, 60, 300})); // colours, at the bottom
    EXPECT_TRUE(rows.Row(5).IsEmpty());
    EXPECT_EQ(rows.RowAt({30, 70}), 1);
    EXPECT_EQ(rows.RowAt({30, 50}), -1); // a gap
}

TEST(ChannelRows, ShortControlKeepsFourPixelGaps) {
    const ChannelRows rows{2, {60, 150}, 13};
    EXPECT_EQ(rows.Row(1), (ControlRect{0, 45, 60, 86}));
    EXPECT_EQ(rows.Row(2), (ControlRect{0, 90, 60, 131}));
    EXPECT_EQ(rows.Row(3), (ControlRect{0, 109, 60, 150}));
}

TEST(ChannelRows, NoChannelsNoRows) {
    const ChannelRows rows{0, {60, 150}, 13};
    EXPECT_TRUE(rows.Row(0).IsEmpty());
    EXPECT_TRUE(rows.Row(1).IsEmpty());
    EXPECT_EQ(rows.RowAt({5, 5}), -1);
}

TEST(ChannelRows, RampsRunThroughTheirKeyColours) {
    EXPECT_EQ(GreyRamp(0, 50), (RampColor{0, 0, 0}));
    EXPECT_EQ(GreyRamp(49, 50), (RampColor{249, 249, 249}));
    EXPECT_EQ(ChannelColorsRamp(0, 80), (RampColor{0, 0, 175}));
    EXPECT_EQ(ChannelColorsRamp(30, 80), (RampColor{0, 230, 0}));
    EXPECT_EQ(ChannelColorsRamp(5, 80), (RampColor{0, 0, 215})); // halfway from 175 to 255
    EXPECT_EQ(AutomaticColorRamp(1, 64), (RampColor{0, 16, 255}));
}

} // namespace
} // namespace ostra
