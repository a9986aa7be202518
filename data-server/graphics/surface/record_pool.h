// RecordPool<T>: one pool of the iso-surface's records: the records, an in-use byte per record,
// the indices of released records (used again first, the last released first) and the count of
// records in use. AllocRecords is the one allocator of both pools.
//
// Invariants: inUse has as many entries as records; a record is in use exactly when its byte is
// 1; every index of the free list names a record not in use, once; live is the count of records
// in use. An allocation that fails changes nothing.
// Not locked: the extraction thread owns the pools.
#pragma once

#include <data-server/graphics/surface/page_array.h>
#include <data-server/graphics/surface/pool_index.h>

#include <cstdint>

namespace ostra {

// Copies the top n indices of `list` (the last n, in their stored order) to `destination` and
// drops them from the list; with fewer, all of them, the list left empty. The number still
// missing.
std::int32_t PopFreeIndices(CPageArray<std::int32_t>& list, PoolIndex* destination, std::int32_t n);

template <class T>
struct RecordPool {
    CPageArray<T> records;
    CPageArray<std::uint8_t> inUse;
    CPageArray<std::int32_t> freeList;
    std::int32_t live = 0;

    T& operator[](PoolIndex i) const { return records[i]; }
    bool IsInUse(PoolIndex i) const {
        return i < static_cast<PoolIndex>(inUse.GetCount()) && inUse[i] != 0;
    }
    void SetInitialCapacity(std::int32_t n) {
        records.SetInitialCapacity(n);
        inUse.SetInitialCapacity(n);
        freeList.SetInitialCapacity(n);
    }
    // Records, flags and free list released; live 0.
    void Reset() {
        records.Reset();
        inUse.Reset();
        freeList.Reset();
        live = 0;
    }
    // Gives record i back: not in use, on the free list (dropped when the list cannot grow:
    // then neither in use nor used again).
    void Free(PoolIndex i) {
        if (!IsInUse(i))
            return;
        inUse[i] = 0;
        --live;
        (void)freeList.PushValue(static_cast<std::int32_t>(i));
    }
};

// n records now in use written to `destination`: released ones first, then new ones at the end
// of the pool. False, with the pool unchanged, when it cannot grow.
template <class T>
bool AllocRecords(RecordPool<T>& pool, PoolIndex* destination, std::int32_t n) {
    if (n <= 0)
        return n == 0;
    const std::int32_t reused = n < pool.freeList.GetCount() ? n : pool.freeList.GetCount();
    const std::int32_t added = n - reused;
    const std::int32_t first = pool.records.GetCount();
    if (added > 0) {
        if (pool.records.Append(added) == nullptr)
            return false;
        if (pool.inUse.Append(added) == nullptr) {
            pool.records.Truncate(first);
            return false;
        }
    }
    (void)PopFreeIndices(pool.freeList, destination, reused);
    for (std::int32_t i = 0; i < added; ++i)
        destination[reused + i] = static_cast<PoolIndex>(first + i);
    for (std::int32_t i = 0; i < n; ++i)
        pool.inUse[destination[i]] = 1;
    pool.live += n;
    return true;
}

} // namespace ostra
