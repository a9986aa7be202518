// The numerical module: the extreme-value searches on small tables, and the smoother against
// NumPy's dense solve of the same normal equations.
#include <pinhole/shared/numerical.h>

#include <pinhole/shared/block_substitution.h>
#include <pinhole/shared/tests/vector_of.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace pinhole {
namespace {

constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using test_support::ValuesOf;
using test_support::VectorOf;

TEST(NumericalModule, TheSearchesFindTheFirstOfEqualExtremesAndMinusOneWhenNoneQualifies) {
    struct Row {
        std::vector<double> values;
        std::int32_t first, last;
        std::int32_t max, min, minMagnitude;
    };
    const Row rows[] = {
        {{1, 3, 3, 2, 0}, 1, 5, 2, 5, 5},
        {{1, 3, 3, 2, 0}, 2, 4, 2, 4, 4},
        {{-4, 2, -2, 7}, 1, 4, 4, 1, 2},
        {{1, 3, 3, 2, 0}, 4, 3, -1, -1, -1},   // an empty range
        {{kLowest, kLowest}, 1, 2, -1, 1, -1}, // nothing exceeds the lowest double
        {{kNaN, 5, kNaN}, 1, 3, 2, 2, 2},      // a NaN never qualifies
        {{kInf, -kInf}, 1, 2, 1, 2, -1},       // no magnitude below the largest double
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.values) + " " + std::to_string(row.first) + ".." +
                     std::to_string(row.last));
        const NumVector v = VectorOf(row.values);
        EXPECT_EQ(IndexOfMax(v, row.first, row.last), row.max);
        EXPECT_EQ(IndexOfMin(v, row.first, row.last), row.min);
        EXPECT_EQ(IndexOfMinimumMagnitude(v, row.first, row.last), row.minMagnitude);
    }
}

TEST(NumericalModule, VectorsKeepTheIndexRangeTheirMakerChose) {
    NumVector v = CreateVector(-3, 2);
    ASSERT_TRUE(v.IsValid());
    for (std::int32_t i = -3; i <= 2; ++i)
        v[i] = 10.0 * i;
    EXPECT_EQ(v[-3], -30.0);
    EXPECT_EQ(v[2], 20.0);
    EXPECT_EQ(IndexOfMax(v, -3, 2), 2);
    ClearVector(v, -1, 1);
    EXPECT_EQ(ValuesOf(v, 2), (std::vector<double>{0.0, 20.0}));
    EXPECT_EQ(v[-2], -20.0);
    ClearVector(v, 2, -3); // first above last changes nothing
    EXPECT_EQ(v[2], 20.0);
    FreeVector(v, -3, 2);
    EXPECT_FALSE(v.IsValid());

    // An empty range still makes a vector.
    EXPECT_TRUE(CreateVector(5, 4).IsValid());
}

// z of the module for one series.
std::vector<double> Smoothed(const std::vector<double>& y, const std::vector<double>& w,
                             double lambda) {
    const auto n = static_cast<std::int32_t>(y.size());
    const NumVector yv = VectorOf(y);
    const NumVector wv = VectorOf(w);
    NumVector zv = CreateVector(1, n);
    SmoothData(yv, wv, zv, n, lambda);
    return ValuesOf(zv, n);
}

std::vector<double> Reference(const std::vector<double>& y, const std::vector<double>& w,
                              double lambda) {
    using platform::testing::NpyArray;
    const std::vector<double> lam{lambda};
    auto result = platform::testing::RunPythonReference(
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/shared/tests/reference/whittaker.py",
        {{"y", NpyArray::Of<double>(y, {y.size()})},
         {"w", NpyArray::Of<double>(w, {w.size()})},
         {"lam", NpyArray::Of<double>(lam, {1})}},
        {"z"});
    EXPECT_TRUE(result.ok) << result.error;
    return result.ok ? result.outputs.at("z").As<double>() : std::vector<double>();
}

TEST(NumericalModule, SmoothDataSolvesTheWeightedNormalEquationsAsNumPyDoes) {
    std::mt19937 random(172);
    std::uniform_real_distribution<double> level(0.0, 255.0);
    std::uniform_real_distribution<double> weight(0.5, 2.0);
    // 64 and 512 go through the blocked substitution, the others through one chain.
    for (const int n : {3, 4, 5, 64, 250, 512}) {
        for (const double lambda : {0.0, 1.0, 1e4}) {
            for (const bool withZeros : {false, true}) {
                // With lambda 0 a point of weight 0 is not determined at all.
                if (withZeros && lambda == 0.0)
                    continue;
                SCOPED_TRACE("n " + std::to_string(n) + ", lambda " + std::to_string(lambda) +
                             (withZeros ? ", zero weights" : ""));
                std::vector<double> y(static_cast<std::size_t>(n));
                std::vector<double> w(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i) {
                    // A peak on noise, as a focus curve looks.
                    y[i] = 200.0 * std::exp(-std::pow((i - 0.6 * n) / (0.2 * n + 1), 2)) +
                           0.1 * level(random);
                    // Measured points carry weight, as every 30th of a focus curve does; the
                    // short series keep two of them.
                    w[i] = !withZeros || i % 30 == 0 || i == n - 1 ? weight(random) : 0.0;
                }
                const std::vector<double> expected = Reference(y, w, lambda);
                const std::vector<double> actual = Smoothed(y, w, lambda);
                ASSERT_EQ(expected.size(), actual.size());
                for (std::size_t i = 0; i < actual.size(); ++i)
                    EXPECT_NEAR(actual[i], expected[i], 1e-6 * (1.0 + std::fabs(expected[i])))
                        << "point " << i + 1;
            }
        }
    }
}

