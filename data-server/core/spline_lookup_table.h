// Display lookup tables shaped by a curve through a few knots: the knots are interpolated by a
// not-a-knot cubic spline, which is sampled once per table entry with a gain and an offset.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>

namespace ostra {

// x is an input level 0 ... 255 and increases strictly from knot to knot; y is the curve's
// value there.
struct LookupKnot {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The table forms:
//   fine 0, wide 0: 256 bytes, entry l = trunc(gain S(l) + offset) in 0 ... 255;
//   fine 1, wide 0: 4096 bytes, entry e for level e/16, values in 0 ... 255;
//   fine 1, wide 1: 4096 16-bit words, entry e = trunc(16 gain S(e/16) + offset) in 0 ... 4095.
// Levels before the first knot follow the first interval; after the last knot the 256-byte form
// holds the last knot's value and the 4096-entry forms repeat the last computed entry.
// False, and the table untouched, for a null table, fine 0 with wide 1, n <= 2 (callers draw
// the straight line themselves), x values that do not increase strictly, or no memory.
OSTRA_EXPORT bool ComputeSplineLookupTable(bool fine, bool wide, void* table, std::int32_t n,
                                           const LookupKnot* knots, double gain, double offset);

} // namespace ostra
