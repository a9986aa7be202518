// Slice extraction: every n-th plane of every m-th stack of a range of an image copied into a
// smaller image, or the current plane or stack alone, each line converted between the channels'
// sample types (sample_conversion.h; float samples move as 32-bit values). The kernel runs on the
// calling thread (normally the job's worker), polling the stop request and advancing the progress
// by the samples of each line; results as kernel_results.h says.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>

#include <cstdint>

namespace ostra {

class CProgressThread;

struct SliceExtraction {
    std::int32_t firstTime = 1; // from 1
    std::int32_t lastTime = 1;
    std::int32_t firstZ = 1;
    std::int32_t lastZ = 1;
    std::int32_t everyNthTime = 1;
    std::int32_t everyNthZ = 1;
    bool forceCurrentTime = false; // the stack currentTime alone
    bool forceCurrentZ = false;    // the plane currentZ alone
    std::int32_t currentTime = 0;  // from 0
    std::int32_t currentZ = 0;
    bool force8Bit = false; // 12-bit channels become 8-bit (float ones stay float)
};

// The planes and stacks an extraction takes: the first source index (from 0), the step and the
// count. Valid when every index taken lies in the source and both steps are above 0.
struct SliceRange {
    std::int64_t firstPlane = 0;
    std::int64_t lastPlane = 0;
    std::int64_t firstStack = 0;
    std::int64_t lastStack = 0;
    std::int64_t planeStep = 1;
    std::int64_t stackStep = 1;
    std::int64_t planes = 0;
    std::int64_t stacks = 0;
    bool valid = false;
};
SliceRange SliceRangeOf(const SliceExtraction& block, const ImageDimensions& source);

// The result's dimensions: the source's lines, samples and channels, the planes and stacks the
// range takes, 8-bit channels for 12-bit ones with force8Bit. `timeSeries` (a source of scan type
// 3 or 5) does not change the result. False after "Invalid parameters for subset extraction." for
// a source that is not a valid image or a range outside it.
bool GetExtractSlicesDimensions(ImageDimensions& result, const SliceExtraction& block,
                                const ImageDimensions& source, bool timeSeries);

// The planes and stacks of the range into destination planes and stacks 0, 1, ... Refused with
// "Invalid parameters for subset extraction." for operands that are not valid images, lines,
// samples or channel counts that differ, a range outside the source or larger than the
// destination, or a channel pair without a conversion; 0 without a report for a missing table.
std::int32_t ExtractSlices(const SliceExtraction& block, CProgressThread& job,
                           const ImageOperand& destination, const ImageOperand& source);

} // namespace ostra
