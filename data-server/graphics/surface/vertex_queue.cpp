// CVertexQueue: insertion with a sift up, removal with the bottom-up sift (the hole descends
// along the smaller children to the bottom, then the last entry rises into it).
#include <data-server/graphics/surface/vertex_queue.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ostra {

CVertexQueue::~CVertexQueue() {
    std::free(m_entries);
}

void CVertexQueue::Empty() {
    std::free(m_entries);
    m_entries = nullptr;
    m_count = 0;
    m_capacity = 0;
}

bool CVertexQueue::Insert(PoolIndex vertex, float key) {
    const std::int32_t n = m_count;
    if (n >= m_capacity) {
        if (m_capacity > std::numeric_limits<std::int32_t>::max() / 2)
            return false;
        const std::int32_t capacity = m_capacity == 0 ? kFirstCapacity : 2 * n;
        void* grown =
            std::realloc(m_entries, static_cast<std::size_t>(capacity) * sizeof(VertexQueueEntry));
        if (grown == nullptr)
            return false;
        m_entries = static_cast<VertexQueueEntry*>(grown);
        m_capacity = capacity;
    }
    m_count = n + 1;
    const Words w = words();
    place(w, siftUp(w, n, key), {vertex, key});
    return true;
}

std::int32_t CVertexQueue::siftUp(const Words& w, std::int32_t hole, float key) {
    while (hole > 0) {
        const std::int32_t parent = (hole - 1) / 2;
        if (!(key < m_entries[parent].key))
            break;
        place(w, hole, m_entries[parent]);
        hole = parent;
    }
    return hole;
}

PoolIndex CVertexQueue::RemoveAt(std::int32_t position) {
    if (m_count < 1 || position < 0 || position >= m_count)
        return kNoRecord;
    const std::int32_t last = m_count - 1;
    const PoolIndex top = m_entries[0].vertex;
    m_count = last;
    if (position == last)
        return top; // the last entry leaves; nothing moves
    const VertexQueueEntry moving = m_entries[last];
    const Words w = words();
    std::int32_t hole = position;
    std::int32_t child = 2 * hole + 2;
    while (child < last) {
        // The grandchildren, side by side, asked for while this level is decided.
        __builtin_prefetch(&m_entries[std::min(2 * child + 1, last)]);
        // The left child only when strictly smaller: ties take the right one.
        if (m_entries[child - 1].key < m_entries[child].key)
            --child;
        place(w, hole, m_entries[child]);
        hole = child;
        child = 2 * hole + 2;
    }
    if (child == last) {
        place(w, hole, m_entries[child - 1]);
        hole = child - 1;
    }
    // The last entry rises as far as its key asks, also above the removed position: a hole left
    // in the middle may lie under a parent with a larger key.
    while (hole > 0) {
        const std::int32_t parent = (hole - 1) / 2;
        if (!(m_entries[parent].key > moving.key))
            break;
        place(w, hole, m_entries[parent]);
        hole = parent;
    }
    place(w, hole, moving);
    return top;
}

bool CVertexQueue::UpdateKey(std::int32_t position, float key) {
    if (position < 0 || position >= m_count)
        return false;
    const VertexQueueEntry moving{m_entries[position].vertex, key};
    const Words w = words();
    std::int32_t hole = position;
    if (key < m_entries[position].key) {
        hole = siftUp(w, hole, key);
    } else {
        for (std::int32_t child = 2 * hole + 1; child < m_count; child = 2 * hole + 1) {
            // The left child only when strictly smaller: ties take the right one.
            if (child + 1 < m_count && !(m_entries[child].key < m_entries[child + 1].key))
                ++child;
            if (m_entries[child].key > key)
                break; // an equal key below goes first, as after a removal and an insertion
            place(w, hole, m_entries[child]);
            hole = child;
        }
    }
    place(w, hole, moving);
    return true;
}

} // namespace ostra
