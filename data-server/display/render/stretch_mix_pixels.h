// The per-pixel work of the stretched mixing kernels: one source line (or two, interpolated)
// looked up in a colour lookup table and added into 16-bit colour sums.
#pragma once

#include <cstdint>

namespace ostra {

// Sums are blue, green, red words per pixel and wrap at 65536; table entries are blue, green,
// red and a zero word (256 entries for 8-bit values, 4096 for 12-bit data). Lines of 16-bit
// values may start at any byte.
//
// The weight of output line j of a run of n lines: 0 for the first, which shows the source
// line itself.
inline std::uint32_t RunLineWeight(std::uint32_t j, std::uint32_t n) {
    return j * 256 / n;
}

// Between two lines with weight w (0..255): value a + floor((b - a) x w / 256) position by
// position; 16-bit values wrap at 65536 and index by their low 12 bits.
void MixLinesRgb8(std::uint16_t* sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const std::uint16_t* table, std::uint32_t weight, std::int64_t count);
void MixLinesRgb12(std::uint16_t* sums, const void* lineA, const void* lineB,
                   const std::uint16_t* table, std::uint32_t weight, std::int64_t count);

// Along one line through a run table (ending in kRunTableEnd): a run of n > 0 emits n pixels
// from base b towards the next sample t, ((b << 16) + j x ((t - b) x inverse step)) >> 16 in
// wrapping 32-bit arithmetic, then t becomes the base; a run of 0 emits nothing; the end
// emits the base once. Returns the pixels emitted.
// The table indices of that walk for a line of 1- or 2-byte values (masked to 8 or 12 bits).
std::int64_t InterpolateRuns(std::uint32_t* indices, const void* line, std::int32_t bytes,
                             const std::uint32_t* runs, std::uint32_t inverseStep);
std::int64_t MixRunsRgb8(std::uint16_t* sums, const std::uint8_t* line, const std::uint16_t* table,
                         const std::uint32_t* runs, std::uint32_t inverseStep);
std::int64_t MixRunsRgb12(std::uint16_t* sums, const void* line, const std::uint16_t* table,
                          const std::uint32_t* runs, std::uint32_t inverseStep);

} // namespace ostra
