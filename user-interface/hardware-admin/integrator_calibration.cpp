// The integrator calibration's sequence and fit.
#include <user-interface/hardware-admin/integrator_calibration.h>

#include <user-interface/hardware-admin/module1.h>

#include <platform/base/vb.h>

#include <cmath>

namespace kyr710 {

namespace {
constexpr const char* kIntegratorM = "IntegratorM";
// The relative gain of the first measurement, against which the others are counted.
constexpr double kFirstGain = 1.1;

std::string TimeText(double microseconds) {
    return platform::vb::CStr(
        Module1::RoundTwoDecimals(platform::Variant(microseconds)).toR8().valueOr(microseconds));
}
} // namespace

const std::array<CalibrationStep, kCalibrationSteps>& CalibrationSequence() {
    static constexpr std::array<CalibrationStep, kCalibrationSteps> kSteps{{
        {"99", 0, true, 0},
        {"32", 0, false, 1},
        {nullptr, 1, true, -1},
        {"9", 1, false, 2},
        {nullptr, 2, true, -1},
        {"3.3", 2, false, 3},
        {nullptr, 3, true, -1},
        {"1", 3, false, 4},
    }};
    return kSteps;
}

std::int32_t HighestCalibrationMode(std::string_view integratorName) {
    return integratorName == kIntegratorM ? 11 : 12;
}

std::variant<IntegratorCalibration, CalibrationFailure>
FitIntegratorCalibration(const CalibrationMeasurements& measured) {
    // x(n): the gain of measurement n relative to the first, from the chain of neighbouring means.
    std::array<double, kCalibrationSteps> x{};
    x[0] = kFirstGain;
    for (std::size_t n = 0; n + 1 < x.size(); ++n)
        x[n + 1] = measured.means[n] * x[n] / measured.means[n + 1];

    IntegratorCalibration fit;
    // Range 3 (the highest mode) is measured first, range 0 last.
    for (int range = kIntegratorRanges - 1; range >= 0; --range) {
        const auto pair = static_cast<std::size_t>(kIntegratorRanges - 1 - range);
        const double earlier = measured.times[pair];
        const double later = measured.times[pair + 1];
        const double gainA = x[2 * pair];
        const double gainB = x[2 * pair + 1];
        const double k = (earlier - later) / (1.0 / gainA - 1.0 / gainB);
        const double b = 1.0 / gainA - earlier / k;
        if (!std::isfinite(k) || !std::isfinite(b) || k == 0.0)
            return CalibrationFailure{range, earlier, later};
        fit.k[static_cast<std::size_t>(range)] = k;
        fit.b[static_cast<std::size_t>(range)] = b;
    }
    return fit;
}

std::string CalibrationFailedText(const CalibrationFailure& failure) {
    return "Calibration failed: equal signal at " + TimeText(failure.earlier) + " and " +
           TimeText(failure.later) + " \xC2\xB5s";
}

} // namespace kyr710
