// Opaque 4-byte pixels: the fourth byte set to 0xFF, so that a device that reads that byte as
// alpha shows them opaque; the colour bytes stay as they are.
#pragma once

#include <cstdint>

namespace ostra {

// Sets the fourth byte of width x height 4-byte pixels to 0xFF (rows `stride` bytes apart).
void MakeOpaque(std::uint8_t* bits, std::int32_t width, std::int32_t height, std::int64_t stride);

// Copies `count` 4-byte pixels from `from` to `to` (not overlapping) with their fourth byte
// set to 0xFF: as fast as a plain copy, and no second pass over the pixels.
void CopyOpaque(std::uint8_t* to, const std::uint8_t* from, std::int64_t count);

} // namespace ostra
