// CVertexQueue: the priority queue of the mesh decimation, a binary min-heap of (vertex, error)
// entries kept level by level, from which vertices leave smallest error first or at any position
// when their neighbourhood changes. Every queued vertex records its own position in the heap in
// its position word, which the queue writes into the vertex records of the pool it was given.
//
// Invariants: for every position i > 0 the key at i is not smaller than the key at (i - 1) / 2;
// the position word of the vertex at position i holds i; count <= capacity. The queue does not
// own the vertices; a removed vertex's position word is left for the caller to set.
// Not locked: a queue is used by the thread that builds its surface.
#pragma once

#include <data-server/graphics/surface/page_array.h>
#include <data-server/graphics/surface/pool_index.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ostra {

struct VertexQueueEntry {
    PoolIndex vertex;
    float key;
};

class CVertexQueue {
public:
    static constexpr std::int32_t kFirstCapacity = 128;

    CVertexQueue() = default;
    virtual ~CVertexQueue();
    CVertexQueue(const CVertexQueue&) = delete;
    CVertexQueue& operator=(const CVertexQueue&) = delete;

    // The vertex records whose position words the queue writes: the 32-bit word `offset` bytes
    // into each record of `pool` (read anew at every write, as the pool may move). Without a pool
    // no word is written.
    void SetPositionWords(const CPageArrayBase* pool, std::size_t offset) {
        m_pool = pool;
        m_offset = offset;
    }

    // Appends and sifts up (an equal key stays below the entries already there); false, the
    // queue unchanged and the vertex's word untouched, when the array cannot grow.
    virtual bool Insert(PoolIndex vertex, float key);
    // Removes the entry at `position` and restores the heap; the vertex that stood at the top
    // before (for position 0 the removed one), kNoRecord when the queue is empty or the position
    // lies outside it.
    virtual PoolIndex RemoveAt(std::int32_t position);
    // The key of the entry at `position` set to `key`, the entry sifted up past larger keys or
    // down past smaller and equal ones (it goes behind an equal key, as a removal and an insertion
    // would put it); false for a position outside the queue.
    virtual bool UpdateKey(std::int32_t position, float key);
    // Frees the array: count and capacity 0.
    void Empty();

    std::int32_t GetCount() const { return m_count; }
    std::int32_t GetCapacity() const { return m_capacity; }
    const VertexQueueEntry* GetEntries() const { return m_entries; }

private:
    // Where the position words go during one operation (the pool cannot move meanwhile).
    struct Words {
        std::byte* base;
        std::ptrdiff_t stride;
    };
    Words words() const {
        return m_pool != nullptr && m_pool->Bytes() != nullptr
                   ? Words{m_pool->Bytes() + m_offset, m_pool->GetElementSize()}
                   : Words{nullptr, 0};
    }
    // The hole moved up past the parents of a larger key, each parent one level down; where it
    // stops.
    std::int32_t siftUp(const Words& w, std::int32_t hole, float key);
    void place(const Words& w, std::int32_t position, const VertexQueueEntry& entry) {
        m_entries[position] = entry;
        if (w.base != nullptr) {
            const std::int32_t word = position;
            std::memcpy(w.base + static_cast<std::ptrdiff_t>(entry.vertex) * w.stride, &word,
                        sizeof word);
        }
    }

    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
    VertexQueueEntry* m_entries = nullptr; // malloc'd
    const CPageArrayBase* m_pool = nullptr;
    std::size_t m_offset = 0;
};

using CVertexHeap = CVertexQueue;

} // namespace ostra
