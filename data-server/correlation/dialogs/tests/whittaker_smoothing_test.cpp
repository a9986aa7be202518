// The pinhole profile's smoothing against a dense NumPy solve of the same weighted system, and
// the checks and the border rule of its maximum.
#include <data-server/correlation/dialogs/whittaker_smoothing.h>

#include <data-server/core/string_table.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

constexpr const char* kScript =
    KYR_TEST_SOURCE_DIR "/data-server/correlation/dialogs/tests/reference/whittaker.py";

// One measured profile: value i was taken at start + i * step.
struct Profile {
    const char* name;
    double start;
    double step;
    bool zAxis;
    std::vector<double> values;
};

// A peak of height 30000 on a base of 20000, down to 1/e of its height one `width` from the
// centre; `centre` and `width` count in samples, not in positions. The fixed seed makes repeated
// runs use the same noise.
std::vector<double> Gaussian(int n, double centre, double width, double noise, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> jitter(0.0, noise);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double x = (i - centre) / width;
        v.push_back(20000.0 + 30000.0 * std::exp(-x * x) + jitter(random));
    }
    return v;
}

// Peaks at 0.3 n and 0.65 n, for 30 values at 9 and 19.5. The second is higher, 8000 against 5000
// above the base, so the maximum must not settle on the first.
std::vector<double> TwoPeaks(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double a = (i - 0.3 * n) / 2.0;
        const double b = (i - 0.65 * n) / 2.5;
        v.push_back(1000.0 + 5000.0 * std::exp(-a * a) + 8000.0 * std::exp(-b * b));
    }
    return v;
}

// The reference is computed from a grid and weights built independently of the code under test, so
// a mistake in its grid shows up as well as one in its solve.
TEST(WhittakerSmoothing, AgreesWithADenseSolveAndPicksTheSameMaximum) {
    const std::vector<Profile> profiles = {
        {"gaussian with noise", 225.55, 5.5444444444, false, Gaussian(10, 4.6, 2.0, 800.0, 7)},
        {"flat", 1.0, 55.444444444, false, std::vector<double>(10, 12345.0)},
        {"two peaks, Z", 40.0, 2.1, true, TwoPeaks(30)},
    };
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        const ProfileSmoothing got = SmoothPinholeProfile(p.values, p.start, p.step, p.zAxis);
        ASSERT_NE(got.result, kScanFailed);
        const int n = static_cast<int>(got.smoothed.size());
        // The grid and weights as the reference sees them, built here from the description.
        const double first = std::trunc(p.start);
        ASSERT_EQ(got.gridStart, static_cast<std::int32_t>(first));
        // The grid has one point per whole position from the first value to the last. The first
        // profile runs from 225.55 to 275.45, cut to 225 and 275, which makes 51 points.
        ASSERT_EQ(
            n, static_cast<int>(std::trunc(p.start + (p.values.size() - 1) * p.step) - first) + 1);
        // Points between the measured ones keep weight 0, so their values come from the smoothing
        // alone. `values` starts as a copy of the zeroed weights and so has the same length.
        std::vector<double> weights(static_cast<std::size_t>(n), 0.0), values(weights);
        for (std::size_t i = 0; i < p.values.size(); ++i) {
            // The second value of the first profile lies at 231.09 and goes to index 6. All steps
            // here are above 1, so no two values share a grid point.
            const auto k = static_cast<std::size_t>(std::trunc(p.start + i * p.step) - first);
            weights[k] = 1.875;
            values[k] = p.values[i];
        }
        // The smoothing grows with the square of the step and is ten times stronger on Z: a step
        // of 2.1 gives 8 * 4.41 * 10 = 352.8.
        const std::vector<double> lambda{8.0 * p.step * p.step * (p.zAxis ? 10.0 : 1.0)};
        const auto reference =
            RunPythonReference(kScript,
                               {{"weights", NpyArray::Of<double>(weights, {weights.size()})},
                                {"values", NpyArray::Of<double>(values, {values.size()})},
                                {"lambda", NpyArray::Of<double>(lambda, {1})}},
                               {"smoothed"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const std::vector<double> expected = reference.outputs.at("smoothed").As<double>();
        ASSERT_EQ(expected.size(), got.smoothed.size());
        std::size_t best = 0;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(got.smoothed[k], expected[k], 1e-9 * std::fabs(expected[k])) << k;
            // The strict comparison keeps the first of equal values.
            if (expected[k] > expected[best])
                best = k;
        }
        // The chosen grid point holds the reference's largest value; where the profile is not
        // flat it is the reference's own first maximum.
        ASSERT_GE(got.maximumIndex, 0);
        EXPECT_NEAR(expected[static_cast<std::size_t>(got.maximumIndex)], expected[best],
                    1e-9 * std::fabs(expected[best]));
        // In the flat profile rounding alone decides which point is the largest, so only its value
        // is compared and not its index.
        if (std::string(p.name) != "flat") {
            EXPECT_EQ(got.maximumIndex, static_cast<std::int32_t>(best));
        }
    }
}

