// The arithmetic kernels: the checks, the formula's constants, and the two-channel frame.
#include <data-server/image-operations/kernels/arithmetic_kernels.h>

#include <data-server/image-operations/kernels/kernel_errors.h>

#include <data-server/core/error_report.h>

namespace ostra {

namespace {

// The common path of the four kernels. Each kernel turns its coefficients into a formula first, so
// the constants are worked out once per call and not per sample, and the formula keeps its own
// type down to the line walk.
template <class Formula>
std::int32_t RunArithmetic(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                           bool preview, const TwoChannelOperands& operands,
                           const Formula& formula) {
    // This check reports its own refusal, because the line walk that is handed the same error code
    // is then never started.
    if (!AcceptTwoChannelOperands(operands, preview)) {
        (void)ReportError(KernelError::kInvalidArithmetic);
        return KernelResult::kInvalid;
    }
    // `preview` switches the one-plane mode on, while `arithmetic.preview` says which source plane
    // it takes.
    return RunTwoChannelFormula(job, formula, operands, preview, arithmetic.preview,
                                KernelError::kInvalidArithmetic);
}

} // namespace

std::int32_t AddKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job, bool preview,
                       const TwoChannelOperands& operands) {
    const ArithmeticCoefficients& k = arithmetic;
    // With c1 = c2 = 1, c3 = 2 and c4 = 0 this is the mean: A = 100 and B = 50 give 75.
    return RunArithmetic(k, job, preview, operands, LinearFormula::Sum(k.c1, k.c2, k.c3, k.c4));
}

std::int32_t SubtractKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                            bool preview, const TwoChannelOperands& operands) {
    const ArithmeticCoefficients& k = arithmetic;
    return RunArithmetic(k, job, preview, operands,
                         LinearFormula::Difference(k.c1, k.c2, k.c3, k.c4));
}

std::int32_t MultiplyKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                            bool preview, const TwoChannelOperands& operands) {
    const ArithmeticCoefficients& k = arithmetic;
    return RunArithmetic(k, job, preview, operands, ProductFormula::Of(k.c1, k.c2, k.c3, k.c4));
}

std::int32_t DivideKernel(const ArithmeticCoefficients& arithmetic, CProgressThread& job,
                          bool preview, const TwoChannelOperands& operands) {
    const ArithmeticCoefficients& k = arithmetic;
    // Here c3 multiplies, where the other three divide by it: c1 = c2 = c4 = 0 and c3 = 100 turn A
    // = 50, B = 200 into 25.
    return RunArithmetic(k, job, preview, operands,
                         QuotientFormula::Divide(k.c1, k.c2, k.c3, k.c4));
}

} // namespace ostra
