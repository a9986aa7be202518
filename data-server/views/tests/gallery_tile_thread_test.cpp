// The gallery's tile worker: requests and their flags, the cyclic search from the tile served
// last, a paint that drops the requests and tiles of the paint before, and its stop.
#include <data-server/views/gallery_tile_thread.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitUntil;

// A slow painter: records what it is asked for and holds on a chosen tile until let go.
class GateRenderer final : public IGalleryTileRenderer {
public:
    explicit GateRenderer(std::optional<std::uint32_t> holdAt) : m_holdAt(holdAt) {}

    void RenderTile(std::uint32_t index, std::uint64_t generation,
                    const std::function<bool()>& stopRequested) override {
        std::unique_lock lock(m_lock);
        m_served.push_back(index);
        m_generations.push_back(generation);
        if (m_holdAt && *m_holdAt == index) {
            m_holding = true;
            m_changed.wait(lock, [&] { return m_released; });
            m_holding = false;
        }
        if (!stopRequested())
            m_posted.push_back(index);
    }
    void Release() {
        const std::scoped_lock lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }
    bool Holding() {
        const std::scoped_lock lock(m_lock);
        return m_holding;
    }
    std::vector<std::uint32_t> Served() {
        const std::scoped_lock lock(m_lock);
        return m_served;
    }
    std::vector<std::uint64_t> Generations() {
        const std::scoped_lock lock(m_lock);
        return m_generations;
    }
    std::vector<std::uint32_t> Posted() {
        const std::scoped_lock lock(m_lock);
        return m_posted;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<std::uint32_t> m_holdAt;
    bool m_holding = false;
    bool m_released = false;
    std::vector<std::uint32_t> m_served;
    std::vector<std::uint64_t> m_generations;
    std::vector<std::uint32_t> m_posted;
};

// The worker, ended with Release as every worker object is.
struct WorkerHandle {
    CGalleryTileThread* worker = new CGalleryTileThread;
    ~WorkerHandle() { worker->Release(); }
    CGalleryTileThread* operator->() const { return worker; }
};

TEST(GalleryTileThread, CyclicSearchStartsAfterTheLastServed) {
    struct Case {
        std::vector<std::int32_t> flags;
        std::optional<std::uint32_t> last;
        std::optional<std::uint32_t> next;
    };
    const Case cases[] = {
        {{0, 1, 0, 1}, std::nullopt, 1U},
        {{0, 1, 0, 1}, 1U, 3U},
        {{0, 1, 0, 1}, 3U, 1U}, // wraps to 0 and on
        {{1, 0, 0, 0}, 0U, 0U}, // the last served itself when nothing else waits
        {{0, 0, 1}, 7U, 2U},    // a last beyond the flags starts from 0
        {{0, 0, 0}, 1U, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNextGalleryRequest(c.flags, c.last), c.next)
            << (c.last ? static_cast<int>(*c.last) : -1);
}

TEST(GalleryTileThread, RequestsGrowTheFlagsAndAreServedInCyclicOrder) {
    WorkerHandle worker;
    auto renderer = std::make_shared<GateRenderer>(7U);
    worker->SetGallery(renderer);
    const std::uint64_t generation = worker->BeginPaint();
    EXPECT_TRUE(worker->RequestTile(3));
    EXPECT_EQ(worker->FlagCount(), 4U); // an index beyond the flags grows them to index + 1
    EXPECT_TRUE(worker->RequestTile(7));
    EXPECT_EQ(worker->FlagCount(), 8U);
    ASSERT_TRUE(worker->StartWorker());
    ASSERT_TRUE(WaitUntil([&] { return renderer->Holding(); }));
    // While tile 7 is drawn, tiles before and after it are asked for: the search goes on after
    // 7 and then from 0.
    EXPECT_TRUE(worker->RequestTile(2));
    EXPECT_TRUE(worker->RequestTile(9));
    renderer->Release();
    ASSERT_TRUE(WaitUntil([&] { return renderer->Served().size() == 4; }));
    EXPECT_EQ(renderer->Served(), (std::vector<std::uint32_t>{3, 7, 9, 2}));
    for (const std::uint64_t g : renderer->Generations())
        EXPECT_EQ(g, generation);
    EXPECT_NE(worker->Stop(5000), CGalleryTileThread::kStillActive);
}

TEST(GalleryTileThread, ASecondPaintDropsTheFirstPaintsRequestsAndTiles) {
    WorkerHandle worker;
    auto renderer = std::make_shared<GateRenderer>(0U);
    worker->SetGallery(renderer);
    const std::uint64_t first = worker->BeginPaint();
    for (std::uint32_t i = 0; i < 4; ++i)
        worker->RequestTile(i);
    ASSERT_TRUE(worker->StartWorker());
    ASSERT_TRUE(WaitUntil([&] { return renderer->Holding(); }));
    const std::uint64_t second = worker->BeginPaint();
    worker->RequestTile(5);
    renderer->Release();
    ASSERT_TRUE(WaitUntil([&] { return renderer->Served().size() == 2; }));
    EXPECT_EQ(renderer->Served(), (std::vector<std::uint32_t>{0, 5}));
    // Tile 0 was rendered for the first paint: the user-interface thread drops it.
    EXPECT_EQ(renderer->Generations().front(), first);
    EXPECT_FALSE(worker->IsCurrentGeneration(first));
    EXPECT_TRUE(worker->IsCurrentGeneration(second));
    EXPECT_NE(worker->Stop(5000), CGalleryTileThread::kStillActive);
}

TEST(GalleryTileThread, StopEndsAnIdleWorkerAndABusyOnePostsNothingMore) {
    WorkerHandle worker;
    auto renderer = std::make_shared<GateRenderer>(1U);
    worker->SetGallery(renderer);
    ASSERT_TRUE(worker->StartWorker());
    ASSERT_TRUE(WaitUntil([&] { return worker->IsRunning(); }));
    worker->RequestTile(1);
    ASSERT_TRUE(WaitUntil([&] { return renderer->Holding(); }));
    // Asked to stop while it draws: the tile it finishes is not posted.
    EXPECT_TRUE(worker->RequestStop());
    renderer->Release();
    EXPECT_NE(worker->Stop(5000), CGalleryTileThread::kStillActive);
    EXPECT_TRUE(renderer->Posted().empty());
    EXPECT_FALSE(worker->IsRunning());
    // Started again, it serves the next paint's requests.
    worker->RequestTile(2);
    ASSERT_TRUE(worker->StartWorker());
    ASSERT_TRUE(WaitUntil([&] { return renderer->Posted().size() == 1; }));
    EXPECT_EQ(renderer->Posted().front(), 2U);
    EXPECT_NE(worker->Stop(5000), CGalleryTileThread::kStillActive);
}

} // namespace
} // namespace ostra
