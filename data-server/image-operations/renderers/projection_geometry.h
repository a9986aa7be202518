// The checks of the volume renderers' parameters and images, and the size of a projection
// series: one result plane per view, each as wide as the rotated stack gets over the views.
#pragma once

#include <data-server/recording/image_dimensions.h>

#include <cstdint>

namespace ostra {

struct ProjectionParameters;
struct TransparencyParameters;

// The voxel sizes of a source, metres.
struct VoxelSize {
    double x = 1.0;
    double y = 1.0;
    double z = 1.0;
};

// Transparent 0: always valid; else threshold, ramp and maximum level in 0 .. 1 and brightness
// in 0 .. 10.
bool ValidateTransparencyParameters(const TransparencyParameters& p);
// The transparency check, the turning axis one of X, Y, Z (either case), the first angle in
// -100000 .. 100000, 0 .. 1000 angles, the difference angle in -360 .. 360.
bool ValidateProjectionParameters(const ProjectionParameters& p);
// 8-bit or 12-bit channels, 1 .. 8 of them, 1 .. 10000 stacks, 1 .. 8192 planes, lines and
// samples per line.
bool ValidateImageDimensions(const ImageDimensions& d);
// Each voxel size in 1e-20 .. 1.
bool ValidateVoxelSize(const VoxelSize& v);

// The turning axis of the core: 'X', 'Y' or 'Z' (lower case taken as upper), 0 for another.
std::int32_t TurningAxisOf(std::int32_t axis);

// The result of a projection series into `result`; false (28721 reported) for invalid
// parameters, voxel sizes or source dimensions, or a result beyond the images' limits.
bool ComputeProjectionGeometry(ImageDimensions& result, const ProjectionParameters& p,
                               const ImageDimensions& source, const VoxelSize& voxel, bool preview);

// The width of a view series of a line L long and a depth D: the integer part of the largest of
// 1, |L cos a + D sin a| and |L cos a - D sin a| over the angles first + i x difference,
// i < count (degrees). Larger than 8192 when the result would be.
std::int64_t RotatedWidth(double length, double depth, double first, double difference,
                          std::int32_t count);

} // namespace ostra
