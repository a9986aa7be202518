// Live display statistics: averaging windows, count rates, correlation amplitudes and the
// correlators they need.
#include <hardware-control/correlation/photon_display_statistics.h>

#include <platform/correlator/photon_word.h>
#include <platform/correlator/photon_word_encoder.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <random>

namespace mavik {
namespace {

// Tests the live display statistics by feeding streams cut to display intervals of 800000 ticks,
// or 0.04 s. Each display has to be enabled before feeding, since words fed earlier leave no trace
// in the averages. Enabling also calls back into the host to plan the acquisition again, and the
// fake host counts those calls, collects errors and can probe whether the shared lock is free at
// that moment. The averages are then read back for count rates, correlations and counts per
// molecule.
class FakeDisplayHost : public FcsDisplayHost {
public:
    bool UpdateAcquisitionForDisplays() override {
        ++updates;
        if (probed) {
            // Whether another thread (the grab's, as it ends) could take the lock now.
            lockFree.push_back(std::async(std::launch::async, [lock = probed] {
                                   // The result is awaited inside the callback, so it shows the
                                   // state of the lock while the enabling call is still in
                                   // progress.
                                   if (!lock->tryLock()) {
                                       return false;
                                   }
                                   lock->unlock();
                                   return true;
                               }).get());
        }
        return true;
    }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    int updates = 0;
    std::vector<std::string> errors;
    // Null turns the probe off; only the test about the lock sets it.
    platform::CriticalSection* probed = nullptr;
    std::vector<bool> lockFree;
};

class DisplayStatisticsTest : public ::testing::Test {
protected:
    // `intervals` display intervals, each with `photons` photons of input 1 spread evenly.
    void feedIntervals(int intervals, int photons) {
        // A word with one photon covers its gap plus 3 ticks: 4000 photons need 800000 / 4000 =
        // 200 ticks each, so the gap is 197. The photon count must divide 800000 evenly for the
        // words to fill an interval exactly.
        const auto gap =
            static_cast<std::uint8_t>(FcsDisplayStatistics::kIntervalTicks / photons - 3);
        const std::vector<std::uint16_t> words(static_cast<std::size_t>(photons),
                                               platform::makePhotonWord(gap, 1));
        for (int i = 0; i < intervals; ++i) {
            // Two chunks per interval, so counts wait across chunks.
            const auto half = static_cast<std::int32_t>(words.size() / 2);
            m_statistics.Feed(words.data(), half);
            m_statistics.Feed(words.data() + half, static_cast<std::int32_t>(words.size()) - half);
        }
    }

