// The diffusion model with its analytic derivatives.
#include <platform/correlator/fcs_fit_model.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Lower limit for times, N and diffusion terms that are divided by. IsDrawable tests it as !(value
// >= kTiny), so that NaN is refused too.
constexpr double kTiny = 1e-20;

// Components count from 0 and rely on the enum keeping fraction and time in adjacent pairs:
// component 2 has its fraction at index 4 + 4 = 8 and its time at 9.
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
    // Integer division undoes Code(): code 4 gives (4 + 1) / 2 = 2 components and, being even, the
    // triplet term; code 5 gives 3 components without it.
    model.components = (code + 1) / 2;
    model.triplet = code % 2 == 0;
    return model;
}

bool FcsFitModel::Uses(std::size_t index) const {
    if (index == kFcsTripletFraction || index == kFcsTripletTime)
        return triplet;
    if (index >= kFcsFraction1 && index < kFcsParameterCount)
        return (index - kFcsFraction1) / 2 < static_cast<std::size_t>(components);
    // Reached by N and S, which every model uses, and by indices past the end, which give false.
    return index < kFcsParameterCount;
}

bool FcsFitModel::IsDrawable() const {
    // Must come before the loop, which indexes the parameter array by component.
    if (components < 1 || components > 3)
        return false;
    for (std::int32_t j = 0; j < components; ++j)
        if (!(values[TimeOf(j)] >= kTiny))
            return false;
    if (triplet && (!(values[kFcsTripletFraction] < 1.0) || !(values[kFcsTripletTime] >= kTiny)))
        return false;
    return values[kFcsParticles] >= kTiny;
}

namespace {

// What one lag needs of the parameters, worked out once per curve.
struct ModelKernel {
    // Holds reciprocals, so that a lag costs multiplications instead of divisions. The values are
    // copied from the model, so a changed model needs a new kernel.
    std::int32_t components;
    std::array<double, 3> fraction;
    std::array<double, 3> perTime;      // 1 / tauDj
    std::array<double, 3> perAxialTime; // 1 / (S^2 tauDj)
    bool triplet;
    double tripletFactor;  // T / (1 - T)
    double perTripletTime; // 1 / tauT
    double perParticles;   // 1 / N

    explicit ModelKernel(const FcsFitModel& model)
        : components(model.components), triplet(model.triplet) {
        const double S = model.values[kFcsStructure];
        for (std::int32_t j = 0; j < components; ++j) {
            const double tauD = model.values[TimeOf(j)];
            fraction[j] = model.values[FractionOf(j)];
            perTime[j] = 1.0 / tauD;
            // With S = 0 this is infinite for a positive time; at a positive lag the term then
            // becomes F / infinity = 0.
            perAxialTime[j] = 1.0 / (S * S * tauD);
        }
        const double T = model.values[kFcsTripletFraction];
        // Without the triplet term T and tauT are not divided by, so they may hold anything, 0
        // included. With T = 0.1 the factor is 0.1 / 0.9 = 0.111.
        tripletFactor = triplet ? T / (1.0 - T) : 0.0;
        perTripletTime = triplet ? 1.0 / model.values[kFcsTripletTime] : 0.0;
        perParticles = 1.0 / model.values[kFcsParticles];
    }

    // G(tau); `ok` cleared when a term falls below 1e-20.
    double operator()(double tau, bool& ok) const {
        // Example without triplet: N = 2, F = 1, S = 5 and tau equal to tauD give a = 1.04, d =
        // 1.0198 x 2 = 2.0396, a sum of 0.4903 and G = 1.245.
        double sum = 0.0;
        for (std::int32_t j = 0; j < components; ++j) {
            const double a = 1.0 + tau * perAxialTime[j];
            const double d = std::sqrt(a) * (1.0 + tau * perTime[j]);
            // Can only clear the flag, so the caller has to start with true; one bad component
            // spoils the whole value.
            ok = ok && a >= kTiny && d >= kTiny;
            sum += fraction[j] / d;
        }
        const double K = triplet ? 1.0 + tripletFactor * std::exp(-tau * perTripletTime) : 1.0;
        return 1.0 + sum * K * perParticles;
    }
};

} // namespace

