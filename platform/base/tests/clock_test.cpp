// Tests of the system clock and the manual clock for tests.
#include <platform/base/clock.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace platform;

TEST(Clocks, ManualClockMovesOnlyWhenAdvancedOrSlept) {
    ManualClock clock(1000, 50);
    Clock& asClock = clock;
    EXPECT_EQ(asClock.wallMilliseconds(), 1000);
    asClock.sleepMilliseconds(250);
    clock.advance(10);
    clock.advance(-5); // time never runs backwards
    EXPECT_EQ(asClock.wallMilliseconds(), 1260);
    EXPECT_EQ(asClock.tickMilliseconds(), 310);
}

TEST(Clocks, SystemClockReadsWallTimeNotProcessorTime) {
    const std::int64_t before = systemClock().tickMilliseconds();
    const std::int64_t wall = systemClock().wallMilliseconds();
    systemClock().sleepMilliseconds(20); // a sleeping process uses no processor time
    EXPECT_GE(systemClock().tickMilliseconds() - before, 20);
    EXPECT_NEAR(static_cast<double>(wall),
                static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()),
                5000.0);
}

} // namespace
