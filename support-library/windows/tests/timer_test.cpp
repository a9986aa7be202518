// The timer over a fake timer service: what writing Interval does to the service and the
// thread's table, the limit of 100 slots per thread, the events and a handler's failure, and the
// end of a thread's timers.
#include <support-library/testing/expect_error.h>
#include <support-library/testing/timer_sink.h>
#include <support-library/windows/timer.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace calivox {
namespace {

using platform::ComPtr;
using platform::makeCom;
using testing::raisedBy;
using testing::TimerSink;

// The tests drive cTimer and mTimer through a fake service that stores the callback, so a tick
// happens only when a test calls tick with an id. The fixture installs its service for the test's
// thread before a timer is made, and since slots hold running timers, it stops them before it
// takes the service away. The slot table belongs to the thread, not to the fixture, so the highest
// slot filled carries over from test to test. Tests that need a new table or a thread's end start
// a thread with a service of its own.
class FakeTimerService : public TimerService {
public:
    std::int32_t setTimer(std::int32_t interval, Callback callback) override {
        ++calls;
        // A refusal still counts as a call but leaves no entry in live; StartTimer reads the 0 as
        // failure.
        if (refuse)
            return 0;
        // Ids start at 1, which leaves 0 free to mean no timer, and none is used twice, so a
        // changed id proves a restart.
        live[++lastId] = interval;
        this->callback = callback;
        return lastId;
    }
    void killTimer(std::int32_t id) override {
        ++calls;
        live.erase(id);
    }
    // The id is passed on whether or not it is live, which lets a test send a tick that no slot
    // answers.
    void tick(std::int32_t id) const { callback(id); }

    std::map<std::int32_t, std::int32_t> live; // id: interval
    int calls = 0;
    bool refuse = false;
    std::int32_t lastId = 0;
    Callback callback = nullptr;
};

class TimerTest : public ::testing::Test {
protected:
    TimerTest() { mTimer::SetThreadService(&service); }
    ~TimerTest() override {
        // This has to come before the service is withdrawn: StopTimer reaches killTimer through
        // the thread's service, and a timer still in its slot would outlast the fixture.
        stopAll(timers); // the slots would keep them running
        timers.clear();
        mTimer::SetThreadService(nullptr);
    }
    // The list keeps a second reference to each timer, so the destructor can stop even those a
    // test has let go.
    ComPtr<cTimer> timer() { return timers.emplace_back(makeCom<cTimer>()); }
    static void stopAll(const std::vector<ComPtr<cTimer>>& list) {
        for (const auto& t : list)
            t->SetInterval(0);
    }

