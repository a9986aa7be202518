// The scanner calibration's steps: the read-back timing of the speeds, the automatic walk, the
// first set from the response, the read-back vector from another process, the closed loop of
// drive, scanner, analysis and correction on a simulated scanner, and when a run converges.
#include <automation/macro-host/dialogs/scanner_calibration_steps.h>
#include <automation/macro-host/dialogs/tests/simulated_scanner.h>

#include <automation/macro-host/numerics/plot_series.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace kyr7vba {
namespace {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;

TEST(ScannerCalibrationSteps, EachSpeedIsReadBackWithThePixelTimeItAllows) {
    const struct {
        double frequency;
        int samples, steps, clock;
        double actual;
    } cases[] = {
        {4.07, 2400, 1280, 9765, 4.069},
        {651.04, 1200, 16, 781250, 651.042},
        {130.21, 1200, 80, 156250, 130.208},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        const auto timing = TimingForLineFrequency(c.frequency);
        ASSERT_TRUE(timing);
        EXPECT_EQ(timing->samples, c.samples);
        EXPECT_EQ(timing->pixelTimeSteps, c.steps);
        EXPECT_EQ(timing->pixelClock, c.clock);
        EXPECT_NEAR(timing->lineFrequency, c.actual, 5e-4);
    }
    // Too slow for either sample count, and no frequency at all.
    for (const double f : {1.0, 0.0, -4.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(TimingForLineFrequency(f)) << f;

    EXPECT_EQ(CoefficientCountFor(7, true), 8);
    EXPECT_EQ(CoefficientCountFor(8, true), 5);
    EXPECT_EQ(CoefficientCountFor(9, true), 4);
    EXPECT_EQ(CoefficientCountFor(9, false), 5);
    EXPECT_EQ(PhaseShiftText(LimitPhaseShift(12)), "10.00");
    EXPECT_EQ(PhaseShiftText(LimitPhaseShift(0.3)), "0.30");
}

TEST(ScannerCalibrationSteps, TheAutomaticSequenceWalksEverySpeedOnXThenOnY) {
    CalibrationSequence sequence{4, 1};
    ASSERT_TRUE(sequence.SelectNext(true));
    std::vector<std::pair<int, int>> walked{{sequence.axis, sequence.speedIndex}};
    while (sequence.SelectNext(false))
        walked.emplace_back(sequence.axis, sequence.speedIndex);
    ASSERT_EQ(walked.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(walked[std::size_t(i)], (std::pair{i / 10, i % 10})) << i;
}

TEST(ScannerCalibrationSteps, TheFirstSetInterpolatesTheResponseInStoredOrderAndIsTapered) {
    const ScannerResponse& response = DefaultScannerResponse();
    const auto set = InitialCoefficients(4.07, 10, response);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->count, 10);
    const auto taper = TaperWeights(10);
    // Row 0 at 4.07 Hz lies between 4 and 8 Hz (rows 1 and 2).
    const double t = (4.07 - 4.0) / 4.0;
    EXPECT_DOUBLE_EQ(set->rows[0].frequency, 4.07);
    EXPECT_DOUBLE_EQ(set->rows[0].gain, 1.0);
    EXPECT_DOUBLE_EQ(set->rows[0].phase, -1.0 + t * -0.2);
    // Row 9 at 19 x 4.07 = 77.33 Hz, between 64 and 80 Hz, its gain weighted by the taper.
    EXPECT_DOUBLE_EQ(set->rows[9].frequency, 19 * 4.07);
    EXPECT_DOUBLE_EQ(set->rows[9].gain, taper[0] / taper[9]);
    EXPECT_NEAR(set->rows[9].phase, -3.1 + (77.33 - 64) / 16 * -0.7, 1e-9);

    // At 4500 Hz the first larger frequency is row 40's 6450 Hz where it stands; beyond every
    // row the last row's values hold.
    const auto fast = InitialCoefficients(4500, 2, response);
    ASSERT_TRUE(fast);
    EXPECT_NEAR(fast->rows[0].gain, 0.2 + (4500 - 4110.0) / (6450 - 4110) * (0.15 - 0.2), 1e-12);
    EXPECT_DOUBLE_EQ(fast->rows[1].gain, 0.11) << "13500 Hz: past every row";
    EXPECT_DOUBLE_EQ(fast->rows[1].phase, -235.0);

    // Two rows of one frequency: the search passes over both to the first larger one.
    ScannerResponse doubled = response;
    doubled[2].frequency = 4.0;
    const auto passed = InitialCoefficients(4.07, 1, doubled);
    ASSERT_TRUE(passed);
    EXPECT_TRUE(std::isfinite(passed->rows[0].phase));
    EXPECT_DOUBLE_EQ(passed->rows[0].phase, -1.2 + (4.07 - 4.0) / 8.0 * -0.1);
    ScannerResponse dead = response;
    dead[0].gain = 0.0;
    EXPECT_FALSE(InitialCoefficients(1.0, 1, dead)) << "a gain of 0";
    EXPECT_FALSE(InitialCoefficients(4.07, 11, response));
}

// A read-back vector of `values` with the given element type.
Variant VectorOf(VarType type, const std::vector<double>& values) {
    SafeArray array = SafeArray::create1D(type, std::uint32_t(values.size())).value();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        Variant element;
        switch (type) {
        case VarType::I1:
            element = Variant(std::int8_t(v));
            break;
        case VarType::I2:
            element = Variant(std::int16_t(v));
            break;
        case VarType::I4:
            element = Variant(std::int32_t(v));
            break;
        case VarType::R4:
            element = Variant(float(v));
            break;
        case VarType::UI1:
            element = Variant(std::uint8_t(v));
            break;
        case VarType::UI2:
            element = Variant(std::uint16_t(v));
            break;
        case VarType::UI4:
            element = Variant(std::uint32_t(v));
            break;
        case VarType::Variant:
            element = Variant(std::int16_t(v));
            break;
        default:
            element = Variant(v);
            break;
        }
        (void)array.put(std::int32_t(i), element);
    }
    return Variant(std::move(array));
}

TEST(ScannerCalibrationSteps, TheReadbackVectorIsReadFromEveryElementTypeAndRefusedWhenBroken) {
    const std::vector<double> values = {0, 7, 100, 120};
    for (const VarType type : {VarType::I1, VarType::I2, VarType::I4, VarType::R4, VarType::R8,
                               VarType::UI1, VarType::UI2, VarType::UI4, VarType::Variant}) {
        SCOPED_TRACE(platform::varTypeName(type));
        Variant vector = VectorOf(type, values);
        EXPECT_EQ(ReadbackValues(vector), values);
        EXPECT_EQ(ReadbackValues(Variant::byRef(vector)), values) << "by reference";
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ReadbackValues(VectorOf(VarType::R8, {1, nan})));
    EXPECT_FALSE(ReadbackValues(VectorOf(VarType::R4, {inf, 1})));
    EXPECT_FALSE(ReadbackValues(Variant(3.0))) << "no array";
    SafeArray strings = SafeArray::create1D(VarType::Bstr, 1).value();
    EXPECT_FALSE(ReadbackValues(Variant(std::move(strings))));
    SafeArray fromOne = SafeArray::create1D(VarType::R8, 2, 1).value();
    EXPECT_FALSE(ReadbackValues(Variant(std::move(fromOne)))) << "lower bound 1";
    SafeArray square = SafeArray::create2D(VarType::R8, {2, 0}, {2, 0}).value();
    EXPECT_FALSE(ReadbackValues(Variant(std::move(square)))) << "two dimensions";
}

TEST(ScannerCalibrationSteps, TheLoopOfDriveScannerAnalysisAndCorrectionConvergesOnAScanner) {
    for (const int speed : {0, 6, 9}) {
        SCOPED_TRACE(speed);
        const CalibrationSpeed& s = CalibrationSpeeds()[std::size_t(speed)];
        const auto timing = TimingForLineFrequency(s.lineFrequency);
        ASSERT_TRUE(timing);
        const int count = s.coefficients;
        test_support::SimulatedScanner scanner;
        for (int k = 0; k < count; ++k) {
            scanner.gain[std::size_t(k)] = 1.0 / (1.0 + 0.05 * k);
            scanner.lag[std::size_t(k)] = 3.0 + 4.0 * k;
        }
        auto set = InitialCoefficients(timing->lineFrequency, count, DefaultScannerResponse());
        ASSERT_TRUE(set);
        ConvergenceLimits limits;
        CPlotSeries model, measured, ideal, error;
        ConvergenceLimits::Verdict verdict = ConvergenceLimits::Verdict::Continue;
        ScannerDivergence divergence;
        while (verdict == ConvergenceLimits::Verdict::Continue) {
            ASSERT_TRUE(
                ModelWaveform(model, *set, *timing, s.amplitude * kModelAmplitude, kModelOffset));
            const auto values = scanner.ReadBack(*set, *timing, s.amplitude);
            const auto harmonics = AnalyseReadback(measured, values, 0, *timing, count);
            ASSERT_TRUE(harmonics);
            IdealTriangle(measured, ideal);
            ErrorCurve(measured, ideal, error);
            divergence = Divergence(measured, ideal, s.amplitude);
            ASSERT_TRUE(UpdateCoefficients(*set, *harmonics));
            const auto measures = MeasureConvergence(*harmonics, count);
            ASSERT_TRUE(measures);
            verdict = limits.Step(*measures);
        }
        EXPECT_EQ(verdict, ConvergenceLimits::Verdict::Converged);
        // The first measurement sees the lags; the corrected drive meets them.
        EXPECT_GE(limits.Steps(), 2);
        EXPECT_LE(limits.Steps(), 4);
        // The scanner then follows the ideal triangle closely outside its turning zones.
        EXPECT_LT(divergence.max, 0.01 * kModelAmplitude) << divergence.max;
        EXPECT_EQ(error.Count, timing->samples);
        EXPECT_TRUE(IsStorable(*set));
        // The drive leads each harmonic by the scanner's lag (a whole turn aside).
        for (int k = 0; k < count; ++k) {
            const double off = set->rows[std::size_t(k)].phase + scanner.lag[std::size_t(k)];
            EXPECT_NEAR(std::remainder(off, 360.0), 0.0, 0.5) << k;
        }
    }
}

TEST(ScannerCalibrationSteps, AReadbackThatCannotBeAnalysedFailsTheStep) {
    const auto timing = TimingForLineFrequency(130.21).value();
    CPlotSeries measured;
    const std::vector<double> flat(2 * std::size_t(timing.samples), 2048.0);
    const auto harmonics = AnalyseReadback(measured, flat, 0, timing, 10);
    // A zero first harmonic: every relative amplitude is 0 and nothing may be corrected.
    ASSERT_TRUE(harmonics);
    auto set = InitialCoefficients(timing.lineFrequency, 10, DefaultScannerResponse()).value();
    const CoefficientSet before = set;
    EXPECT_FALSE(UpdateCoefficients(set, *harmonics));
    EXPECT_EQ(set.rows[3].gain, before.rows[3].gain);
    EXPECT_FALSE(MeasureConvergence(*harmonics, 10));
    EXPECT_FALSE(AnalyseReadback(measured, std::vector<double>(10, 1.0), 0, timing, 10))
        << "positions that do not fit the line";

    // Nothing that is no number may be stored for good.
    CoefficientSet stored = before;
    EXPECT_TRUE(IsStorable(stored));
    stored.rows[2].gain = 0;
    EXPECT_FALSE(IsStorable(stored));
    stored.rows[2].gain = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(IsStorable(stored));
    // A drive that would clip is refused.
    CPlotSeries model;
    EXPECT_FALSE(ModelWaveform(model, before, timing, 3 * kModelAmplitude, kModelOffset));
}

TEST(ScannerCalibrationSteps, PerfectHarmonicsConvergeAtOnceAndTheLimitsRelaxEveryThirdStep) {
    ConvergenceLimits once;
    const ConvergenceMeasures perfect = MeasureConvergence(Harmonics{{{4, 1, 0}}}, 1).value();
    EXPECT_DOUBLE_EQ(perfect.gainProduct, 1.0);
    EXPECT_EQ(once.Step(perfect), ConvergenceLimits::Verdict::Converged);

    // Gains below 1 count as their inverse; the phase errors by their size.
    Harmonics h{};
    h[0] = {4, 0.5, -2};
    h[1] = {12, 2.0, 3};
    const ConvergenceMeasures measures = MeasureConvergence(h, 2).value();
    EXPECT_DOUBLE_EQ(measures.gainProduct, 4.0);
    EXPECT_DOUBLE_EQ(measures.phaseSum, 5.0);

    // Never converging: the limits move halfway on the 4th, 7th, 10th ... step, the 25th fails.
    ConvergenceLimits limits;
    const ConvergenceMeasures far{150.0, 500.0};
    double gainLimit = limits.GainLimit();
    for (int step = 1; step <= 25; ++step) {
        SCOPED_TRACE(step);
        const auto verdict = limits.Step(far);
        const bool relaxes = step >= 4 && (step - 4) % 3 == 0;
        if (relaxes)
            gainLimit = (gainLimit + 150.0) / 2;
        EXPECT_DOUBLE_EQ(limits.GainLimit(), gainLimit);
        EXPECT_EQ(verdict, step == 25 ? ConvergenceLimits::Verdict::Failed
                                      : ConvergenceLimits::Verdict::Continue);
    }
    limits.Restart();
    EXPECT_DOUBLE_EQ(limits.GainLimit(), 1.01);
    EXPECT_DOUBLE_EQ(limits.PhaseLimit(), 1.0);

    // What is stored: the phase shift per harmonic; what is tried: gains relative to the size.
    CoefficientSet set;
    set.count = 2;
    set.rows[0] = {4, 2.0, -10};
    set.rows[1] = {12, 1.0, -30};
    ApplyPhaseShift(set, 0.5);
    EXPECT_DOUBLE_EQ(set.rows[0].phase, -9.5);
    EXPECT_DOUBLE_EQ(set.rows[1].phase, -28.5);
    EXPECT_DOUBLE_EQ(RelativeToAmplitude(set, 0.5).rows[0].gain, 4.0);
}

} // namespace
} // namespace kyr7vba
