// Tests of worker threads: cooperative stop, bounded join and the report of a late thread.
#include "report_capture.h"

#include <platform/sync/worker_thread.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using platform::Event;
using platform::StopToken;
using platform::WorkerThread;

namespace {

using platform::testing::kWaitDeadlineMs;

// The function checks its token every 5 ms, so a stop request ends it long before the join's
// limit, and a normal return leaves no failure text.
TEST(WorkerThread, StopsCooperativelyWithinTheBound) {
    WorkerThread worker("polite");
    Event started(true);
    ASSERT_TRUE(worker.start([&](StopToken& stop) {
        started.set();
        while (!stop.waitForStop(5)) {
        }
    }));
    // Makes sure the stop request reaches a function that is already running.
    ASSERT_TRUE(started.wait(kWaitDeadlineMs));
    EXPECT_TRUE(worker.isRunning());
    EXPECT_TRUE(worker.stopAndJoin(kWaitDeadlineMs));
    EXPECT_FALSE(worker.isRunning());
    EXPECT_FALSE(worker.failure());
}

TEST(WorkerThread, AbandonsALeasedThreadThatIgnoresItsStopAndItKeepsItsLease) {
    synctest::ReportCapture reports;
    struct Used {
        Event ended{true};
    };
    auto used = std::make_shared<Used>();
    // Watches the lease without holding a reference that would prolong it.
    const std::weak_ptr<Used> watch = used;
    Event release(true);
    auto worker = std::make_unique<WorkerThread>("stubborn");
    ASSERT_TRUE(worker->start(
        [&release, u = used.get()](StopToken&) {
            // Ignores the token, yet is bounded, so the thread ends even if it is never released.
            release.wait(kWaitDeadlineMs);
            u->ended.set(); // reached through a plain pointer: only the lease keeps it valid
        },
        used));
    // After 30 ms the lease lets the join detach the thread instead of keeping it joinable.
    EXPECT_FALSE(worker->stopAndJoin(30));
    // Still answered after the detach, because the finished event lives in the state shared with
    // the thread.
    EXPECT_TRUE(worker->isRunning());
    EXPECT_TRUE(reports.any("'stubborn' did not end"));

    // The thread outlives its WorkerThread and its owner's reference, and still ends cleanly.
    worker.reset();
    // Drops the last reference outside the thread; the WorkerThread itself only recorded that
    // there was a lease.
    used.reset();
    EXPECT_FALSE(watch.expired()) << "the thread holds its lease";
    release.set();
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return watch.expired(); }))
        << "the lease went as the thread ended";
}

TEST(WorkerThread, AThreadWithoutALeaseIsNeverLeftRunningByItsOwner) {
    synctest::ReportCapture reports;
    Event release(true);
    Event ended(true);
    auto worker = std::make_unique<WorkerThread>("unleased");
    ASSERT_TRUE(worker->start([&](StopToken&) {
        release.wait(kWaitDeadlineMs);
        ended.set();
    }));
    // Times out as with a lease, but the thread stays joinable.
    EXPECT_FALSE(worker->stopAndJoin(30));
    EXPECT_TRUE(reports.any("'unleased' did not end"));
    EXPECT_TRUE(worker->isRunning()) << "reported, and still the owner's to join";
    // The destructor below blocks this thread, so another one has to release the worker.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.set();
    });
    // Waits about 100 ms for the release, well within the destructor's 5000 ms limit.
    worker.reset();
    EXPECT_TRUE(ended.isSet()) << "the owner went only after its thread had ended";
    releaser.join();
}

TEST(WorkerThread, CatchesAndReportsAnExceptionEscapingTheFunction) {
    synctest::ReportCapture reports;
    WorkerThread worker("thrower");
    ASSERT_TRUE(worker.start([](StopToken&) { throw std::runtime_error("sensor gone"); }));
    // The failure text is stored before the finished event is set, so it can be read once join()
    // returns true.
    EXPECT_TRUE(worker.join(kWaitDeadlineMs));
    ASSERT_TRUE(worker.failure());
    EXPECT_EQ(*worker.failure(), "sensor gone");
    EXPECT_TRUE(reports.any("'thrower' ended by an exception: sensor gone"));

    // Each start makes a fresh state, so the earlier text is gone. An int carries no message,
    // hence the generic text.
    ASSERT_TRUE(worker.start([](StopToken&) { throw 42; }));
    EXPECT_TRUE(worker.join(kWaitDeadlineMs));
    EXPECT_EQ(worker.failure().value_or(""), "unknown exception");
}

TEST(WorkerThread, RefusesASecondStartWhileRunningAndRestartsAfterTheEnd) {
    WorkerThread worker("again");
    Event release(true);
    ASSERT_TRUE(worker.start([&](StopToken&) { release.wait(kWaitDeadlineMs); }));
    // Refused before anything is replaced, so the first run goes on undisturbed.
    platform::Status second = worker.start([](StopToken&) {});
    EXPECT_FALSE(second.ok());
    EXPECT_NE(second.message().find("still running"), std::string::npos);
    release.set();
    EXPECT_TRUE(worker.join(kWaitDeadlineMs));

    Event ranAgain(true);
    ASSERT_TRUE(worker.start([&](StopToken&) { ranAgain.set(); }));
    EXPECT_TRUE(ranAgain.wait(kWaitDeadlineMs));
    EXPECT_TRUE(worker.join(kWaitDeadlineMs));
    // An empty function is refused before any thread is created.
    EXPECT_FALSE(worker.start(nullptr).ok());
}

TEST(WorkerThread, JoinWithoutStopTimesOutAndLeavesTheThreadRunning) {
    WorkerThread worker("waiting");
    ASSERT_TRUE(worker.start([](StopToken& stop) { stop.waitForStop(kWaitDeadlineMs); }));
    // A plain join() that times out neither requests a stop nor detaches, so stopAndJoin() can
    // still end the thread.
    EXPECT_FALSE(worker.join(30));
    EXPECT_TRUE(worker.isRunning());
    EXPECT_TRUE(worker.stopAndJoin(kWaitDeadlineMs));
}

TEST(WorkerThread, DestructorStopsAndJoinsARunningThread) {
    // Declared outside the block so that it outlives the worker and can be checked after the
    // destructor.
    Event ended(true);
    {
        WorkerThread worker("scoped");
        ASSERT_TRUE(worker.start([&](StopToken& stop) {
            stop.waitForStop(kWaitDeadlineMs);
            ended.set();
        }));
    }
    EXPECT_TRUE(ended.isSet());
}

TEST(StopToken, StopEventJoinsAWaitForAnyBesideOtherEvents) {
    StopToken token;
    Event work(false);
    // The position gives the result: 0 for work, 1 for the stop event.
    std::array<Event*, 2> events{&work, &token.stopEvent()};
    // A zero time-out only polls; with neither event set the result is -1.
    EXPECT_EQ(platform::waitForAny(events, 0), -1);
    token.requestStop();
    EXPECT_TRUE(token.stopRequested());
    EXPECT_EQ(platform::waitForAny(events, 0), 1);
    // The stop event is manual reset, so the wait that returned 1 did not consume it.
    EXPECT_TRUE(token.stopRequested()) << "a stop stays requested";
}

} // namespace
