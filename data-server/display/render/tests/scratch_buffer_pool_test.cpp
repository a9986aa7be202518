// The scratch pool: which buffer serves which request, the heap behind it, the short matrix,
// and three threads taking buffers at once.
#include <data-server/display/render/scratch_buffer_pool.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace ostra {
namespace {

TEST(ScratchBufferPool, SmallRequestsTakeSmallBuffersInOrderThenTheFirstLarge) {
    CScratchBufferPool pool;
    std::vector<void*> taken;
    for (int i = 0; i < 11; ++i)
        taken.push_back(pool.Alloc(100));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pool.BufferIndexOf(taken[i]), i);
    EXPECT_EQ(pool.BufferIndexOf(taken[10]), 10); // the first large buffer
    EXPECT_EQ(static_cast<std::byte*>(taken[1]) - static_cast<std::byte*>(taken[0]), 16384);

    pool.Free(taken[2]);
    void* again = pool.Alloc(0);
    EXPECT_EQ(again, taken[2]);
    for (void* p : taken)
        pool.Free(p);
}

TEST(ScratchBufferPool, SizesBeyondABufferGoToTheNextKindOrTheHeap) {
    CScratchBufferPool pool;
    void* exactSmall = pool.Alloc(16384);
    void* large = pool.Alloc(16385);
    void* exactLarge = pool.Alloc(77824);
    void* heap = pool.Alloc(77825);
    EXPECT_EQ(pool.BufferIndexOf(exactSmall), 0);
    EXPECT_EQ(pool.BufferIndexOf(large), 10);
    EXPECT_EQ(pool.BufferIndexOf(exactLarge), 11);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(pool.BufferIndexOf(heap), -1);
    std::memset(heap, 1, 77825); // the heap block holds the whole request (checked by asan)
    pool.Free(heap);
    pool.Free(nullptr);

    // Once the four large buffers are taken, a large request goes to the heap too.
    std::array<void*, 3> more{pool.Alloc(20000), pool.Alloc(20000), pool.Alloc(20000)};
    EXPECT_EQ(pool.BufferIndexOf(more[2]), -1);
    for (void* p : {exactSmall, large, exactLarge, more[0], more[1], more[2]})
        pool.Free(p);
}

TEST(ScratchBufferPool, ShortMatrixRowsFollowTheirAddressTable) {
    std::uint16_t** matrix = AllocScratchShortMatrix(3, 5);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(reinterpret_cast<std::byte*>(matrix[0]), reinterpret_cast<std::byte*>(matrix + 3));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(matrix[r], matrix[0] + 5 * r);
        for (int c = 0; c < 5; ++c)
            matrix[r][c] = static_cast<std::uint16_t>(r * 10 + c);
    }
    EXPECT_EQ(matrix[2][4], 24);
    ScratchPool().Free(matrix);
}

// Three renders at once (the UI thread, the animation thread and the gallery worker): no
// buffer is ever handed to two of them. Each writes its own mark over its whole buffer and
// checks it before giving it back.
TEST(ScratchBufferPool, ThreeThreadsNeverShareABuffer) {
    CScratchBufferPool pool;
    std::array<int, 3> clashes{};
    auto render = [&](int id) {
        const auto mark = static_cast<unsigned char>(id + 1);
        for (int round = 0; round < 2000; ++round) {
            const std::size_t bytes = round % 3 == 0 ? 20000 : 1000;
            std::array<unsigned char*, 5> held{};
            for (auto& p : held) {
                p = static_cast<unsigned char*>(pool.Alloc(bytes));
                std::memset(p, mark, bytes);
            }
            for (unsigned char* p : held) {
                for (std::size_t i = 0; i < bytes; i += 97)
                    clashes[static_cast<std::size_t>(id)] += p[i] != mark;
                pool.Free(p);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < 3; ++id)
        threads.emplace_back(render, id);
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(clashes, (std::array<int, 3>{0, 0, 0}));
}

} // namespace
} // namespace ostra
