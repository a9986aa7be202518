// The two enumerations that select how a volume is rendered: the engine (the 3-D bar's five
// mode buttons) and how a series makes its views (the series block's Mode).
#pragma once

#include <cstdint>

namespace ostra {

enum VolumeRenderMode : std::int32_t {
    SurfaceTriangles = 0,        // 1500 "Surface rendering with triangles"
    SurfaceTrianglesPrecise = 1, // 1505 "High accurate surface rendering with triangles"
    SurfaceVoxels = 2,           // 1502 "Surface rendering from voxels"
    TransparencyTextures = 3,    // 1507 "Transparency rendering with textures"
    TransparencyVoxels = 4,      // 1510 "Transprency rendering from voxels"
};
inline constexpr std::int32_t kVolumeRenderModeCount = 5;

enum RenderSeriesMode : std::int32_t {
    TurnAroundX = 0, // NumberProjections views about x by FirstAngle + i x DifferenceAngle
    TurnAroundY = 1, // the same about y
    StartAndEnd = 2, // from the start orientation and distance to the end ones
    TimeSeries = 3,  // one view per stack, all from the start view
};

} // namespace ostra
