// CPageBuffer: reservation, commitment and the move to a larger range.
#include <data-server/graphics/surface/page_buffer.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace ostra {

std::size_t CPageBuffer::RoundToPage(std::size_t size) const {
    const std::size_t page = system().PageSize();
    if (page == 0)
        return size;
    if (size > std::numeric_limits<std::size_t>::max() - (page - 1))
        return 0; // no such range
    return (size + page - 1) / page * page;
}

bool CPageBuffer::Reserve(std::size_t size) {
    const std::size_t rounded = RoundToPage(size);
    if (rounded == 0 && size != 0)
        return false;
    if (rounded <= m_reserved && m_base != nullptr)
        return true;
    if (rounded == 0)
        return true; // nothing asked of an empty buffer
    return moveTo(rounded, m_committed);
}

bool CPageBuffer::moveTo(std::size_t reserve, std::size_t commit) {
    IPageSystem& pages = system();
    std::byte* base = pages.Reserve(reserve);
    if (base == nullptr)
        return false;
    // The new part first, so that nothing of the old range is touched when it fails; then the
    // committed pages are handed over, or committed anew and copied where the system cannot.
    std::byte* const tail = base + m_committed;
    const bool committed =
        commit <= m_committed || pages.Commit(tail, commit - m_committed) == tail;
    const bool moved = committed && m_committed != 0 && pages.MovePages(m_base, base, m_committed);
    if (!committed || (!moved && m_committed != 0 && pages.Commit(base, m_committed) != base)) {
        pages.Release(base, reserve);
        return false;
    }
    if (!moved && m_committed != 0)
        std::memcpy(base, m_base, m_committed);
    if (m_base != nullptr)
        pages.Release(m_base, m_reserved);
    m_base = base;
    m_reserved = reserve;
    m_committed = std::max(commit, m_committed);
    m_system = &pages;
    return true;
}

std::byte* CPageBuffer::Commit(std::size_t size) {
    const std::size_t rounded = RoundToPage(size);
    if (rounded == 0 && size != 0)
        return nullptr;
    if (rounded <= m_committed)
        return m_base;
    if (rounded > m_reserved) {
        // Committed in the new range at once, so that a failure leaves the old one as it was.
        const std::size_t doubled =
            m_reserved <= std::numeric_limits<std::size_t>::max() / 2 ? 2 * m_reserved : rounded;
        return moveTo(std::max(rounded, doubled), rounded) ? m_base : nullptr;
    }
    std::byte* const end = m_base + m_committed;
    if (system().Commit(end, rounded - m_committed) != end)
        return nullptr;
    m_committed = rounded;
    return m_base;
}

void CPageBuffer::Release() {
    if (m_base != nullptr)
        system().Release(m_base, m_reserved);
    m_base = nullptr;
    m_reserved = 0;
    m_committed = 0;
    m_system = nullptr;
}

void CPageBuffer::TakeOver(CPageBuffer& other) {
    if (&other == this)
        return;
    Release();
    m_base = other.m_base;
    m_reserved = other.m_reserved;
    m_committed = other.m_committed;
    m_system = other.m_system;
    other.m_base = nullptr;
    other.m_reserved = 0;
    other.m_committed = 0;
    other.m_system = nullptr;
}

} // namespace ostra
