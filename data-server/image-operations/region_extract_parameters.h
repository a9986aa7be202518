// RegionExtractParameters: the block of a region extraction, a one-bit mask of the pixels that
// belong to the regions with its bounding rectangle. The block owns its bits: a copy has bits of
// its own.
//
// Bits: one per pixel of the rectangle, (bottom - top) rows, top row first, each row
// RowBytes(right - left) = ((width + 31) >> 3) & ~3 bytes (whole 32-bit words); bit j (least
// significant first) of byte i of a row is pixel 8 i + j of that row; a set bit marks a pixel of a
// region.
//
// Invariant: either the rectangle is empty (all 0) and there are no bits, or right > left,
// bottom > top and the bits hold exactly RowBytes(width) x height bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// Left, top, right, bottom in image pixels; right and bottom are exclusive.
struct MaskRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const MaskRect&) const = default;
};

class RegionExtractParameters {
public:
    // Bytes of one mask row of a rectangle this wide; 0 for no width.
    static std::int64_t RowBytes(std::int64_t width);

    // Frees the old bits, then copies RowBytes(right - left) x (bottom - top) bytes of `bits` and
    // keeps the rectangle. False, leaving the mask empty, for an empty rectangle (right <= left or
    // bottom <= top), bits shorter than that, or when the memory cannot be had.
    bool Set(std::span<const std::uint8_t> bits, std::int32_t left, std::int32_t top,
             std::int32_t right, std::int32_t bottom);
    // Set with the other mask's bits and rectangle.
    bool CopyFrom(const RegionExtractParameters& other);
    void GetRect(MaskRect& out) const { out = m_rect; }
    // Frees the bits and empties the rectangle.
    void Release();

    bool IsEmpty() const { return m_bits.empty(); }
    std::span<const std::uint8_t> Bits() const { return m_bits; }

private:
    std::vector<std::uint8_t> m_bits;
    MaskRect m_rect;
};

} // namespace ostra
