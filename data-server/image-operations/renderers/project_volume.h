// The projection core and the view renderer of a projection series: one view of a z-stack turned
// about one axis, composited slice by slice into an accumulation line row by row, by maximum or
// by front-to-back transparency, and written into one plane of the result.
#pragma once

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/renderers/projection_geometry.h>

#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CImageContainer;
class CProgressThread;

// What ProjectVolume renders: where from, where to, and how.
struct VolumeProjection {
    CImageContainer* result = nullptr;
    // The result as the view sees it: its samples are the width of a row (half the result's for
    // one eye of a split stereo pair), its lines the rows it has.
    ImageDimensions resultDimensions;
    std::uint32_t resultStack = 0;
    std::uint32_t resultChannel = 0; // the first result channel
    std::uint32_t resultPlane = 0;
    std::uint32_t columnOffset = 0; // where the row starts in the result's line
    CImageContainer* source = nullptr;
    std::uint32_t sourceStack = 0;
    std::uint32_t sourceChannel = 0; // the first source channel
    VoxelSize voxel;
    bool allChannels = false; // every source channel into the result channel of its number
    double angle = 0.0;       // degrees
    TransparencyParameters transparency;
    std::int32_t axis = 'Y';                 // 'X', 'Y' or 'Z'
    CChannelDisplayTable* display = nullptr; // null: no display mapping
};

// Renders one view: 1 done, -1 stopped on request (the rows not yet reached stay as they were),
// 0 when memory or a line could not be had (nothing reported). The job's stop request is polled
// and its progress advanced once per row.
std::int32_t ProjectVolume(const VolumeProjection& view, CProgressThread& job);

// A view into plane `view` of result stack `stack` from source stack `sourceStack`, over the
// result's whole width, the rest as VolumeProjection starts.
VolumeProjection ViewOf(CImageContainer& result, CImageContainer& source, std::uint32_t stack,
                        std::uint32_t view, std::uint32_t sourceStack, const VoxelSize& voxel,
                        CChannelDisplayTable* display);

// View `view` of result stack `stack`: checks, then ProjectVolume of every channel at
// FirstAngle + view x DifferenceAngle. 1 done, -1 stopped, 0 failed (low memory reported), -2
// invalid (28721 reported) or an exception (28719 reported).
std::int32_t RenderProjectionView(const ProjectionParameters& p, CProgressThread& job,
                                  CImageContainer* source, CImageContainer* result,
                                  const VoxelSize& voxel, CChannelDisplayTable* display,
                                  std::uint32_t stack, std::uint32_t view);

} // namespace ostra
