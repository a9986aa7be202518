// Count-rate trace merging, interval histogram and pulse-density histogram on tiny streams.
#include <platform/correlator/photon_traces.h>

#include <gtest/gtest.h>

#include <vector>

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

TEST(CountRateTrace, ABatchGivesTheTraceOfItsPhotonsAddedOneByOne) {
    // Busy bins, silences that force merges, a read that makes the next photon look its bin up
    // again, and a batch that begins inside the bin the last one ended in.
    const std::vector<std::vector<std::uint64_t>> batches = {
        {0, 1, 1, 2, 9, 10, 10, 19}, {19, 25, 26}, {27, 200, 201, 202}, {203, 900, 901}};
    CountRateTrace single, batched;
    single.configure(8, 10);
    batched.configure(8, 10);
    std::vector<double> x1(8), y1(8), x2(8), y2(8);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        for (const std::uint64_t tick : batches[b]) {
            single.add(tick);
        }
        batched.addAll(batches[b]);
        if (b == 1) {
            ASSERT_EQ(single.read(150, 1.0, x1, y1), batched.read(150, 1.0, x2, y2));
        }
    }
    const std::size_t n = single.read(1000, 1.0, x1, y1);
    ASSERT_EQ(batched.read(1000, 1.0, x2, y2), n);
    EXPECT_EQ(n, 6u); // width 160 after two merges
    EXPECT_EQ(y1, y2);
    EXPECT_EQ(x1, x2);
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
