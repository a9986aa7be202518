// Fixed-size ring of equally sized records for one producer and one consumer thread.
#include <hardware-control/core/record_queue.h>

#include <cassert>
#include <new>

namespace mavik {

bool CRecordQueue::Create(std::int32_t capacity, std::int32_t recordSize) {
    m_buffer.reset();
    m_capacity = 0;
    m_recordSize = 0;
    m_count.store(0, std::memory_order_relaxed);
    m_writeIndex = 0;
    m_readIndex = 0;
    if (capacity <= 0 || recordSize <= 0)
        return false;
    const auto bytes = static_cast<std::size_t>(capacity) * static_cast<std::size_t>(recordSize);
    m_buffer.reset(new (std::nothrow) std::byte[bytes]);
    if (!m_buffer)
        return false;
    m_capacity = capacity;
    m_recordSize = recordSize;
    return true;
}

std::byte* CRecordQueue::GetWriteSlot() {
    if (!m_buffer || m_count.load(std::memory_order_acquire) >= m_capacity)
        return nullptr;
    return slot(m_writeIndex);
}

void CRecordQueue::CommitWrite() {
    assert(m_buffer && m_count.load() < m_capacity && "CommitWrite without a free slot");
    // A commit without a slot would break the count: ignore it outside debug builds.
    if (!m_buffer || m_count.load(std::memory_order_acquire) >= m_capacity)
        return;
    m_writeIndex = (m_writeIndex + 1) % m_capacity;
    m_count.fetch_add(1, std::memory_order_acq_rel);
}

std::byte* CRecordQueue::GetReadSlot() {
    if (!m_buffer || m_count.load(std::memory_order_acquire) == 0)
        return nullptr;
    return slot(m_readIndex);
}

void CRecordQueue::CommitRead() {
    assert(m_buffer && m_count.load() > 0 && "CommitRead without an unread record");
    if (!m_buffer || m_count.load(std::memory_order_acquire) == 0)
        return;
    m_readIndex = (m_readIndex + 1) % m_capacity;
    m_count.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace mavik
