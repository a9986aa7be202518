// cTimer on Qt's timers, offscreen: ticks arrive only while the thread pumps its events, a
// running timer that its clients let go of keeps ticking, and a thread without an event
// dispatcher gets no timer.
#include <support-library/testing/expect_error.h>
#include <support-library/testing/timer_sink.h>
#include <support-library/windows/timer.h>
#include <support-library/windows/ui/qt_timer_service.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace calivox {
namespace {

using platform::makeCom;
using testing::TimerSink;
using Clock = std::chrono::steady_clock;

class QtTimerTest : public ::testing::Test {
protected:
    QtTimerTest() { mTimer::SetThreadService(&service); }
    ~QtTimerTest() override { mTimer::SetThreadService(nullptr); }
    QtTimerService service;
};

TEST_F(QtTimerTest, TicksArriveWhileTheThreadPumpsAndNoneWhileItDoesNot) {
    auto timer = makeCom<cTimer>();
    auto sink = makeCom<TimerSink>();
    ASSERT_TRUE(timer->eventPoint().Advise(sink));
    const auto begin = Clock::now();
    timer->SetInterval(20);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return sink->count >= 5; }));
    EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(100));
    const int counted = sink->count;
    std::this_thread::sleep_for(std::chrono::milliseconds(120)); // not pumping
    EXPECT_EQ(sink->count, counted);
    timer->SetInterval(0);
    EXPECT_EQ(QtTimerService::liveTimers(), 0);
}

TEST_F(QtTimerTest, ATimerWhoseClientsLetItGoTicksUntilItsIntervalGoesToZero) {
    auto sink = makeCom<TimerSink>();
    cTimer* running = nullptr;
    {
        auto timer = makeCom<cTimer>();
        ASSERT_TRUE(timer->eventPoint().Advise(sink));
        timer->SetInterval(5);
        running = timer.get();
    }
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return sink->count >= 3; }));
    running->SetInterval(0); // its slot let it go: the timer has ended
    const int counted = sink->count;
    platform::testing::ProcessEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(sink->count, counted);
    EXPECT_EQ(mTimer::RunningTimers(), 0);
}

TEST_F(QtTimerTest, AThreadWithoutAnEventDispatcherGetsNoTimer) {
    testing::Raised raised;
    std::int32_t interval = -1;
    std::thread plain([&] {
        QtTimerService own;
        mTimer::SetThreadService(&own);
        auto timer = makeCom<cTimer>();
        raised = testing::raisedBy([&] { timer->SetInterval(20); });
        interval = timer->Interval();
    });
    plain.join();
    EXPECT_EQ(raised.code, -2147207852);
    EXPECT_EQ(interval, 0);
}

} // namespace
} // namespace calivox