TEST(NumericalModule, SmoothDataGivesTheSameBitsWhetherItsFactorsAreFreshOrReused) {
    // Line after line is smoothed with the same weights, and a focus curve's weights change in
    // place between searches: every call must give what a first call gives on a fresh thread.
    const int n = 512;
    NumVector y = CreateVector(1, n);
    NumVector w = CreateVector(1, n);
    for (int i = 1; i <= n; ++i) {
        y[i] = 100.0 + 50.0 * std::sin(i / 40.0);
        w[i] = 1.0;
    }
    const auto freshThread = [&] {
        std::vector<double> z;
        std::thread([&] {
            NumVector zv = CreateVector(1, n);
            SmoothData(y, w, zv, n, 1e4);
            z = ValuesOf(zv, n);
        }).join();
        return z;
    };
    const auto here = [&](double lambda) {
        NumVector zv = CreateVector(1, n);
        SmoothData(y, w, zv, n, lambda);
        return ValuesOf(zv, n);
    };
    const std::vector<double> first = here(1e4);
    EXPECT_EQ(first, freshThread());
    y[7] = 3.0; // new data, same weights
    EXPECT_EQ(here(1e4), freshThread());
    w[300] = 0.0; // one weight changed in place
    const std::vector<double> changed = here(1e4);
    EXPECT_EQ(changed, freshThread());
    EXPECT_NE(changed, first);
    EXPECT_NE(here(1e3), changed); // another lambda
    EXPECT_EQ(here(1e4), changed);
}

TEST(NumericalModule, SmoothDataWithoutSmoothingReturnsTheDataAndFillsNoPointFromItsOwnValue) {
    const std::vector<double> y{5, 9, 2, 7, 1, 8};
    EXPECT_EQ(Smoothed(y, std::vector<double>(6, 1.0), 0.0), y);

    // A point of weight 0 gives the same result whatever it holds.
    std::vector<double> w(6, 1.0);
    w[2] = 0.0;
    std::vector<double> other = y;
    other[2] = 1000.0;
    const std::vector<double> once = Smoothed(y, w, 50.0);
    const std::vector<double> again = Smoothed(other, w, 50.0);
    for (std::size_t i = 0; i < once.size(); ++i)
        EXPECT_NEAR(once[i], again[i], 1e-12) << "point " << i + 1;
}

TEST(NumericalModule, AZeroPivotIsGuardedAndTheSmootherStillFinishes) {
    // Lambda 0 and weight 0 at the first point: the first pivot is 0.
    const std::vector<double> y{5, 9, 2, 7, 1};
    const std::vector<double> z = Smoothed(y, {0, 1, 1, 1, 1}, 0.0);
    for (double value : z)
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(z[0], 0.0);
    EXPECT_EQ(std::vector<double>(z.begin() + 1, z.end()),
              std::vector<double>(y.begin() + 1, y.end()));
}

TEST(NumericalModule, SmoothDataGivesTheSameBitsOnEveryVectorTarget) {
    // The blocked substitution of every instruction set the processor runs, against the others:
    // whole tiles of rows and rows after the last tile (72 points: blocks of 9), unit weights
    // and weights with zeros.
    const std::vector<std::int64_t> targets = RunnableSubstitutionTargets();
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(188);
    std::uniform_real_distribution<double> level(0.0, 255.0);
    for (const int n : {64, 72, 200, 512}) {
        for (const bool unit : {true, false}) {
            std::vector<double> y(static_cast<std::size_t>(n)), w(y.size(), 1.0);
            for (std::size_t i = 0; i < y.size(); ++i) {
                y[i] = level(random);
                if (!unit)
                    w[i] = i % 3 == 0 ? 0.0 : 0.5 + level(random) / 255.0;
            }
            std::vector<double> first;
            for (const std::int64_t target : targets) {
                ForceSubstitutionTarget(target);
                ASSERT_EQ(DispatchedSubstitutionTarget(), target);
                const std::vector<double> z = Smoothed(y, w, 1e4);
                if (first.empty())
                    first = z;
                EXPECT_EQ(z, first) << "target " << target << ", n " << n << (unit ? ", unit" : "");
            }
        }
    }
    ForceSubstitutionTarget(0);
}

} // namespace
} // namespace pinhole
