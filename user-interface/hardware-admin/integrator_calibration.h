// The integrator calibration without the panel: its eight measurements (the time asked for and the
// mode in force, counted down from the highest mode of the integrator), and the fit of the slope k
// and offset b of each of the four ranges from the means and effective times they gave. The
// hardware program corrects an integration time T (µs) in range r by 1 / (T / k_r + b_r); the fit
// makes that correction equal the relative gain measured at both calibration times of the range.
//
// The eight measurements, with M the highest mode:
//
//   step  time set  mode  gives    range of the pair
//   1     "99"      M     m1, T1   3: (m1, T1), (m2, T2)
//   2     "32"      M     m2, T2
//   3     -         M-1   m3       2: (m3, T2), (m4, T3)
//   4     "9"       M-1   m4, T3
//   5     -         M-2   m5       1: (m5, T3), (m6, T4)
//   6     "3.3"     M-2   m6, T4
//   7     -         M-3   m7       0: (m7, T4), (m8, T5)
//   8     "1"       M-3   m8, T5
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kyr710 {

inline constexpr int kCalibrationSteps = 8;
inline constexpr int kCalibrationTimes = 5;
inline constexpr int kIntegratorRanges = 4;

struct CalibrationStep {
    const char* time;     // the time text set before measuring, or null: the time stays
    std::int32_t modeOff; // the mode in force is M - modeOff
    bool changesMode;     // the mode is set before measuring
    int timeIndex;        // the effective time kept as T(timeIndex + 1), or -1
};

const std::array<CalibrationStep, kCalibrationSteps>& CalibrationSequence();

// M: 11 for the integrator named "IntegratorM" (exactly), 12 for every other.
std::int32_t HighestCalibrationMode(std::string_view integratorName);

// What the eight measurements gave: the means rounded to whole numbers and the effective times in
// µs.
struct CalibrationMeasurements {
    std::array<double, kCalibrationSteps> means{};
    std::array<double, kCalibrationTimes> times{};
};

// k0...k3 and b0...b3, index = range.
struct IntegratorCalibration {
    std::array<double, kIntegratorRanges> k{};
    std::array<double, kIntegratorRanges> b{};
};

// A range whose pair of measurements gives no usable slope: the same signal at its two times (or
// results that are not numbers). `earlier` and `later` are the pair's times in µs.
struct CalibrationFailure {
    int range = 0;
    double earlier = 0;
    double later = 0;
};

// The fit; a range that comes out not finite or with a slope of 0 fails the whole calibration.
std::variant<IntegratorCalibration, CalibrationFailure>
FitIntegratorCalibration(const CalibrationMeasurements& measured);

// "Calibration failed: equal signal at <Ta> and <Tb> µs".
std::string CalibrationFailedText(const CalibrationFailure& failure);

} // namespace kyr710
