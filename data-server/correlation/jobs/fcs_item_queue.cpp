/*
 * Keeps a first-in, first-out queue in one vector: a push appends at the back, while a pop copies
 * the item at m_head and moves that index on. Taken items stay in storage until the queue runs
 * empty or a push finds no spare capacity. m_head never passes the vector's size, and the two
 * being equal means empty.
 */
#include <data-server/correlation/jobs/fcs_item_queue.h>

#include <cstddef>
#include <new>

namespace ostra {

void CFcsItemQueue::Init() {
    std::lock_guard guard(m_lock);
    m_current = FcsItem{};
    m_finished.clear();
    m_head = 0;
}

// Called under the lock: taken items that make up more than half of the storage go, so that a
// queue never emptied grows only by what waits in it.
void CFcsItemQueue::dropTaken() {
    // With 10 items stored and 5 taken, 5 >= 5 holds and the rest move to the front; with 4 taken,
    // 4 >= 6 fails and the push enlarges the storage.
    if (m_head > 0 && m_head >= m_finished.size() - m_head) {
        m_finished.erase(m_finished.begin(), m_finished.begin() + std::ptrdiff_t(m_head));
        m_head = 0;
    }
}

bool CFcsItemQueue::Push(const FcsItem& item) {
    std::lock_guard guard(m_lock);
    try {
        if (m_finished.size() == m_finished.capacity())
            dropTaken();
        m_finished.push_back(item);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CFcsItemQueue::Push(std::span<const FcsItem> items) {
    std::lock_guard guard(m_lock);
    try {
        if (m_finished.size() + items.size() > m_finished.capacity())
            dropTaken();
        m_finished.insert(m_finished.end(), items.begin(), items.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CFcsItemQueue::Pop(FcsItem& item) {
    std::lock_guard guard(m_lock);
    if (m_head == m_finished.size())
        return false;
    item = m_finished[m_head++];
    // clear keeps the capacity, so the next pushes reuse it.
    if (m_head == m_finished.size()) {
        m_finished.clear();
        m_head = 0;
    }
    return true;
}

bool CFcsItemQueue::IsEmpty() const {
    std::lock_guard guard(m_lock);
    return m_head == m_finished.size();
}

FcsItem CFcsItemQueue::GetCurrent() const {
    std::lock_guard guard(m_lock);
    return m_current;
}

void CFcsItemQueue::SetCurrent(const FcsItem& item) {
    std::lock_guard guard(m_lock);
    m_current = item;
}

} // namespace ostra
