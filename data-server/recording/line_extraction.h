// The intensity values along a straight line through a recording's image, as the recording
// document hands them to its clients. The display's analysis kernels compute them; they sit above
// the recording layer, so the data server installs their profile function here when it starts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

// Samples of one channel from `from` to `to` (pixel units x, y, z, t), both ends included, in
// display values; reports its own failures.
using LineProfileFunction = bool (*)(std::vector<std::int32_t>& values, CImageContainer& image,
                                     std::int32_t channel, const std::array<double, 4>& from,
                                     const std::array<double, 4>& to);

// Null removes the function again.
void SetLineProfileFunction(LineProfileFunction function);

// The values of `channel` along the line between voxels `start` and `end` (x, y, z, t), sampled
// through the voxel centres. False, with no values, without an image or an installed profile
// function, or when the profile fails.
bool ExtractLine(std::vector<std::int32_t>& values, CImageContainer* image, std::int32_t channel,
                 const std::array<std::int32_t, 4>& start, const std::array<std::int32_t, 4>& end);

} // namespace ostra
