// Region masks of the analysis kernels: a bit mask (bit 0 of a byte is the leftmost pixel, 1 =
// inside, rows padded to 32-bit words) with the rectangle it covers, expanded into a byte mask
// over a plane (0 = inside and counted, 255 = outside).
#pragma once

#include <cstdint>
#include <span>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CRowBuffer;

// The rectangle of plane coordinates that a region bit mask covers: bit row r is plane row
// top + r, bit c of a row is plane column left + c.
struct RoiRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Bytes per bit row of a rectangle this wide: whole 32-bit words; 0 for an empty width.
std::int64_t RoiBitStride(std::int64_t width);

// Whether the bits hold stride x height bytes for the rectangle (an empty one needs none).
bool RoiBitsCoverRect(std::span<const std::uint8_t> bits, const RoiRect& rect);

// Writes a width x height byte mask through the row pointers. With no bits every byte is 0
// (every pixel counts); otherwise pixels outside the rectangle are 255 and the rectangle's
// pixels follow their bits, even where the rectangle reaches past the mask. False (mask
// untouched) when the bits hold fewer than stride x height bytes of the rectangle.
bool ExpandRoiBits(std::uint8_t* const* rows, std::int32_t width, std::int32_t height,
                   std::span<const std::uint8_t> bits, const RoiRect& rect);

// Resizes the mask to the plane of the format's plane mode and expands the bits into it. The
// format must be of the histogram display kind 0x60. Reports 0x1200701B for a missing argument,
// another display kind, a container without image, a plane mode without plane or bits too short
// for their rectangle, and 0x13007005 when the mask cannot be resized (quiet adds 0x00200000).
bool BuildPlaneRoiMask(CRowBuffer* mask, const CDisplayFormat* format, CImageContainer* container,
                       std::span<const std::uint8_t> bits, const RoiRect& rect, bool quiet);

// Resizes the mask to the area and expands the bits into it, their rectangle taken in the
// coordinates of the area's owner (so relative to the mask at area.left, area.top). Reports
// 0x1200701B for a missing mask, an area of negative size or short bits, 0x13007005 when the
// resize fails.
bool BuildRoiMask(CRowBuffer* mask, std::span<const std::uint8_t> bits, const RoiRect& rect,
                  const RoiRect& area, bool quiet);

} // namespace ostra
