// The signal processor's timing rules and its masked 64-bit timer.
#include <hardware-control/dsp/dsp_scan_timing.h>

#include <gtest/gtest.h>

#include <cmath>

namespace mavik {
namespace {

// Checks the timing arithmetic through plain function calls, without a board or a processor
// object. The tests share no state and may run in any order. Times are in seconds, rates in hertz,
// and the observation share is a percentage.
TEST(DspScanTimingTest, PossiblePixelClockDividesTheBaseEvenly) {
    const DspClock clock{40.0};
    // 5 MHz over 400 kHz is 12.5; the expected rate is 5 MHz / 13, a whole divider of the base.
    EXPECT_NEAR(PossiblePixelClock(clock, 400000.0), 384615.38, 0.01);
    // Requests above the base still give the base, never a division by zero.
    EXPECT_DOUBLE_EQ(PossiblePixelClock(clock, 1e9), 5000000.0);
    EXPECT_DOUBLE_EQ(PossiblePixelClock(clock, 0.0), 0.0);
}

TEST(DspScanTimingTest, AClockOfZeroGivesZeroInEveryRule) {
    const DspClock none{0.0};
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.TickMilliseconds(), 0.0);
    EXPECT_EQ(PossiblePixelClock(none, 400000.0), 0.0);
    const DspFcsTiming fcs = FcsTiming(none, 100.0, 600, 70.0);
    EXPECT_EQ(fcs.pixelClock, 0.0);
    const DspSampleTiming sample = CalculateSampleObservationTime(none, 1e-5, 1, 70.0);
    // Dividing by a zero tick would give infinity or NaN, and both fail this check.
    EXPECT_TRUE(std::isfinite(sample.result));
    EXPECT_TRUE(std::isfinite(QuantiseSampleTime(none, 1e-5, 1, 70.0).result));
}

TEST(DspScanTimingTest, SampleObservationTimeCountsWholeTicksAndQuantisesShortTimes) {
    const DspClock clock{40.0}; // one tick is 0.1 us
    // 10 us are 100 ticks, and 70 percent of them are 70 ticks, or 7 us.
    const DspSampleTiming normal = CalculateSampleObservationTime(clock, 1e-5, 1, 70.0);
    EXPECT_NEAR(normal.sampleObservationTime, 7e-6, 1e-12);
    EXPECT_NEAR(normal.result, 7e-6, 1e-12);
    EXPECT_DOUBLE_EQ(normal.sampleTime, 1e-5);
    // Three ticks are below 0.7 us: the sample time becomes the quantised minimum.
    const DspSampleTiming shortest = CalculateSampleObservationTime(clock, 1e-7, 1, 70.0);
    EXPECT_NEAR(shortest.sampleObservationTime, 3e-7, 1e-13);
    EXPECT_NEAR(shortest.sampleTime, 1e-6, 1e-12);
}

TEST(DspScanTimingTest, CorrelationTimingTakesWholeTicksPerPixel) {
    const DspClock clock{40.0};
    // 1 / (2 x 0.1 us x 100 x 1000 Hz) = 50 ticks per pixel.
    const DspFcsTiming timing = FcsTiming(clock, 1000.0, 100, 70.0);
    EXPECT_NEAR(timing.pixelClock, 200000.0, 0.1);
    EXPECT_NEAR(timing.lineRate, 1000.0, 0.01);
    EXPECT_NEAR(timing.sampleObservationTime, 35e-7, 1e-12);
}

TEST(DspScanTimingTest, ElapsedTicksSubtractWordByWordWithBorrowAndMask) {
    struct Case {
        const char* name;
        // The low word comes first: {0x10, 1} is 0x1:00000010. In the borrow row 0x10 - 0xFFFFFFF0
        // leaves 0x20 and uses up the high word's 1. In the low-mask row the difference 0x100 is
        // cut to 0 by 0xFF, so only the high word's 1 remains.
        DspTime64 now, start, mask;
        std::uint64_t expected;
    } cases[] = {
        {"plain", {100, 0}, {40, 0}, {0xFFFFFFFFu, 0x3FFF}, 60},
        {"borrow from high", {0x10, 1}, {0xFFFFFFF0u, 0}, {0xFFFFFFFFu, 0x3FFF}, 0x20},
        {"high word wraps in its mask", {5, 0}, {6, 0}, {0xFFFFFFFFu, 0x3FFF}, 0x3FFFFFFFFFFFull},
        {"low mask", {0x1FF, 2}, {0x0FF, 1}, {0xFF, 0xFFFFFFFFu}, 0x100000000ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ElapsedProcessorTicks(c.now, c.start, c.mask), c.expected);
    }
}

} // namespace
} // namespace mavik
