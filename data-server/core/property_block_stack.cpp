// CPropertyBlockStack: a stack of open blocks that grows in steps.
#include <data-server/core/property_block_stack.h>

namespace ostra {

// Keeps the entries in a vector whose capacity is raised in steps of kGrowth; Push and PushEmpty
// go through makeRoom first, so the insertion that follows finds its room reserved.
void CPropertyBlockStack::makeRoom(std::size_t more) {
    const std::size_t needed = m_entries.size() + more;
    if (needed <= m_entries.capacity())
        return;
    // Rounds the shortfall up to whole steps: 250 entries on a capacity of 0 give (250 + 99) / 100
    // = 3 steps, a reserve of 300.
    const std::size_t steps = (needed - m_entries.capacity() + kGrowth - 1) / kGrowth;
    m_entries.reserve(m_entries.capacity() + steps * kGrowth);
}

void CPropertyBlockStack::Push(std::size_t value, std::size_t extra) {
    makeRoom(1);
    m_entries.push_back({value, extra});
}

bool CPropertyBlockStack::Pop(Entry& entry) {
    if (m_entries.empty())
        return false;
    entry = m_entries.back();
    m_entries.pop_back();
    return true;
}

bool CPropertyBlockStack::PushEmpty(std::int32_t n) {
    if (n < 0)
        return false;
    makeRoom(static_cast<std::size_t>(n));
    m_entries.insert(m_entries.end(), static_cast<std::size_t>(n), Entry{});
    return true;
}

void CPropertyBlockStack::Clear() {
    m_entries.clear();
    // clear() alone keeps the capacity; this asks the vector to give it back.
    m_entries.shrink_to_fit();
}

} // namespace ostra
