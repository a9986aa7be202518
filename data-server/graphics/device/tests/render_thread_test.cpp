// The render thread's protocol with a scripted Render, no window needed: restarts cancel the
// running rendering, cancels with nothing or little to wait for, a request dropped before it was
// taken, a rendering that ignores the cancel, and the object's lifetime. Run under the thread
// sanitizer too.
#include <data-server/graphics/device/tests/scripted_render_thread.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace ostra {
namespace {

using platform::testing::WaitUntil;
using testing::ScriptedRenderThread;

constexpr std::int64_t kLong = 20000; // a time-out no healthy run reaches

// The thread, released at the end of the test.
struct Thread {
    ScriptedRenderThread* t = new ScriptedRenderThread;
    ~Thread() {
        t->release.set();
        t->runGate.set();
        t->Release();
    }
    ScriptedRenderThread* operator->() const { return t; }
};

TEST(RenderThread, NothingIsBusyBeforeTheFirstStartOrBetweenRenderings) {
    Thread thread;
    EXPECT_EQ(thread->IsBusy(), 0);
    EXPECT_EQ(thread->CancelRender(kLong), 0);  // no events yet
    EXPECT_TRUE(thread->WaitForStopRequest(0)); // nothing to render: stopped
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(WaitUntil([&] { return thread->renders.load() == 1 && !thread->IsBusy(); }));
    EXPECT_EQ(thread->IsBusy(), 0);
    EXPECT_TRUE(thread->HasStopEvent());
    // Nothing pending: at once.
    EXPECT_EQ(thread->CancelRender(kLong), 1);
    EXPECT_TRUE(thread->IsFinished());
}

TEST(RenderThread, AStartDuringARenderingCancelsItAndExactlyOneMoreFollows) {
    Thread thread;
    thread->release.reset();
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(thread->started.wait(kLong));
    EXPECT_EQ(thread->IsBusy(), 1);
    ASSERT_EQ(thread->StartRender(), 1); // cancels the first, which ends on the stop request
    ASSERT_TRUE(thread->started.wait(kLong));
    EXPECT_EQ(thread->stopsSeen.load(), 1);
    EXPECT_FALSE(thread->sawStopAtStart.load()); // the second began with the cancel taken back
    thread->release.set();
    ASSERT_TRUE(WaitUntil([&] { return !thread->IsBusy(); }));
    EXPECT_EQ(thread->renders.load(), 2);
    EXPECT_FALSE(thread->started.wait(50)); // and no third
}

TEST(RenderThread, ARenderingThatEndsByItselfWithin100MsNeedsNoCancel) {
    Thread thread;
    thread->release.reset();
    thread->ignoreStop = true;
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(thread->started.wait(kLong));
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        thread->release.set();
    });
    EXPECT_EQ(thread->CancelRender(kLong), 1);
    finisher.join();
    EXPECT_FALSE(thread->IsCancelPending());
    EXPECT_EQ(thread->IsBusy(), 0);
}

TEST(RenderThread, ARequestCancelledBeforeTheWorkerTookItIsDroppedAndAcknowledged) {
    Thread thread;
    thread->runGate.reset(); // the worker's loop waits
    ASSERT_EQ(thread->StartRender(), 1);
    EXPECT_EQ(thread->IsBusy(), 1);
    std::thread opener([&] {
        // Once the cancel is asked, the loop may start: it finds the cancel before the request.
        (void)WaitUntil([&] { return thread->IsCancelPending(); });
        thread->runGate.set();
    });
    EXPECT_EQ(thread->CancelRender(kLong), 1);
    opener.join();
    EXPECT_EQ(thread->renders.load(), 0);
    EXPECT_EQ(thread->IsBusy(), 0);
    EXPECT_TRUE(thread->IsFinished());
    // The worker stays and serves the next request.
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(WaitUntil([&] { return thread->renders.load() == 1 && !thread->IsBusy(); }));
}

TEST(RenderThread, ARenderingIgnoringTheCancelIsReportedAndTheNextStartUsesANewWorker) {
    ostra::testing::RegisteredFakeHost host;
    Thread thread;
    thread->SetStopTimeout(100);
    thread->release.reset();
    thread->ignoreStop = true;
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(thread->started.wait(kLong));
    EXPECT_EQ(thread->CancelRender(50), 0);
    const auto texts = host.host.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Abnormal termination"), std::string::npos) << texts[0];
    EXPECT_TRUE(thread->IsFinished());
    // The stuck rendering ends by itself; its worker goes with its own stop request.
    thread->ignoreStop = false;
    thread->release.set();
    ASSERT_TRUE(WaitUntil([&] { return !thread->IsRunning(); }));
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(thread->started.wait(kLong));
    EXPECT_FALSE(thread->sawStopAtStart.load()); // a new worker, with no stop request
    ASSERT_TRUE(WaitUntil([&] { return !thread->IsBusy(); }));
    EXPECT_EQ(thread->renders.load(), 2);
}

TEST(RenderThread, TheLastOutsideReferenceEndsAWaitingWorkerAndTheObject) {
    std::atomic<int> deleted{0};
    auto* thread = new ScriptedRenderThread;
    thread->deleted = &deleted;
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(WaitUntil([&] { return thread->renders.load() == 1 && !thread->IsBusy(); }));
    EXPECT_EQ(thread->Release(), 0);
    EXPECT_EQ(deleted.load(), 1);
}

TEST(RenderThread, AStopRequestOfTheRenderingIsTheCancel) {
    Thread thread;
    thread->release.reset();
    ASSERT_EQ(thread->StartRender(), 1);
    ASSERT_TRUE(thread->started.wait(kLong));
    EXPECT_TRUE(thread->RequestStop());
    ASSERT_TRUE(WaitUntil([&] { return thread->stopsSeen.load() == 1 && !thread->IsBusy(); }));
    EXPECT_TRUE(thread->IsRunning()); // the worker keeps running
}

} // namespace
} // namespace ostra
