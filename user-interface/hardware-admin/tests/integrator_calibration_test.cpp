// The integrator calibration's fit on synthetic means: chosen slopes and offsets come back from
// the means they imply, equal signals at a range's two times fail, and the highest mode depends on
// the integrator's name.
#include <user-interface/hardware-admin/integrator_calibration.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kyr710 {
namespace {

struct Ranges {
    std::array<double, kIntegratorRanges> k;
    std::array<double, kIntegratorRanges> b;
};

constexpr std::array<double, kCalibrationTimes> kTimes = {99.0, 32.0, 9.0, 3.3, 1.0};

// The means that a detector of gain 1 / (T / k + b) in each range gives, scaled by `signal`. The
// fit counts gains from 1.1 at the first measurement, which fixes b3.
CalibrationMeasurements MeansOf(Ranges& truth, double signal) {
    truth.b[3] = 1.0 / 1.1 - kTimes[0] / truth.k[3];
    CalibrationMeasurements measured;
    measured.times = kTimes;
    // Measurement n (0-based) lies in range 3 - n / 2 at time n / 2 + n % 2.
    for (std::size_t n = 0; n < kCalibrationSteps; ++n) {
        const std::size_t range = kIntegratorRanges - 1 - n / 2;
        const double time = kTimes[n / 2 + n % 2];
        const double gain = 1.0 / (time / truth.k[range] + truth.b[range]);
        measured.means[n] = signal / gain;
    }
    return measured;
}

TEST(IntegratorCalibrationTest, TheFitReturnsTheSlopesAndOffsetsThatMadeTheMeans) {
    const Ranges cases[] = {
        {{3.6, 9.92, 32.6, 97.68}, {0.0, 0.0, 0.0, 0.0}},
        {{2.5, 11.0, 40.0, 120.0}, {0.1, -0.05, 0.02, 0.0}},
        {{0.8, 3.0, 7.5, 250.0}, {0.3, 0.2, -0.1, 0.0}},
    };
    for (Ranges truth : cases) {
        const CalibrationMeasurements measured = MeansOf(truth, 5000.0);
        const auto fit = FitIntegratorCalibration(measured);
        ASSERT_TRUE(std::holds_alternative<IntegratorCalibration>(fit)) << truth.k[0];
        const auto& result = std::get<IntegratorCalibration>(fit);
        for (std::size_t r = 0; r < kIntegratorRanges; ++r) {
            EXPECT_NEAR(result.k[r], truth.k[r], 1e-9 * truth.k[r]) << "k" << r;
            EXPECT_NEAR(result.b[r], truth.b[r], 1e-9) << "b" << r;
        }
    }
}

TEST(IntegratorCalibrationTest, EqualSignalAtARangesTwoTimesFailsNamingThem) {
    Ranges truth{{3.6, 9.92, 32.6, 97.68}, {}};
    CalibrationMeasurements measured = MeansOf(truth, 5000.0);
    measured.means[3] = measured.means[2]; // m4 = m3: range 2, measured at 32 and 9 µs
    const auto fit = FitIntegratorCalibration(measured);
    ASSERT_TRUE(std::holds_alternative<CalibrationFailure>(fit));
    const auto& failure = std::get<CalibrationFailure>(fit);
    EXPECT_EQ(failure.range, 2);
    EXPECT_EQ(CalibrationFailedText(failure),
              "Calibration failed: equal signal at 32 and 9 \xC2\xB5s");

    // Means that are no numbers fail too, rather than reaching the integrators.
    measured = MeansOf(truth, 5000.0);
    measured.means[7] = NAN;
    EXPECT_TRUE(std::holds_alternative<CalibrationFailure>(FitIntegratorCalibration(measured)));
    measured = MeansOf(truth, 5000.0);
    measured.means[6] = INFINITY;
    EXPECT_TRUE(std::holds_alternative<CalibrationFailure>(FitIntegratorCalibration(measured)));
}

TEST(IntegratorCalibrationTest, TheHighestModeIsElevenOnlyForIntegratorM) {
    EXPECT_EQ(HighestCalibrationMode("IntegratorM"), 11);
    EXPECT_EQ(HighestCalibrationMode("Integrator1"), 12);
    EXPECT_EQ(HighestCalibrationMode("integratorm"), 12); // the name is compared exactly
    EXPECT_EQ(HighestCalibrationMode(""), 12);
}

} // namespace
} // namespace kyr710