// Builds the kernel anew for each call; for many lags FcsModelCurve does that work once.
std::optional<double> FcsModelValue(const FcsFitModel& model, double tau) {
    bool ok = true;
    const double value = ModelKernel(model)(tau, ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

namespace {

// The curve with the number of components and the triplet term known to the compiler, so that
// the loop over the lags runs without branches.
template <std::int32_t Components, bool Triplet>
bool CurveOf(const ModelKernel& k, std::span<const double> lags, std::span<double> values) {
    double smallest = 1.0;
    for (std::size_t i = 0; i < lags.size(); ++i) {
        const double tau = lags[i];
        double sum = 0.0;
        for (std::int32_t j = 0; j < Components; ++j) {
            const double a = 1.0 + tau * k.perAxialTime[j];
            const double d = std::sqrt(a) * (1.0 + tau * k.perTime[j]);
            smallest = std::min(smallest, std::min(a, d));
            sum += k.fraction[j] / d;
        }
        double K = 1.0;
        if constexpr (Triplet)
            K = 1.0 + k.tripletFactor * std::exp(-tau * k.perTripletTime);
        values[i] = 1.0 + sum * K * k.perParticles;
    }
    // A NaN term fails as one below the limit.
    return smallest >= kTiny;
}

} // namespace

// `values` may be longer than `lags`; the entries beyond the lags are left as they were.
bool FcsModelCurve(const FcsFitModel& model, std::span<const double> lags,
                   std::span<double> values) {
    if (values.size() < lags.size())
        return false;
    const ModelKernel kernel(model);
    // The template arguments must agree with the kernel's model, and Code() ties them together: 4
    // means two components with the triplet term.
    switch (model.Code()) {
    case 1:
        return CurveOf<1, false>(kernel, lags, values);
    case 2:
        return CurveOf<1, true>(kernel, lags, values);
    case 3:
        return CurveOf<2, false>(kernel, lags, values);
    case 4:
        return CurveOf<2, true>(kernel, lags, values);
    case 5:
        return CurveOf<3, false>(kernel, lags, values);
    case 6:
        return CurveOf<3, true>(kernel, lags, values);
    default:
        return false;
    }
}

std::optional<double> FcsModelValueAndGradient(const FcsFitModel& model, double tau,
                                               std::span<double, kFcsParameterCount> gradient) {
    // Cleared first, because the code below writes only the entries of parameters the model uses.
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
        // The derivative of T / (1 - T) is 1 / (1 - T)^2, for T = 0.1 about 1.235. The next line
        // is the chain rule through the exponent -tau / tauT.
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
        // tauD acts through both D and a, hence the two summands: 1 / D from the first factor, 1 /
        // (2 S^2 a) from the square root.
        gradient[TimeOf(j)] =
            K / N * term * (tau / (tauD * tauD)) * (1.0 / D + 1.0 / (2.0 * S * S * a));
        // The 1/2 of the square root cancels the 2 from differentiating 1 / S^2, so no factor
        // remains.
        dSumdS += term * tau / (S * S * S * tauD * a);
    }
    // Needs the finished sum, so it follows the loop. With K = 1, a sum of 0.4903 and N = 2 it is
    // -0.1226.
    gradient[kFcsParticles] = -K * sum / (N * N);
    gradient[kFcsStructure] = K / N * dSumdS;
    if (model.triplet) {
        gradient[kFcsTripletFraction] = sum / N * dKdT;
        gradient[kFcsTripletTime] = sum / N * dKdTauT;
    }
    const double value = 1.0 + sum * K / N;
    if (!std::isfinite(value))
        return std::nullopt;
    // All ten derivatives are tested, so one that is not finite rejects the point even if the fit
    // holds that parameter fixed.
    for (const double g : gradient)
        if (!std::isfinite(g))
            return std::nullopt;
    return value;
}

} // namespace platform
