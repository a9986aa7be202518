// Count-rate trace merging, interval histogram and pulse-density histogram on tiny streams.
#include <platform/correlator/photon_traces.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CountRateTrace, MergesBinsWhenTheRunOutgrowsItsPointsAndKeepsValuesPerStartingBin) {
    CountRateTrace trace;
    trace.configure(4, 10);
    for (std::uint64_t tick : {0, 5, 15, 25, 35, 39}) {
        trace.add(tick);
    }
    std::vector<double> x(4), y(4);
    ASSERT_EQ(trace.read(40, 10.0, x, y), 4u);
    EXPECT_EQ(y, (std::vector<double>{2, 1, 1, 2}));
    EXPECT_DOUBLE_EQ(x[0], 0.5);
    // Tick 45 needs a fifth bin: pairs merge, width 20, values per 10 ticks.
    trace.add(45);
    ASSERT_EQ(trace.read(80, 10.0, x, y), 4u);
    EXPECT_EQ(y, (std::vector<double>{1.5, 1.5, 0.5, 0}));
    EXPECT_DOUBLE_EQ(x[1], 3.0);
    // Only complete bins are read.
    EXPECT_EQ(trace.read(59, 10.0, x, y), 2u);
}

TEST(CountRateTrace, ReadingAfterALongSilenceMergesAndLaterPhotonsLandInTheRightBin) {
    CountRateTrace trace;
    trace.configure(2, 10);
    trace.add(1);
    std::vector<double> x(2), y(2);
    ASSERT_EQ(trace.read(40, 1.0, x, y), 2u); // width 20 now
    trace.add(39);
    ASSERT_EQ(trace.read(40, 1.0, x, y), 2u);
    EXPECT_EQ(y, (std::vector<double>{0.5, 0.5}));
}

TEST(IntervalHistogram, CountsGapsBetweenPhotonsAndDropsLongOnes) {
    IntervalHistogram histogram;
    histogram.configure(3, 4);
    std::vector<double> x(3), y(3);
    EXPECT_EQ(histogram.read(1.0, x, y), 0u);
    for (std::uint64_t tick : {10, 11, 17, 20, 40}) { // gaps 1, 6, 3, 20
        histogram.add(tick);
    }
    ASSERT_EQ(histogram.read(2.0, x, y), 3u);
    EXPECT_EQ(y, (std::vector<double>{2, 1, 0}));
    EXPECT_EQ(x, (std::vector<double>{0, 2, 4}));
}

TEST(PulseDensityHistogram, CountsBinsByTheirPhotonsIncludingEmptyOnes) {
    PulseDensityHistogram histogram;
    histogram.configure(3, 10);
    for (std::uint64_t tick : {1, 2, 15, 42, 43, 44, 45}) {
        histogram.add(tick);
    }
    std::vector<double> x(3), y(3);
    // Bins [0,10): 2, [10,20): 1, [20,30): 0, [30,40): 0, [40,50): 4 (too full, not counted).
    ASSERT_EQ(histogram.read(50, x, y), 3u);
    EXPECT_EQ(y, (std::vector<double>{2, 1, 1}));
    EXPECT_EQ(x, (std::vector<double>{0, 1, 2}));
}

} // namespace
} // namespace platform
