// The intensities along a straight line through a document's image, as clients read them with
// ExtractLine. A sampling of the nearest voxels serves until the program installs the display
// renderer's profile kernel, which knows the display values.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

// A point of the image in voxel units: x, y, z, t.
using LinePoint = std::array<double, 4>;

// Samples of `channel` from `from` to `to`, both ends included; points outside the image are
// left out. False when the channel or the image cannot be read.
using LineProfileFunction = bool (*)(std::vector<std::int32_t>& values, CImageContainer& container,
                                     std::int32_t channel, const LinePoint& from,
                                     const LinePoint& to);

// The function ExtractLine calls; null restores the nearest-voxel sampling.
void SetLineProfileFunction(LineProfileFunction function);
bool ExtractLineProfile(std::vector<std::int32_t>& values, CImageContainer& container,
                        std::int32_t channel, const LinePoint& from, const LinePoint& to);

// The nearest-voxel sampling: one point per voxel step along the longest axis. Only the part of
// the line inside the image is walked, so a line of any length costs at most the image's extent.
bool SampleNearestAlongLine(std::vector<std::int32_t>& values, CImageContainer& container,
                            std::int32_t channel, const LinePoint& from, const LinePoint& to);

} // namespace ostra
