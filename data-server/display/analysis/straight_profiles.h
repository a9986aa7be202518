// Intensity profiles along a straight line through the four-dimensional image, and the physical
// distance between two voxels.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

// A point in pixel units: x along the samples of a line, y the lines, z the planes, t the stacks.
struct ImagePoint {
    double x = 0;
    double y = 0;
    double z = 0;
    double t = 0;
};

// Samples of one 8- or 12-bit channel from `from` to `to`, both ends included, in display values
// unless every channel shows values unchanged. n = length + 1 points (at least 2, or 1000 when
// `step` is wanted); points before the line enters the image are dropped, and the first point
// after it that lies outside ends the profile, so a line wholly outside succeeds with none.
// `step` gets the physical length (time unscaled) divided by n. Reports 0x1200706C for a
// missing container or image, bad dimensions, a channel outside the image or of another type,
// a point count beyond 32 bits or a paged window that cannot be locked.
bool ExtractProfileInt(std::vector<std::int32_t>& values, double* step, CImageContainer* container,
                       std::int32_t channel, const ImagePoint& from, const ImagePoint& to,
                       bool quiet);

// The same over a float channel, widened to double and never mapped: n = length points (at least
// 1; with `step`, length + 1 and at least 1000) from `from` in steps of (to - from) / n, so `to`
// itself is not sampled.
bool ExtractProfileReal(std::vector<double>& values, double* step, CImageContainer* container,
                        std::int32_t channel, const ImagePoint& from, const ImagePoint& to,
                        bool quiet);

// Metres between two voxels by the container's voxel sizes; 0x1200703F without a container.
bool MeasurePointDistance(double& distance, std::int32_t x0, std::int32_t y0, std::int32_t z0,
                          std::int32_t x1, std::int32_t y1, std::int32_t z1,
                          CImageContainer* container, bool quiet);

} // namespace ostra
