// The records of the iso-surface's pools: SurfaceVertex (36 bytes) and SurfaceTriangle (32
// bytes), naming each other by pool index (kNoRecord for none), and the flag word of a vertex.
//
// Flag word: bits 0-3 the kind (1 a crossing on a cell edge; for a corner vertex on an inside
// sample of a box face, 3 minus the number of faces it lies on), bits 4-9 the box faces it lies
// on. Triangle neighbours are those across V0V1, V1V2 and V2V0.
#pragma once

#include <data-server/graphics/surface/pool_index.h>

#include <cstdint>

namespace ostra {

namespace SurfaceFlags {
inline constexpr std::uint32_t kKindMask = 0x00F;
inline constexpr std::uint32_t kEdgeVertex = 0x001;
inline constexpr std::uint32_t kFaceXMin = 0x010;
inline constexpr std::uint32_t kFaceXMax = 0x020;
inline constexpr std::uint32_t kFaceYMin = 0x040;
inline constexpr std::uint32_t kFaceYMax = 0x080;
inline constexpr std::uint32_t kFaceZMin = 0x100;
inline constexpr std::uint32_t kFaceZMax = 0x200;
inline constexpr std::uint32_t kFaceMask = 0x3F0;
} // namespace SurfaceFlags

// While a polygon is emitted, a corner's incident triangle names a scratch slot of the
// extractor instead of a triangle: the slot number with this bit.
inline constexpr PoolIndex kScratchSlot = 0x80000000u;
inline constexpr bool IsScratchSlot(PoolIndex tri) {
    return tri != kNoRecord && (tri & kScratchSlot) != 0;
}

struct SurfaceVertex {
    float x, y, z;
    PoolIndex tri;       // one triangle that uses it, kNoRecord for none (or a scratch slot)
    std::int32_t state;  // heap position; -1 in no heap; -4 its fan is not a single disc
    std::uint32_t flags; // SurfaceFlags
    float nx, ny, nz;    // written by the strip builder
};
static_assert(sizeof(SurfaceVertex) == 36);

struct SurfaceTriangle {
    PoolIndex v[3];         // V0, V1, V2 in the order the emitters give them
    PoolIndex n[3];         // across V0V1, V1V2, V2V0; kNoRecord where there is none
    std::int32_t faceClass; // 0, or the one box face of a cap triangle (strip builder)
    std::int32_t available; // not yet in a strip, fan or triangle (strip builder)
};
static_assert(sizeof(SurfaceTriangle) == 32);

// The triangles one polygon corner already had and those made at it while the polygon is
// emitted.
struct IncidenceScratch {
    static constexpr int kCapacity = 11;
    std::int32_t count = 0;
    PoolIndex triangles[kCapacity] = {};
};

} // namespace ostra
