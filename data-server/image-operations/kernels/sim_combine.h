// The combination of three structured-illumination (SIM) phase images into one 12-bit line:
// the intensity (the saturated sum of the three, at most 4095) or the SIM section (the square
// root of the phases' spread, T[s / 256] with s = (a - b)^2 + (b - c)^2 + (c - a)^2 and
// T[i] = trunc(16 x sqrt(i)) below 65536, 4095 from there). The vector bodies are compiled for
// every instruction set and chosen at run time; the plain bodies, one sample at a time over the
// root table, are their reference and finish each vector line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

// Entries of the root table: every index s / 256 can reach with 12-bit samples.
inline constexpr std::size_t kSimRootTableSize = 131072;
// Fills `table` (kSimRootTableSize entries).
void BuildSimRootTable(std::uint16_t* table);

// `samples` results from the phases at the same places. Sums of squares are 32-bit unsigned
// (wrapping as such for samples beyond 12 bits); an index beyond the table reads its last entry.
void CombineSimIntensityLine(std::uint16_t* out, const std::uint16_t* phase0,
                             const std::uint16_t* phase1, const std::uint16_t* phase2,
                             std::size_t samples);
void CombineSimSectionLine(std::uint16_t* out, const std::uint16_t* phase0,
                           const std::uint16_t* phase1, const std::uint16_t* phase2,
                           std::size_t samples, const std::uint16_t* rootTable);

namespace scalar {
void CombineSimIntensityLine(std::uint16_t* out, const std::uint16_t* phase0,
                             const std::uint16_t* phase1, const std::uint16_t* phase2,
                             std::size_t samples);
void CombineSimSectionLine(std::uint16_t* out, const std::uint16_t* phase0,
                           const std::uint16_t* phase1, const std::uint16_t* phase2,
                           std::size_t samples, const std::uint16_t* rootTable);
} // namespace scalar

// The HWY_* bits the vector bodies were built for.
std::int64_t CompiledSimCombineTargets();

} // namespace ostra
