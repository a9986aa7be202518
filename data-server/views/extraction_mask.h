// CExtractionMask: the region that bounds a sub-stack extraction: a copy of a one-bit mask
// (bit 0 of a byte is the leftmost pixel, rows padded to 32 bits) with the rectangle, in image
// pixels, that it covers. The overlay view fills it from the closed drawing elements and hands it
// to the document's extraction.
#pragma once

#include <data-server/display/analysis/region_masks.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CExtractionMask {
public:
    // Copies the bits of `rect`; false (nothing kept) for an empty rectangle or bits shorter
    // than it.
    bool SetMask(std::span<const std::uint8_t> bits, const RoiRect& rect);
    bool IsEmpty() const { return m_bits.empty(); }
    const RoiRect& Rect() const { return m_rect; }
    std::span<const std::uint8_t> Bits() const { return m_bits; }
    // Whether image pixel (x, y) lies inside the region.
    bool Contains(std::int32_t x, std::int32_t y) const;

private:
    std::vector<std::uint8_t> m_bits;
    RoiRect m_rect;
};

} // namespace ostra
