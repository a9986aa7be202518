// The faster routines that the texture renderers put in their 4-byte conversion slots: the
// table's texel of every sample gathered several lanes at a time, and the mixing of several
// channels, in the widest vector instructions the processor has (chosen at run time). Each gives
// the result of the base routine of its slot (CTextureBrickRenderer), so a renderer's override is
// one call.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

void Convert32From8Vector(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* table,
                          int count, int step);
void Convert32From8LinesVector(std::uint8_t* d, const TableWord* lines, const std::uint8_t* table,
                               int column, int count, int step);
void Convert32From16Vector(std::uint8_t* d, const std::uint16_t* s, const std::uint8_t* table,
                           int count, int step);

// The mixing of several channels: the accumulation row (texel_sources.h) filled and resolved
// lanes at a time.
void AccumulateFirstFrom8Vector(std::int32_t* r, const std::uint8_t* s, const std::uint8_t* table,
                                int count, int step);
void AccumulateNextFrom8Vector(std::int32_t* r, const std::uint8_t* s, const std::uint8_t* table,
                               int count, int step);
void AccumulateFirstFrom16Vector(std::int32_t* r, const std::uint16_t* s, const std::uint8_t* table,
                                 int count, int step);
void AccumulateNextFrom16Vector(std::int32_t* r, const std::uint16_t* s, const std::uint8_t* table,
                                int count, int step);
void AccumulateFirstFrom8LinesVector(std::int32_t* r, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step);
void AccumulateNextFrom8LinesVector(std::int32_t* r, const TableWord* lines,
                                    const std::uint8_t* table, int column, int count, int step);
void AccumulateFirstFrom16LinesVector(std::int32_t* r, const TableWord* lines,
                                      const std::uint8_t* table, int column, int count, int step);
void AccumulateNextFrom16LinesVector(std::int32_t* r, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step);
bool ResolveAccumulatedVector(std::uint8_t* d, const std::int32_t* records,
                              const std::int32_t* reciprocal, int count);

// The HWY_* bits the routines were built for, and the target their dispatch picks now.
std::int64_t CompiledTexelTargets();
std::int64_t DispatchedTexelTarget();

} // namespace ostra
