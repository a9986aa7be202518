// Tests of the re-entrant critical section and the counting semaphore.
#include <platform/sync/critical_section.h>
#include <platform/sync/semaphore.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(CriticalSection, IsReentrantAndExcludesOtherThreadsUntilFullyReleased) {
    platform::CriticalSection section;
    // The attempt has to come from another thread, because the owner would get a re-entrant
    // section again. A successful attempt is unlocked on that same thread before it ends.
    auto otherThreadGetsIt = [&] {
        bool got = false;
        std::thread other([&] {
            got = section.tryLock();
            if (got)
                section.unlock();
        });
        other.join();
        return got;
    };
    {
        platform::CriticalSectionLock outer(section);
        platform::CriticalSectionLock inner(section);
        EXPECT_FALSE(otherThreadGetsIt());
    }
    // Both guards are gone here, so the two nested entries have been matched by two exits.
    EXPECT_TRUE(otherThreadGetsIt());
}

TEST(CriticalSection, SerialisesIncrementsFromManyThreads) {
    platform::CriticalSection section;
    // A plain long on purpose: without mutual exclusion, increments could be lost and the total
    // would fall short of 4 * 10000.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                platform::CriticalSectionLock lock(section);
                ++counter;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Semaphore, AcquireTimesOutAtZeroAndIsSatisfiedByARelease) {
    platform::Semaphore semaphore(0, 2);
    EXPECT_FALSE(semaphore.acquire(30));
    // The release may come before or after the acquire starts; the unit is counted, so it is not
    // lost either way.
    std::thread releaser([&] { EXPECT_TRUE(semaphore.release()); });
    EXPECT_TRUE(semaphore.acquire(10000));
    releaser.join();
    EXPECT_EQ(semaphore.count(), 0);
}

TEST(Semaphore, RefusesReleasesPastTheMaximumOrNotPositive) {
    platform::Semaphore semaphore(1, 3);
    // With 1 of 3 units present there is room for 2. Releasing 3 is refused as a whole, not cut
    // down to 2, so the count is still 1 afterwards.
    EXPECT_FALSE(semaphore.release(3));
    EXPECT_FALSE(semaphore.release(0));
    EXPECT_FALSE(semaphore.release(-1));
    EXPECT_EQ(semaphore.count(), 1);
    EXPECT_TRUE(semaphore.release(2));
    EXPECT_EQ(semaphore.count(), 3);
    EXPECT_FALSE(semaphore.release());
}

TEST(Semaphore, BringsOutOfRangeCountsIntoRange) {
    EXPECT_EQ(platform::Semaphore(5, 2).count(), 2);
    EXPECT_EQ(platform::Semaphore(-1, 2).count(), 0);
    // A maximum of 0 would make every release fail, so it is raised to 1.
    EXPECT_EQ(platform::Semaphore(0, 0).maximum(), 1);
}

TEST(Semaphore, ReleaseOfSeveralUnitsWakesAsManyWaiters) {
    platform::Semaphore semaphore(0, 3);
    std::atomic<int> acquired{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (semaphore.acquire(10000))
                ++acquired;
        });
    // Waiters already asleep are woken together, and those that arrive later find their unit in
    // the count, so the result does not depend on thread timing.
    EXPECT_TRUE(semaphore.release(3));
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(acquired.load(), 3);
}

} // namespace
