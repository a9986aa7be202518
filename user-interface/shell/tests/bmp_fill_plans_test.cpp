// Tests of the background plans: the tiles' pitch, the grid, the gradient's bands and the
// reveal on a clock that the test moves.
#include <user-interface/shell/bmp_fill_plans.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kyr710 {
namespace {

// Checks the background plans as data, lists of blocks and bands, with nothing painted.
// RevealPicture takes its copy step and its clock as functions, so the tests record each block and
// decide how time passes, without waiting. TickingClock advances at each reading, which means that
// time depends on how often the reveal asks. The coverage tests count places or add up areas, so
// they do not depend on the order of the tiles.
TEST(TileBlocks, TilesAbutOnePixelCloserThanTheSourceIsLarge) {
    const std::vector<PixelBlock> blocks = TileBlocks(160, 80, 400, 100);
    // The pitch is 159 by 79. Columns start at 0, 159 and 318, as 477 lies beyond 400; rows start
    // at 0 and 79, as 158 lies beyond 100.
    const std::vector<PixelBlock> expected = {{0, 0, 159, 79},    {159, 0, 159, 79},
                                              {318, 0, 159, 79},  {0, 79, 159, 79},
                                              {159, 79, 159, 79}, {318, 79, 159, 79}};
    EXPECT_EQ(blocks, expected);
    // A source one pixel wide has a pitch of 0, and steps of 0 would never cross the window.
    EXPECT_TRUE(TileBlocks(1, 80, 400, 100).empty()) << "no pitch, no tiles";
    EXPECT_TRUE(TileBlocks(0, 0, 400, 100).empty());
    EXPECT_TRUE(TileBlocks(160, 80, 0, 0).empty());
}

TEST(BackgroundGrid, ReachesOneImageBeyondTheWindowInEachDirection) {
    const std::vector<PixelBlock> blocks = BackgroundGrid(1000, 400, 300, 200);
    // 1000 / 300 + 1 = 4.33 -> columns 0 to 4; 400 / 200 + 1 = 3 -> rows 0 to 3.
    EXPECT_EQ(blocks.size(), 5U * 4U);
    // The last block is column 4, row 3: 4 * 300 = 1200 and 3 * 200 = 600.
    EXPECT_EQ(blocks.back(), (PixelBlock{1200, 600, 300, 200}));
    // The column count divides by the image width, so a width of 0 must be caught first.
    EXPECT_TRUE(BackgroundGrid(1000, 400, 0, 200).empty());
}

TEST(GradientBands, FadeFromBlue128AtTheTopToAbout43AtTheBottom) {
    const std::vector<GradientBand> bands = GradientBands();
    // A third of a level per band in single precision: about 385 of them.
    ASSERT_NEAR(static_cast<double>(bands.size()), 385, 1);
    EXPECT_EQ(bands.front().top, 0);
    EXPECT_EQ(bands.front().blue, 128);
    const auto bottom = std::find_if(bands.begin(), bands.end(), [](const GradientBand& band) {
        return band.top <= 511 && 511 < band.top + kGradientBandHeight;
    });
    // Must stop the test here, because the next line reads through the iterator. The value 43 lies
    // 85 levels, or 255 thirds, below 128.
    ASSERT_NE(bottom, bands.end());
    EXPECT_NEAR(bottom->blue, 43, 1);
    EXPECT_EQ(bands.back().blue, 0);
}

// A clock that moves on by `tick` milliseconds at every reading, from `start`.
MillisecondClock TickingClock(std::int64_t start, std::int64_t tick) {
    // The count lives in the closure, hence `mutable`; the first reading is `start` itself, before
    // any tick.
    return [now = start, tick]() mutable {
        const std::int64_t reading = now;
        now += tick;
        return reading;
    };
}

struct Copies {
    std::vector<PixelBlock> blocks;
    // The returned function holds `this`, so the Copies object must outlive the reveal that uses
    // it.
    BlockCopy Recorder() {
        return [this](const PixelBlock& block) { blocks.push_back(block); };
    }
};

TEST(RevealPicture, PlacesEveryTileOfThePictureExactlyOnce) {
    Copies copies;
    // 400 / 5 by 300 / 5 gives 80 by 60 places, 4800 tiles. The budget of 4000 ms is twice the
    // pace, so it should not cut the reveal short.
    RevealPicture({400, 300, 5, 2000, 4000}, copies.Recorder(), TickingClock(0, 1), 7);
    std::map<std::pair<int, int>, int> placed;
    for (const PixelBlock& block : copies.blocks) {
        ASSERT_EQ(block.width, 5);
        ASSERT_EQ(block.height, 5);
        ++placed[{block.x, block.y}];
    }
    // The number of places shows that none is missing, and the counts below show that none is
    // copied twice.
    EXPECT_EQ(placed.size(), 80U * 60U);
    for (const auto& [place, count] : placed)
        EXPECT_EQ(count, 1) << place.first << "," << place.second;
}

TEST(RevealPicture, StepsArePacedEvenlyOverThePace) {
    // 60 rows over 2000 ms: a step every 33 ms, 61 steps; a step's tiles all come at once.
    std::int64_t now = 0;
    std::vector<std::int64_t> stepTimes;
    RevealPicture(
        {400, 300, 5, 2000, 4000},
        [&](const PixelBlock&) {
            // The clock moves only when it is read, so tiles copied without a reading between them
            // share one time and count as one step.
            if (stepTimes.empty() || stepTimes.back() != now)
                stepTimes.push_back(now);
        },
        [&now] { return now++; }, 3);
    ASSERT_EQ(stepTimes.size(), 61U);
    for (std::size_t step = 0; step < stepTimes.size(); ++step) {
        // Step 60, for example, may not come before 60 * 33 = 1980 ms; the 5 ms above that leave
        // room for the readings, which cost 1 ms each.
        EXPECT_GE(stepTimes[step], static_cast<std::int64_t>(step) * 33) << step;
        EXPECT_LT(stepTimes[step], static_cast<std::int64_t>(step) * 33 + 5) << step;
    }
}

TEST(RevealPicture, BudgetBelowTheFirstStepsEndsWithOneWholeCopy) {
    Copies copies;
    // The budget of 10 ms ends before the second step is due at 33 ms, so most tiles are never
    // placed; the whole copy at the end fills the gaps.
    RevealPicture({400, 300, 5, 2000, 10}, copies.Recorder(), TickingClock(0, 1), 7);
    ASSERT_FALSE(copies.blocks.empty());
    EXPECT_EQ(copies.blocks.back(), (PixelBlock{0, 0, 400, 300}));
    EXPECT_EQ(std::count(copies.blocks.begin(), copies.blocks.end(), PixelBlock{0, 0, 400, 300}),
              1);
    EXPECT_LT(copies.blocks.size(), 80U * 60U);
}

TEST(RevealPicture, PictureLessThanHalfATileHighIsCopiedAtOnce) {
    Copies copies;
    RevealPicture({400, 2, 5, 2000, 4000}, copies.Recorder(), TickingClock(0, 1), 7);
    // With 2 of 5 pixels there is no row of tiles to step through, so one whole copy takes the
    // place of the reveal.
    EXPECT_EQ(copies.blocks, (std::vector<PixelBlock>{{0, 0, 400, 2}}));
}

TEST(RevealPicture, AClockPastThirtyTwoBitsDoesNotEndTheRevealEarly) {
    Copies copies;
    // The clock starts 500 ms below 2^32 and passes it within the 2000 ms pace. A time cut to 32
    // bits would jump there; all 4800 tiles and no whole copy show that the budget was not taken
    // as spent.
    const std::int64_t nearWrap = (std::int64_t{1} << 32) - 500;
    RevealPicture({400, 300, 5, 2000, 4000}, copies.Recorder(), TickingClock(nearWrap, 1), 7);
    EXPECT_EQ(copies.blocks.size(), 80U * 60U);
    EXPECT_EQ(std::count(copies.blocks.begin(), copies.blocks.end(), PixelBlock{0, 0, 400, 300}),
              0);
}

TEST(RevealPicture, EdgeTilesAreCutToThePicture) {
    Copies copies;
    // 12 is 5 + 5 + 2, so the last column and row are only 2 pixels across; uncut tiles would
    // reach 15 and break the bounds below.
    RevealPicture({12, 12, 5, 100, 1000}, copies.Recorder(), TickingClock(0, 1), 1);
    int area = 0;
    for (const PixelBlock& block : copies.blocks) {
        EXPECT_LE(block.x + block.width, 12);
        EXPECT_LE(block.y + block.height, 12);
        area += block.width * block.height;
    }
    EXPECT_EQ(area, 12 * 12);
}

} // namespace
} // namespace kyr710
