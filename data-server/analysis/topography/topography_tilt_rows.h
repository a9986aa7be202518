// The row loops of the tilt correction, in the widest vector instructions the processor has
// (chosen at run time), each equal to its plain loop: the fit's column sums, the spread of the
// residues over a plane, and the corrected levels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// The non-zero samples of a row: count[x] += 1, height[x] += z, line[x] += y for each, and the
// row's count and height sum added to `rowCount` and `rowSum`.
struct FitColumns {
    std::uint32_t* count;
    std::uint32_t* height;
    std::uint32_t* line;
};
void AccumulateFitRow(const std::uint8_t* z, std::size_t n, std::uint32_t y,
                      const FitColumns& columns, std::uint64_t& rowCount, std::uint64_t& rowSum);
// lo := min(lo, z - (ax x + base)) and hi := max(hi, ...) over the non-zero samples.
void FoldResidualSpread(const std::uint8_t* z, std::size_t n, double ax, double base, double& lo,
                        double& hi);
// out[x] = 0 where z is 0, else the level (0 below 1, at most 255, truncated) of z - p, or of
// p + 256 - z when inverting, p = ax x + base.
void WriteCorrectedRow(const std::uint8_t* z, std::size_t n, double ax, double base, bool invert,
                       std::uint8_t* out);

// The plain loops, the vector ones' reference, over the samples from `first` on.
void AccumulateFitRowPlain(const std::uint8_t* z, std::size_t n, std::uint32_t y,
                           const FitColumns& columns, std::uint64_t& rowCount,
                           std::uint64_t& rowSum, std::size_t first = 0);
void FoldResidualSpreadPlain(const std::uint8_t* z, std::size_t n, double ax, double base,
                             double& lo, double& hi, std::size_t first = 0);
void WriteCorrectedRowPlain(const std::uint8_t* z, std::size_t n, double ax, double base,
                            bool invert, std::uint8_t* out, std::size_t first = 0);

// The HWY_* bits the unit was built for, and the target its dispatch picks now.
std::int64_t CompiledTiltRowTargets();
std::int64_t DispatchedTiltRowTarget();

} // namespace ostra
