// The diffusion model with its analytic derivatives.
#include <platform/correlator/fcs_fit_model.h>

#include <cmath>

namespace platform {

namespace {

constexpr double kTiny = 1e-20;

constexpr std::size_t FractionOf(std::int32_t component) {
    return kFcsFraction1 + 2 * static_cast<std::size_t>(component);
}
constexpr std::size_t TimeOf(std::int32_t component) {
    return kFcsDiffusionTime1 + 2 * static_cast<std::size_t>(component);
}

} // namespace

std::optional<FcsFitModel> FcsFitModel::OfCode(std::int32_t code) {
    if (code < 1 || code > 6)
        return std::nullopt;
    FcsFitModel model;
    model.components = (code + 1) / 2;
    model.triplet = code % 2 == 0;
    return model;
}

bool FcsFitModel::Uses(std::size_t index) const {
    if (index == kFcsTripletFraction || index == kFcsTripletTime)
        return triplet;
    if (index >= kFcsFraction1 && index < kFcsParameterCount)
        return (index - kFcsFraction1) / 2 < static_cast<std::size_t>(components);
    return index < kFcsParameterCount;
}

bool FcsFitModel::IsDrawable() const {
    if (components < 1 || components > 3)
        return false;
    for (std::int32_t j = 0; j < components; ++j)
        if (!(values[TimeOf(j)] >= kTiny))
            return false;
    if (triplet && (!(values[kFcsTripletFraction] < 1.0) || !(values[kFcsTripletTime] >= kTiny)))
        return false;
    return values[kFcsParticles] >= kTiny;
}

std::optional<double> FcsModelValue(const FcsFitModel& model, double tau) {
    const double S = model.values[kFcsStructure];
    double sum = 0.0;
    for (std::int32_t j = 0; j < model.components; ++j) {
        const double tauD = model.values[TimeOf(j)];
        const double a = 1.0 + tau / (S * S * tauD);
        if (a < kTiny)
            return std::nullopt;
        const double d = std::sqrt(a) * (1.0 + tau / tauD);
        if (d < kTiny)
            return std::nullopt;
        sum += model.values[FractionOf(j)] / d;
    }
    double K = 1.0;
    if (model.triplet) {
        const double T = model.values[kFcsTripletFraction];
        K = 1.0 + T / (1.0 - T) * std::exp(-tau / model.values[kFcsTripletTime]);
    }
    return 1.0 + sum * K / model.values[kFcsParticles];
}

std::optional<double> FcsModelValueAndGradient(const FcsFitModel& model, double tau,
                                               std::span<double, kFcsParameterCount> gradient) {
    for (double& g : gradient)
        g = 0.0;
    const double N = model.values[kFcsParticles];
    const double S = model.values[kFcsStructure];
    double K = 1.0;
    double dKdT = 0.0;
    double dKdTauT = 0.0;
    if (model.triplet) {
        const double T = model.values[kFcsTripletFraction];
        const double tauT = model.values[kFcsTripletTime];
        const double e = std::exp(-tau / tauT);
        K = 1.0 + T / (1.0 - T) * e;
        dKdT = e / ((1.0 - T) * (1.0 - T));
        dKdTauT = T / (1.0 - T) * e * tau / (tauT * tauT);
    }
    double sum = 0.0;
    double dSumdS = 0.0;
    for (std::int32_t j = 0; j < model.components; ++j) {
        const double tauD = model.values[TimeOf(j)];
        const double F = model.values[FractionOf(j)];
        const double a = 1.0 + tau / (S * S * tauD);
        if (a < kTiny)
            return std::nullopt;
        const double D = 1.0 + tau / tauD;
        const double d = std::sqrt(a) * D;
        if (d < kTiny)
            return std::nullopt;
        const double term = F / d;
        sum += term;
        gradient[FractionOf(j)] = K / (N * d);
        gradient[TimeOf(j)] =
            K / N * term * (tau / (tauD * tauD)) * (1.0 / D + 1.0 / (2.0 * S * S * a));
        dSumdS += term * tau / (S * S * S * tauD * a);
    }
    gradient[kFcsParticles] = -K * sum / (N * N);
    gradient[kFcsStructure] = K / N * dSumdS;
    if (model.triplet) {
        gradient[kFcsTripletFraction] = sum / N * dKdT;
        gradient[kFcsTripletTime] = sum / N * dKdTauT;
    }
    const double value = 1.0 + sum * K / N;
    if (!std::isfinite(value))
        return std::nullopt;
    for (const double g : gradient)
        if (!std::isfinite(g))
            return std::nullopt;
    return value;
}

} // namespace platform
