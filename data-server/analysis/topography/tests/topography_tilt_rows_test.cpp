// The tilt correction's vector rows equal the plain ones on every target the processor runs,
// for rows shorter than a vector, with a tail, with holes and with levels beyond 1 .. 255.
#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <data-server/image-operations/kernels/kernel_vector_targets.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ostra {
namespace {

TEST(TiltRows, VectorRowsEqualThePlainOnesOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledTiltRowTargets());
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(215);
    std::uniform_int_distribution<int> level(0, 255);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        ASSERT_EQ(DispatchedTiltRowTarget(), target) << KernelTargetName(target);
        for (const std::size_t n :
             {std::size_t{0}, std::size_t{3}, std::size_t{17}, std::size_t{203}}) {
            std::vector<std::uint8_t> z(n);
            for (auto& v : z)
                v = std::uint8_t(level(random) < 30 ? 0 : level(random));
            for (const double ax : {0.0, 0.37, -1.25, 3.0}) {
                const double base = -40.5 + ax;
                std::vector<std::uint32_t> c1(n, 7), h1(n, 9), l1(n, 11);
                std::vector<std::uint32_t> c2 = c1, h2 = h1, l2 = l1;
                std::uint64_t count1 = 5, sum1 = 6, count2 = 5, sum2 = 6;
                AccumulateFitRow(z.data(), n, 13, {c1.data(), h1.data(), l1.data()}, count1, sum1);
                AccumulateFitRowPlain(z.data(), n, 13, {c2.data(), h2.data(), l2.data()}, count2,
                                      sum2);
                EXPECT_EQ(c1, c2);
                EXPECT_EQ(h1, h2);
                EXPECT_EQ(l1, l2);
                EXPECT_EQ(count1, count2);
                EXPECT_EQ(sum1, sum2);

                double lo1 = 1, hi1 = 255, lo2 = 1, hi2 = 255;
                FoldResidualSpread(z.data(), n, ax, base, lo1, hi1);
                FoldResidualSpreadPlain(z.data(), n, ax, base, lo2, hi2);
                EXPECT_EQ(lo1, lo2) << KernelTargetName(target) << " n " << n << " ax " << ax;
                EXPECT_EQ(hi1, hi2) << KernelTargetName(target) << " n " << n << " ax " << ax;

                for (const bool invert : {false, true}) {
                    std::vector<std::uint8_t> out1(n, 99), out2(n, 99);
                    WriteCorrectedRow(z.data(), n, ax, base, invert, out1.data());
                    WriteCorrectedRowPlain(z.data(), n, ax, base, invert, out2.data());
                    EXPECT_EQ(out1, out2) << KernelTargetName(target) << " n " << n << " ax " << ax;
                }
            }
        }
    }
    ForceKernelTarget(0);
}

} // namespace
} // namespace ostra
