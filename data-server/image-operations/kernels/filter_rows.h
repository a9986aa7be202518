// The row routines of the convolution filter: one result row of a general kernel from the ring
// of source rows through a tap list, the 3 x 3 binomial row, the median of three, the running
// sums and the reciprocal division of the box mean, and the widening and narrowing of rows.
// Each is a vector loop compiled for every instruction set and chosen at run time; the plain
// loops in `scalar` are the reference they give the same bits as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// The taps of one ring phase, in the bytes of the ring (rows of N 16-bit samples): the offset of
// tap 0, then for each tap its coefficient and the step to the next one (from the last: to the
// centre sample when subtracting, then back to tap 0 of the next output sample, so that the
// steps of one sample add up to 2).
using TapList = std::vector<std::int32_t>;

// One row of M results: for sample j the sum of the taps (exact, in 32 bits) read from `ring`
// plus 2 j bytes, times `normalisation` plus `offset`, rounded to nearest (ties to even) and
// limited to 0 .. `most`. The subtracting form stores the centre sample less that value.
void ConvolveRow(const std::uint16_t* ring, std::uint16_t* result, std::size_t m, std::int32_t taps,
                 double normalisation, double offset, const TapList& list, std::int32_t most);
void ConvolveRowSubtract(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                         std::int32_t taps, double normalisation, double offset,
                         const TapList& list, std::int32_t most);

// result[j] = (1 2 1 x 1 2 1 window at j) >> 4 for j = 0 .. m - 1, the rows holding m + 2
// samples of at most 12 bits.
void Binomial3x3Row(std::uint16_t* result, const std::uint16_t* top, const std::uint16_t* middle,
                    const std::uint16_t* bottom, std::size_t m);

// destination[k] = the median of first[k], first[k + stride], first[k + 2 stride].
void Median3(std::uint16_t* destination, const std::uint16_t* first, std::size_t count,
             std::size_t stride);

// sums[k] = row[k] + ... + row[k + width - 1], k = 0 .. n - width; nothing unless 0 < width <= n
// (a window as wide as the row has its one sum).
void RunningRowSums(std::uint32_t* sums, const std::uint16_t* row, std::size_t n,
                    std::size_t width);
// accumulator[k] +=/-= sums[k] for k = 0 .. n - width; nothing when width is above n.
void AddRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                std::size_t width);
void SubtractRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                     std::size_t width);
// result[k] = (accumulator[k] x floor(floor(2^32 / width) / height)) >> 32, k = 0 .. n - width;
// nothing when width is 0 or above n, or height below 2.
void DivideBoxSums(std::uint16_t* result, const std::uint32_t* accumulator, std::size_t n,
                   std::size_t width, std::size_t height);

void WidenBytes(std::uint16_t* row, const std::uint8_t* bytes, std::size_t n);
// Values of at most 255.
void NarrowToBytes(std::uint8_t* bytes, const std::uint16_t* row, std::size_t count);

namespace scalar {
void ConvolveRow(const std::uint16_t* ring, std::uint16_t* result, std::size_t m, std::int32_t taps,
                 double normalisation, double offset, const TapList& list, std::int32_t most);
void ConvolveRowSubtract(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                         std::int32_t taps, double normalisation, double offset,
                         const TapList& list, std::int32_t most);
void Binomial3x3Row(std::uint16_t* result, const std::uint16_t* top, const std::uint16_t* middle,
                    const std::uint16_t* bottom, std::size_t m);
void Median3(std::uint16_t* destination, const std::uint16_t* first, std::size_t count,
             std::size_t stride);
void AddRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                std::size_t width);
void SubtractRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                     std::size_t width);
void DivideBoxSums(std::uint16_t* result, const std::uint32_t* accumulator, std::size_t n,
                   std::size_t width, std::size_t height);
void WidenBytes(std::uint16_t* row, const std::uint8_t* bytes, std::size_t n);
void NarrowToBytes(std::uint8_t* bytes, const std::uint16_t* row, std::size_t count);

// The parts of one output sample shared by both loops.
std::int32_t LimitedResult(double value, std::int32_t most);
std::uint32_t BoxReciprocal(std::size_t width, std::size_t height);
} // namespace scalar

// The sample offsets of the taps of a list, from the ring's start, and of the centre sample (the
// last entry, or -1 without one), for loops that read every tap at j + offset.
struct TapOffsets {
    std::vector<std::int64_t> offsets;
    std::vector<std::int32_t> coefficients;
    std::int64_t centre = -1;
};
TapOffsets OffsetsOf(const TapList& list, std::int32_t taps, bool subtract);

// The HWY_* bits the unit of the vector rows was built for.
std::int64_t CompiledFilterRowTargets();

} // namespace ostra
