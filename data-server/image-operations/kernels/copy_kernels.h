// The kernels that move samples from one image into another without arithmetic: a channel
// copied into a channel, and a whole image duplicated channel by channel, each line converted
// between the channels' sample types (sample_conversion.h). They run on the calling thread
// (normally the job's worker), polling the job's stop request and advancing its progress by the
// samples of each line; results as kernel_results.h says.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>

#include <cstdint>

namespace ostra {

class CProgressThread;
class CChannelDisplayTable;

// Every line of source channel `sourceChannel` into destination channel `destinationChannel`,
// stack by stack, plane by plane. Refused with "Invalid parameter for image copy" unless
// CheckTwoOperands holds and both channels exist with a conversion between them.
std::int32_t CopyChannel(CProgressThread& job, const ImageOperand& destination,
                         std::int32_t destinationChannel, const ImageOperand& source,
                         std::int32_t sourceChannel);

// Every channel of the source into the same channel of the destination. Refused with "Invalid
// parameter for image duplicate" unless CheckTwoOperands holds and the channel counts are equal.
std::int32_t DuplicateImage(CProgressThread& job, const ImageOperand& destination,
                            const ImageOperand& source);

// Every channel of the source through the channel's display mapping of `display` into the same
// channel of the destination: 8-bit from 8-bit through the 256-entry output table, 8-bit from
// 12-bit through the 4096-entry one, 12-bit from either through the 12-bit input table (an 8-bit
// sample at 16 times its value). Refused with "Invalid parameter for Write Brightness and
// Contrast" unless CheckTwoOperands holds, the channel counts are equal and no channel is float
// (no display mapping is defined for float samples); 0 when the tables cannot be had.
std::int32_t ApplyContrastBrightness(CProgressThread& job, const ImageOperand& destination,
                                     const ImageOperand& source, CChannelDisplayTable& display);

} // namespace ostra
