// The pinhole light model of the simulated instrument.
#include <hardware-control/dsp/pinhole_light_model.h>

#include <algorithm>
#include <cmath>

namespace mavik {

namespace {

// exp(-x) I0(x) for x >= 0 (Abramowitz and Stegun 9.8.1 and 9.8.2, relative error below 2e-7).
double ScaledBesselI0(double x) {
    if (x < 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        const double i0 =
            1.0 + t * (3.5156229 +
                       t * (3.0899424 +
                            t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
        return i0 * std::exp(-x);
    }
    const double t = 3.75 / x;
    const double p =
        0.39894228 +
        t * (0.01328592 +
             t * (0.00225319 +
                  t * (-0.00157565 +
                       t * (0.00916281 +
                            t * (-0.02057706 +
                                 t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
    return p / std::sqrt(x);
}

constexpr int kIntervals = 600; // even, for Simpson's rule
constexpr double kReach = 10.0; // the spot's density beyond this many σ does not count
constexpr double kFullSample = 255.0;
// A centred focused spot passes this much through one Airy unit.
constexpr double kAiryPass = 0.84;

} // namespace

double GaussianDiscFraction(double offset, double discRadius, double spotRadius) {
    const double a = std::abs(offset);
    const double radius = std::abs(discRadius);
    if (!(radius > 0.0))
        return 0.0;
    const double sigma = std::abs(spotRadius) / 2.0;
    if (!(sigma > 0.0))
        return a < radius ? 1.0 : 0.0;
    if (a == 0.0)
        return 1.0 - std::exp(-radius * radius / (2.0 * sigma * sigma));
    // T = ∫0..R (r/σ²) exp(-(r - a)² / 2σ²) exp(-ra/σ²) I0(ra/σ²) dr, over the part of 0..R
    // where the density is not negligible.
    const double low = std::max(0.0, a - kReach * sigma);
    const double high = std::min(radius, a + kReach * sigma);
    if (!(high > low))
        return radius > a ? 1.0 : 0.0;
    const double s2 = sigma * sigma;
    const auto density = [&](double r) {
        return r / s2 * std::exp(-(r - a) * (r - a) / (2.0 * s2)) * ScaledBesselI0(r * a / s2);
    };
    const double h = (high - low) / kIntervals;
    double sum = density(low) + density(high);
    for (int i = 1; i < kIntervals; ++i)
        sum += density(low + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    return std::clamp(sum * h / 3.0, 0.0, 1.0);
}

double FocusedSpotRadius(double airyDiameter) {
    // 1 - exp(-2 R² / w²) = 0.84 with R half the Airy diameter.
    const double radius = airyDiameter / 2.0;
    return radius * std::sqrt(-2.0 / std::log(1.0 - kAiryPass));
}

double PinholeTransmission(const PinholeLightParameters& p, const PinholeLightState& state) {
    const double w0 = FocusedSpotRadius(state.airyDiameter);
    const double defocus =
        p.rayleighLength > 0.0 ? (state.focus - p.focus) / p.rayleighLength : 0.0;
    const double w = w0 * std::sqrt(1.0 + defocus * defocus);
    const double offset = p.micronsPerStep * std::hypot(state.x - p.centreX, state.y - p.centreY);
    return GaussianDiscFraction(offset, state.diameter / 2.0, w);
}

std::uint8_t PinholeLineSample(const PinholeLightParameters& p, const PinholeLightState& state) {
    if (!state.laserOn)
        return 0;
    const double value = p.brightness * state.gain * PinholeTransmission(p, state);
    if (!(value > 0.0))
        return 0;
    return static_cast<std::uint8_t>(std::min(kFullSample, value));
}

} // namespace mavik
