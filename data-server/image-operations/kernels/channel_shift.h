// The channel shift: chosen channels of an image moved by a whole number of samples and lines,
// the samples shifted in from outside 0, the other channels copied as they are; every line
// converted between the channels' sample types (sample_conversion.h; float samples move as
// 32-bit values). It runs on the calling thread (normally the job's worker), polling the stop
// request and advancing the progress by the samples of each line; results as kernel_results.h
// says.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>

#include <cstdint>

namespace ostra {

class CProgressThread;

struct ChannelShift {
    // Destination sample (x, y) of a shifted channel is source sample (x + shiftX, y + shiftY).
    std::int32_t shiftX = 0;
    std::int32_t shiftY = 0;
    std::uint32_t shiftedChannels = 0; // bit c: channel c is shifted
    // The source plane and stack of a preview, lowered to the source's last ones.
    std::int32_t previewPlane = 0;
    std::int32_t previewStack = 0;
};

// Every stack and plane of the smaller channel, stack, plane, line and sample counts of the two
// images, or with `preview` the preview plane alone into stack 0, plane 0. The horizontal shift
// is limited to the line's length. Refused with "Invalid parameter for plane shift operation."
// for operands that are not valid images with tables, or a channel pair without a conversion.
// The destination may be the source itself.
std::int32_t ShiftChannels(const ChannelShift& shift, CProgressThread& job, bool preview,
                           const ImageOperand& destination, const ImageOperand& source);

} // namespace ostra
