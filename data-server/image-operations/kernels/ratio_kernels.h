// The ratio of two channels: one channel of a first and one of a second source combined sample
// by sample into one destination channel by one of three formulas,
//   type 1: c4 + (c1 / c3) A - (c2 / c3) B,
//   type 2: c4 + c3 (A + c1) / (B + c2),
//   type 3: c6 + c5 (A - c1 B + c2) / (A + c3 B + c4),
// with the quotients bounded (two_channel_formulas.h says how) and the results stored clamped
// into 8-bit and 12-bit channels or unclamped into float ones. The kernels run on the calling
// thread (normally the job's worker), polling the job's stop request and advancing its progress
// by the samples of each line; results as kernel_results.h says.
#pragma once

#include <data-server/image-operations/kernels/two_channel_frame.h>

#include <array>
#include <cstdint>

namespace ostra {

class CProgressThread;

// What the ratio kernels take of the ratio's parameter block.
struct RatioCoefficients {
    std::int32_t type = 0;     // formula type 1, 2 or 3 as 0, 1 or 2
    std::array<double, 6> c{}; // c1 .. c6 of the type (types 1 and 2 use four)
    PreviewPlace preview;      // the source plane of an integer preview
};

// Refused with "Invalid parameter for ratio calculation." (KernelResult::kInvalid) unless the
// operands are accepted (AcceptTwoChannelOperands) and the type is 0, 1 or 2; a line that cannot
// be had ends it with KernelResult::kInvalid and no further report. A combination of sample types
// without a path computes nothing. With `preview` integer destinations get one plane.
std::int32_t RatioKernel(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                         const TwoChannelOperands& operands);

// The three formula types on accepted operands; called by RatioKernel.
std::int32_t RatioKernelType1(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                              const TwoChannelOperands& operands);
std::int32_t RatioKernelType2(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                              const TwoChannelOperands& operands);
std::int32_t RatioKernelType3(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                              const TwoChannelOperands& operands);

} // namespace ostra
