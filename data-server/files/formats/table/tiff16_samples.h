// The per-sample step of the 16-bit TIFF import: one channel of a row of file samples brought
// onto the 12-bit scale of an image container.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// The shifts Tiff16ImportShift gives: right by up to 4, left by up to 4.
inline constexpr int kTiff16MinShift = -4;
inline constexpr int kTiff16MaxShift = 4;

// Reads `count` little-endian u16 samples, `step` samples apart (1 or 3), from `from`, and
// stores each shifted by `shift` (right when positive, left when negative) and cut to 12 bits
// as a native u16 at `to`, which may have any alignment. Gives the OR of the samples as they
// stand in the file.
std::uint16_t ScaleTiff16Samples(const std::uint8_t* from, std::size_t step, std::size_t count,
                                 int shift, std::byte* to);

} // namespace ostra
