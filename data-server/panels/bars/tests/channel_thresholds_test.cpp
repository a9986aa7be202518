// The thresholds per channel: levels by sample type, values kept across channel counts, the
// answers for channels the image lacks, and the lower-above-upper coupling.
#include <data-server/panels/bars/channel_thresholds.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// The sample type fixes a channel's levels, type 1 giving 256 and type 2 giving 4096, but not its
// first thresholds: a new 256-level channel also starts at 0 ... 4096, above its own largest value
// 255.
TEST(ChannelThresholds, LevelsFollowTheSampleTypeAndNewChannelsStartWide) {
    CChannelThresholds t;
    const std::vector<std::int32_t> types = {1, 2, 1};
    t.SetChannels(3, types);
    EXPECT_EQ(t.Level(0), 256);
    EXPECT_EQ(t.Level(1), 4096);
    // The maximum is the current channel's level count less one, so it moves with SelectChannel
    // while the levels themselves stay put.
    EXPECT_EQ(t.RangeMaximum(), 255) << "channel 0 is current";
    t.SelectChannel(1);
    EXPECT_EQ(t.RangeMaximum(), 4095);
    for (std::uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(t.GetLowThreshold(c), 0);
        EXPECT_EQ(t.GetHighThreshold(c), 4096);
    }
    // An index past the count is a valid question: it gets 0 ... 0x7FFFFFFF, which excludes no
    // non-negative sample. Index 3 is the first one past a count of 3.
    EXPECT_EQ(t.GetLowThreshold(5), 0);
    EXPECT_EQ(t.GetHighThreshold(5), 0x7FFFFFFF);
    EXPECT_EQ(t.GetHighThreshold(3), 0x7FFFFFFF);
}

TEST(ChannelThresholds, KeptChannelsKeepTheirValuesAndLevelsWithoutAnImage) {
    CChannelThresholds t;
    const std::vector<std::int32_t> types = {2, 2};
    t.SetChannels(2, types);
    t.SelectChannel(1);
    // Low() and High() are references to the shown pair. Writing them does not reach the channel's
    // stored values until OnThresholdChanged is called.
    t.Low() = 100;
    t.High() = 900;
    t.OnThresholdChanged(true);
    t.SetChannels(3, std::nullopt);
    EXPECT_EQ(t.CurrentChannel(), 1u);
    EXPECT_EQ(t.GetLowThreshold(1), 100);
    EXPECT_EQ(t.GetHighThreshold(1), 900);
    EXPECT_EQ(t.Level(1), 4096) << "no image: an old channel keeps its level";
    EXPECT_EQ(t.Level(2), 256);
    EXPECT_EQ(t.GetHighThreshold(2), 4096);

    // Shrinking drops the values of channels 1 and 2. The shown pair is reloaded from channel 0,
    // so Low() goes from 100 to 0.
    t.SetChannels(1, std::nullopt);
    EXPECT_EQ(t.CurrentChannel(), 0u) << "channel 1 is gone";
    EXPECT_EQ(t.Low(), 0);
    t.SetChannels(2, std::nullopt);
    EXPECT_EQ(t.GetLowThreshold(1), 0) << "a channel that went and came back is new";
}

// The argument tells which threshold the user moved; that one wins and the other is pulled to it.
// With 300 over 200, moving the lower gives 300/300 and moving the upper gives 200/200. The result
// is true only when the other had to move.
TEST(ChannelThresholds, LowerAboveUpperMovesTheOther) {
    struct Case {
        bool lower;
        std::int32_t low, high;
        std::int32_t wantLow, wantHigh;
        bool moved;
    };
    for (const Case c :
         {Case{true, 300, 200, 300, 300, true}, Case{false, 300, 200, 200, 200, true},
          Case{true, 10, 200, 10, 200, false}}) {
        CChannelThresholds t;
        t.SetChannels(2, std::nullopt);
        t.Low() = c.low;
        t.High() = c.high;
        EXPECT_EQ(t.OnThresholdChanged(c.lower), c.moved);
        EXPECT_EQ(t.Low(), c.wantLow);
        EXPECT_EQ(t.High(), c.wantHigh);
        EXPECT_EQ(t.GetLowThreshold(0), c.wantLow) << "stored in the current channel";
        EXPECT_EQ(t.GetHighThreshold(0), c.wantHigh);
        EXPECT_EQ(t.GetHighThreshold(1), 4096);
    }
}

} // namespace
} // namespace ostra
