// Page-aligned memory locked into RAM, for transfer buffers that the board fills while the
// program works on the other one: lock a buffer of a given size, release it.
#pragma once

#include <platform/base/result.h>

#include <cstddef>
#include <span>

namespace platform::hwlink {

class LockedBuffer {
public:
    // Maps `bytes` (rounded up to whole pages, zero-filled) and locks them. Fails when the size
    // is 0 or the lock limit (RLIMIT_MEMLOCK) does not allow it; nothing stays mapped then.
    static Expected<LockedBuffer> lock(std::size_t bytes);

    LockedBuffer() = default;
    LockedBuffer(LockedBuffer&& other) noexcept;
    LockedBuffer& operator=(LockedBuffer&& other) noexcept;
    LockedBuffer(const LockedBuffer&) = delete;
    LockedBuffer& operator=(const LockedBuffer&) = delete;
    ~LockedBuffer() { release(); }

    // Unlocks and unmaps; the buffer is empty afterwards. Harmless when already empty.
    void release();

    std::byte* data() const { return m_data; }
    // The size asked for (the mapping may be larger by up to a page).
    std::size_t size() const { return m_size; }
    bool empty() const { return m_data == nullptr; }
    std::span<std::byte> span() const { return {m_data, m_size}; }

private:
    LockedBuffer(std::byte* data, std::size_t size, std::size_t mapped)
        : m_data(data), m_size(size), m_mapped(mapped) {}

    std::byte* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;
};

} // namespace platform::hwlink
