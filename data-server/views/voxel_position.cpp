// Voxels and specimen positions.
#include <data-server/views/voxel_position.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace ostra {

namespace {

// Converts voxel indices to specimen positions and back, through the image centre, the scan
// rotation, the origin and the reference position. SpecimenToVoxel undoes the steps of
// VoxelToSpecimen in reverse, so a change to a sign or term in one needs its counterpart in the
// other.
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

bool ToIndex(double value, std::int32_t& out) {
    const double truncated = std::trunc(value);
    // Rejects NaN, infinities and values that do not fit before the cast. Truncation goes towards
    // zero, so -0.5 gives index 0.
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<std::int32_t>::min() ||
        truncated > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(truncated);
    return true;
}

} // namespace

bool VoxelToSpecimen(const SpecimenGeometry& g, double column, double line, double plane,
                     SpecimenPoint& out) {
    if (!g.referenceValid)
        return false;
    const double r = Radians(g.rotationDegrees);
    // Measured from the centre: with 512 samples that is 255.5, so column 0 lies 255.5 voxels to
    // the negative side.
    const double dx = (column - (g.samples - 1) / 2.0) * g.voxelX;
    // The line is subtracted because y grows as line numbers fall.
    const double dy = ((g.lines - 1) / 2.0 - line) * g.voxelY;
    out.x = dx * std::cos(r) - dy * std::sin(r) + g.originX + g.referenceX;
    out.y = dx * std::sin(r) + dy * std::cos(r) - g.originY + g.referenceY;
    out.z = (plane - (g.planes - 1) / 2.0) * g.voxelZ + g.referenceZ;
    return true;
}

bool SpecimenToVoxel(const SpecimenGeometry& g, const SpecimenPoint& p, VoxelIndex& out) {
    if (!g.referenceValid || g.voxelX == 0 || g.voxelY == 0 || g.voxelZ == 0)
        return false;
    const double r = Radians(g.rotationDegrees);
    // Shifts are removed before rotating back.
    const double m = p.y - g.referenceY + g.originY;
    const double q = p.x - g.referenceX - g.originX;
    // Filled separately so that out stays untouched if one axis fails.
    VoxelIndex index;
    if (!ToIndex((m * std::sin(r) + q * std::cos(r)) / g.voxelX + (g.samples - 1) / 2.0,
                 index.column) ||
        !ToIndex((g.lines - 1) / 2.0 - (m * std::cos(r) - q * std::sin(r)) / g.voxelY,
                 index.line) ||
        !ToIndex((g.planes - 1) / 2.0 + (p.z - g.referenceZ) / g.voxelZ, index.plane))
        return false;
    out = index;
    return true;
}

} // namespace ostra
