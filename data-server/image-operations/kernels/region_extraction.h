// Region extraction: the samples of a masked rectangle of every plane of an image copied into an
// image of the rectangle's size, a sample where its mask bit is set, the destination's own value
// where it is clear (masked_copy.h). 8-bit, 12-bit and float channels (float samples move as
// 32-bit values). The kernel runs on the calling thread (normally the job's worker), polling the
// stop request and advancing the progress by the samples of each line; results as
// kernel_results.h says.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>

#include <cstdint>
#include <span>

namespace ostra {

class CProgressThread;

// A rectangle in image samples (right and bottom exclusive) and its mask: bottom - top rows, top
// row first, each MaskedRegionRowBytes(right - left) bytes; bit j (least significant first) of byte
// i of a row stands for sample left + 8 i + j.
struct MaskedRegion {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::span<const std::uint8_t> bits;
};

// Bytes of one mask row of a rectangle this wide (whole 32-bit words); 0 for no width.
std::int64_t MaskedRegionRowBytes(std::int64_t width);

// The result's dimensions: the rectangle's samples and lines, the source's planes, stacks,
// channels and sample types. False after "Invalid parameters for cut stack operation." for an
// empty rectangle, a source that is not a valid image, or a rectangle that does not lie in it.
bool GetExtractRegionDimensions(ImageDimensions& result, const MaskedRegion& mask,
                                const ImageDimensions& source);

// Refused with "Invalid parameters for cut stack operation." for operands that are not valid
// images, an empty rectangle, one not inside the source, mask bits shorter than the rectangle's,
// a destination not of the rectangle's size or of other planes, stacks, channel counts or sample
// types; 0 without a report for a missing table.
std::int32_t ExtractRegion(const MaskedRegion& mask, CProgressThread& job,
                           const ImageOperand& destination, const ImageOperand& source);

} // namespace ostra
