// Tests of the periodic update list: suspension, membership, removal while polling, objects
// destroyed while listed, concurrent changes and the cooperative stop.
#include "root_test_support.h"

#include <hardware-control/core/update_list.h>

#include <platform/base/clock.h>
#include <platform/sync/event.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>

namespace mavik {
namespace {

using platform::ComPtr;
using test_support::CPolledObject;

constexpr UpdateListTiming kFast{1, 0, 5000, 5000};
constexpr std::int64_t kWait = platform::testing::kWaitDeadline.count();

ComPtr<CPolledObject> polled() {
    return platform::makeCom<CPolledObject>();
}

TEST(UpdateList, ObjectAddedWhileSuspendedIsAppendedButNotUpdatedUntilResumed) {
    CUpdateList list(kFast);
    auto object = polled();
    ASSERT_TRUE(list.IsSuspended());
    ASSERT_TRUE(list.Add(*object));
    ASSERT_TRUE(list.WaitForPass(kWait));
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_TRUE(list.IsListed(*object));
    EXPECT_FALSE(list.Contains(*object)) << "a listed object is not contained while suspended";
    EXPECT_EQ(object->updates.load(), 0);

    EXPECT_TRUE(list.SetSuspended(false)) << "returns the previous value";
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_GT(object->updates.load(), 0);
    EXPECT_TRUE(list.Contains(*object));
}

TEST(UpdateList, RemovingAnUnlistedObjectReturnsTrueAndChangesNothing) {
    CUpdateList list(kFast);
    auto listed = polled();
    auto stranger = polled();
    ASSERT_TRUE(list.Add(*listed));
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_TRUE(list.Remove(*stranger));
    EXPECT_TRUE(list.IsListed(*listed));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(UpdateList, AddingTwiceListsOnce) {
    CUpdateList list(kFast);
    auto object = polled();
    ASSERT_TRUE(list.Add(*object));
    ASSERT_TRUE(list.Add(*object));
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(UpdateList, RemoveWaitsForTheRunningUpdateAndNoUpdateFollows) {
    CUpdateList list(kFast);
    auto object = polled();
    object->blockUntil = std::make_shared<platform::Event>(true);
    object->entered = std::make_shared<platform::Event>(true);
    ASSERT_TRUE(list.Add(*object));
    (void)list.SetSuspended(false);
    ASSERT_TRUE(object->entered->wait(kWait));

    auto removed = std::async(std::launch::async, [&] { return list.Remove(*object); });
    EXPECT_EQ(removed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "Remove returned while the object's Update was still running";
    object->blockUntil->set();
    EXPECT_TRUE(removed.get());
    EXPECT_FALSE(object->inUpdate.load());

    const int count = object->updates.load();
    ASSERT_TRUE(list.WaitForPass(kWait));
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_EQ(object->updates.load(), count);
    EXPECT_FALSE(list.IsListed(*object));
}

TEST(UpdateList, RemoveThatWaitsInVainSaysSo) {
    std::vector<std::string> notes;
    UpdateListTiming timing = kFast;
    timing.removeWaitMs = 20;
    CUpdateList list(timing, [&](std::string_view note) { notes.emplace_back(note); });
    auto object = polled();
    object->blockUntil = std::make_shared<platform::Event>(true);
    object->entered = std::make_shared<platform::Event>(true);
    ASSERT_TRUE(list.Add(*object));
    (void)list.SetSuspended(false);
    ASSERT_TRUE(object->entered->wait(kWait));
    EXPECT_TRUE(list.Remove(*object));
    object->blockUntil->set();
    EXPECT_EQ(notes, std::vector<std::string>{"Update ?"});
}

TEST(UpdateList, ObjectDestroyedWhileListedLeavesTheList) {
    CUpdateList list(kFast);
    auto kept = polled();
    auto dropped = polled();
    ASSERT_TRUE(list.Add(*kept));
    ASSERT_TRUE(list.Add(*dropped));
    (void)list.SetSuspended(false);
    ASSERT_TRUE(list.WaitForPass(kWait));
    dropped.reset(); // never removed itself
    EXPECT_EQ(list.Count(), 1u);
    const int before = kept->updates.load();
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_GT(kept->updates.load(), before);
}

TEST(UpdateList, ConcurrentAddsRemovesAndReleasesDuringPassesLoseNothing) {
    CUpdateList list(UpdateListTiming{0, 0, 5000, 5000});
    (void)list.SetSuspended(false);
    constexpr int kThreads = 4;
    constexpr int kObjectsPerThread = 4;
    constexpr int kRounds = 200;
    std::vector<std::vector<ComPtr<CPolledObject>>> kept(kThreads);
    for (auto& objects : kept)
        for (int i = 0; i < kObjectsPerThread; ++i)
            objects.push_back(polled());

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            for (int round = 0; round < kRounds; ++round) {
                CPolledObject& object = *kept[t][random() % kObjectsPerThread];
                if (random() % 2)
                    (void)list.Add(object);
                else
                    (void)list.Remove(object);
                // Short-lived objects that go away while listed, without removing themselves.
                auto transient = polled();
                (void)list.Add(*transient);
            }
            for (auto& object : kept[t])
                (void)list.Add(*object);
        });
    }
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(kThreads * kObjectsPerThread));
    for (auto& objects : kept)
        for (auto& object : objects)
            EXPECT_TRUE(list.IsListed(*object));
}

TEST(UpdateList, PausesSeparateObjectsAndPasses) {
    CUpdateList list(UpdateListTiming{40, 15, 5000, 5000});
    auto times = std::make_shared<std::vector<std::pair<const CPolledObject*, std::int64_t>>>();
    auto lock = std::make_shared<std::mutex>();
    auto first = polled();
    auto second = polled();
    for (auto* object : {first.get(), second.get()}) {
        object->times = times;
        object->timesLock = lock;
        ASSERT_TRUE(list.Add(*object));
    }
    (void)list.SetSuspended(false);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(list.WaitForPass(kWait));
    list.SuspendThread();
    std::lock_guard guard(*lock);
    ASSERT_GE(times->size(), 4u);
    for (std::size_t i = 1; i < times->size(); ++i) {
        const std::int64_t gap = (*times)[i].second - (*times)[i - 1].second;
        const bool newPass = (*times)[i].first == first.get();
        EXPECT_GE(gap, newPass ? 40 + 15 : 15) << "between poll " << i - 1 << " and " << i;
    }
}

TEST(UpdateList, SuspendedThreadDoesNoPassesUntilResumed) {
    CUpdateList list(kFast);
    auto object = polled();
    ASSERT_TRUE(list.Add(*object));
    (void)list.SetSuspended(false);
    ASSERT_TRUE(list.WaitForPass(kWait));
    list.SuspendThread();
    const int count = object->updates.load();
    EXPECT_FALSE(list.WaitForPass(50));
    EXPECT_EQ(object->updates.load(), count);
    list.ResumeThread();
    ASSERT_TRUE(list.WaitForPass(kWait));
    ASSERT_TRUE(list.WaitForPass(kWait));
    EXPECT_GT(object->updates.load(), count);
}

TEST(UpdateList, DestructionStopsThePollingThreadPromptly) {
    auto objects = std::vector<ComPtr<CPolledObject>>{polled(), polled(), polled()};
    const std::int64_t start = platform::tickCountMilliseconds();
    {
        CUpdateList list; // the real pauses: 150 ms between passes, 50 ms between objects
        for (auto& object : objects)
            ASSERT_TRUE(list.Add(*object));
        (void)list.SetSuspended(false);
        ASSERT_TRUE(list.WaitForPass(kWait));
    }
    // One pass of three objects takes 150 ms; the stop must not wait for the pauses.
    EXPECT_LT(platform::tickCountMilliseconds() - start, 1500);
}

TEST(UpdateList, ThreadStuckInUpdateIsReportedAndLeftToEnd) {
    std::vector<std::string> notes;
    auto object = polled();
    object->blockUntil = std::make_shared<platform::Event>(true);
    object->entered = std::make_shared<platform::Event>(true);
    {
        CUpdateList list(UpdateListTiming{1, 0, 5000, 50},
                         [&](std::string_view note) { notes.emplace_back(note); });
        ASSERT_TRUE(list.Add(*object));
        (void)list.SetSuspended(false);
        ASSERT_TRUE(object->entered->wait(kWait));
    }
    EXPECT_EQ(notes, std::vector<std::string>{"Update Thread endet nicht"});
    object->blockUntil->set(); // the thread finishes its poll and ends by itself
}

} // namespace
} // namespace mavik
