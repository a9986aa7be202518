// The job's own kernels of the channel shift, the interpolated contrast and brightness, and the
// slice and region extractions (types 13 to 16): the job's blocks turned into the kernels' terms,
// the result's size and geometry of the extractions, and the runs. They fill the kernel table's
// entries of those types wherever nothing else was registered.
#pragma once

#include <data-server/image-operations/image_operation_types.h>
#include <data-server/image-operations/kernels/channel_shift.h>
#include <data-server/image-operations/kernels/contrast_interpolation.h>
#include <data-server/image-operations/kernels/region_extraction.h>
#include <data-server/image-operations/kernels/slice_extraction.h>

#include <cstdint>
#include <span>

namespace ostra {

struct ChannelShiftParameters;
struct GalleryExtractParameters;
struct InterpolateParameters;
struct MaskRect;
class RegionExtractParameters;

// Whether `type` is one of the four.
bool IsPlaneOperationType(std::int32_t type);
// The entry of one of the four types; empty for another type.
ImageOperationKernel FindPlaneOperationJobKernel(std::int32_t type);

// The blocks in the kernels' terms. The interpolation's levels and the region's bits refer to the
// block, which must outlive what is made of it.
ChannelShift ChannelShiftOf(const ChannelShiftParameters& block);
ContrastInterpolation ContrastInterpolationOf(const InterpolateParameters& block);
SliceExtraction SliceExtractionOf(const GalleryExtractParameters& block);
MaskedRegion MaskedRegionOf(const RegionExtractParameters& block);

// The mask `bits` of rectangle `rect` (rows as RegionExtractParameters keeps them) cut to the
// part of it inside an image of `samples` x `lines`, into `out`. False, leaving `out` empty, for
// bits shorter than the rectangle's, or when nothing of it lies inside or no bit is set there.
bool ClipRegionMask(RegionExtractParameters& out, std::span<const std::uint8_t> bits,
                    const MaskRect& rect, std::uint32_t samples, std::uint32_t lines);

} // namespace ostra
