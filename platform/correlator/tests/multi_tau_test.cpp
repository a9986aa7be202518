// The multiple-tau correlator against a plainly written correlation of the same bins.
#include <platform/correlator/multi_tau.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>

namespace platform {
namespace {

// Channel 0 is the one taken earlier, at t - lag, and channel 1 the one at t, as the direct sum
// below has it. It is the only pair, so its curve has index 0.
const MultiTauCorrelator::Pair kCross[] = {{0, 1}};

// G at `lag` (in bins of `width` base bins) computed directly from the base bins, the way the
// cascade sees them: only complete pairs reach the next level.
double oracle(const std::vector<double>& a, const std::vector<double>& b, std::size_t width,
              std::size_t lag, bool symmetric) {
    // The division drops an incomplete last bin: 1000 base bins at width 16 give 62 wide bins,
    // which cover 992 and leave out the last 8.
    const std::size_t n = a.size() / width;
    std::vector<double> wa(n, 0.0), wb(n, 0.0);
    for (std::size_t i = 0; i < n * width; ++i) {
        wa[i / width] += a[i];
        wb[i / width] += b[i];
    }
    // delayed sums a over the first n - lag bins and direct sums b over the last n - lag, just the
    // bins that take part in a product. The totals run over all n bins.
    double product = 0, delayed = 0, direct = 0, totalA = 0, totalB = 0;
    for (std::size_t t = 0; t < n; ++t) {
        totalA += wa[t];
        totalB += wb[t];
        if (t >= lag) {
            product += wb[t] * wa[t - lag];
            delayed += wa[t - lag];
            direct += wb[t];
        }
    }
    // lag must be below n, or the unsigned difference wraps around. The caller asks only for lags
    // that the correlator reported.
    const double pairs = static_cast<double>(n - lag);
    // The symmetric form divides the mean product by the means of the bins that took part, the
    // plain form by the means of the whole run. With a = {2, 0}, b = {0, 2} and lag 1 the product
    // is 4: symmetric gives 1 * 4 / (2 * 2) = 1, plain gives 4 / 1 * 2 * 2 / (2 * 2) = 4.
    if (symmetric) {
        return pairs * product / (delayed * direct);
    }
    return product / pairs * double(n) * double(n) / (totalA * totalB);
}

struct OracleCase {
    const char* name;
    MultiTauCorrelator::Shape shape;
    bool symmetric;
};

// GoogleTest prints a parameter through this operator; without it a failing case would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const OracleCase& c) {
    return out << c.name;
}

class MultiTauAgainstOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(MultiTauAgainstOracle, EveryPointMatchesTheDirectSum) {
    const MultiTauCorrelator::Shape shape = GetParam().shape;
    const bool symmetric = GetParam().symmetric;
    std::mt19937 random(3);
    std::poisson_distribution<int> counts(0.7);
    const std::size_t bins = 1000;
    std::vector<double> a(bins), b(bins);
    for (std::size_t i = 0; i < bins; ++i) {
        a[i] = counts(random);
        b[i] = (i % 97 < 30) ? 0 : counts(random); // runs of empty bins in b
    }
    MultiTauCorrelator correlator;
    ASSERT_TRUE(correlator.configure(shape, kCross));
    // Bins without counts are never handed over, as in a photon stream.
    for (std::size_t i = 0; i < bins; ++i) {
        // The correlator has to work out the silent bins from the gap between two bin numbers,
        // while the oracle sees their zeros directly.
        if (a[i] != 0 || b[i] != 0) {
            correlator.add(i, a[i], b[i]);
        }
    }
    // The end has to be told, since empty bins at the end were never handed over. It is one past
    // the last bin.
    correlator.finish(bins);
    std::vector<double> lags(correlator.pointCount()), values(correlator.pointCount());
    const std::size_t n = correlator.curve(0, lags, values, symmetric);
    // Level 0 has the lags 1 to 2 * firstLagsHalf, and one point more when lag 0 is included: a
    // half of 4 with lag 0 makes 9.
    const std::size_t firstLevel =
        static_cast<std::size_t>(2 * shape.firstLagsHalf) + (shape.zeroLag ? 1 : 0);
    const auto perLevel = static_cast<std::size_t>(shape.lagsPerLevel);
    // The last level's longest lags reach beyond the 1000 bins.
    ASSERT_GE(n, firstLevel + perLevel);
    for (std::size_t i = 0; i < n; ++i) {
        // Recovers the level from the position. With 9 points in level 0 and 4 in each later one,
        // i = 13 gives (13 - 9) / 4 + 1 = 2, so the width is 4 and a lag of 20 base bins is 5 wide
        // ones.
        const std::size_t level = i < firstLevel ? 0 : (i - firstLevel) / perLevel + 1;
        const std::size_t width = std::size_t{1} << level;
        const std::size_t lag = static_cast<std::size_t>(lags[i]) / width;
        SCOPED_TRACE(lags[i]);
        // The integer division above would hide a lag that is not a whole number of wide bins;
        // this catches it.
        EXPECT_EQ(lag * width, static_cast<std::size_t>(lags[i]));
        EXPECT_NEAR(values[i], oracle(a, b, width, lag, symmetric), 1e-9);
    }
}

// Lag counts that are and are not multiples of four, with and without lag 0, and the
// instrument's own shape.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MultiTauAgainstOracle,
    ::testing::Values(
        OracleCase{"four_with_zero_lag",
                   {.levels = 5, .firstLagsHalf = 4, .lagsPerLevel = 4, .zeroLag = true},
                   true},
        OracleCase{"four_plain_normalisation",
                   {.levels = 5, .firstLagsHalf = 4, .lagsPerLevel = 4, .zeroLag = true},
                   false},
        OracleCase{"three", {.levels = 6, .firstLagsHalf = 3, .lagsPerLevel = 3}, true},
        OracleCase{"five_with_zero_lag",
                   {.levels = 4, .firstLagsHalf = 5, .lagsPerLevel = 5, .zeroLag = true},
                   true},
        OracleCase{"instrument", {.levels = 4}, true},
        OracleCase{"instrument_plain_normalisation", {.levels = 4}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MultiTau, LagsContinueAcrossLevelsWithoutGapOrOverlap) {
    MultiTauCorrelator correlator;
    const MultiTauCorrelator::Shape shape{
        .levels = 5, .firstLagsHalf = 4, .lagsPerLevel = 4, .zeroLag = true};
    ASSERT_TRUE(correlator.configure(shape, kCross));
    for (std::uint64_t i = 0; i < 1000; ++i) {
        correlator.add(i, 1, 1);
    }
    correlator.finish(1000);
    std::vector<double> lags(correlator.pointCount()), values(correlator.pointCount());
    ASSERT_EQ(correlator.curve(0, lags, values, true), 9u + 4 * 4);
    // 0..8, then 10,12,14,16, 20..32, ...
    EXPECT_EQ(lags[8], 8);
    // Level 1 has bins of width 2 and starts at its fifth lag, 5 * 2 = 10, because level 0 already
    // reaches 8. Level 2 likewise starts at 5 * 4 = 20, after 16.
    EXPECT_EQ(lags[9], 10);
    EXPECT_EQ(lags[13], 20);
}

// The instrument's shape runs a walk of its own with its lag loops unrolled; the same shape
// with lag 0 takes the walk for any shape. Every later point agrees bit for bit.
TEST(MultiTau, InstrumentShapeAgreesBitForBitWithTheWalkForAnyShape) {
    std::mt19937 random(5);
    std::poisson_distribution<int> counts(0.4);
    // Both autocorrelations and both directions of the cross-correlation, so each channel is used
    // as the delayed and as the direct one.
    const MultiTauCorrelator::Pair all[] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    MultiTauCorrelator instrument, anyShape;
    ASSERT_TRUE(instrument.configure({.levels = 10}, all));
    ASSERT_TRUE(anyShape.configure({.levels = 10, .zeroLag = true}, all));
    std::uint64_t bin = 0;
    for (int i = 0; i < 30000; ++i) {
        // The jump can also be 0, which hands over the same bin number twice in a row.
        bin += random() % 3 == 0 ? random() % 200 : 1; // runs of neighbours and silences
        // The factor of 3 gives the channels different count levels.
        const double c0 = counts(random), c1 = counts(random) * 3;
        instrument.add(bin, c0, c1);
        anyShape.add(bin, c0, c1);
        // Both are also finished in the middle of the run, at i = 0, 7001, 14002, 21003 and 28004,
        // so that going on afterwards is compared as well.
        if (i % 7001 == 0) {
            instrument.finish(bin);
            anyShape.finish(bin);
        }
    }
    instrument.finish(bin + 1);
    anyShape.finish(bin + 1);
    for (std::size_t p = 0; p < 4; ++p) {
        for (const bool symmetric : {true, false}) {
            std::vector<double> l1(instrument.pointCount()), g1(l1.size());
            std::vector<double> l2(anyShape.pointCount()), g2(l2.size());
            const std::size_t n = instrument.curve(p, l1, g1, symmetric);
            ASSERT_EQ(n, instrument.pointCount());
            // The extra point is lag 0 at the front, hence the offset of one in the comparison
            // below.
            ASSERT_EQ(anyShape.curve(p, l2, g2, symmetric), n + 1);
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(l1[i], l2[i + 1]);
                ASSERT_EQ(g1[i], g2[i + 1]) << "pair " << p << " lag " << l1[i];
            }
        }
    }
}

TEST(MultiTau, FinishingMidwayThenGoingOnGivesTheSameCurveAsOneFinish) {
    std::mt19937 random(9);
    std::poisson_distribution<int> counts(2.0);
    MultiTauCorrelator once, twice;
    ASSERT_TRUE(once.configure({.levels = 6}, kCross));
    ASSERT_TRUE(twice.configure({.levels = 6}, kCross));
    for (std::uint64_t i = 0; i < 3000; i += 1 + random() % 5) {
        const double a = counts(random), b = counts(random);
        once.add(i, a, b);
        twice.add(i, a, b);
        // At least the finish at i = 0 takes place; which later multiples of 301 are met depends
        // on the random steps. finish() must leave the run open for further bins.
        if (i % 301 == 0) {
            twice.finish(i); // reading while the run goes on
        }
    }
    once.finish(3000);
    twice.finish(3000);
    std::vector<double> lags1(once.pointCount()), g1(once.pointCount()), lags2(g1.size()),
        g2(g1.size());
    ASSERT_EQ(once.curve(0, lags1, g1, true), twice.curve(0, lags2, g2, true));
    // Compared exactly, without a tolerance: an intermediate finish may not change even the
    // rounding.
    EXPECT_EQ(g1, g2);
}

TEST(MultiTau, ShortRunGivesOnlyLagsWithProductsAndResetForgetsTheRun) {
    MultiTauCorrelator correlator;
    ASSERT_TRUE(correlator.configure({.levels = 3}, kCross));
    for (std::uint64_t i = 0; i < 5; ++i) {
        correlator.add(i, 1, 1);
    }
    correlator.finish(5);
    std::vector<double> lags(correlator.pointCount()), values(correlator.pointCount());
    // Of five bins, lag 4 still has one pair, bins 0 and 4, and lag 5 has none. With constant
    // counts lag 1 gives 4 * 4 / (4 * 4) = 1.
    EXPECT_EQ(correlator.curve(0, lags, values, true), 4u); // lags 1..4 have products
    EXPECT_DOUBLE_EQ(values[0], 1.0);
    // Only the counts go; the shape and the pairs stay, so bins can be added again from 0 without
    // another configure().
    correlator.reset();
    EXPECT_EQ(correlator.curve(0, lags, values, true), 0u);
    // A short output span is never overrun.
    for (std::uint64_t i = 0; i < 100; ++i) {
        correlator.add(i, 1, 1);
    }
    correlator.finish(100);
    EXPECT_EQ(correlator.curve(0, std::span(lags).first(3), std::span(values).first(3), true), 3u);
    EXPECT_EQ(correlator.curve(1, lags, values, true), 0u); // no such pair
}

TEST(MultiTau, PairsSharingACascadeGiveTheCurvesOfSeparateCascades) {
    std::mt19937 random(12);
    std::poisson_distribution<int> counts(0.3);
    const MultiTauCorrelator::Pair all[] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    MultiTauCorrelator shared;
    ASSERT_TRUE(shared.configure({.levels = 8}, all));
    std::vector<MultiTauCorrelator> single(4);
    for (std::size_t p = 0; p < 4; ++p) {
        // Each single correlator gets one pair, so its curve is read at index 0 while the shared
        // one is read at p.
        ASSERT_TRUE(single[p].configure({.levels = 8}, std::span(all).subspan(p, 1)));
    }
    for (std::uint64_t i = 0; i < 20000; ++i) {
        // Channel 1 is silent for the first 10 of every 50 bins, so there are stretches in which
        // only channel 0 brings counts.
        const double c0 = counts(random), c1 = i % 50 < 10 ? 0 : counts(random);
        if (c0 + c1 == 0) {
            continue;
        }
        shared.add(i, c0, c1);
        for (auto& s : single) {
            s.add(i, c0, c1);
        }
    }
    shared.finish(20000);
    for (std::size_t p = 0; p < 4; ++p) {
        single[p].finish(20000);
        std::vector<double> l1(shared.pointCount()), g1(l1.size()), l2(l1.size()), g2(l1.size());
        ASSERT_EQ(shared.curve(p, l1, g1, true), single[p].curve(0, l2, g2, true));
        EXPECT_EQ(g1, g2) << p;
    }
}

TEST(MultiTau, RejectsShapesOutOfRange) {
    MultiTauCorrelator correlator;
    EXPECT_FALSE(correlator.configure({.levels = 0}, kCross));
    EXPECT_FALSE(correlator.configure({.levels = MultiTauCorrelator::kMaxLevels + 1}, kCross));
    EXPECT_FALSE(correlator.configure({.levels = 2, .firstLagsHalf = 0}, kCross));
    EXPECT_FALSE(correlator.configure({.levels = 2, .lagsPerLevel = 200}, kCross));
    // add() takes counts for two channels, so 0 and 1 are the valid inputs and 2 must be refused.
    const MultiTauCorrelator::Pair badInput[] = {{0, 2}};
    EXPECT_FALSE(correlator.configure({.levels = 2}, badInput));
}

} // namespace
} // namespace platform
