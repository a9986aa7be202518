// The curves between a lamp's voltage and its light intensity.
#include <hardware-control/devices/lamp/lamp_intensity_curve.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace mavik {

namespace {
// Intensities (percent) at 0 %, 10 %, ... 100 % of the fixed-stage lamp's voltage scale.
constexpr std::array<double, 11> kQuinteloIntensities = {0,  0.02, 0.32, 2,  6.6, 14,
                                                         26, 41,   62,   85, 100};
} // namespace

double HalogenVoltageToPercent(double u) {
    const double x = 100.253843673747 * std::exp(-3.9375433615087 - 16.891305112317 * u) +
                     1.56129153814196 - 1.12932248452564 * u + 0.0787414823342686 * u * u +
                     0.058585043679489 * u * u * u;
    // The check comes before the clamp, which would let NaN through.
    if (std::isnan(x))
        return 0.0;
    // Rounded to whole percents: at 2.4 V the curve gives about 0.11, which becomes 0.
    return std::floor(std::clamp(x, 0.0, 100.0) + 0.5);
}

double HalogenPercentToVoltage(double p) {
    if (std::isnan(p))
        p = 0.0;
    p = std::clamp(p, 0.0, 100.0);
    return 0.615349616894064 * std::log(p) + 3.4187968878586 + 0.117828284462478 * p -
           0.00105374475878518 * p * p + 4.51188013880179e-6 * p * p * p;
}

double QuinteloVoltageToPercent(double u, double minOutput, double maxOutput) {
    // For 6 V on 0 .. 12 V, a is 50 and k is 5, so the answer is the table's sixth entry, 14 %.
    double a = maxOutput != 0.0 ? (u - minOutput) * 100.0 / maxOutput : 0.0;
    if (std::isnan(a))
        a = 0.0;
    a = std::clamp(a, 0.0, 100.0);
    const int k = static_cast<int>(a * 0.1);
    // The top of the scale has no next entry to interpolate towards, so it is answered before t[k
    // + 1] is read.
    if (k >= 10)
        return 100.0;
    const auto& t = kQuinteloIntensities;
    return t[k] + (a - 10.0 * k) * (t[k + 1] - t[k]) * 0.1;
}

double QuinteloPercentToVoltage(double p, double minOutput, double maxOutput) {
    const double a = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 100.0);
    const auto& t = kQuinteloIntensities;
    std::size_t i = 0;
    // Stops at the first entry not below a. As a is at most 100, the last entry, the index stays
    // in the table; for 14 % it stops at 5 and b is 40 + 10 = 50, giving 6 V.
    while (i + 1 < t.size() && a > t[i])
        ++i;
    const double b = i == 0 ? 0.0 : (a - t[i - 1]) * 10.0 / (t[i] - t[i - 1]) + 10.0 * (i - 1);
    return b * maxOutput * 0.01 + minOutput;
}

} // namespace mavik
