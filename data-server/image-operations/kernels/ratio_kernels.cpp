// The ratio kernels: the checks, and each formula type through the two-channel frame.
#include <data-server/image-operations/kernels/ratio_kernels.h>

#include <data-server/image-operations/kernels/kernel_errors.h>

#include <data-server/core/error_report.h>

namespace ostra {

namespace {

// A line that cannot be had ends a ratio without a report of its own.
constexpr ErrorCodeWord kLineFailureUnreported = 0;

// The shared tail of the three types, which differ only in the formula object they build. The
// preview flag and the preview's place in the source travel separately, the place out of the
// coefficient block.
template <class Formula>
std::int32_t RunRatio(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                      const TwoChannelOperands& operands, const Formula& formula) {
    return RunTwoChannelFormula(job, formula, operands, preview, ratio.preview,
                                kLineFailureUnreported);
}

} // namespace

std::int32_t RatioKernel(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                         const TwoChannelOperands& operands) {
    // The operands are checked here once; the type functions below pass them on without looking
    // again.
    if (AcceptTwoChannelOperands(operands, preview)) {
        // The stored type is one less than the formula's number, so 0 runs type 1 and 2 runs type
        // 3.
        switch (ratio.type) {
        case 0:
            return RatioKernelType1(ratio, job, preview, operands);
        case 1:
            return RatioKernelType2(ratio, job, preview, operands);
        case 2:
            return RatioKernelType3(ratio, job, preview, operands);
        // A type such as 3 or -1 leaves the switch and meets refused operands at the one report
        // below.
        default:
            break;
        }
    }
    (void)ReportError(KernelError::kInvalidRatio);
    return KernelResult::kInvalid;
}

// Takes c1 to c4 from c[0] to c[3]. With 2, 1, 4 and 10, samples A = 100 and B = 40 give 10 + 50 -
// 10 = 50.
std::int32_t RatioKernelType1(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                              const TwoChannelOperands& operands) {
    const auto& c = ratio.c;
    return RunRatio(ratio, job, preview, operands,
                    LinearFormula::Difference(c[0], c[1], c[2], c[3]));
}

std::int32_t RatioKernelType2(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                              const TwoChannelOperands& operands) {
    const auto& c = ratio.c;
    return RunRatio(ratio, job, preview, operands, QuotientFormula::Ratio(c[0], c[1], c[2], c[3]));
}

std::int32_t RatioKernelType3(const RatioCoefficients& ratio, CProgressThread& job, bool preview,
                              const TwoChannelOperands& operands) {
    const auto& c = ratio.c;
    // The one type that reads all six coefficients.
    return RunRatio(ratio, job, preview, operands,
                    NormalisedDifferenceFormula::Of(c[0], c[1], c[2], c[3], c[4], c[5]));
}

} // namespace ostra
