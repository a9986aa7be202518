// CRoiPixelStore: the region clipboard of a recording's windows: the mask (one bit per pixel,
// rows padded to 32 bits), the pixel block with its sample types and channel count, the
// rectangle and four indices of the last region copied or cut. The window manager makes it on
// first request and owns it; the overlay view fills and reads it.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CRoiPixelStore {
public:
    struct Rect {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    // Frees mask, pixels and sample types and zeroes the rectangle.
    void Clear() { *this = CRoiPixelStore{}; }
    bool IsEmpty() const { return m_mask.empty() && m_pixels.empty(); }
    const Rect& GetRect() const { return m_rect; }

private:
    std::vector<std::uint8_t> m_mask;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::int32_t> m_sampleTypes;
    std::int32_t m_channels = 0;
    Rect m_rect;
    std::int32_t m_indices[4] = {};
};

} // namespace ostra
