// CRoiPixelStore: one region of pixels of a recording's windows, the document's undo store of a
// paste: the mask (one bit per pixel, rows padded to 32 bits), the pixel block with its sample
// types and channel count, the rectangle and the four indices (column, line, plane, time) at
// which the pixels were taken. The window manager makes it on first request and owns it; the
// overlay view fills and reads it.
//
// Invariants:
//  1. A kept mask holds at least RoiBitStride(width) x height bytes.
//  2. A kept pixel block has one sample type per channel (`count` of them, each 1 or 2 bytes).
//  3. Mask and pixels describe one rectangle: SetMask with another size clears the pixels.
#pragma once

#include <data-server/display/analysis/region_pixels.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CRoiPixelStore {
public:
    struct Rect {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
        RoiRect ToRoiRect() const { return {left, top, left + width, top + height}; }
    };
    // Column, line, plane and time index of the display when the pixels were taken.
    using Indices = std::array<std::int32_t, 4>;

    // Frees mask, pixels and sample types and zeroes the rectangle and the indices.
    void Clear();
    // Whether nothing is kept.
    bool IsEmpty() const { return m_mask.empty() && !m_pixels; }
    // Mask and pixels are both kept: what a restore needs.
    bool HoldsRegion() const { return !m_mask.empty() && m_pixels; }

    // Takes the mask over; false (store unchanged) for negative sizes or bits shorter than
    // their rectangle. A size other than the kept one clears the store first.
    bool SetMask(std::vector<std::uint8_t>& bits, std::int32_t width, std::int32_t height,
                 std::int32_t left, std::int32_t top);
    // Takes block and types over; false (store unchanged) for no channels, a missing block, fewer
    // types than channels or a size other than the mask's.
    bool SetPixels(RegionPixelBlock& block, std::int32_t width, std::int32_t height,
                   std::int32_t left, std::int32_t top, std::vector<std::int32_t>& types,
                   std::int32_t count);
    void SetIndices(const Indices& indices) { m_indices = indices; }
    // Moves the kept rectangle to a new corner.
    void MoveTo(std::int32_t left, std::int32_t top);

    const Rect& GetRect() const { return m_rect; }
    const Indices& GetIndices() const { return m_indices; }
    std::span<const std::uint8_t> Mask() const { return m_mask; }
    std::span<const std::int32_t> SampleTypes() const { return m_sampleTypes; }
    std::int32_t ChannelCount() const { return m_channels; }
    // The channel buffers of the kept block as a paste takes them; empty without pixels.
    std::vector<std::span<const std::uint8_t>> ChannelBuffers() const;

private:
    std::vector<std::uint8_t> m_mask;
    RegionPixelBlock m_pixels;
    std::vector<std::int32_t> m_sampleTypes;
    std::int32_t m_channels = 0;
    Rect m_rect;
    Indices m_indices{};
};

} // namespace ostra
