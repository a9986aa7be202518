// CScratchBufferPool: the work buffers that renderers and pixel kernels take and give back
// within one call, served from one block allocated once, with the heap behind it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ostra {

// Invariants:
//   1. m_block is null (no buffers: every request goes to the heap) or holds kBlockBytes bytes:
//      kSmallCount small buffers followed by kLargeCount large ones.
//   2. A flag is set exactly while its buffer belongs to one caller; the flag is taken with a
//      compare-and-swap, so two threads never receive the same buffer.
// The renderers run on the user-interface thread, the animation thread and the gallery worker
// at once, each holding only its own document's lock: the flags are the only shared state.
class CScratchBufferPool {
public:
    static constexpr std::size_t kSmallBytes = 0x4000;
    static constexpr std::size_t kLargeBytes = 0x13000;
    static constexpr std::size_t kSmallCount = 10;
    static constexpr std::size_t kLargeCount = 4;
    static constexpr std::size_t kBlockBytes =
        kSmallCount * kSmallBytes + kLargeCount * kLargeBytes;

    CScratchBufferPool();
    CScratchBufferPool(const CScratchBufferPool&) = delete;
    CScratchBufferPool& operator=(const CScratchBufferPool&) = delete;
    ~CScratchBufferPool();

    // The first free small buffer for up to kSmallBytes, else the first free large one for up
    // to kLargeBytes, else heap memory; null when the heap fails. Contents are not cleared.
    void* Alloc(std::size_t bytes);
    // Gives back a buffer of Alloc; null is ignored.
    void Free(void* buffer);

    // Inspection for tests: which buffer a pointer is (small 0..9, large 10..13), -1 for none.
    std::int32_t BufferIndexOf(const void* buffer) const;

private:
    void* take(std::size_t first, std::size_t count);
    std::byte* bufferAt(std::size_t index) const;

    std::byte* m_block = nullptr;
    std::array<std::atomic<bool>, kSmallCount + kLargeCount> m_inUse{};
};

// The process-wide pool, built on first use and destroyed when the data server unloads.
CScratchBufferPool& ScratchPool();

// Gives a pool buffer back when the scope ends, on every exit path.
class CScratchBuffer {
public:
    explicit CScratchBuffer(std::size_t bytes, CScratchBufferPool& pool = ScratchPool())
        : m_pool(pool), m_data(pool.Alloc(bytes)) {}
    CScratchBuffer(const CScratchBuffer&) = delete;
    CScratchBuffer& operator=(const CScratchBuffer&) = delete;
    ~CScratchBuffer() { m_pool.Free(m_data); }

    template <class T = std::uint8_t>
    T* As() const {
        return static_cast<T*>(m_data);
    }
    explicit operator bool() const { return m_data != nullptr; }

private:
    CScratchBufferPool& m_pool;
    void* m_data;
};

// Owns a pool buffer as an array of T: tables that a builder hands to the render using them.
struct ScratchDeleter {
    void operator()(void* buffer) const { ScratchPool().Free(buffer); }
};
template <class T>
using ScratchArray = std::unique_ptr<T[], ScratchDeleter>;

template <class T>
ScratchArray<T> AllocScratchArray(std::size_t count) {
    return ScratchArray<T>(static_cast<T*>(ScratchPool().Alloc(count * sizeof(T))));
}

// rows x columns 16-bit values from the pool: an array of `rows` row addresses followed by
// the rows, contiguous. Given back with ScratchPool().Free on the returned pointer; null when
// the pool and the heap fail.
std::uint16_t** AllocScratchShortMatrix(std::size_t rows, std::size_t columns);

} // namespace ostra
