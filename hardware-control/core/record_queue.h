// Fixed-size ring of equally sized records, filled and read in place by one producer and one
// consumer thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace mavik {

// The producer asks for the write slot, fills it and commits it; the consumer asks for the read
// slot, reads it and releases it. Nothing is copied and nothing is allocated after Create.
//
// Invariants:
//  1. 0 <= m_count <= m_capacity.
//  2. The slots from m_readIndex on, m_count of them (wrapping), hold committed unread records.
//  3. m_writeIndex == (m_readIndex + m_count) % m_capacity, so the two indices are equal exactly
//     when the ring is empty or full and the count tells the two apart.
//
// Threads: m_writeIndex is changed only by the producer, m_readIndex only by the consumer;
// m_count is changed by both commits. Commits publish with release order and the slot queries
// read the count with acquire order, so a slot handed to one side is never the other side's
// and its bytes are visible once committed. Create is not thread-safe: call it before the
// threads start.
class CRecordQueue {
public:
    CRecordQueue() = default;
    CRecordQueue(const CRecordQueue&) = delete;
    CRecordQueue& operator=(const CRecordQueue&) = delete;

    // Frees a previous buffer and allocates capacity x recordSize bytes. False when either is
    // not positive or the memory cannot be had; the ring then has no buffer.
    bool Create(std::int32_t capacity, std::int32_t recordSize);

    // The slot the producer fills next, or nullptr when the ring is full or has no buffer.
    std::byte* GetWriteSlot();
    void CommitWrite();

    // The oldest unread record, or nullptr when the ring is empty.
    std::byte* GetReadSlot();
    void CommitRead();

    std::int32_t GetCount() const { return m_count.load(std::memory_order_acquire); }
    std::int32_t GetCapacity() const { return m_capacity; }
    std::int32_t GetRecordSize() const { return m_recordSize; }

private:
    std::byte* slot(std::int32_t index) const {
        return m_buffer.get() +
               static_cast<std::size_t>(index) * static_cast<std::size_t>(m_recordSize);
    }

    std::unique_ptr<std::byte[]> m_buffer;
    std::int32_t m_capacity = 0;
    std::int32_t m_recordSize = 0;
    std::atomic<std::int32_t> m_count{0};
    std::int32_t m_writeIndex = 0; // producer only
    std::int32_t m_readIndex = 0;  // consumer only
};

} // namespace mavik
