// The stop watch on a clock the test moves, and a real pause that lets the thread's events run.
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/utilities/stop_watch.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <limits>

namespace calivox {
namespace {

using testing::raisedBy;

TEST(StopWatch, ExpiryJudgesTheRunningOrTheStoppedInterval) {
    platform::ManualClock clock(0, 5000);
    cStopWatch watch(clock);
    EXPECT_TRUE(watch.Expired()); // no duration: any interval counts
    watch.SetDuration(1000);
    EXPECT_EQ(watch.Duration(), 1000);
    clock.advance(1000);
    EXPECT_FALSE(watch.Expired());
    clock.advance(1);
    EXPECT_TRUE(watch.Expired());

    watch.Start();
    clock.advance(400);
    EXPECT_EQ(watch.StopTime(), 400);
    clock.advance(2000);
    // Elapsed goes on from the start, expiry stays with the stopped interval.
    EXPECT_EQ(watch.Elapsed(), 2400);
    EXPECT_FALSE(watch.Expired());
    watch.Reset();
    EXPECT_EQ(watch.Elapsed(), 0);
}

TEST(StopWatch, IntervalsAcrossTheCountersSignChangeWorkAndOnlyTooLongOnesOverflow) {
    const std::int64_t nearSign = std::int64_t{std::numeric_limits<std::int32_t>::max()} - 10;
    platform::ManualClock clock(0, nearSign);
    cStopWatch watch(clock);
    clock.advance(20);
    EXPECT_EQ(watch.Elapsed(), 20);
    EXPECT_EQ(watch.StopTime(), 20);

    watch.Start();
    clock.advance(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(watch.Elapsed(), std::numeric_limits<std::int32_t>::max());
    clock.advance(1);
    EXPECT_EQ(raisedBy([&] { (void)watch.Elapsed(); }).code,
              runTimeErrorCode(runtime_error::kOverflow));
}

TEST(StopWatch, APauseOfZeroReturnsAtOnceAndAPauseMovesTheClockByItsLength) {
    platform::ManualClock clock(0, 100);
    cStopWatch watch(clock);
    watch.Pause(0);
    watch.Pause(-5);
    EXPECT_EQ(clock.tickMilliseconds(), 100);
    watch.Pause(7);
    // The count may have started just before its millisecond ended: one tick more.
    EXPECT_EQ(clock.tickMilliseconds(), 108);
}

TEST(StopWatch, ARealPauseLastsItsLengthAndHandlesQueuedEvents) {
    int argc = 1;
    char name[] = "stop_watch_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    bool timerRan = false;
    bool messageRan = false;
    QTimer::singleShot(0, &application, [&] { timerRan = true; });
    platform::uiQueue().post([&] { messageRan = true; });

    cStopWatch watch;
    const auto begin = std::chrono::steady_clock::now();
    watch.Pause(50);
    const auto lasted = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(lasted, std::chrono::milliseconds(50));
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(messageRan);
    EXPECT_GE(watch.Elapsed(), 50);
}

} // namespace
} // namespace calivox
