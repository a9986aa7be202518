// postQueued: work posted from another thread runs on the receiver's thread and sees what the
// poster wrote before it posted; work whose receiver goes first is dropped, captures freed (the
// work's wrapper under the thread sanitizer moves, runs and ends its captures itself).
#include <platform/ui/queued_call.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(QueuedCall, WorkPostedFromAWorkerRunsOnTheReceiversThreadWithWhatThePosterWrote) {
    QObject receiver;
    std::vector<int> seen;
    QThread* ranOn = nullptr;
    std::atomic<bool> posted{false};
    std::atomic<bool> ran{false};
    // The worker lives on until the work has run: its end would order everything by itself.
    std::thread worker([&] {
        // Written on the worker before the post: a capture, and a block the capture points to.
        std::vector<int> values(1000);
        std::iota(values.begin(), values.end(), 1);
        auto block = std::make_shared<std::vector<int>>(values);
        posted = postQueued(&receiver, [&, values = std::move(values), block] {
            ranOn = QThread::currentThread();
            seen = values;
            seen.insert(seen.end(), block->begin(), block->end());
            ran = true;
        });
        block.reset();
        (void)testing::WaitUntil([&] { return ran.load(); });
    });
    EXPECT_TRUE(testing::WaitProcessingEvents([&] { return ran.load(); }));
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_EQ(ranOn, receiver.thread());
    ASSERT_EQ(seen.size(), 2000U);
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[999], 1000);
    EXPECT_EQ(seen.back(), 1000);
}

TEST(QueuedCall, WorkForAReceiverThatWentFirstIsDroppedWithItsCaptures) {
    auto capture = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = capture;
    bool ran = false;
    {
        QObject receiver;
        std::thread worker([&, capture = std::move(capture)]() mutable {
            ASSERT_TRUE(
                postQueued(&receiver, [&ran, capture = std::move(capture)] { ran = true; }));
        });
        worker.join();
    }
    testing::ProcessPostedEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace platform
