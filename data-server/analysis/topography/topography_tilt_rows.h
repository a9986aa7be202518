// The row loops of the tilt correction, in the widest vector instructions the processor has
// (chosen at run time), each equal to its plain loop: the fit's sums, the spread of the residues
// over a plane, the corrected levels, and the corrected levels in whole numbers with the spread of
// their whole-number residues in the same pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

// The sums of a row's non-zero samples z at x: their count, the sum of z, of x and of x z.
struct FitRowSums {
    std::uint64_t count = 0;
    std::uint64_t height = 0;
    std::uint64_t x = 0;
    std::uint64_t xz = 0;
};
// Adds the row's non-zero samples to `sums` and 1 to columns[x] for each (the caller empties the
// byte counts into wider ones at least every 255 rows).
void SumFitRow(const std::uint8_t* z, std::size_t n, std::uint8_t* columns, FitRowSums& sums);
// lo := min(lo, z - (ax x + base)) and hi := max(hi, ...) over the non-zero samples.
void FoldResidualSpread(const std::uint8_t* z, std::size_t n, double ax, double base, double& lo,
                        double& hi);
// out[x] = 0 where z is 0, else the level (0 below 1, at most 255, truncated) of z - p, or of
// p + 256 - z when inverting, p = ax x + base.
void WriteCorrectedRow(const std::uint8_t* z, std::size_t n, double ax, double base, bool invert,
                       std::uint8_t* out);

// A plane's slope along the lines as whole numbers: ax x = whole[x] + fraction[x] / 65536 with
// the fraction rounded down (held to 65535), for the level rows.
struct LevelColumns {
    double ax = 0.0;
    std::vector<std::int16_t> whole;
    std::vector<std::uint16_t> fraction;
};
// False when ax x is not finite or leaves -8000 .. 8000 for some x below n.
bool MakeLevelColumns(double ax, std::size_t n, LevelColumns& columns);
// A row's part of the plane, base = whole + f: the shift whole + 1 and the threshold
// (1 - f) 65536 rounded down. False when base is not finite, leaves -8000 .. 8000 or f lies within
// 1/32768 of a whole number.
struct LevelRow {
    double base = 0.0;
    std::int16_t shift = 0;
    std::uint16_t threshold = 0;
};
bool MakeLevelRow(double base, LevelRow& row);
// WriteCorrectedRow of the plane ax x + base, and lo := min(lo, z - ceil(p)), hi := max(hi, ...)
// over the non-zero samples: the residues' whole-number bounds (every residue lies in
// [z - ceil(p), z - ceil(p) + 1)). The columns are those of ax, the row that of base; lo must
// start at most 128 and hi at least 128.
void WriteLevelRow(const std::uint8_t* z, std::size_t n, const LevelColumns& columns,
                   const LevelRow& row, bool invert, std::uint8_t* out, std::int32_t& lo,
                   std::int32_t& hi);

// The plain loops, the vector ones' reference, over the samples from `first` on.
void SumFitRowPlain(const std::uint8_t* z, std::size_t n, std::uint8_t* columns, FitRowSums& sums,
                    std::size_t first = 0);
void FoldResidualSpreadPlain(const std::uint8_t* z, std::size_t n, double ax, double base,
                             double& lo, double& hi, std::size_t first = 0);
void WriteCorrectedRowPlain(const std::uint8_t* z, std::size_t n, double ax, double base,
                            bool invert, std::uint8_t* out, std::size_t first = 0);
void WriteLevelRowPlain(const std::uint8_t* z, std::size_t n, double ax, double base, bool invert,
                        std::uint8_t* out, std::int32_t& lo, std::int32_t& hi,
                        std::size_t first = 0);

// The HWY_* bits the unit was built for, and the target its dispatch picks now.
std::int64_t CompiledTiltRowTargets();
std::int64_t DispatchedTiltRowTarget();

} // namespace ostra
