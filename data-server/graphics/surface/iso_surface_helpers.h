// Small helpers of the iso-surface extraction: the shared table of reciprocals of sample
// differences, the working rows made as one block each, and distances of vertices in extended
// precision.
#pragma once

#include <data-server/graphics/surface/pool_index.h>

#include <cstddef>
#include <cstdint>

namespace ostra {

struct SurfaceVertex;

// 1 / d for every difference d of two samples, -4096 ... 4095, entry 0 being 0: the table's
// entry for d is ReciprocalTable()[d]. Filled once, on first use, by any thread.
const float* ReciprocalTable();
inline constexpr int kReciprocalLow = -4096;
inline constexpr int kReciprocalHigh = 4095;

// One block of n row pointers followed by the n rows (of bytes, or of pool indices), the
// pointers set to their rows; free it with FreeRows. Null when out of memory or for n < 1.
std::uint8_t** AllocByteRows(std::int32_t n, std::int32_t bytesPerRow);
PoolIndex** AllocPointerRows(std::int32_t n, std::int32_t entriesPerRow);
void FreeRows(void* rows);

// The Euclidean distance of the positions of two vertices, and its square, computed in extended
// precision.
double VectorDistance(const SurfaceVertex& a, const SurfaceVertex& b);
double VectorDistanceSquared(const SurfaceVertex& a, const SurfaceVertex& b);

} // namespace ostra
