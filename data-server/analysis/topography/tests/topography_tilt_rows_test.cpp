// The tilt correction's vector rows equal the plain ones on every target the processor runs,
// for rows shorter than a vector, with a tail, with holes and with levels beyond 1 .. 255; the
// whole-number level rows also where a plane passes a whole number within a hair.
#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <data-server/image-operations/kernels/kernel_vector_targets.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ostra {
namespace {

std::vector<std::uint8_t> RandomRow(std::mt19937& random, std::size_t n) {
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<std::uint8_t> z(n);
    for (auto& v : z)
        v = std::uint8_t(level(random) < 30 ? 0 : level(random));
    return z;
}

TEST(TiltRows, VectorRowsEqualThePlainOnesOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledTiltRowTargets());
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(215);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        ASSERT_EQ(DispatchedTiltRowTarget(), target) << KernelTargetName(target);
        // 2500 runs past one chunk of the 32-bit sums into a second.
        for (const std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{17},
                                    std::size_t{203}, std::size_t{2500}}) {
            const std::vector<std::uint8_t> z = RandomRow(random, n);
            std::vector<std::uint8_t> c1(n, 7), c2(n, 7);
            FitRowSums s1{5, 6, 7, 8}, s2 = s1;
            SumFitRow(z.data(), n, c1.data(), s1);
            SumFitRowPlain(z.data(), n, c2.data(), s2);
            EXPECT_EQ(c1, c2) << KernelTargetName(target) << " n " << n;
            EXPECT_EQ(s1.count, s2.count);
            EXPECT_EQ(s1.height, s2.height);
            EXPECT_EQ(s1.x, s2.x);
            EXPECT_EQ(s1.xz, s2.xz) << KernelTargetName(target) << " n " << n;

            for (const double ax : {0.0, 0.37, -1.25, 3.0}) {
                const double base = -40.5 + ax;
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

TEST(TiltRows, WholeNumberLevelRowsEqualThePlainOnesOnEveryTarget) {
    // Slopes and bases of fitted planes, planes of whole and half numbers, and planes that pass
    // a whole number within a hair above or below (where the rounding of z - p may reach the next
    // level and the fractions cannot tell the side).
    struct Plane {
        double ax;
        double base;
    };
    const std::vector<Plane> planes{
        {0.0513, -107.37},     {-0.0327, 21.61},        {0.5, 3.25},
        {1.0 / 3.0, -0.4},     {2.75, -300.125},        {1e-13, 9.5},
        {0.001, -2.5 + 1e-6},  {0.25 + 1e-12, 0.75},    {0.25 - 1e-13, 0.75},
        {0.0625, 12.0 + 4e-5}, {-0.75, 100.25 - 1e-12}, {0.125, 6.5},
    };
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledTiltRowTargets());
    std::mt19937 random(2151);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        for (const std::size_t n : {std::size_t{5}, std::size_t{61}, std::size_t{300}}) {
            const std::vector<std::uint8_t> z = RandomRow(random, n);
            for (const Plane& p : planes) {
                LevelColumns columns;
                LevelRow row;
                ASSERT_TRUE(MakeLevelColumns(p.ax, n, columns));
                if (!MakeLevelRow(p.base, row))
                    continue; // the caller takes the plain row
                for (const bool invert : {false, true}) {
                    std::vector<std::uint8_t> out1(n, 99), out2(n, 99);
                    std::int32_t lo1 = 1, hi1 = 254, lo2 = 1, hi2 = 254;
                    WriteLevelRow(z.data(), n, columns, row, invert, out1.data(), lo1, hi1);
                    WriteLevelRowPlain(z.data(), n, p.ax, p.base, invert, out2.data(), lo2, hi2);
                    const auto where = [&] {
                        return std::string(KernelTargetName(target)) + " n " + std::to_string(n) +
                               " ax " + std::to_string(p.ax) + " base " + std::to_string(p.base) +
                               (invert ? " inverted" : "");
                    };
                    EXPECT_EQ(out1, out2) << where();
                    EXPECT_EQ(lo1, lo2) << where();
                    EXPECT_EQ(hi1, hi2) << where();
                }
            }
        }
    }
    ForceKernelTarget(0);
}

TEST(TiltRows, WholeNumberFormsRefusePlanesTheyCannotHold) {
    LevelColumns columns;
    EXPECT_FALSE(MakeLevelColumns(5.0, 2000, columns)) << "ax x beyond 8000";
    EXPECT_FALSE(MakeLevelColumns(std::nan(""), 4, columns));
    EXPECT_TRUE(MakeLevelColumns(-3.9, 2000, columns));
    LevelRow row;
    EXPECT_FALSE(MakeLevelRow(12.0, row)) << "a whole base";
    EXPECT_FALSE(MakeLevelRow(12.0 - 1e-9, row));
    EXPECT_FALSE(MakeLevelRow(9000.5, row));
    EXPECT_FALSE(MakeLevelRow(INFINITY, row));
    ASSERT_TRUE(MakeLevelRow(-2.25, row));
    EXPECT_EQ(row.shift, -2);        // floor -3, plus 1
    EXPECT_EQ(row.threshold, 16384); // (1 - 0.75) 65536
}

// A plane that is not a number (a map of holes and saturated levels gives one) writes no level
// and bounds the levels outside 1 .. 254 instead of converting NaN to a whole number.
TEST(TiltRows, APlaneThatIsNotANumberBoundsTheLevelsOutsideTheRange) {
    const std::vector<std::uint8_t> z{3, 0, 7, 255, 10};
    for (const double ax : {std::nan(""), 0.5})
        for (const double base : {0.0, std::nan("")}) {
            if (!std::isnan(ax) && !std::isnan(base))
                continue;
            std::vector<std::uint8_t> out(z.size(), 99);
            std::int32_t lo = 1000;
            std::int32_t hi = -1000;
            WriteLevelRowPlain(z.data(), z.size(), ax, base, false, out.data(), lo, hi, 0);
            EXPECT_EQ(out, std::vector<std::uint8_t>(z.size(), 0)) << ax << " " << base;
            EXPECT_FALSE(lo >= 1 && hi <= 254) << ax << " " << base;
        }
}

} // namespace
} // namespace ostra
