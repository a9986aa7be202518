// The mapping between a voxel of an image and the position in the specimen it shows: voxel
// sizes, the image's origin, the reference position of the container and the scan rotation.
#pragma once

#include <cstdint>

namespace ostra {

struct SpecimenGeometry {
    double voxelX = 0, voxelY = 0, voxelZ = 0; // metres
    double originX = 0, originY = 0, originZ = 0;
    double referenceX = 0, referenceY = 0, referenceZ = 0;
    bool referenceValid = false;
    double rotationDegrees = 0;
    std::int32_t samples = 1, lines = 1, planes = 1;
};

struct SpecimenPoint {
    double x = 0, y = 0, z = 0;
};

struct VoxelIndex {
    std::int32_t column = 0, line = 0, plane = 0;
};

// False without a valid reference position.
bool VoxelToSpecimen(const SpecimenGeometry& g, double column, double line, double plane,
                     SpecimenPoint& out);
// False without a valid reference position, with a voxel size of 0, or when an index is not a
// finite number in range.
bool SpecimenToVoxel(const SpecimenGeometry& g, const SpecimenPoint& p, VoxelIndex& out);

} // namespace ostra
