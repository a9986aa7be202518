// Tests of events and of waits for one, any or all of several events.
#include <platform/sync/event.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

using platform::Event;

namespace {

using platform::testing::kWaitDeadlineMs;
constexpr std::int64_t kShort = 30; // "must time out" bound

struct ResetKind {
    const char* name;
    bool manual;
};

// Each TEST_P below runs twice, once with a manual-reset and once with an auto-reset event, so
// expectations that differ between the two are written in terms of GetParam().manual.
class EventKinds : public ::testing::TestWithParam<ResetKind> {};

TEST_P(EventKinds, WaitTimesOutWhileUnsetAndSucceedsOnceSetByAnotherThread) {
    Event event(GetParam().manual);
    EXPECT_FALSE(event.wait(kShort));
    EXPECT_FALSE(event.wait(0));

    std::thread setter([&] { event.set(); });
    // The setter may run before or after this wait begins. Both orders pass, because a set event
    // stays set until a wait consumes it or it is reset.
    EXPECT_TRUE(event.wait(kWaitDeadlineMs));
    setter.join();
    // Manual reset stays set after releasing a waiter; auto reset is consumed by it.
    EXPECT_EQ(event.isSet(), GetParam().manual);

    // A look without waiting sees a set event and consumes it as a wait does.
    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_EQ(event.isSet(), GetParam().manual);
}

TEST_P(EventKinds, OneSetReleasesEveryWaiterWhenManualAndExactlyOneWhenAuto) {
    Event event(GetParam().manual);
    // Set before the waiters exist, so none of them can miss it.
    event.set();
    std::atomic<int> released{0};
    std::array<std::thread, 4> waiters;
    for (auto& waiter : waiters)
        waiter = std::thread([&] {
            // In the auto case one waiter consumes the event and no second set follows, so the
            // other three run into this time-out and released stays at 1.
            if (event.wait(300))
                ++released;
        });
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released.load(), GetParam().manual ? 4 : 1);
}

