// The geometry of the shear-warp factorisation: the intermediate image that a view of a volume is
// composited into, and the span of one pair of voxel lines on it.
//
// Voxel indices (x, y, z) map to the screen by S = V diag(1, ry, rz). The principal axis is the
// one closest to the viewing direction (the third column of S^-1). The view is turned about the
// screen axis by -theta and scaled by (p, q) so that a step along the span axis a moves exactly one
// column and a step along the row axis b exactly one row; M is that transform, moved so that the
// volume's corners, widened by one pixel, start at (0, 0). The volume is then swept slice by slice
// along the principal axis; each pair of neighbouring voxel lines of a slice is resampled into the
// one row of the intermediate image that lies between them (its span).
#pragma once

#include <data-server/graphics/volume/matrix3d.h>

#include <cstdint>

namespace ostra {

struct ShearWarpGeometry {
    int principal = 2; // 0 x, 1 y, 2 z
    int spanAxis = 0;
    int rowAxis = 1;
    double theta = 0.0; // radians
    double p = 1.0;
    double q = 1.0;
    CMatrix3D S;              // voxel indices to screen
    CMatrix3D M;              // voxel indices to intermediate image (x, y) and depth
    double transform[8] = {}; // rows 0 and 1 of M
    int width = 0;
    int height = 0;
    // 1 / M[1][b] when the row axis is swept ascending, else -1 / M[1][b]: the row of a pair's
    // second line minus that of its first is 1 / inverseSliceStep.
    double inverseSliceStep = 1.0;
    // Per axis x, y, z: swept with ascending indices (the depth coefficient is positive).
    bool ascending[3] = {true, true, true};
};

// The most pixels an intermediate image may have.
inline constexpr std::int64_t kMostIntermediatePixels = std::int64_t(1) << 28;

// False for a volume without voxels, voxel ratios that are not finite and positive, a view or S
// that cannot be inverted, or an intermediate image beyond kMostIntermediatePixels.
bool ComputeShearWarpGeometry(const CMatrix3D& view, int X, int Y, int Z, double ry, double rz,
                              ShearWarpGeometry& out);

// Where one span lands: row L, first column M, the 14-bit weights of voxels j and j + 1 of the
// first and the second line at column M + j. Only these few steps are floating point.
struct SpanPlacement {
    int row = 0;
    int column = 0;
    std::int32_t w00 = 0, w01 = 0, w10 = 0, w11 = 0;
    // Intermediate values the weights come from (65536 = 1).
    double R = 0.0;
    std::int64_t N = 0;
    std::int64_t O = 0;
};

// The span from voxel `start` to voxel `end` (the first voxels of the pair's two lines).
SpanPlacement PlaceSpan(const double transform[8], double inverseSliceStep, const double start[3],
                        const double end[3]);
// The same from the projected start (I, E) and end (J, A).
SpanPlacement PlaceProjectedSpan(double I, double E, double J, double A, double inverseSliceStep);

} // namespace ostra
