// The lookup-table editor's geometry: the channel-button row divided for one to eight channels,
// and the plot's mapping to table units with the distance that picks a knot.
#include <data-server/panels/dialogs/lut_editor_layout.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(LutChannelCells, OneRowUpToFourChannelsAndTwoRowsOfFiveBeyond) {
    const DialogRect row{10, 50, 250, 70}; // 240 wide, 20 high
    const LutChannelCells one = LayOutLutChannelCells(row, 1);
    EXPECT_FALSE(one.shown) << "one channel: no channel buttons at all";
    EXPECT_TRUE(one.channels.empty());
    EXPECT_FALSE(LayOutLutChannelCells(row, 0).shown);

    // Four channels: six cells of 40 (Ch 1 ... Ch 4, All, Reset to the row's end).
    const LutChannelCells four = LayOutLutChannelCells(row, 4);
    ASSERT_TRUE(four.shown);
    ASSERT_EQ(four.channels.size(), 4u);
    EXPECT_EQ(four.channels[0], (DialogRect{10, 50, 50, 70}));
    EXPECT_EQ(four.channels[3], (DialogRect{130, 50, 170, 70}));
    EXPECT_EQ(four.all, (DialogRect{170, 50, 210, 70}));
    EXPECT_EQ(four.reset, (DialogRect{210, 50, 250, 70}));
    // Three channels: 240 / 5, the rest to Reset.
    const LutChannelCells three = LayOutLutChannelCells({10, 50, 252, 70}, 3);
    EXPECT_EQ(three.all, (DialogRect{154, 50, 202, 70}));
    EXPECT_EQ(three.reset, (DialogRect{202, 50, 252, 70}));

    // Five channels: two rows of five cells of 48.
    const LutChannelCells five = LayOutLutChannelCells(row, 5);
    ASSERT_EQ(five.channels.size(), 5u);
    EXPECT_EQ(five.channels[3], (DialogRect{154, 50, 202, 70}));
    EXPECT_EQ(five.all, (DialogRect{202, 50, 250, 70})) << "All to the first row's end";
    EXPECT_EQ(five.channels[4], (DialogRect{10, 70, 58, 90})) << "Ch 5 below Ch 1";
    EXPECT_EQ(five.reset, (DialogRect{58, 70, 250, 90}));
    // Eight channels fill the second row with four, and more are not shown.
    const LutChannelCells eight = LayOutLutChannelCells(row, 8);
    EXPECT_EQ(eight.channels.back(), (DialogRect{154, 70, 202, 90}));
    EXPECT_EQ(eight.reset, (DialogRect{202, 70, 250, 90}));
    EXPECT_EQ(LayOutLutChannelCells(row, 12).channels.size(), 8u);
}

TEST(LutPlot, MouseToTableUnitsAndThePickDistance) {
    const LutPoint plot{52, 109};
    EXPECT_EQ(PlotPointToTable(plot, {52, 236}), (LutPoint{0, 0}));
    EXPECT_EQ(PlotPointToTable(plot, {52, 237}), (LutPoint{0, -2})) << "the table clamps it";
    EXPECT_EQ(PlotPointToTable(plot, {307, 110}), (LutPoint{255, 252}));
    EXPECT_EQ(PlotPointToTable(plot, {116, 173}), (LutPoint{64, 126}));
    EXPECT_TRUE(IsPicked(14.9));
    EXPECT_FALSE(IsPicked(15.0));
}

} // namespace
} // namespace ostra