// The last argument turns each parameter's name into the test's suffix, so a failure shows whether
// the Manual or the Auto variant broke.
INSTANTIATE_TEST_SUITE_P(Reset, EventKinds,
                         ::testing::Values(ResetKind{"Manual", true}, ResetKind{"Auto", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Event, ResetClearsAndInitialStateIsHonoured) {
    Event event(true, true);
    EXPECT_TRUE(event.isSet());
    event.reset();
    EXPECT_FALSE(event.wait(0));
}

TEST(WaitForAny, TimesOutWhenNoneIsSetAndOnEmptyList) {
    Event a(false), b(true);
    std::array<Event*, 2> both{&a, &b};
    EXPECT_EQ(platform::waitForAny(both, kShort), -1);
    // An empty list can never yield an index, so it gives -1; waitForAll on an empty list gives
    // true instead.
    EXPECT_EQ(platform::waitForAny({}, 0), -1);
}

TEST(WaitForAny, ReturnsLowestSetIndexAndConsumesOnlyThatAutoEvent) {
    Event a(false), b(false), c(false);
    std::array<Event*, 3> all{&a, &b, &c};
    b.set();
    c.set();
    // b (index 1) and c (index 2) are both set. The first call takes b and must leave c alone, the
    // second then finds c, and the third finds nothing.
    EXPECT_EQ(platform::waitForAny(all, 0), 1);
    EXPECT_FALSE(b.isSet());
    EXPECT_TRUE(c.isSet());
    EXPECT_EQ(platform::waitForAny(all, 0), 2);
    EXPECT_EQ(platform::waitForAny(all, 0), -1);
}

TEST(WaitForAny, LeavesManualEventSet) {
    Event manual(true);
    std::array<Event*, 1> one{&manual};
    manual.set();
    EXPECT_EQ(platform::waitForAny(one, 0), 0);
    EXPECT_TRUE(manual.isSet());
}

TEST(WaitForAny, IsReleasedByAnotherThread) {
    Event a(false), b(false);
    std::array<Event*, 2> both{&a, &b};
    std::thread setter([&] { b.set(); });
    EXPECT_EQ(platform::waitForAny(both, kWaitDeadlineMs), 1);
    setter.join();
    EXPECT_FALSE(b.isSet());
}

TEST(WaitForAll, TimesOutWhileOneIsUnsetAndConsumesNothing) {
    Event a(false), b(false);
    std::array<Event*, 2> both{&a, &b};
    a.set();
    EXPECT_FALSE(platform::waitForAll(both, kShort));
    // a was set throughout the failed wait, so finding it cleared would mean the group had taken
    // it without getting b.
    EXPECT_TRUE(a.isSet());
}

TEST(WaitForAll, TakesAllAutoEventsTogetherOnceTheLastIsSet) {
    // b is manual and starts set, so the group lacks only c once a is set. Success clears the auto
    // events a and c and leaves b as it was.
    Event a(false), b(true, true), c(false);
    std::array<Event*, 3> all{&a, &b, &c};
    a.set();
    std::thread setter([&] { c.set(); });
    EXPECT_TRUE(platform::waitForAll(all, kWaitDeadlineMs));
    setter.join();
    EXPECT_FALSE(a.isSet());
    EXPECT_TRUE(b.isSet()) << "a manual event stays set";
    EXPECT_FALSE(c.isSet());
    EXPECT_TRUE(platform::waitForAll({}, 0));
}

TEST(WaitForAll, LeavesAPartlySetGroupToASingleWaiter) {
    Event a(false), b(false);
    std::array<Event*, 2> both{&a, &b};
    std::atomic<bool> allTaken{false};
    std::thread group([&] { allTaken = platform::waitForAll(both, kWaitDeadlineMs); });
    a.set();
    // The group waiter must not hold a while b is unset, so a plain waiter gets it.
    EXPECT_TRUE(a.wait(kWaitDeadlineMs));
    // The plain wait above consumed a, so both events have to be set again before the group can
    // finish. Its success clears them together.
    b.set();
    a.set();
    group.join();
    EXPECT_TRUE(allTaken.load());
    EXPECT_FALSE(a.isSet());
    EXPECT_FALSE(b.isSet());
}

// Auto-reset events used as two locks. Threads take both in opposite orders; a wait for all
// that took one event before the other would deadlock here and a wait would time out.
TEST(WaitForAll, TakesAllOrNoneUnderContention) {
    // Both start set, which here means unlocked: a successful wait takes the lock by clearing the
    // event, and set() gives it back.
    Event a(false, true), b(false, true);
    std::array<Event*, 2> ab{&a, &b};
    std::array<Event*, 2> ba{&b, &a};
    std::atomic<int> holdersOfA{0};
    std::atomic<bool> failed{false};
    constexpr int kRounds = 2000;

    auto both = [&](std::array<Event*, 2>& order) {
        // Checking failed each round lets the other threads stop soon after one fails instead of
        // going through all their rounds.
        for (int i = 0; i < kRounds && !failed; ++i) {
            if (!platform::waitForAll(order, kWaitDeadlineMs)) {
                failed = true;
                return;
            }
            // A sole holder raises the counter from 0 to 1; any other result means that two
            // threads got past the wait for a at once.
            if (++holdersOfA != 1)
                failed = true;
            // Lowered before a.set(), since the next holder may start as soon as a is set and
            // would otherwise count 2.
            --holdersOfA;
            b.set();
            a.set();
        }
    };
    // Competes for a alone, so a is often taken while the two group waiters need it together with
    // b.
    auto onlyA = [&] {
        for (int i = 0; i < kRounds && !failed; ++i) {
            if (!a.wait(kWaitDeadlineMs)) {
                failed = true;
                return;
            }
            if (++holdersOfA != 1)
                failed = true;
            --holdersOfA;
            a.set();
        }
    };
    std::thread t1([&] { both(ab); });
    std::thread t2([&] { both(ba); });
    std::thread t3(onlyA);
    t1.join();
    t2.join();
    t3.join();
    EXPECT_FALSE(failed.load());
    // Each successful wait was matched by a set, so both events end as they began.
    EXPECT_TRUE(a.isSet());
    EXPECT_TRUE(b.isSet());
}

} // namespace
