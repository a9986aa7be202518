// Little-endian fields and UTF-16 texts of overlay element records, at offsets checked against
// the bytes at hand.
#pragma once

#include <hardware-control/interface/little_endian.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ostra {

class RecordReader {
public:
    explicit RecordReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }
    // Empty when the field does not lie in the bytes.
    template <mavik::wire::WireScalar T>
    std::optional<T> Load(std::uint64_t offset) const {
        if (!Holds(offset, sizeof(T)))
            return std::nullopt;
        return mavik::wire::loadLittleEndian<T>(m_bytes.data() + offset);
    }
    // UTF-16 up to the first zero unit, at most maxUnits units and never past the bytes, as
    // UTF-8 holding Windows-1252 characters only (others become '?'), cut to maxChars of them.
    std::string LoadUtf16(std::uint64_t offset, std::size_t maxUnits, std::size_t maxChars) const;

private:
    std::span<const std::byte> m_bytes;
};

class RecordWriter {
public:
    explicit RecordWriter(std::span<std::byte> bytes) : m_bytes(bytes) {}

    // Fields are written only where they fit; callers check the record size first.
    template <mavik::wire::WireScalar T>
    void Store(std::uint64_t offset, T value) {
        if (offset <= m_bytes.size() && sizeof(T) <= m_bytes.size() - offset)
            mavik::wire::storeLittleEndian(m_bytes.data() + offset, value);
    }
    void Zero(std::uint64_t offset, std::uint64_t length);
    // The UTF-8 text as UTF-16 in `units` code units, the rest zero-filled; the text is cut so
    // that at least one zero unit follows it.
    void StoreUtf16(std::uint64_t offset, std::string_view utf8, std::size_t units);

private:
    std::span<std::byte> m_bytes;
};

// The number of UTF-16 code units of the text as it is stored (one per Windows-1252 character).
std::size_t Utf16Units(std::string_view utf8);

} // namespace ostra
