// The scratch pool: one block of small and large work buffers with atomic in-use flags.
#include <data-server/display/render/scratch_buffer_pool.h>

#include <cstdlib>

namespace ostra {

// A failed allocation is not an error: m_block stays null and Alloc then serves everything from
// the heap.
CScratchBufferPool::CScratchBufferPool()
    : m_block(static_cast<std::byte*>(std::malloc(kBlockBytes))) {}

CScratchBufferPool::~CScratchBufferPool() {
    std::free(m_block);
}

// Index 11 is the second large buffer: 10 * 0x4000 + 1 * 0x13000 = offset 0x3B000.
std::byte* CScratchBufferPool::bufferAt(std::size_t index) const {
    if (index < kSmallCount)
        return m_block + index * kSmallBytes;
    return m_block + kSmallCount * kSmallBytes + (index - kSmallCount) * kLargeBytes;
}

// The relaxed load merely skips buffers that look taken; the exchange decides ownership. Its
// acquire pairs with the release in Free, so the previous user's writes are finished before the
// new owner starts.
void* CScratchBufferPool::take(std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
        bool expected = false;
        if (!m_inUse[i].load(std::memory_order_relaxed) &&
            m_inUse[i].compare_exchange_strong(expected, true, std::memory_order_acquire))
            return bufferAt(i);
    }
    return nullptr;
}

// A small request moves on to the large buffers when the small ones are taken, then to the heap.
// Zero bytes still yield a real buffer, so null means failure only.
void* CScratchBufferPool::Alloc(std::size_t bytes) {
    if (m_block != nullptr) {
        if (bytes <= kSmallBytes) {
            if (void* buffer = take(0, kSmallCount))
                return buffer;
        }
        if (bytes <= kLargeBytes) {
            if (void* buffer = take(kSmallCount, kLargeCount))
                return buffer;
        }
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

std::int32_t CScratchBufferPool::BufferIndexOf(const void* buffer) const {
    if (m_block == nullptr || buffer == nullptr)
        return -1;
    // Matches start addresses only; a pointer into the middle of a buffer gives -1, and Free would
    // hand it to the heap.
    for (std::size_t i = 0; i < m_inUse.size(); ++i) {
        if (bufferAt(i) == buffer)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void CScratchBufferPool::Free(void* buffer) {
    if (buffer == nullptr)
        return;
    const std::int32_t index = BufferIndexOf(buffer);
    if (index < 0) {
        std::free(buffer);
        return;
    }
    m_inUse[static_cast<std::size_t>(index)].store(false, std::memory_order_release);
}

// The language makes the first construction of this static thread-safe.
CScratchBufferPool& ScratchPool() {
    static CScratchBufferPool pool;
    return pool;
}

// Row table and values share one block, so one Free returns both. With 8-byte pointers, 2 rows of
// 3 values take 16 + 12 bytes and row 1 starts at byte 22.
std::uint16_t** AllocScratchShortMatrix(std::size_t rows, std::size_t columns) {
    const std::size_t table = rows * sizeof(std::uint16_t*);
    auto* block = static_cast<std::byte*>(
        ScratchPool().Alloc(table + rows * columns * sizeof(std::uint16_t)));
    if (block == nullptr)
        return nullptr;
    auto** rowTable = reinterpret_cast<std::uint16_t**>(block);
    auto* first = reinterpret_cast<std::uint16_t*>(block + table);
    for (std::size_t r = 0; r < rows; ++r)
        rowTable[r] = first + r * columns;
    return rowTable;
}

} // namespace ostra
