// The vertex queue: its growth, removal at the top and in the middle (the heap restored also
// when the last entry must rise above the removed position), equal keys in insertion order,
// a key changed in place, refused positions, and a long random run against an ordered multiset.
#include <data-server/graphics/surface/vertex_queue.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace ostra {
namespace {

// Vertex records with their position word in the fifth 32-bit word, as the pools keep them.
struct QueuedVertex {
    float x, y, z;
    std::uint32_t triangle;
    std::int32_t position;
    std::uint32_t flags;
    float nx, ny, nz;
};
static_assert(sizeof(QueuedVertex) == 36);

class VertexQueue : public ::testing::Test {
protected:
    void makeVertices(int n) {
        ASSERT_NE(vertices.Append(n), nullptr);
        for (int i = 0; i < n; ++i)
            vertices[i].position = -1;
        queue.SetPositionWords(&vertices, offsetof(QueuedVertex, position));
    }
    std::vector<float> keys() const {
        std::vector<float> k;
        for (int i = 0; i < queue.GetCount(); ++i)
            k.push_back(queue.GetEntries()[i].key);
        return k;
    }
    // The heap property and every position word equal to its entry's index.
    ::testing::AssertionResult consistent() const {
        const VertexQueueEntry* e = queue.GetEntries();
        for (int i = 0; i < queue.GetCount(); ++i) {
            if (i > 0 && e[i].key < e[(i - 1) / 2].key)
                return ::testing::AssertionFailure() << "heap broken at " << i;
            if (vertices[e[i].vertex].position != i)
                return ::testing::AssertionFailure() << "position word of entry " << i;
        }
        return ::testing::AssertionSuccess();
    }

    CPageArray<QueuedVertex> vertices;
    CVertexQueue queue;
};

TEST_F(VertexQueue, TheFirstInsertionAllocates128EntriesAndThe129thGrowsTo256) {
    makeVertices(200);
    EXPECT_EQ(queue.GetCapacity(), 0);
    ASSERT_TRUE(queue.Insert(0, 5.0f));
    EXPECT_EQ(queue.GetCapacity(), 128);
    for (PoolIndex v = 1; v < 128; ++v)
        ASSERT_TRUE(queue.Insert(v, static_cast<float>(200 - v)));
    EXPECT_EQ(queue.GetCapacity(), 128);
    ASSERT_TRUE(queue.Insert(128, 1.0f));
    EXPECT_EQ(queue.GetCapacity(), 256);
    EXPECT_TRUE(consistent());
    queue.Empty();
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetCapacity(), 0);
}

TEST_F(VertexQueue, RemovalsAtTheTopAtRefusedPositionsAndOfEqualKeys) {
    makeVertices(3);
    EXPECT_EQ(queue.RemoveAt(0), kNoRecord); // empty
    ASSERT_TRUE(queue.Insert(2, 1.5f));
    EXPECT_EQ(queue.RemoveAt(-1), kNoRecord);
    EXPECT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.RemoveAt(0), 2u);
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(vertices[2].position, 0); // left for the caller

    // A then B with the same key: A leaves first, then B.
    ASSERT_TRUE(queue.Insert(0, 4.0f));
    ASSERT_TRUE(queue.Insert(1, 4.0f));
    EXPECT_EQ(queue.RemoveAt(0), 0u);
    EXPECT_EQ(queue.RemoveAt(0), 1u);
}

TEST_F(VertexQueue, ALastEntryMovedIntoAMiddleHoleRisesAboveItWhenItsParentIsLarger) {
    makeVertices(7);
    for (float key : {1.0f, 10.0f, 2.0f, 11.0f, 12.0f, 3.0f, 4.0f})
        ASSERT_TRUE(queue.Insert(static_cast<PoolIndex>(queue.GetCount()), key));
    ASSERT_EQ(keys(), (std::vector<float>{1, 10, 2, 11, 12, 3, 4}));
    // The result is the vertex at the top, not the removed one.
    EXPECT_EQ(queue.RemoveAt(3), 0u);
    EXPECT_EQ(keys(), (std::vector<float>{1, 4, 2, 10, 12, 3}));
    EXPECT_TRUE(consistent());
    // The last entry itself.
    EXPECT_EQ(queue.RemoveAt(5), 0u);
    EXPECT_EQ(keys(), (std::vector<float>{1, 4, 2, 10, 12}));
    EXPECT_TRUE(consistent());
}