    FakeDisplayHost m_host;
    platform::CriticalSection m_lock;
    FcsDisplayStatistics m_statistics{m_host, m_lock};
};

// One display interval (800000 ticks) with `photons` photons of input 1, evenly spaced (at
// most 258 ticks apart, the longest a word covers).
std::vector<std::uint16_t> interval(int photons) {
    // The gap has to fit in one byte, so fewer than 3101 photons in an interval would wrap around.
    const auto gap = static_cast<std::uint8_t>(FcsDisplayStatistics::kIntervalTicks / photons - 3);
    return std::vector<std::uint16_t>(static_cast<std::size_t>(photons),
                                      platform::makePhotonWord(gap, 1));
}

TEST_F(DisplayStatisticsTest, TenIntervalsOf4000CountsAverageTo100000PerSecond) {
    m_statistics.SetCountRateAverageTime(1.0);
    ASSERT_TRUE(m_statistics.EnableCountRateDetection(0, true));
    feedIntervals(10, 4000);
    // A window of 1 s spans 25 intervals but only 10 have closed. The average is taken over those
    // ten: 4000 / 0.04 s = 100000, not 40000.
    EXPECT_DOUBLE_EQ(m_statistics.GetAverageCountRate(0), 100000.0);
}

TEST_F(DisplayStatisticsTest, AveragingWindowCountsDisplayIntervals) {
    // Intervals of 3200, 8000, then 24 of 4000 counts: a window of exactly 25 intervals takes
    // the 8000 but not the 3200.
    struct Case {
        double seconds;
        double rate;
    };
    // 1.0 s is 25 intervals, giving 104000 / 1.0 s. 0.03 s is less than one interval yet still
    // averages over one, and 1.04 s is 26 intervals, giving 107200 / 1.04 s.
    for (const Case& c : {Case{1.0, (8000.0 + 24 * 4000.0) / (25 * 0.04)}, Case{0.03, 4000 / 0.04},
                          Case{1.04, (3200.0 + 8000.0 + 24 * 4000.0) / (26 * 0.04)}}) {
        SCOPED_TRACE(c.seconds);
        FcsDisplayStatistics statistics(m_host, m_lock);
        statistics.SetCountRateAverageTime(c.seconds);
        ASSERT_TRUE(statistics.EnableCountRateDetection(0, true));
        std::vector<std::vector<std::uint16_t>> intervals{interval(3200), interval(8000)};
        intervals.insert(intervals.end(), 24, interval(4000));
        for (const auto& words : intervals) {
            statistics.Feed(words.data(), static_cast<std::int32_t>(words.size()));
        }
        EXPECT_DOUBLE_EQ(statistics.GetAverageCountRate(0), c.rate);
    }
}

TEST_F(DisplayStatisticsTest, EnablingAnotherChannelKeepsTheAveragesOfTheFirst) {
    m_statistics.SetCountRateAverageTime(1.0);
    ASSERT_TRUE(m_statistics.EnableCountRateDetection(0, true));
    feedIntervals(3, 4000);
    ASSERT_TRUE(m_statistics.EnableCountRateDetection(1, true));
    EXPECT_DOUBLE_EQ(m_statistics.GetAverageCountRate(0), 100000.0);
    // The new channel has no closed interval of its own yet, so it reads 0 instead of taking over
    // the history of channel 0.
    EXPECT_EQ(m_statistics.GetAverageCountRate(1), 0.0);
}

TEST_F(DisplayStatisticsTest, NothingEnabledLeavesTheStatisticsUntouched) {
    // Fed while nothing is enabled, so these counts must not show up once the display is switched
    // on.
    feedIntervals(3, 4000);
    EXPECT_FALSE(m_statistics.IsAnyEnabled());
    EXPECT_EQ(m_statistics.GetAverageCountRate(0), 0.0);
    ASSERT_TRUE(m_statistics.EnableCountRateDetection(0, true));
    EXPECT_EQ(m_statistics.GetAverageCountRate(0), 0.0); // no interval closed since
    // With no data a correlation reads 1, the value of uncorrelated light, while rates and counts
    // per molecule read 0.
    EXPECT_EQ(m_statistics.GetAverageCorrelation(0), 1.0);
    EXPECT_EQ(m_statistics.GetAverageCountsPerMolecule(0), 0.0);
}

TEST_F(DisplayStatisticsTest, EnablingTwiceChangesNothingAndDisablingAMissingEntryIsFine) {
    EXPECT_TRUE(m_statistics.EnableCountRateDetection(1, false));
    // Removing an entry that does not exist succeeds without planning the acquisition again.
    EXPECT_EQ(m_host.updates, 0);
    EXPECT_TRUE(m_statistics.EnableCountRateDetection(1, true));
    EXPECT_TRUE(m_statistics.EnableCountRateDetection(1, true));
    EXPECT_EQ(m_host.updates, 1);
    EXPECT_TRUE(m_statistics.IsChannelUsed(1));
    EXPECT_FALSE(m_statistics.IsChannelUsed(0));
    EXPECT_FALSE(m_statistics.EnableCountRateDetection(-1, true));
    // An index far too large is refused like a negative one, each with its own error report.
    EXPECT_FALSE(m_statistics.EnableCountRateDetection(1 << 30, true));
    EXPECT_EQ(m_host.errors.size(), 2u);
    EXPECT_EQ(m_host.errors[0], "Unable to enable countrate display - Low on memory?");
}

TEST_F(DisplayStatisticsTest, EveryEnablingReplansTheAcquisitionWithoutHoldingTheLock) {
    // Re-planning may start the grab, which waits for the previous grab's thread; that thread
    // takes the lock as it ends.
    m_host.probed = &m_lock;
    const std::vector<std::function<bool()>> enablings = {
        [&] { return m_statistics.EnableCountRateDetection(0, true); },
        [&] { return m_statistics.EnableCorrelationDisplay(1, true); },
        [&] { return m_statistics.EnableCountsPerMoleculeDisplay(0, true); },
        [&] { return m_statistics.EnableCrossCorrelationDisplay(0, 1, true); },
    };
    for (const auto& enable : enablings) {
        EXPECT_TRUE(enable());
    }
    // Comparing whole vectors also checks the number of calls: each of the four enablings must
    // plan exactly once.
    EXPECT_EQ(m_host.lockFree, std::vector<bool>(enablings.size(), true));
}

TEST_F(DisplayStatisticsTest, PoissonStreamShowsCorrelationNearOneAndFewCountsPerMolecule) {
    m_statistics.SetCountRateAverageTime(1.0);
    ASSERT_TRUE(m_statistics.EnableCorrelationDisplay(0, true));
    ASSERT_TRUE(m_statistics.EnableCountsPerMoleculeDisplay(1, true));
    ASSERT_TRUE(m_statistics.EnableCrossCorrelationDisplay(0, 1, true));
    ASSERT_TRUE(m_statistics.EnableCrossCorrelationDisplay(1, 0, true));
    std::mt19937_64 random(2);
    // 0.05 photons per tick x 2e7 ticks per second is 1 MHz, so each input sees about 500000 per
    // second.
    std::exponential_distribution<double> gap(0.05); // 1 MHz of photons, shared by both inputs
    std::vector<std::uint16_t> words;
    platform::PhotonWordEncoder encoder;
    double t = 0;
    std::uint64_t last = 0;
    // Runs past 26 intervals, one more than the 25 of the averaging window.
    while (t < 26 * 800000.0) {
        t += gap(random);
        last = std::max(last, static_cast<std::uint64_t>(t));
        // The low random bit picks mask 1 or 2, so a call never carries both inputs.
        encoder.add(last, 1u + (random() & 1u), words);
    }
    for (std::size_t at = 0; at < words.size(); at += 2048) {
        m_statistics.Feed(words.data() + at, static_cast<std::int32_t>(
                                                 std::min<std::size_t>(2048, words.size() - at)));
    }
    EXPECT_NEAR(m_statistics.GetAverageCorrelation(0), 1.0, 0.02);
    EXPECT_NEAR(m_statistics.GetAverageCrossCorrelation(0, 1), 1.0, 0.02);
    // (G - 1) x rate of about 500000 /s
    EXPECT_NEAR(m_statistics.GetAverageCountsPerMolecule(1), 0.0, 0.02 * 500000);
    // The order of the pair matters: (1, 0) is an entry separate from (0, 1) and keeps its
    // starting value.
    EXPECT_EQ(m_statistics.GetAverageCrossCorrelation(1, 0), 1.0); // never fed
    EXPECT_EQ(m_statistics.GetAverageCrossCorrelation(1, 1), 0.0); // no such entry
}

TEST_F(DisplayStatisticsTest, CountsPerMoleculeKeepsItsCorrelatorWhenTheCorrelationDisplayGoes) {
    ASSERT_TRUE(m_statistics.EnableCorrelationDisplay(0, true));
    ASSERT_TRUE(m_statistics.EnableCountsPerMoleculeDisplay(0, true));
    // Both displays rely on channel 0, so removing one must not take away what the other still
    // needs.
    ASSERT_TRUE(m_statistics.EnableCorrelationDisplay(0, false));
    EXPECT_TRUE(m_statistics.IsChannelUsed(0));
    // Bunched photons (pairs 40 ticks apart) give counts per molecule well above 0.
    std::vector<std::uint16_t> words;
    platform::PhotonWordEncoder encoder;
    std::mt19937_64 random(8);
    std::exponential_distribution<double> gap(1e-3);
    double t = 0;
    while (t < 2 * 800000.0) {
        t += gap(random);
        encoder.add(static_cast<std::uint64_t>(t), 1, words);
        // The partner photon 40 ticks later creates the correlation. Moving t on by 40 as well
        // starts the next pair after this one, which keeps the ticks in order.
        encoder.add(static_cast<std::uint64_t>(t) + 40, 1, words);
        t += 40;
    }
    encoder.finish(words);
    // The whole stream goes in as one call, so more than one interval has to be handled within a
    // single Feed.
    m_statistics.Feed(words.data(), static_cast<std::int32_t>(words.size()));
    EXPECT_GT(m_statistics.GetAverageCountsPerMolecule(0), 1000.0);
}

TEST_F(DisplayStatisticsTest, AnEngineThatCannotBeCreatedRefusesTheCorrelationDisplay) {
    m_statistics.SetEngineFactory([] { return platform::ComPtr<platform::FcsFitEngine>(); });
    EXPECT_FALSE(m_statistics.EnableCorrelationDisplay(0, true));
    EXPECT_EQ(m_host.errors,
              std::vector<std::string>{"Unable to enable correlation display - Low on memory?"});
    // The acquisition is planned again even though the enabling failed.
    EXPECT_EQ(m_host.updates, 1);
}

TEST(FcsRunningAverage, RingSumFollowsTheLastValuesOfTheWindow) {
    FcsRunningAverage<std::int64_t> average;
    average.SetWindow(3);
    for (std::int64_t v : {1, 2, 3, 4}) {
        average.current = v;
        // Close adds its argument to `current` before storing it, so the four rounds store 11, 12,
        // 13 and 14, and the window of three drops the 11.
        average.Close(10);
    }
    // Value returns the sum over the window, 39 here, and not the mean.
    EXPECT_EQ(average.Value(), 12 + 13 + 14);
    EXPECT_EQ(average.last, 14);
    // Setting a window discards the stored values.
    average.SetWindow(1);
    EXPECT_EQ(average.Value(), 0);
    average.Close(5);
    // Exactly 5 shows that the previous Close had also reset `current`; the 4 assigned last would
    // otherwise make it 9.
    EXPECT_EQ(average.Value(), 5);
}

} // namespace
} // namespace mavik
