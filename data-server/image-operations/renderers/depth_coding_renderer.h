// The depth-coding renderer: one channel of a z-stack as a three-channel colour image whose
// brightness is the projected intensity and whose colour is the depth it was found at (blue
// near the first plane visited, through cyan, green and yellow, to red), with an optional colour
// scale bar labelled in micrometres below it.
#pragma once

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/renderers/projection_geometry.h>

#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CImageContainer;
class CProgressThread;
class CTextRasteriser;

// The transparency check, Threshold 0 .. 1, Contrast 0 .. 10 and DepthBrightness 0 .. 1.
bool ValidateDepthCodingParameters(const DepthCodingParameters& p);

// The result into `result`: 3 channels of the coded channel's sample type, 1 plane, the source's
// lines and samples, grown for the scale bar. False for invalid parameters (28721 reported) or
// a text that could not be measured (low memory reported).
bool ComputeDepthCodingGeometry(ImageDimensions& result, const DepthCodingParameters& p,
                                const ImageDimensions& source, const VoxelSize& voxel, bool preview,
                                CTextRasteriser& text);

// Result stack `stack`: 1 done, -1 stopped, 0 failed (low memory reported, also when a line
// could not be had or the line loop ran out of memory), -2 invalid (28720 reported) or an
// exception outside the line loop (28719 reported). A scale bar whose text cannot be drawn is
// left incomplete.
std::int32_t RenderDepthCoding(const DepthCodingParameters& p, CProgressThread& job,
                               CImageContainer* result, CImageContainer* source,
                               CChannelDisplayTable* display, const VoxelSize& voxel,
                               std::uint32_t stack, CTextRasteriser& text);

} // namespace ostra
