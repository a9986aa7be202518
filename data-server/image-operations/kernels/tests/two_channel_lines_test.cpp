// The vector line bodies of the two-channel formulas equal their plain bodies bit for bit, on
// every vector target the processor runs, for every path, on rows of 64 to 2051 samples at odd
// byte offsets, also when the destination is the first source itself.
#include <data-server/image-operations/kernels/two_channel_lines.h>

#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/tests/two_channel_test_cases.h>

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstring>
#include <random>

namespace ostra {
namespace {

using testing::CoefficientSet;
using testing::TwoChannelKind;

class TwoChannelLines : public ::testing::Test {
protected:
    void TearDown() override { ForceKernelTarget(0); }
};

// A line of samples of `type` from `values`, one byte into its buffer.
std::vector<std::byte> LineOf(std::int32_t type, const std::vector<double>& values) {
    const std::size_t width = static_cast<std::size_t>(SampleTypeToBytes(type));
    std::vector<std::byte> line(1 + values.size() * width);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::byte* at = line.data() + 1 + i * width;
        if (type == SampleType::k8Bit) {
            *at = static_cast<std::byte>(values[i]);
        } else if (type == SampleType::k12Bit) {
            const auto word = static_cast<std::uint16_t>(values[i]);
            std::memcpy(at, &word, sizeof word);
        } else {
            const auto sample = static_cast<float>(values[i]);
            std::memcpy(at, &sample, sizeof sample);
        }
    }
    return line;
}

// The formula of a coefficient set, handed to `check`.
template <class Check>
void WithFormula(const CoefficientSet& set, Check&& check) {
    const auto& c = set.c;
    switch (set.kind) {
    case TwoChannelKind::kRatio1:
    case TwoChannelKind::kSubtract:
        return check(LinearFormula::Difference(c[0], c[1], c[2], c[3]));
    case TwoChannelKind::kAdd:
        return check(LinearFormula::Sum(c[0], c[1], c[2], c[3]));
    case TwoChannelKind::kRatio2:
        return check(QuotientFormula::Ratio(c[0], c[1], c[2], c[3]));
    case TwoChannelKind::kDivide:
        return check(QuotientFormula::Divide(c[0], c[1], c[2], c[3]));
    case TwoChannelKind::kRatio3:
        return check(NormalisedDifferenceFormula::Of(c[0], c[1], c[2], c[3], c[4], c[5]));
    case TwoChannelKind::kMultiply:
        return check(ProductFormula::Of(c[0], c[1], c[2], c[3]));
    }
}

TEST_F(TwoChannelLines, VectorBodiesEqualThePlainOnesOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTwoChannelTargets();
    ASSERT_FALSE(targets.empty());
    const std::size_t lengths[] = {64, 65, 67, 1000, 2051};
    const std::vector<CoefficientSet> sets = testing::CoefficientSets(176);
    std::mt19937 random(2051);
    for (std::int32_t p = 0; p < kTwoChannelPathCount; ++p) {
        const auto path = static_cast<TwoChannelPath>(p);
        const TwoChannelPathTypes types = TypesOfTwoChannelPath(path);
        for (const std::size_t n : lengths) {
            std::vector<double> a = testing::RandomSamples(types.first, n, random);
            std::vector<double> b = testing::RandomSamples(types.second, n, random);
            if (types.first == SampleType::k12Bit)
                a[0] = 0xFFFF; // a raw word above 12 bits enters with its value
            const std::vector<std::byte> first = LineOf(types.first, a);
            const std::vector<std::byte> second = LineOf(types.second, b);
            const std::size_t bytes =
                n * static_cast<std::size_t>(SampleTypeToBytes(types.destination));
            for (const CoefficientSet& set : sets)
                WithFormula(set, [&](const auto& formula) {
                    std::vector<std::byte> plain(bytes + 1);
                    scalar::ComputeTwoChannelLine(formula, path, plain.data() + 1, first.data() + 1,
                                                  second.data() + 1, n);
                    for (const std::int64_t target : targets) {
                        ForceKernelTarget(target);
                        ASSERT_EQ(DispatchedTwoChannelTarget(), target);
                        std::vector<std::byte> vector(bytes + 1);
                        ComputeTwoChannelLine(formula, path, vector.data() + 1, first.data() + 1,
                                              second.data() + 1, n);
                        ASSERT_EQ(0, std::memcmp(vector.data() + 1, plain.data() + 1, bytes))
                            << KernelTargetName(target) << " path " << p << " samples " << n
                            << " formula " << static_cast<int>(set.kind);
                        if (types.destination != types.first)
                            continue;
                        // Into the first source's own line.
                        std::vector<std::byte> inPlace = first;
                        ComputeTwoChannelLine(formula, path, inPlace.data() + 1, inPlace.data() + 1,
                                              second.data() + 1, n);
                        ASSERT_EQ(0, std::memcmp(inPlace.data() + 1, plain.data() + 1, bytes))
                            << KernelTargetName(target) << " in place, path " << p;
                    }
                    ForceKernelTarget(0);
                });
        }
    }
}

TEST_F(TwoChannelLines, TheUnitIsBuiltForAvx512WithItsByteAndWordExtensions) {
    // Whatever this processor runs, the formulas' own unit reaches up to AVX-512 with its byte and
    // word extensions, which Highway leaves out unless asked.
    const std::int64_t compiled = CompiledTwoChannelTargets();
    EXPECT_NE(compiled & HWY_AVX3_DL, 0);
    EXPECT_NE(compiled & HWY_AVX3, 0);
}

} // namespace
} // namespace ostra
