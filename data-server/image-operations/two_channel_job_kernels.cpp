// The ratio and arithmetic operations as the job runs them: its target's channels and preview
// flag, the operation's parameter block, and the operands of its three images.
#include <data-server/image-operations/two_channel_job_kernels.h>

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/arithmetic_kernels.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/ratio_kernels.h>

namespace ostra {

namespace {

using ArithmeticKernel = std::int32_t (*)(const ArithmeticCoefficients&, CProgressThread&, bool,
                                          const TwoChannelOperands&);

// The arithmetic kernels in the order of the job's blocks (ArithmeticOperation).
constexpr ArithmeticKernel kArithmeticKernels[kArithmeticOperationCount] = {
    AddKernel, SubtractKernel, MultiplyKernel, DivideKernel};

// The block's own Type goes to GetCoefficient along with each index, so the values in c are the
// ones that belong to ratio.type.
RatioCoefficients CoefficientsOf(const RatioParameters& block) {
    RatioCoefficients ratio;
    ratio.type = block.Type;
    // The bound is the size of c, so each slot is filled, from index 0 to size - 1.
    for (std::size_t i = 0; i < ratio.c.size(); ++i)
        ratio.c[i] = block.GetCoefficient(block.Type, static_cast<std::int32_t>(i));
    ratio.preview = {block.PreviewStack, block.PreviewPlane};
    return ratio;
}

ArithmeticCoefficients CoefficientsOf(const ArithmeticParameters& block) {
    // The values are matched by position: four coefficients, then the nested preview pair with the
    // stack before the plane. Reordering the members of the target struct would change their
    // meaning here.
    return {block.Coeff1,
            block.Coeff2,
            block.Coeff3,
            block.Coeff4,
            {block.PreviewStack, block.PreviewPlane}};
}

// The operands of the job's images, each taken as the image is now, and the kernel run on them.
template <class Run>
std::int32_t OnOperands(CImageOperationJob& job, CImageContainer& destination,
                        CImageContainer& source, CImageContainer* second, Run&& run) {
    // Tested before *second is dereferenced below. Without a second source no kernel runs and the
    // job's result is kInvalid.
    if (second == nullptr)
        return KernelResult::kInvalid;
    const ImageOperand into = OperandOf(destination);
    const ImageOperand first = OperandOf(source);
    const ImageOperand other = OperandOf(*second);
    const ImageOperationTarget& target = job.Target;
    // Each operand is followed by its own channel: destination, first source, second source. Any
    // non-zero Preview counts as true.
    return run(TwoChannelOperands{into, target.DestinationChannel, first, target.SourceChannel,
                                  other, target.SecondSourceChannel},
               target.Preview != 0);
}

std::int32_t RunRatioOfJob(CImageOperationJob& job, CImageContainer& destination,
                           CImageContainer& source, CImageContainer* second) {
    return OnOperands(job, destination, source, second,
                      [&](const TwoChannelOperands& operands, bool preview) {
                          // The coefficients are read inside the callback, hence after the null
                          // check on the second source.
                          return RatioKernel(CoefficientsOf(job.Ratio), job, preview, operands);
                      });
}

std::int32_t RunArithmeticOfJob(CImageOperationJob& job, CImageContainer& destination,
                                CImageContainer& source, CImageContainer* second) {
    // The type becomes a zero-based index: OpAdd gives 0, which selects AddKernel and
    // job.Arithmetic[0].
    const std::int32_t operation = job.OperationType - OpAdd;
    // One range check guards both the kernel table and the job's parameter blocks, since the same
    // index is used for both.
    if (operation < 0 || operation >= kArithmeticOperationCount)
        return KernelResult::kInvalid;
    const auto index = static_cast<std::size_t>(operation);
    return OnOperands(job, destination, source, second,
                      [&](const TwoChannelOperands& operands, bool preview) {
                          return kArithmeticKernels[index](CoefficientsOf(job.Arithmetic[index]),
                                                           job, preview, operands);
                      });
}

} // namespace

// One function serves all four arithmetic types, because it picks its kernel from
// job.OperationType when it runs. The type looked up here therefore has to agree with the job's.
ImageOperationKernel FindTwoChannelJobKernel(std::int32_t type) {
    ImageOperationKernel kernel;
    if (type == OpRatio)
        kernel.run = RunRatioOfJob;
    else if (type >= OpAdd && type <= OpDivide)
        kernel.run = RunArithmeticOfJob;
    // For a type outside both branches, run keeps its default state.
    return kernel;
}

} // namespace ostra
