// CArchiveBytes: the bytes of a property archive. A growing buffer whose new bytes are left for
// the writer to fill, so that a record costs one capacity check and its copy, and a large tree
// written record by record copies each byte about once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace ostra {

class CArchiveBytes {
public:
    CArchiveBytes() = default;
    CArchiveBytes(CArchiveBytes&& other) noexcept
        : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    CArchiveBytes& operator=(CArchiveBytes&& other) noexcept {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        return *this;
    }
    CArchiveBytes(const CArchiveBytes&) = delete;
    CArchiveBytes& operator=(const CArchiveBytes&) = delete;
    ~CArchiveBytes() = default;

    std::uint8_t* data() { return m_data.get(); }
    const std::uint8_t* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const std::uint8_t* begin() const { return m_data.get(); }
    const std::uint8_t* end() const { return m_data.get() + m_size; }

    // Keeps the room; the bytes are gone.
    void clear() { m_size = 0; }
    void reserve(std::size_t capacity) {
        if (capacity > m_capacity)
            reallocate(capacity);
    }
    // `count` more bytes at the end, for the caller to write: their values are undefined.
    std::uint8_t* extend(std::size_t count) {
        if (m_capacity - m_size < count)
            reallocate(std::max(m_size + count, 2 * m_capacity));
        std::uint8_t* at = m_data.get() + m_size;
        m_size += count;
        return at;
    }
    void append(const void* bytes, std::size_t count) {
        if (count > 0)
            std::memcpy(extend(count), bytes, count);
    }
    void push_back(std::uint8_t byte) { *extend(1) = byte; }

private:
    // Throws std::bad_alloc as a vector would.
    void reallocate(std::size_t capacity) {
        std::unique_ptr<std::uint8_t[]> grown(new std::uint8_t[capacity]);
        if (m_size > 0)
            std::memcpy(grown.get(), m_data.get(), m_size);
        m_data = std::move(grown);
        m_capacity = capacity;
    }

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace ostra
