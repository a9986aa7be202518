// Tests of UI timers: ticks on the queue's thread, and silence once stopped or destroyed.
#include "report_capture.h"

#include <platform/sync/message_queue.h>
#include <platform/sync/ui_timer.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using platform::MessageQueue;
using platform::UiTimer;

namespace {

using platform::testing::kWaitDeadlineMs;

// The test thread owns the queue, so a tick runs only while the test drains it with runUntil() or
// runFor(). As a fixture member, the queue outlives the timers local to each test.
class UiTimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(queue.attachToCurrentThread()); }

    // Waits, without draining, until the timer thread has queued a tick.
    bool tickQueued() {
        return platform::testing::WaitUntil([&] { return queue.pendingCount() > 0; });
    }

    MessageQueue queue;
};

TEST_F(UiTimerTest, FiresRepeatedlyOnTheQueuesThread) {
    int ticks = 0;
    bool elsewhere = false;
    UiTimer timer(
        5,
        [&] {
            ++ticks;
            // Sticky: a single tick on a wrong thread keeps it true to the end.
            elsewhere = elsewhere || !queue.isOwnerThread();
        },
        queue);
    EXPECT_FALSE(timer.isActive());
    timer.start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(queue.runUntil([&] { return ticks >= 3; }, kWaitDeadlineMs));
    EXPECT_FALSE(elsewhere);
}

TEST_F(UiTimerTest, QueuedTickIsSilencedByStopOrDestruction) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        int ticks = 0;
        auto timer = std::make_unique<UiTimer>(
            1, [&] { ++ticks; }, queue);
        timer->start();
        // Proves a tick is really waiting; without one, the zero count below would pass with
        // nothing silenced.
        ASSERT_TRUE(tickQueued());
        if (destroy)
            timer.reset();
        else
            timer->stop();
        // The queued tick still holds its run, finds the gate closed and skips the callback. At a
        // 1 ms period, 20 ms would also show a timer thread still posting.
        queue.runFor(20);
        EXPECT_EQ(ticks, 0);
    }
}

TEST_F(UiTimerTest, StopFromItsOwnCallbackEndsTheTicks) {
    int ticks = 0;
    // The callback needs the timer before it is constructed; the pointer is filled in before
    // start(), so no tick sees it null.
    UiTimer* self = nullptr;
    UiTimer timer(
        1,
        [&] {
            // Stopping here drops the timer's reference to the run in the middle of a tick; the
            // queued function's own reference keeps the callback alive until it returns.
            if (++ticks == 2)
                self->stop();
        },
        queue);
    self = &timer;
    timer.start();
    EXPECT_TRUE(queue.runUntil([&] { return ticks >= 2; }, kWaitDeadlineMs));
    queue.runFor(30);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(UiTimerTest, CallbackExceptionIsReportedAndTheTimerGoesOn) {
    synctest::ReportCapture reports;
    int ticks = 0;
    UiTimer timer(
        2,
        [&] {
            // Only the first tick throws. Reaching three needs the queued flag cleared before the
            // callback runs, or no later tick would be posted.
            if (++ticks == 1)
                throw std::runtime_error("tick failed");
        },
        queue);
    timer.start();
    EXPECT_TRUE(queue.runUntil([&] { return ticks >= 3; }, kWaitDeadlineMs));
    EXPECT_TRUE(reports.any("tick failed"));
}

TEST_F(UiTimerTest, RestartsAfterAStop) {
    int ticks = 0;
    UiTimer timer(
        2, [&] { ++ticks; }, queue);
    timer.start();
    EXPECT_TRUE(queue.runUntil([&] { return ticks >= 1; }, kWaitDeadlineMs));
    timer.stop();
    // The first run's gate is closed, so a count above this can only come from the second run,
    // which has a gate of its own.
    const int atStop = ticks;
    timer.start();
    EXPECT_TRUE(queue.runUntil([&] { return ticks > atStop; }, kWaitDeadlineMs));
}

} // namespace
