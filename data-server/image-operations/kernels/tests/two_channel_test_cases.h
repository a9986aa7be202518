// What the tests of the two-channel kernels run: the seven formulas by name, each through its
// kernel, the coefficient sets they are checked with (the defaults, random ones, and ones whose
// divisors are zero or nearly so), and random samples of each type with zeros among them.
#pragma once

#include <data-server/image-operations/kernels/arithmetic_kernels.h>
#include <data-server/image-operations/kernels/ratio_kernels.h>

#include <data-server/recording/image_dimensions.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace ostra::testing {

// In the order the NumPy reference numbers them.
enum class TwoChannelKind : std::int32_t {
    kRatio1,
    kRatio2,
    kRatio3,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
};
inline constexpr std::int32_t kTwoChannelKindCount = 7;

using Coefficients = std::array<double, 6>;

// The defaults of each formula.
inline Coefficients DefaultCoefficients(TwoChannelKind kind) {
    switch (kind) {
    case TwoChannelKind::kRatio1:
        return {1, 1, 64, 0, 0, 0};
    case TwoChannelKind::kRatio2:
        return {1, 1, 1, 128, 0, 0};
    case TwoChannelKind::kRatio3:
        return {1, 0, 1, 0, 256, 128};
    case TwoChannelKind::kAdd:
        return {1, 1, 2, 0, 0, 0};
    case TwoChannelKind::kSubtract:
        return {1, 1, 1, 128, 0, 0};
    case TwoChannelKind::kMultiply:
        return {0, 0, 64, 0, 0, 0};
    case TwoChannelKind::kDivide:
        return {0, 1, 64, 0, 0, 0};
    }
    return {};
}

// The kernel of `kind` on the operands.
inline std::int32_t RunTwoChannelKernel(TwoChannelKind kind, const Coefficients& c,
                                        CProgressThread& job, bool preview,
                                        const TwoChannelOperands& operands,
                                        PreviewPlace place = {}) {
    const ArithmeticCoefficients arithmetic{c[0], c[1], c[2], c[3], place};
    switch (kind) {
    case TwoChannelKind::kRatio1:
    case TwoChannelKind::kRatio2:
    case TwoChannelKind::kRatio3:
        return RatioKernel({static_cast<std::int32_t>(kind), c, place}, job, preview, operands);
    case TwoChannelKind::kAdd:
        return AddKernel(arithmetic, job, preview, operands);
    case TwoChannelKind::kSubtract:
        return SubtractKernel(arithmetic, job, preview, operands);
    case TwoChannelKind::kMultiply:
        return MultiplyKernel(arithmetic, job, preview, operands);
    case TwoChannelKind::kDivide:
        return DivideKernel(arithmetic, job, preview, operands);
    }
    return KernelResult::kInvalid;
}

// Per formula: its defaults, random coefficients from -4096 .. 4096, the same with c3 near 0
// (the divisor of add, subtract and the ratio's first formula), and with c2 = 0 and c3 tiny
// (a zero denominator of divide and of the ratio's second formula where B is 0, and multiply's
// replaced divisor).
struct CoefficientSet {
    TwoChannelKind kind;
    Coefficients c;
};
inline std::vector<CoefficientSet> CoefficientSets(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> any(-4096.0, 4096.0);
    const double nearZero[] = {0.0, 1e-11, -1e-11, -0.0};
    std::vector<CoefficientSet> sets;
    for (std::int32_t k = 0; k < kTwoChannelKindCount; ++k) {
        const auto kind = static_cast<TwoChannelKind>(k);
        sets.push_back({kind, DefaultCoefficients(kind)});
        Coefficients c;
        for (double& v : c)
            v = any(random);
        sets.push_back({kind, c});
        c[2] = nearZero[k % 4];
        sets.push_back({kind, c});
        for (double& v : c)
            v = any(random);
        c[1] = 0.0;
        c[2] = k % 2 == 0 ? 5e-6 : -3e-11;
        sets.push_back({kind, c});
    }
    return sets;
}

// `count` random samples of `type` up to its maximum (float: -5000 .. 5000), every seventh 0.
inline std::vector<double> RandomSamples(std::int32_t type, std::size_t count,
                                         std::mt19937& random) {
    std::vector<double> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 7 == 3) {
            samples[i] = 0.0;
        } else if (type == SampleType::k8Bit) {
            samples[i] = static_cast<double>(random() % 256);
        } else if (type == SampleType::k12Bit) {
            samples[i] = static_cast<double>(random() % 4096);
        } else {
            samples[i] =
                static_cast<float>(std::uniform_real_distribution<double>(-5000, 5000)(random));
        }
    }
    return samples;
}

} // namespace ostra::testing