    FakeTimerService service;
    std::vector<ComPtr<cTimer>> timers;
};

TEST_F(TimerTest, WritingIntervalStartsStopsAndRestartsAsTheValueAsks) {
    auto t = timer();
    for (std::int32_t none : {0, -5}) {
        t->SetInterval(none);
        EXPECT_EQ(t->Interval(), 0);
        EXPECT_EQ(service.calls, 0) << "a stopped timer stays as it is";
    }
    t->SetInterval(50);
    const std::int32_t id = t->SystemTimerId();
    EXPECT_EQ(service.live, (std::map<std::int32_t, std::int32_t>{{id, 50}}));
    EXPECT_EQ(mTimer::SlotOf(*t), 1);
    t->SetInterval(50);
    EXPECT_EQ(t->SystemTimerId(), id);
    EXPECT_EQ(service.calls, 1) << "the same interval neither restarts nor re-registers";
    // In the first round the timer still runs at 50 and the first write changes nothing; in the
    // second round it starts anew under id 2.
    for (std::int32_t none : {0, -5}) {
        t->SetInterval(50);
        t->SetInterval(none);
        EXPECT_EQ(t->Interval(), 0);
        EXPECT_TRUE(service.live.empty());
        EXPECT_EQ(mTimer::SlotOf(*t), 0);
    }
}

TEST_F(TimerTest, ANewIntervalKillsTheOldTimerAndTakesTheLowestFreeSlot) {
    auto a = timer();
    auto b = timer();
    auto c = timer();
    for (const auto& t : {a, b, c})
        t->SetInterval(10);
    EXPECT_EQ(mTimer::SlotOf(*c), 3);
    // This empties slot 1. Restarting c then empties slot 3 before it looks for a free one, so c
    // moves from 3 to 1 while b stays in 2.
    a->SetInterval(0);
    const std::int32_t old = c->SystemTimerId();
    c->SetInterval(25);
    EXPECT_NE(c->SystemTimerId(), old);
    EXPECT_FALSE(service.live.contains(old));
    EXPECT_EQ(service.live.at(c->SystemTimerId()), 25);
    EXPECT_EQ(mTimer::SlotOf(*c), 1);
    // The value 3 holds as long as no earlier test on this thread has filled a higher slot.
    EXPECT_EQ(mTimer::UsedSlots(), 3) << "UsedSlots never falls";
    stopAll({b, c});
    EXPECT_EQ(mTimer::UsedSlots(), 3);
    EXPECT_EQ(mTimer::RunningTimers(), 0);
}

TEST_F(TimerTest, The101stTimerOfAThreadFailsAndLeavesNoSystemTimerWhileAnotherThreadCounts) {
    std::vector<ComPtr<cTimer>> running;
    for (int i = 0; i < mTimer::kSlots; ++i) {
        running.push_back(timer());
        running.back()->SetInterval(5);
    }
    auto extra = timer();
    // The service makes the system timer first, here id 101, and the search for a slot fails
    // afterwards. StartTimer kills that timer again, which is why live stays at 100.
    const auto raised = raisedBy([&] { extra->SetInterval(5); });
    // The code is 0x80040000 as a signed number plus 13651: -2147221504 + 13651 = -2147207853.
    EXPECT_EQ(raised.code, -2147207853);
    EXPECT_EQ(raised.description, "No more than 10 timers allowed per class");
    EXPECT_EQ(raised.source, "Calivox.WindowProc");
    EXPECT_EQ(extra->Interval(), 0);
    EXPECT_EQ(extra->SystemTimerId(), 0);
    EXPECT_EQ(service.live.size(), 100U);

    int otherSlot = -1;
    std::uint16_t otherUsed = 0;
    std::thread other([&] {
        FakeTimerService own;
        mTimer::SetThreadService(&own);
        auto t = makeCom<cTimer>();
        t->SetInterval(5);
        otherSlot = mTimer::SlotOf(*t);
        otherUsed = mTimer::UsedSlots();
        t->SetInterval(0);
    });
    // The join comes before the two results are read, so the writes of the other thread are
    // complete and visible.
    other.join();
    EXPECT_EQ(otherSlot, 1);
    EXPECT_EQ(otherUsed, 1);
    stopAll(running);
}

TEST_F(TimerTest, AServiceThatMakesNoTimerGives13652AndLeavesTheTimerStopped) {
    auto t = timer();
    service.refuse = true;
    auto raised = raisedBy([&] { t->SetInterval(20); });
    EXPECT_EQ(raised.code, -2147207852);
    EXPECT_EQ(raised.description, "Can't create system timer");
    EXPECT_EQ(t->Interval(), 0);
    EXPECT_EQ(mTimer::RunningTimers(), 0);
    // Null sends Service() to the process's default, which this test leaves unset. Interval is
    // back at 0, so writing 20 is a new value and reaches StartTimer again.
    mTimer::SetThreadService(nullptr); // no service at all: the same
    EXPECT_EQ(raisedBy([&] { t->SetInterval(20); }).code, -2147207852);
}

TEST_F(TimerTest, TicksAndPulsesRaiseThatTimeForEverySinkUntilItUnadvises) {
    auto t = timer();
    auto first = makeCom<TimerSink>();
    auto second = makeCom<TimerSink>();
    // As a client finds it: the object's container, the point of the event interface's IID.
    platform::IConnectionPoint* point =
        platform::connectionPoints(t.get())->FindConnectionPoint(IcTimerEvents::kId);
    ASSERT_EQ(point, &t->eventPoint());
    const std::uint32_t cookie = *point->Advise(first);
    ASSERT_TRUE(point->Advise(second));
    t->PulseTimer(); // a stopped timer pulses by hand
    EXPECT_EQ(first->count, 1);
    t->SetInterval(10);
    service.tick(t->SystemTimerId());
    service.tick(9999); // no slot: ignored
    EXPECT_EQ(first->count, 2);
    EXPECT_EQ(second->count, 2);
    EXPECT_TRUE(point->Unadvise(cookie));
    // The first sink stays at 2, its pulse by hand and one tick, while the second goes on to 3.
    service.tick(t->SystemTimerId());
    EXPECT_EQ(first->count, 2);
    EXPECT_EQ(second->count, 3);
}

TEST_F(TimerTest, AFailingHandlerLeavesTheTickAndTheTimerRunning) {
    auto t = timer();
    auto sink = makeCom<TimerSink>();
    sink->fail = true;
    ASSERT_TRUE(t->eventPoint().Advise(sink));
    t->SetInterval(10);
    EXPECT_NO_THROW(service.tick(t->SystemTimerId()));
    // The second tick shows that the first failure left the timer in its slot, where TimerCallback
    // finds it by id.
    EXPECT_NO_THROW(service.tick(t->SystemTimerId()));
    EXPECT_EQ(sink->count, 2);
    EXPECT_EQ(t->Interval(), 10);
    EXPECT_EQ(mTimer::SlotOf(*t), 1);
}

TEST_F(TimerTest, ARunningTimerOutlivesItsClientsUntilItsThreadEnds) {
    auto sink = makeCom<TimerSink>();
    std::weak_ptr<int> alive;
    // The service is declared outside the thread so that it is still there for the ticks and for
    // the whole of the thread's end.
    FakeTimerService own;
    std::thread other([&] {
        mTimer::SetThreadService(&own);
        // A plain pointer adds no reference, so after the inner block the slot alone keeps the
        // timer alive.
        cTimer* raw = nullptr;
        {
            auto t = makeCom<cTimer>();
            auto token = std::make_shared<int>(0);
            // The local token goes with the block, so from then on alive tells whether the timer
            // still exists.
            alive = token;
            t->holdUntilDestroyed(token);
            ASSERT_TRUE(t->eventPoint().Advise(sink));
            t->SetInterval(10);
            raw = t.get();
        }
        own.tick(raw->SystemTimerId()); // the slot holds it
        EXPECT_FALSE(alive.expired());
    });
    // The join returns after the thread's thread_local objects are destroyed, the timer table
    // among them, so the checks below see its effect.
    other.join();
    EXPECT_EQ(sink->count, 1);
    EXPECT_TRUE(alive.expired()) << "the thread's end ended its timers";
}

} // namespace
} // namespace calivox
