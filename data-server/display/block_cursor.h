// Bounded little-endian reading and writing of the display blocks stored in image files: a
// reader never moves past the end of its bytes, and every count it is asked for is 64-bit, so a
// product of counts taken from a block cannot wrap past a size check.
#pragma once

#include <hardware-control/interface/little_endian.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra::internal {

class BlockReader {
public:
    explicit BlockReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    std::size_t offset() const { return m_at; }
    std::size_t left() const { return m_bytes.size() - m_at; }
    bool has(std::int64_t n) const { return n >= 0 && static_cast<std::uint64_t>(n) <= left(); }

    template <mavik::wire::WireScalar T>
    bool read(T& out) {
        if (!has(sizeof(T)))
            return false;
        out = mavik::wire::loadLittleEndian<T>(m_bytes.data() + m_at);
        m_at += sizeof(T);
        return true;
    }
    // The next n bytes, consumed; empty and nothing consumed when fewer are left.
    bool take(std::int64_t n, std::span<const std::byte>& out) {
        if (!has(n))
            return false;
        out = m_bytes.subspan(m_at, static_cast<std::size_t>(n));
        m_at += static_cast<std::size_t>(n);
        return true;
    }
    bool skip(std::int64_t n) {
        std::span<const std::byte> ignored;
        return take(n, ignored);
    }

private:
    std::span<const std::byte> m_bytes;
    std::size_t m_at = 0;
};

// Appends little-endian values; growing may throw std::bad_alloc, which the serializers turn
// into their out-of-memory result.
class BlockWriter {
public:
    template <mavik::wire::WireScalar T>
    void put(T value) {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof(T));
        mavik::wire::storeLittleEndian<T>(m_bytes.data() + at, value);
    }
    template <mavik::wire::WireScalar T>
    void patch(std::size_t at, T value) {
        mavik::wire::storeLittleEndian<T>(m_bytes.data() + at, value);
    }
    void putBytes(const void* data, std::size_t n) {
        const auto* from = static_cast<const std::byte*>(data);
        m_bytes.insert(m_bytes.end(), from, from + n);
    }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<std::byte> take() { return std::move(m_bytes); }

private:
    std::vector<std::byte> m_bytes;
};

} // namespace ostra::internal
