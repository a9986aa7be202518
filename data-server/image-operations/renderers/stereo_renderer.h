// The stereo renderer: for every view of a series a left-eye and a right-eye projection about the
// vertical axis, kept as a red/cyan anaglyph (left red, right green and blue) or, split, side by
// side in every channel.
#pragma once

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/renderers/projection_geometry.h>

#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CImageContainer;
class CProgressThread;

// The transparency check, the basic angle in -100000 .. 100000, 0 .. 1000 angles, the right/left
// and difference angles in -360 .. 360.
bool ValidateStereoParameters(const StereoParameters& p);

// The eyes' angles of view `view`, degrees.
double LeftEyeAngle(const StereoParameters& p, std::uint32_t view);
double RightEyeAngle(const StereoParameters& p, std::uint32_t view);

// The result of a stereo series into `result`; false (28721 reported) for invalid parameters,
// a stereo channel beyond the source's, bad dimensions or a result beyond the images' limits.
bool ComputeStereoGeometry(ImageDimensions& result, const StereoParameters& p,
                           const ImageDimensions& source, const VoxelSize& voxel, bool preview);

// View `view` of result stack `stack`: 1 done, -1 stopped, 0 failed (low memory reported), -2
// invalid (28730 reported) or an exception (28731 reported).
std::int32_t RenderStereoView(const StereoParameters& p, CProgressThread& job,
                              CImageContainer* result, CImageContainer* source,
                              const VoxelSize& voxel, CChannelDisplayTable* display,
                              std::uint32_t stack, std::uint32_t view);

} // namespace ostra
