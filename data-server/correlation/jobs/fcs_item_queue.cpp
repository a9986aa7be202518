#include <data-server/correlation/jobs/fcs_item_queue.h>

#include <new>

namespace ostra {

void CFcsItemQueue::Init() {
    std::lock_guard guard(m_lock);
    m_current = FcsItem{};
    m_finished.clear();
}

bool CFcsItemQueue::Push(const FcsItem& item) {
    std::lock_guard guard(m_lock);
    try {
        m_finished.push_back(item);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CFcsItemQueue::Push(std::span<const FcsItem> items) {
    std::lock_guard guard(m_lock);
    try {
        m_finished.insert(m_finished.end(), items.begin(), items.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CFcsItemQueue::Pop(FcsItem& item) {
    std::lock_guard guard(m_lock);
    if (m_finished.empty())
        return false;
    item = m_finished.front();
    m_finished.pop_front();
    return true;
}

bool CFcsItemQueue::IsEmpty() const {
    std::lock_guard guard(m_lock);
    return m_finished.empty();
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
