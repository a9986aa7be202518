// Tests of the UI message queue: order, many posters, dead targets, nesting, wake hook, errors.
#include "report_capture.h"

#include <platform/sync/event.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using platform::MessageQueue;
using platform::MessageTarget;
using platform::WM_USER;

namespace {

using platform::testing::kWaitDeadlineMs;

struct Received {
    std::uint32_t msg;
    std::uintptr_t w;
    std::intptr_t l;
};

// Records what it receives; an optional action runs inside the handler.
class Recorder : public MessageTarget {
public:
    explicit Recorder(MessageQueue& queue) : MessageTarget(queue) {}
    // Runs before the members below are destroyed, so a handler still running on the queue's
    // thread cannot be left using a dead mutex, vector or action.
    ~Recorder() override { stopMessages(); }

    void onMessage(std::uint32_t msg, std::uintptr_t w, std::intptr_t l) override {
        {
            std::lock_guard lock(mutex);
            received.push_back({msg, w, l});
        }
        // Called after the lock is released, because an action may drain the queue and so re-enter
        // onMessage() on this thread, which would lock the non-recursive mutex twice.
        if (action)
            action(msg);
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return received.size();
    }

    std::mutex mutex;
    std::vector<Received> received;
    std::function<void(std::uint32_t)> action;
};

class MessageQueueTest : public ::testing::Test {
protected:
    // Makes the test's own thread the owner, so that its processPending() calls handle messages.
    void SetUp() override { ASSERT_TRUE(queue.attachToCurrentThread()); }
    MessageQueue queue;
};

TEST_F(MessageQueueTest, HandlesMessagesAndCallablesInPostingOrder) {
    Recorder target(queue);
    std::vector<int> order;
    // Logs the offset from WM_USER, so messages 1 and 3 and the callable's 2 show whether both
    // kinds of post share one order.
    target.action = [&](std::uint32_t msg) { order.push_back(static_cast<int>(msg - WM_USER)); };
    queue.post(&target, WM_USER + 1, 7, -7);
    queue.post([&] { order.push_back(2); });
    queue.post(&target, WM_USER + 3, 0, 0);
    EXPECT_EQ(queue.pendingCount(), 3u);
    EXPECT_EQ(queue.processPending(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(target.received[0].w, 7u);
    EXPECT_EQ(target.received[0].l, -7);
    EXPECT_EQ(queue.processPending(), 0);
}

TEST_F(MessageQueueTest, NothingIsLostAndEachThreadsOrderIsKeptUnderManyPosters) {
    Recorder target(queue);
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    std::atomic<int> callables{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // wParam names the poster and lParam is its running number, which lets the check
                // below follow each thread's order separately.
                queue.post(&target, WM_USER, static_cast<std::uintptr_t>(t), i);
                if (i % 100 == 0)
                    queue.post([&] { ++callables; });
            }
        });
    const std::size_t expected = kThreads * kEach;
    // The condition counts target messages only. The drain after the joins picks up whatever may
    // still be queued.
    EXPECT_TRUE(queue.runUntil([&] { return target.count() == expected; }, kWaitDeadlineMs));
    for (auto& poster : posters)
        poster.join();
    queue.processPending();

    ASSERT_EQ(target.received.size(), expected);
    // Starting at -1 makes 0 the first number expected from each thread. After that each must be
    // one above the last, so a lost, repeated or swapped message fails.
    std::vector<std::intptr_t> last(kThreads, -1);
    for (const Received& r : target.received) {
        ASSERT_LT(r.w, static_cast<std::uintptr_t>(kThreads));
        EXPECT_EQ(r.l, last[r.w] + 1) << "thread " << r.w;
        last[r.w] = r.l;
    }
    // Each poster adds a callable at i = 0, 100, ... 1900, which is 20 each and 160 in all.
    EXPECT_EQ(callables.load(), kThreads * kEach / 100);
}

TEST_F(MessageQueueTest, DestroyedTargetReceivesNothing) {
    auto doomed = std::make_unique<Recorder>(queue);
    Recorder survivor(queue);
    // Kept as a number so the compiler sees no use of a freed pointer: the queue only compares it.
    volatile std::uintptr_t staleAddress = reinterpret_cast<std::uintptr_t>(doomed.get());
    auto stale = [&staleAddress] { return reinterpret_cast<MessageTarget*>(staleAddress); };
    queue.post(stale(), WM_USER, 1, 1);
    queue.post(&survivor, WM_USER, 2, 2);
    // The first stale message was queued while its target lived and the second is posted after its
    // death. Both are dropped and neither is counted, which leaves 1 for the survivor.
    doomed.reset();
    queue.post(stale(), WM_USER, 3, 3); // a stale pointer is never dereferenced
    EXPECT_EQ(queue.processPending(), 1);
    EXPECT_EQ(survivor.count(), 1u);
}

TEST_F(MessageQueueTest, TargetDestroyedByAnEarlierHandlerGetsNoQueuedMessage) {
    auto victim = std::make_unique<Recorder>(queue);
    Recorder killer(queue);
    // The victim dies on the queue's thread while its own message is already queued behind the
    // killer's, so registration has to be checked when a message is handled, not just when it is
    // posted.
    killer.action = [&](std::uint32_t) { victim.reset(); };
    queue.post(&killer, WM_USER, 0, 0);
    queue.post(victim.get(), WM_USER, 0, 0);
    queue.processPending();
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(killer.count(), 1u);
}

TEST_F(MessageQueueTest, TargetDestroyedOnAnotherThreadWaitsForItsRunningHandler) {
    auto target = std::make_unique<Recorder>(queue);
    platform::Event inHandler(true), destroyed(true);
    std::thread destroyer;
    target->action = [&](std::uint32_t) {
        destroyer = std::thread([&] {
            // Blocks in the target's destructor until the handler returns. The running action is
            // itself a member of that target, so finishing earlier would destroy it in mid-call.
            target.reset();
            destroyed.set();
        });
        inHandler.set();
        EXPECT_FALSE(destroyed.wait(50)) << "destroyed while its handler was running";
    };
    queue.post(target.get(), WM_USER, 0, 0);
    queue.processPending();
    // The handler has returned by now, so the destructor can finish.
    EXPECT_TRUE(destroyed.wait(kWaitDeadlineMs));
    destroyer.join();
}

TEST_F(MessageQueueTest, NestedDrainHandlesEachMessageOnceAndInOrder) {
    Recorder target(queue);
    std::vector<std::string> log;
    target.action = [&](std::uint32_t msg) {
        // Only message 1 opens a nested loop; the others just log their number.
        if (msg != WM_USER + 1) {
            log.push_back(std::to_string(msg - WM_USER));
            return;
        }
        log.push_back("1 begins");
        // Message 4 is queued behind 2 and 3, so the nested loop has to handle those first, and
        // the outer drain must not handle them again once message 1 ends.
        queue.post(&target, WM_USER + 4, 0, 0); // posted from inside a handler
        // A modal loop: drains the rest re-entrantly until message 4 has come.
        EXPECT_TRUE(queue.runUntil([&] { return log.back() == "4"; }, kWaitDeadlineMs));
        log.push_back("1 ends");
    };
    for (std::uint32_t i = 1; i <= 3; ++i)
        queue.post(&target, WM_USER + i, 0, 0);
    queue.processPending();
    // A second drain would bring out any message left over or queued twice.
    queue.processPending();
    EXPECT_EQ(log, (std::vector<std::string>{"1 begins", "2", "3", "4", "1 ends"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MessageQueueTest, HandlerExceptionIsReportedAndTheQueueGoesOn) {
    synctest::ReportCapture reports;
    Recorder target(queue);
    target.action = [](std::uint32_t msg) {
        if (msg == WM_USER + 1)
            throw std::runtime_error("bad state");
    };
    bool later = false;
    queue.post(&target, WM_USER + 1, 0, 0);
    // An int carries no what() text, so the report falls back to "unknown exception".
    queue.post([] { throw 1; });
    queue.post([&] { later = true; });
    // Handlers that throw still count as handled.
    EXPECT_EQ(queue.processPending(), 3);
    EXPECT_TRUE(later);
    EXPECT_TRUE(reports.any("message 0x0401 ended by an exception: bad state"));
    EXPECT_TRUE(reports.any("posted work ended by an exception: unknown exception"));
}

TEST_F(MessageQueueTest, WakeHookRunsOnThePosterOncePerDrain) {
    std::atomic<int> wakes{0};
    std::thread::id wokenOn;
    queue.setWakeHook([&] {
        wokenOn = std::this_thread::get_id();
        ++wakes;
    });
    std::thread poster([&] {
        queue.post([] {});
        queue.post([] {});
    });
    // Read before the join, because a joined std::thread no longer reports the id it ran under.
    const std::thread::id posterId = poster.get_id();
    poster.join();
    // The second post finds the first one's wake still pending, so the hook is not called again.
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(wokenOn, posterId);

    // Starting a drain clears the pending wake, so the next post calls the hook a second time.
    queue.processPending();
    queue.post([] {});
    EXPECT_EQ(wakes.load(), 2);

    // A hook installed while messages wait is called at once, so none is stranded.
    std::atomic<int> lateWakes{0};
    // The message posted just above is still waiting, which is what makes this hook run during its
    // installation.
    queue.setWakeHook([&] { ++lateWakes; });
    EXPECT_EQ(lateWakes.load(), 1);
    queue.setWakeHook(nullptr);
    EXPECT_EQ(queue.processPending(), 1);
}

TEST_F(MessageQueueTest, PostFromAHandlerDuringADrainAsksForAnotherDrain) {
    int wakes = 0;
    queue.setWakeHook([&] { ++wakes; });
    bool second = false;
    // The inner post happens while the drain is running. The wake was cleared when that drain
    // began, so the hook runs again, and the inner work waits for the next drain.
    queue.post([&] { queue.post([&] { second = true; }); });
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(queue.processPending(), 1) << "only what was queued when the drain began";
    EXPECT_EQ(wakes, 2);
    EXPECT_FALSE(second);
    EXPECT_EQ(queue.processPending(), 1);
    EXPECT_TRUE(second);
}

TEST_F(MessageQueueTest, OnlyTheOwnerThreadHandlesMessages) {
    synctest::ReportCapture reports;
    bool ran = false;
    queue.post([&] { ran = true; });
    int handledElsewhere = -1;
    // Both results start at values the test would reject, so they pass only if the other thread
    // really overwrote them.
    bool ownerElsewhere = true;
    std::thread other([&] {
        // True if the thread either counts as owner or manages to become it; an owned queue must
        // refuse both.
        ownerElsewhere = queue.isOwnerThread() || queue.attachToCurrentThread();
        handledElsewhere = queue.processPending();
    });
    other.join();
    EXPECT_FALSE(ownerElsewhere);
    EXPECT_EQ(handledElsewhere, 0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(reports.any("does not own it"));
    EXPECT_TRUE(queue.isOwnerThread());
    // The refused drain left the message queued for the real owner.
    EXPECT_EQ(queue.processPending(), 1);
}

TEST_F(MessageQueueTest, RunForHandlesWhatOtherThreadsPostAndReturnsFalseWhenIdle) {
    EXPECT_FALSE(queue.runFor(20));
    std::thread poster([&] { queue.post([] {}); });
    // Joined first, so the message is certainly waiting when runFor() starts.
    poster.join();
    EXPECT_TRUE(queue.runFor(20));
}

TEST_F(MessageQueueTest, RunUntilTimesOutAndSeesAConditionChangedWithoutAPost) {
    EXPECT_FALSE(queue.runUntil([] { return false; }, 20));
    std::atomic<bool> flag{false};
    std::thread setter([&] {
        // Set before wake(), so that a loop woken by it sees the new value; nothing is posted
        // here.
        flag = true;
        queue.wake();
    });
    EXPECT_TRUE(queue.runUntil([&] { return flag.load(); }, kWaitDeadlineMs));
    setter.join();
}

TEST_F(MessageQueueTest, InvokeRunsWorkOnTheOwnerAndReturnsItsOutcome) {
    std::thread::id ranOn;
    platform::Status fromWorker, failed;
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        // Blocks the worker until the owner has run the work, so the owner has to drain the queue
        // below before it joins the worker.
        fromWorker = queue.invoke([&] { ranOn = std::this_thread::get_id(); }, kWaitDeadlineMs);
        failed = queue.invoke([] { throw std::runtime_error("no stage"); }, kWaitDeadlineMs);
        workerDone = true;
        queue.wake();
    });
    EXPECT_TRUE(queue.runUntil([&] { return workerDone.load(); }, kWaitDeadlineMs));
    worker.join();
    EXPECT_TRUE(fromWorker.ok());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The exception's text must come back inside the status; the rest of the message is left open.
    EXPECT_NE(failed.message().find("no stage"), std::string::npos);

    bool inline_ = false;
    // A zero time-out does no harm here, because on the owner thread the work runs directly and
    // has no queue to wait in.
    EXPECT_TRUE(queue.invoke([&] { inline_ = true; }, 0).ok()) << "called on the owner: at once";
    EXPECT_TRUE(inline_);
}

TEST_F(MessageQueueTest, InvokeNotTakenInTimeIsWithdrawnAndNeverRuns) {
    bool ran = false;
    platform::Status outcome;
    std::thread worker([&] { outcome = queue.invoke([&] { ran = true; }, 20); });
    // The owner sits in this join without draining, so the work cannot begin within its 20 ms and
    // invoke() has to give up.
    worker.join();
    EXPECT_EQ(outcome.code(), 110);
    // A drain after the time-out must not run the withdrawn work, whose caller has already
    // returned.
    queue.processPending();
    EXPECT_FALSE(ran);
}

TEST(UiQueue, IsOneQueueForTheProcess) {
    EXPECT_EQ(&platform::uiQueue(), &platform::uiQueue());
}

TEST(MessageTarget, MayOutliveItsQueue) {
    auto queue = std::make_unique<MessageQueue>();
    Recorder target(*queue);
    queue->post(&target, WM_USER, 0, 0);
    // The queue goes first, with a message for the target still in it. The target later
    // unregisters through the state it shares with the queue.
    queue.reset();
    SUCCEED(); // the target's destructor runs after the queue's without touching freed memory
}

} // namespace
