// The statistics accumulator: the ring of the adjustment's stability test, the moments against
// NumPy on the formulas of the class, the confidence limits against SciPy's Student t, and the
// series it smooths and searches.
#include <pinhole/shared/x_data_chk.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace pinhole {
namespace {

class Warnings {
public:
    Warnings() {
        m_previous =
            SetDataChkMessageHandler([this](std::string_view t) { texts.emplace_back(t); });
    }
    ~Warnings() { SetDataChkMessageHandler(std::move(m_previous)); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    std::vector<std::string> texts;

private:
    DataChkMessageHandler m_previous;
};

constexpr std::int32_t kEngineOptions = 0x8A;

TEST(xDataChk, TheEnginesRingWrapsOnItsThirdValueAndThenAveragesTheLastThree) {
    Warnings warnings;
    xDataChk check;
    EXPECT_FALSE(check.Add(5.0, 0.0)); // before Init: nothing stored
    EXPECT_FALSE(check.Reset());
    EXPECT_EQ(check.Count(), 0);

    ASSERT_TRUE(check.Init(3, kEngineOptions));
    EXPECT_FALSE(check.Add(10.0, 0.0));
    EXPECT_FALSE(check.Add(20.0, 0.0));
    EXPECT_TRUE(check.Add(30.0, 0.0));
    EXPECT_DOUBLE_EQ(check.Mean(), 20.0);
    const double series[] = {40.0, 50.0, 65.0, 65.0, 65.0};
    std::vector<double> seen{10.0, 20.0, 30.0};
    for (const double value : series) {
        EXPECT_TRUE(check.Add(value, 0.0));
        seen.push_back(value);
        EXPECT_DOUBLE_EQ(check.Mean(), (seen.end()[-1] + seen.end()[-2] + seen.end()[-3]) / 3.0);
    }
    // Three equal values.
    EXPECT_EQ(check.Variance(), 0.0);
    EXPECT_EQ(check.StandardDeviation(), 0.0);
    EXPECT_EQ(check.MeanValue(), 65.0);

    const std::int32_t computed = check.MomentComputations();
    check.Mean();
    check.Mean();
    EXPECT_EQ(check.MomentComputations(), computed);
    EXPECT_TRUE(warnings.texts.empty());
}

TEST(xDataChk, WarnsOfAMissingSeriesAndOfTooFewValuesAndGoesOn) {
    Warnings warnings;
    xDataChk check;
    ASSERT_TRUE(check.Init(4, xDataChk::kRing));
    check.Add(7.0, 0.0);
    EXPECT_EQ(check.Mean(), 7.0);
    EXPECT_EQ(check.Variance(), 0.0);
    EXPECT_EQ(check.Skewness(), 0.0);
    EXPECT_EQ(check.Kurtosis(), 0.0);
    EXPECT_EQ(warnings.texts,
              (std::vector<std::string>{kDataChkDimensionText, kDataChkTooFewText}));
}

TEST(xDataChk, WithoutRingModeNoValueGoesBeyondTheCapacity) {
    xDataChk check;
    ASSERT_TRUE(check.Init(2, xDataChk::kOneSeries));
    check.Add(1.0, 0.0);
    check.Add(3.0, 0.0);
    EXPECT_FALSE(check.Add(1000.0, 0.0));
    EXPECT_EQ(check.Count(), 2);
    EXPECT_EQ(check.FirstSeries(), (std::vector<double>{1.0, 3.0}));
    EXPECT_DOUBLE_EQ(check.Mean(), 2.0);
}

TEST(xDataChk, PairsTrackTheSecondSeriesExtremesAndItsMoments) {
    xDataChk check;
    ASSERT_TRUE(check.Init(5, xDataChk::kTwoSeries));
    const double pairs[][2] = {{1, 4}, {2, -1}, {3, 9}, {4, 2}};
    for (const auto& p : pairs)
        check.Add(p[0], p[1]);
    EXPECT_EQ(check.Maximum(), 9.0);
    EXPECT_EQ(check.XAtMaximum(), 3.0);
    EXPECT_EQ(check.Minimum(), -1.0);
    EXPECT_EQ(check.XAtMinimum(), 2.0);
    EXPECT_DOUBLE_EQ(check.Mean(), 3.5); // of the second series
    ASSERT_TRUE(check.Reset());
    EXPECT_EQ(check.Maximum(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(check.Minimum(), std::numeric_limits<double>::infinity());
}

TEST(xDataChk, MomentsAndConfidenceLimitsAgreeWithNumPyAndSciPy) {
    std::mt19937 random(141);
    std::gamma_distribution<double> skewed(2.0, 3.0);
    std::vector<double> values(40);
    for (double& v : values)
        v = 100.0 + skewed(random);
    const double p = 0.95;
    auto result = platform::testing::RunPythonReference(
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/shared/tests/reference/moments.py",
        {{"v", platform::testing::NpyArray::Of<double>(values, {values.size()})},
         {"p", platform::testing::NpyArray::Of<double>(std::vector<double>{p}, {1})}},
        {"moments", "limits"});
    ASSERT_TRUE(result.ok) << result.error;
    const std::vector<double> moments = result.outputs.at("moments").As<double>();
    const std::vector<double> limits = result.outputs.at("limits").As<double>();

    xDataChk check;
    ASSERT_TRUE(check.Init(40, xDataChk::kOneSeries));
    for (const double v : values)
        check.Add(v, 0.0);
    check.ComputeMoments();
    const double ours[] = {check.MeanValue(), check.AbsoluteDeviation(), check.StandardDeviation(),
                           check.Variance(),  check.Skewness(),          check.Kurtosis()};
    const char* names[] = {"mean",     "absolute deviation", "deviation",
                           "variance", "skewness",           "kurtosis"};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(ours[i], moments[static_cast<std::size_t>(i)],
                    1e-12 * std::max(1.0, std::fabs(moments[static_cast<std::size_t>(i)])))
            << names[i];

    // One and two degrees of freedom: the quantile is exact.
    for (const std::size_t count : {2u, 3u}) {
        xDataChk few;
        ASSERT_TRUE(few.Init(static_cast<std::int32_t>(count), xDataChk::kOneSeries));
        for (std::size_t i = 0; i < count; ++i)
            few.Add(values[i], 0.0);
        EXPECT_NEAR(few.ConfidenceLimitP(p), limits[count - 2], 1e-12 * limits[count - 2])
            << count << " values";
        EXPECT_NEAR(few.ConfidenceLimit(95.0), limits[count - 2], 1e-12 * limits[count - 2]);
    }
    xDataChk one;
    ASSERT_TRUE(one.Init(3, xDataChk::kOneSeries));
    one.Add(1.0, 0.0);
    EXPECT_EQ(one.ConfidenceLimitP(p), std::numeric_limits<double>::infinity());
}

TEST(xDataChk, StudentQuantilesAndFactorsComeNearTheTable) {
    // Two-sided 95 % and 99 % points of Student's t (printed tables, 3 decimals).
    const struct {
        std::int32_t degrees;
        double t95, t99;
    } rows[] = {{3, 3.182, 5.841}, {5, 2.571, 4.032}, {10, 2.228, 3.169}, {30, 2.042, 2.750}};
    for (const auto& row : rows) {
        EXPECT_NEAR(xDataChk::StudentQuantile(0.975, row.degrees), row.t95, 0.01) << row.degrees;
        EXPECT_NEAR(xDataChk::StudentQuantile(0.995, row.degrees), row.t99, 0.06) << row.degrees;
        EXPECT_NEAR(StudentFactor95(row.degrees + 1), row.t95, 0.05) << row.degrees;
        EXPECT_NEAR(StudentFactor99(row.degrees + 1), row.t99, 0.25) << row.degrees;
    }
}

TEST(xDataChk, SmoothingKeepsAQuadraticAndTheSplineFindsItsPeak) {
    xDataChk check;
    ASSERT_TRUE(check.Init(12, xDataChk::kOneSeries | xDataChk::kSmoothed));
    EXPECT_FALSE(check.SmoothSeries()); // no values yet
    for (int i = 0; i < 12; ++i)
        check.Add(3.0 + 0.5 * i - 0.25 * i * i, 0.0);
    ASSERT_TRUE(check.SmoothSeries());
    // A quadratic smoothed by quadratics is itself, at the ends too.
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_NEAR(check.SmoothedSeries()[i], check.FirstSeries()[i], 1e-12) << i;

    xDataChk peak;
    ASSERT_TRUE(peak.Init(9, xDataChk::kTwoSeries | xDataChk::kExtremumSearch));
    EXPECT_FALSE(xDataChk().FindMaxima());
    for (int i = 0; i < 9; ++i) {
        const double x = 0.5 * i;
        peak.Add(x, std::exp(-(x - 2.3) * (x - 2.3)));
    }
    ASSERT_TRUE(peak.FindMaxima());
    EXPECT_NEAR(peak.HighestExtremumX(), 2.3, 0.05);
    EXPECT_NEAR(peak.HighestExtremumY(), 1.0, 0.03);
    ASSERT_FALSE(peak.Extrema().empty());
}

} // namespace
} // namespace pinhole