TEST(WhittakerSmoothing, MaximumInsideGivesItsPositionAndAtTheBorderResultThree) {
    // A peak in the middle of 1..500 over ten positions.
    std::vector<double> inner = Gaussian(10, 4.5, 1.5, 0.0, 1);
    // The centre at sample 4.5 lies at 1 + 4.5 * 55.44 = 250.5, the middle of the range, hence the
    // limits of 200 and 300 below.
    const ProfileSmoothing found = SmoothPinholeProfile(inner, 1.0, 499.0 / 9.0, false);
    ASSERT_EQ(found.result, kScanMaximumFound);
    // The index counts from the start of the grid, whose points are one position apart, so adding
    // the two gives the position.
    EXPECT_EQ(found.maximumPosition, found.gridStart + found.maximumIndex);
    EXPECT_GT(found.maximumPosition, 200.0);
    EXPECT_LT(found.maximumPosition, 300.0);

    // Rising to the last value: the maximum in the last tenth of the grid.
    std::vector<double> rising;
    for (int i = 0; i < 10; ++i)
        rising.push_back(1000.0 * (i + 1));
    EXPECT_EQ(SmoothPinholeProfile(rising, 1.0, 499.0 / 9.0, false).result, kScanMaximumAtBorder);
    // Two values can never give an inner maximum.
    EXPECT_EQ(SmoothPinholeProfile(std::vector<double>{5.0, 7.0}, 100.0, 5.0, false).result,
              kScanMaximumAtBorder);
}

// Each refusal gives the failed result, an error and no smoothed values. The category is the same
// throughout, so the string number is what tells the reasons apart.
TEST(WhittakerSmoothing, RefusesWhatGivesNoPosition) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> values;
        double step;
        std::uint32_t text;
    };
    // The values of the "too large" case are all finite, so a check of the input alone would let
    // them pass; with a weight of 1.875, 1e308 already exceeds the largest double. By the formula
    // used for the reference, the last two steps give factors of 8e-8 and 1.28e6.
    const std::vector<Case> cases = {
        {"one value", {100.0}, 5.0, StringId::kFcsTooFewPositions},
        {"none", {}, 5.0, StringId::kFcsTooFewPositions},
        {"a NaN", {1.0, nan, 3.0, 2.0}, 5.0, StringId::kFcsTooFewPositions},
        {"infinite", {1.0, 2.0, inf, 2.0}, 5.0, StringId::kFcsTooFewPositions},
        {"too large for the solve",
         {1e308, -1e308, 1e308, 1e308},
         5.0,
         StringId::kFcsTooFewPositions},
        {"smooth factor too small", {1.0, 2.0, 1.0}, 1e-4, StringId::kFcsSmoothFactorOutOfRange},
        {"smooth factor too large", {1.0, 2.0, 1.0}, 400.0, StringId::kFcsSmoothFactorOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileSmoothing got = SmoothPinholeProfile(c.values, 10.0, c.step, false);
        EXPECT_EQ(got.result, kScanFailed);
        EXPECT_EQ(StringIdOf(got.error), c.text);
        EXPECT_EQ(CategoryOf(got.error), ErrorCode::kInternal);
        EXPECT_TRUE(got.smoothed.empty());
    }
    EXPECT_STREQ(FindResourceText(StringId::kFcsTooFewPositions),
                 "Not enough positions for maximum detection.");
    // A grid beyond a 32-bit count (start far out), the same text under its own number.
    const ProfileSmoothing huge =
        SmoothPinholeProfile(std::vector<double>{1.0, 2.0, 1.0}, 3e9, 5.0, false);
    // Three values at a step of 5 span only 11 points; it is the start of 3e9 that does not fit
    // the 32-bit grid positions.
    EXPECT_EQ(StringIdOf(huge.error), StringId::kFcsGridTooLarge);
    EXPECT_STREQ(FindResourceText(StringId::kFcsGridTooLarge),
                 FindResourceText(StringId::kFcsTooFewPositions));
}

} // namespace
} // namespace ostra
