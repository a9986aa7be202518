// Tick and photon counting over photon words.
#include <hardware-control/correlation/photon_counting.h>

#include <platform/correlator/photon_word.h>

#include <gtest/gtest.h>

#include <random>

namespace mavik {
namespace {

// Checks tick and photon counting on hand-made and random 16-bit words. CountTicksUntil adds whole
// words to a running tick total until it reaches a limit and returns how many it used, while
// CountPhotons overwrites its two outputs with the photons of each input. The first test fixes
// what single words hold, the next the stopping rule, and the last compares with a plain loop.
TEST(PhotonCounting, WordsCountTheirTicksAndPhotons) {
    const std::uint16_t words[] = {0x0105, 0xFF00};
    std::int64_t ticks = 0;
    EXPECT_EQ(CountTicksUntil(ticks, words, 1, 1000), 1);
    EXPECT_EQ(ticks, 8);
    std::int32_t input1 = -1, input2 = -1;
    CountPhotons(input1, input2, words, 1);
    EXPECT_EQ(input1, 1);
    EXPECT_EQ(input2, 0);
    CountPhotons(input1, input2, words + 1, 1);
    EXPECT_EQ(input1, 4);
    EXPECT_EQ(input2, 4);
}

TEST(PhotonCounting, CountingStopsOnceTheTargetIsReached) {
    // Words of 8 ticks each: a target of 20 takes three words (24 ticks), the rest stays.
    const std::vector<std::uint16_t> words(10, 0x0105);
    struct Case {
        std::int64_t start;
        std::int64_t limit;
        std::int32_t used;
        std::int64_t ticks;
    };
    // Both the start and the limit are running totals: from 20 or 30 a limit of 20 takes no word
    // and leaves the total alone. A limit of 1000 runs out of words at 80.
    for (const Case& c :
         {Case{0, 20, 3, 24}, Case{0, 24, 3, 24}, Case{0, 25, 4, 32}, Case{20, 20, 0, 20},
          Case{30, 20, 0, 30}, Case{0, 1000, 10, 80}, Case{0, 1, 1, 8}}) {
        SCOPED_TRACE(c.limit);
        std::int64_t ticks = c.start;
        EXPECT_EQ(CountTicksUntil(ticks, words.data(), 10, c.limit), c.used);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST(PhotonCounting, BlockPathAgreesWithCountingWordByWord) {
    std::mt19937 random(4);
    std::vector<std::uint16_t> words(5000);
    for (auto& w : words) {
        w = static_cast<std::uint16_t>(random());
    }
    for (const std::int64_t limit : {0, 1, 3, 100, 65000, 65536, 300000, 700000, 10'000'000}) {
        SCOPED_TRACE(limit);
        std::int64_t expectedTicks = 0;
        std::int32_t expectedUsed = 0;
        // The limit is tested before a word is added, so the word that crosses it still counts in
        // full.
        while (expectedUsed < 5000 && expectedTicks < limit) {
            expectedTicks +=
                platform::photonWordTicks(words[static_cast<std::size_t>(expectedUsed++)]);
        }
        std::int64_t ticks = 0;
        EXPECT_EQ(CountTicksUntil(ticks, words.data(), 5000, limit), expectedUsed);
        EXPECT_EQ(ticks, expectedTicks);
    }
}

} // namespace
} // namespace mavik
