// The simulated photon stream reads back at its set frequencies in the data path's tick.
#include <hardware-control/dsp/photon_simulator.h>

#include <hardware-control/correlation/photon_counting.h>

#include <gtest/gtest.h>

#include <cmath>

namespace mavik {
namespace {

TEST(PhotonSimulator, StreamsReadBackAtTheirFrequencies) {
    struct Case {
        double a;
        double b;
    };
    for (const Case& c : {Case{750000, 250000}, Case{20000, 5000}, Case{100000, 0}}) {
        SCOPED_TRACE(c.a);
        PhotonSimulator simulator(12345);
        ASSERT_TRUE(simulator.NeedsPattern(c.a, c.b));
        simulator.BuildPattern(c.a, c.b);
        EXPECT_FALSE(simulator.NeedsPattern(c.a, c.b));
        EXPECT_TRUE(simulator.NeedsPattern(c.a, c.b + 1));
        // Many blocks picked from the pattern keep its rates.
        std::array<std::uint16_t, PhotonSimulator::kWords> block{};
        std::int64_t ticks = 0;
        std::int64_t photons1 = 0;
        std::int64_t photons2 = 0;
        for (int i = 0; i < 50; ++i) {
            simulator.FillBlock(block);
            std::int32_t n1 = 0, n2 = 0;
            CountPhotons(n1, n2, block.data(), PhotonSimulator::kWords);
            photons1 += n1;
            photons2 += n2;
            (void)CountTicksUntil(ticks, block.data(), PhotonSimulator::kWords, INT64_MAX);
        }
        const double seconds = static_cast<double>(ticks) / 2e7;
        // The pattern is one sample of 4096 words: its rates scatter by about 1 / sqrt(photons).
        const double rate1 = static_cast<double>(photons1) / seconds;
        EXPECT_NEAR(rate1, c.a, 5 * c.a / std::sqrt(4096.0 * c.a / (c.a + c.b)));
        const double rate2 = static_cast<double>(photons2) / seconds;
        EXPECT_NEAR(rate2, c.b,
                    5 * c.b / std::sqrt(4096.0 * std::max(c.b, 1.0) / (c.a + c.b)) + 1e-9);
        EXPECT_NEAR(simulator.PatternSeconds() * 50, seconds, seconds * 0.2);
    }
}

TEST(PhotonSimulator, TheSeedFixesTheStreamAndSilenceGivesEmptyWords) {
    PhotonSimulator first(7), second(7), other(8);
    first.BuildPattern(300000, 100000);
    second.BuildPattern(300000, 100000);
    other.BuildPattern(300000, 100000);
    EXPECT_EQ(first.Pattern(), second.Pattern());
    EXPECT_NE(first.Pattern(), other.Pattern());
    PhotonSimulator silent(1);
    silent.BuildPattern(0, -5);
    for (const std::uint16_t word : silent.Pattern()) {
        ASSERT_EQ(word >> 8, 0);
    }
}

} // namespace
} // namespace mavik
