// The vector loops of the iso-surface extraction, compiled by Highway for every instruction set
// and picked at run time, each equal to its plain loop (scalar::) on every target:
//   inside flags   1 where a sample of a line is above the truncated threshold, else 0
//   cell indices   the 8-bit index of each cell of a row from the inside flags of its four lines
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

void InsideFlags8(const std::uint8_t* samples, std::uint8_t* flags, std::size_t count,
                  std::uint8_t threshold);
void InsideFlags16(const std::uint16_t* samples, std::uint8_t* flags, std::size_t count,
                   std::uint16_t threshold);
// For i < count - 1: bit 0 flags y0z0[i], 1 y0z0[i + 1], 2 y1z0[i], 3 y1z0[i + 1], 4 y0z1[i],
// 5 y0z1[i + 1], 6 y1z1[i], 7 y1z1[i + 1] (flags of 0 or 1).
void CellIndices(const std::uint8_t* y0z0, const std::uint8_t* y1z0, const std::uint8_t* y0z1,
                 const std::uint8_t* y1z1, std::uint8_t* indices, std::size_t count);

namespace scalar {
void InsideFlags8(const std::uint8_t* samples, std::uint8_t* flags, std::size_t count,
                  std::uint8_t threshold);
void InsideFlags16(const std::uint16_t* samples, std::uint8_t* flags, std::size_t count,
                   std::uint16_t threshold);
void CellIndices(const std::uint8_t* y0z0, const std::uint8_t* y1z0, const std::uint8_t* y0z1,
                 const std::uint8_t* y1z1, std::uint8_t* indices, std::size_t count);
} // namespace scalar

// The single targets (HWY_* bits) the loops were built for that the processor runs, best first;
// forcing one (0: the best again) for the whole process; its name.
std::vector<std::int64_t> RunnableSurfaceKernelTargets();
void ForceSurfaceKernelTarget(std::int64_t target);
const char* SurfaceKernelTargetName(std::int64_t target);

} // namespace ostra