TEST_F(VertexQueue, AKeyChangedInPlaceRisesOrSinksAndAPositionOutsideIsRefused) {
    makeVertices(8);
    const float start[] = {1, 4, 2, 10, 12, 3, 7};
    struct Row {
        std::int32_t position;
        float key;
        std::vector<float> after;
        std::int32_t at; // where the entry ends
    };
    const Row rows[] = {
        {4, 0.5f, {0.5f, 1, 2, 10, 4, 3, 7}, 0}, // a leaf rises to the top
        {0, 11, {2, 4, 3, 10, 12, 11, 7}, 5},    // the top sinks along the smaller children
        {1, 4, {1, 4, 2, 10, 12, 3, 7}, 1},      // unchanged, above larger keys: nothing moves
        {2, 5, {1, 4, 3, 10, 12, 5, 7}, 5},      // sinks one level
        {2, 3, {1, 4, 3, 10, 12, 3, 7}, 5},      // goes behind the equal key below it
    };
    for (const Row& row : rows) {
        queue.Empty();
        for (PoolIndex v = 0; v < 7; ++v)
            ASSERT_TRUE(queue.Insert(v, start[v]));
        ASSERT_EQ(keys(), (std::vector<float>(start, start + 7)));
        const PoolIndex moved = queue.GetEntries()[row.position].vertex;
        EXPECT_TRUE(queue.UpdateKey(row.position, row.key));
        EXPECT_EQ(keys(), row.after) << row.position;
        EXPECT_EQ(vertices[moved].position, row.at) << row.position;
        EXPECT_EQ(queue.GetEntries()[row.at].vertex, moved);
        EXPECT_TRUE(consistent());
    }
    for (const std::int32_t outside : {-1, 7, 100})
        EXPECT_FALSE(queue.UpdateKey(outside, 0.0f));
    EXPECT_EQ(queue.GetCount(), 7);
    EXPECT_TRUE(consistent());
}

TEST_F(VertexQueue, RandomInsertionsUpdatesAndRemovalsKeepTheHeapThePositionWordsAndTheOrder) {
    constexpr int kVertices = 4000;
    makeVertices(kVertices);
    std::mt19937 random(26151);
    std::multiset<std::pair<float, PoolIndex>> reference;
    std::vector<float> keyOf(kVertices);
    std::vector<PoolIndex> outside;
    for (PoolIndex v = 0; v < kVertices; ++v)
        outside.push_back(v);
    for (int step = 0; step < 10000; ++step) {
        const bool insert = !outside.empty() && (queue.GetCount() == 0 || random() % 3 != 0);
        if (insert) {
            const std::size_t pick = random() % outside.size();
            const PoolIndex v = outside[pick];
            outside[pick] = outside.back();
            outside.pop_back();
            keyOf[v] = static_cast<float>(random() % 500); // many equal keys
            ASSERT_TRUE(queue.Insert(v, keyOf[v]));
            reference.insert({keyOf[v], v});
        } else if (random() % 2 == 0) {
            // A queued vertex's key changed where it stands.
            const auto position = static_cast<std::int32_t>(random() % queue.GetCount());
            const PoolIndex v = queue.GetEntries()[position].vertex;
            reference.erase(reference.find({keyOf[v], v}));
            keyOf[v] = static_cast<float>(random() % 500);
            ASSERT_TRUE(queue.UpdateKey(position, keyOf[v]));
            reference.insert({keyOf[v], v});
        } else {
            const auto position = static_cast<std::int32_t>(random() % queue.GetCount());
            const PoolIndex removed = queue.GetEntries()[position].vertex;
            const PoolIndex top = queue.GetEntries()[0].vertex;
            ASSERT_EQ(queue.RemoveAt(position), top);
            vertices[removed].position = -1;
            reference.erase(reference.find({keyOf[removed], removed}));
            outside.push_back(removed);
        }
        ASSERT_TRUE(consistent()) << "step " << step;
    }
    // Popping drains the queue in key order.
    while (queue.GetCount() > 0) {
        const PoolIndex v = queue.RemoveAt(0);
        ASSERT_EQ(keyOf[v], reference.begin()->first);
        reference.erase(reference.find({keyOf[v], v}));
        ASSERT_TRUE(consistent());
    }
    EXPECT_TRUE(reference.empty());
}

} // namespace
} // namespace ostra
