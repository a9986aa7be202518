// Add, subtract, multiply and divide two channels: one channel of a first and one of a second
// source combined sample by sample into one destination channel with four coefficients,
//   add:      c4 + (c1 / c3) A + (c2 / c3) B,
//   subtract: c4 + (c1 / c3) A - (c2 / c3) B,
//   multiply: c4 + (A + c1) (B + c2) / c3,
//   divide:   c4 + c3 (A + c1) / (B + c2), the quotient bounded,
// each divisor of (almost) zero replaced as two_channel_formulas.h says, and the results stored
// clamped into 8-bit and 12-bit channels or unclamped into float ones. The kernels run on the
// calling thread (normally the job's worker), polling the job's stop request and advancing its
// progress by the samples of each line; results as kernel_results.h says.
#pragma once

#include <data-server/image-operations/kernels/two_channel_frame.h>

#include <cstdint>

namespace ostra {

class CProgressThread;

// What the arithmetic kernels take of an arithmetic parameter block.
struct ArithmeticCoefficients {
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    double c4 = 0.0;
    PreviewPlace preview; // the source plane of an integer preview
};

// Each refused, and ended by a line that cannot be had, with "Invalid parameter for
// arithmetical calculation." (KernelResult::kInvalid) unless the operands are accepted
// (AcceptTwoChannelOperands). A combination of sample types without a path computes nothing.
// With `preview` integer destinations get one plane.
std::int32_t AddKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job, bool preview,
                       const TwoChannelOperands& operands);
std::int32_t SubtractKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                            bool preview, const TwoChannelOperands& operands);
std::int32_t MultiplyKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                            bool preview, const TwoChannelOperands& operands);
std::int32_t DivideKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                          bool preview, const TwoChannelOperands& operands);

} // namespace ostra
