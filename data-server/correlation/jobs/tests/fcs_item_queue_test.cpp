// The queue of finished curves: order, the empty queue, and a worker filling it while the
// user-interface thread empties it.
#include <data-server/correlation/jobs/fcs_item_queue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <span>
#include <thread>
#include <vector>

namespace ostra {
namespace {

TEST(FcsItemQueue, PopsInPushOrderAndLeavesTheOutputOfAnEmptyPopAlone) {
    CFcsItemQueue queue;
    EXPECT_EQ(queue.GetCurrent(), CFcsItemQueue::kInitialCurrent);

    FcsItem item{7, 7, 7, 7, 7};
    EXPECT_FALSE(queue.Pop(item));
    EXPECT_EQ(item, (FcsItem{7, 7, 7, 7, 7}));

    const std::vector<FcsItem> pushed = {{1, 2, 3, 4, 5}, {0, 0, 0, -1, 0}, {9, 8, 7, 6, 5}};
    for (const FcsItem& each : pushed)
        ASSERT_TRUE(queue.Push(each));
    for (const FcsItem& expected : pushed) {
        ASSERT_TRUE(queue.Pop(item));
        EXPECT_EQ(item, expected);
    }
    EXPECT_FALSE(queue.Pop(item));
    EXPECT_TRUE(queue.IsEmpty());

    queue.Push({1, 1, 1, 1, 1});
    queue.Init();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetCurrent(), FcsItem{});
}

// Pushes of one and of several alternate with pops that never empty the queue, so that the taken
// items at its front are dropped while others wait behind them.
TEST(FcsItemQueue, AQueueNeverEmptiedKeepsItsOrderAcrossManyPushesAndPops) {
    CFcsItemQueue queue;
    std::int32_t pushed = 0;
    std::int32_t popped = 0;
    FcsItem item;
    for (int round = 0; round < 500; ++round) {
        std::vector<FcsItem> batch;
        for (int i = 0; i < round % 7; ++i)
            batch.push_back({pushed++, 0, 0, 0, 0});
        ASSERT_TRUE(queue.Push(std::span<const FcsItem>(batch)));
        ASSERT_TRUE(queue.Push({pushed++, 0, 0, 0, 0}));
        // Leaves at least one item behind.
        for (int i = 0; i < 1 + round % 5 && popped < pushed - 1; ++i) {
            ASSERT_TRUE(queue.Pop(item));
            ASSERT_EQ(item.position, popped++);
        }
    }
    EXPECT_FALSE(queue.IsEmpty());
    while (queue.Pop(item))
        ASSERT_EQ(item.position, popped++);
    EXPECT_EQ(popped, pushed);
}

TEST(FcsItemQueue, AWorkerPushingWhileAnotherThreadPopsLosesAndRepeatsNothing) {
    constexpr std::int32_t kItems = 100000;
    CFcsItemQueue queue;
    std::thread worker([&] {
        for (std::int32_t i = 0; i < kItems; ++i) {
            queue.SetCurrent({i, 0, 0, -1, 0});
            ASSERT_TRUE(queue.Push({i % 7, i % 5, i % 3, i, i / 1000}));
        }
    });
    std::vector<std::int32_t> seen;
    seen.reserve(kItems);
    FcsItem item;
    while (std::int32_t(seen.size()) < kItems) {
        if (queue.Pop(item)) {
            // Every field comes from the same push.
            ASSERT_EQ(item,
                      (FcsItem{item.correlation % 7, item.correlation % 5, item.correlation % 3,
                               item.correlation, item.correlation / 1000}));
            seen.push_back(item.correlation);
        } else {
            std::this_thread::yield();
        }
    }
    worker.join();
    EXPECT_FALSE(queue.Pop(item));
    for (std::int32_t i = 0; i < kItems; ++i)
        ASSERT_EQ(seen[std::size_t(i)], i) << "out of order, lost or repeated";
}

} // namespace
} // namespace ostra
