// CPageArrayBase: the growth rule and the operations over the page buffer.
#include <data-server/graphics/surface/page_array.h>

#include <algorithm>
#include <limits>

namespace ostra {

// Append and push work out the count they need in 64 bits, ask GrownCapacity for a size only when
// the present one is too small, and hand it to growTo, which commits the bytes and then updates
// base and capacity together. A size of 0 stands for refusal: growTo turns it down and the caller
// gets null. The count moves only after the growth has succeeded.
CPageArrayBase::CPageArrayBase(std::int32_t elementSize, std::int32_t initialCapacity)
    : m_initialCapacity(initialCapacity > 0 ? initialCapacity : 1), m_elementSize(elementSize) {}

std::int64_t CPageArrayBase::GrownCapacity(std::int64_t capacity, std::int64_t initialCapacity,
                                           std::int64_t needed, std::int64_t elementSize,
                                           bool byStack) {
    if (needed > std::numeric_limits<std::int32_t>::max() || elementSize <= 0)
        return 0;
    std::int64_t grown = 0;
    if (capacity == 0) {
        grown = initialCapacity;
    } else {
        // A stack measures its capacity, Append what is needed.
        const std::int64_t measure = byStack ? capacity : needed;
        // With 32-byte elements, a push at capacity 32768 measures exactly 1 MiB and doubles to
        // 65536; the next growth measures 2 MiB and adds 32768, giving 98304.
        grown = measure * elementSize <= kDoublingLimit ? 2 * measure
                                                        : measure + kDoublingLimit / elementSize;
    }
    // A first append of 20000 to an empty array with initial capacity 16384 gets 20000.
    grown = std::max(grown, needed);
    // The cap keeps growTo's narrowing to 32 bits lossless, and needed still fits under it.
    return std::min<std::int64_t>(grown, std::numeric_limits<std::int32_t>::max());
}

bool CPageArrayBase::growTo(std::int64_t capacity) {
    if (capacity <= 0)
        return false;
    std::byte* base = m_buffer.Commit(static_cast<std::size_t>(capacity) *
                                      static_cast<std::size_t>(m_elementSize));
    if (base == nullptr)
        return false;
    m_data = base;
    m_capacity = static_cast<std::int32_t>(capacity);
    return true;
}

void* CPageArrayBase::AppendElements(std::int32_t n) {
    if (n <= 0)
        return nullptr;
    const std::int64_t needed = static_cast<std::int64_t>(m_count) + n;
    if (needed > m_capacity &&
        !growTo(GrownCapacity(m_capacity, m_initialCapacity, needed, m_elementSize, false)))
        return nullptr;
    // Taken after the growth, since growTo may have moved the base.
    std::byte* first = BytesAt(m_count);
    m_count = static_cast<std::int32_t>(needed);
    return first;
}

void* CPageArrayBase::PushElement() {
    const std::int64_t needed = static_cast<std::int64_t>(m_count) + 1;
    if (needed > m_capacity &&
        !growTo(GrownCapacity(m_capacity, m_initialCapacity, needed, m_elementSize, true)))
        return nullptr;
    std::byte* slot = BytesAt(m_count);
    ++m_count;
    return slot;
}

bool CPageArrayBase::ReserveBytes(std::size_t bytes) {
    if (!m_buffer.Reserve(bytes))
        return false;
    // At capacity 0 the data pointer stays null even though a range is now reserved; the first
    // growTo sets it.
    if (m_capacity != 0)
        m_data = m_buffer.GetBase();
    return true;
}

bool CPageArrayBase::EnsureCapacity(std::int32_t capacity) {
    // Commits room for the count asked, without the growth rule's headroom.
    return capacity <= m_capacity || growTo(capacity);
}

void CPageArrayBase::Reset() {
    m_buffer.Release();
    m_data = nullptr;
    m_count = 0;
    m_spare = 0;
    m_capacity = 0;
}

void CPageArrayBase::TakeOver(CPageArrayBase& other) {
    // Without this test, Reset would drop the very elements to be taken.
    if (&other == this)
        return;
    Reset();
    m_buffer.TakeOver(other.m_buffer);
    m_data = other.m_data;
    m_count = other.m_count;
    m_spare = other.m_spare;
    m_capacity = other.m_capacity;
    other.m_data = nullptr;
    other.m_count = 0;
    other.m_spare = 0;
    other.m_capacity = 0;
}

void CPageArrayBase::Truncate(std::int32_t n) {
    // Capacity and committed pages stay, so later appends reuse them.
    if (n >= 0 && n < m_count)
        m_count = n;
}

} // namespace ostra
