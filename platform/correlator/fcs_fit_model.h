// The model of free three-dimensional diffusion that correlation curves are fitted with and drawn
// by: up to three diffusing components and an optional triplet term,
//
//   G(tau) = 1 + (1/N) [1 + T/(1 - T) e^(-tau/tauT)] sum_j Fj / [(1 + tau/tauDj) sqrt(1 + tau/(S^2
//   tauDj))]
//
// with the fractions used as given (not normalised). Times may be in any unit, as long as tau and
// the parameter times share it. Fitting and drawing use this one code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The parameters in the order the fit keeps them.
enum FcsFitParameterIndex : std::size_t {
    kFcsParticles,       // N
    kFcsStructure,       // S
    kFcsTripletFraction, // T
    kFcsTripletTime,     // tauT
    kFcsFraction1,       // F1, tauD1, F2, tauD2, F3, tauD3 follow in pairs
    kFcsDiffusionTime1,
    kFcsFraction2,
    kFcsDiffusionTime2,
    kFcsFraction3,
    kFcsDiffusionTime3,
    kFcsParameterCount,
};

struct FcsFitModel {
    std::int32_t components = 1; // 1 to 3
    bool triplet = false;
    std::array<double, kFcsParameterCount> values{};

    // Model code of the fit component: 2 x components - 1 without triplet, 2 x components with.
    static std::optional<FcsFitModel> OfCode(std::int32_t code);
    std::int32_t Code() const { return 2 * components - (triplet ? 0 : 1); }
    // Whether parameter `index` takes part in this model.
    bool Uses(std::size_t index) const;
    // The parameters can be drawn: every used diffusion time and tauT at least 1e-20, N at least
    // 1e-20 and T below 1 with the triplet term. S and the fractions are not checked.
    bool IsDrawable() const;
};

// G(tau); none when a diffusion term falls below 1e-20 (S = 0 makes every term vanish: 1).
std::optional<double> FcsModelValue(const FcsFitModel& model, double tau);
// G at every lag into `values` (as long as `lags`); false, and `values` undefined, when a
// diffusion term falls below 1e-20 at any of them (all or nothing).
bool FcsModelCurve(const FcsFitModel& model, std::span<const double> lags,
                   std::span<double> values);
// G(tau) and its derivative by every parameter (0 for those the model does not use); none as
// above or when a value is not finite.
std::optional<double> FcsModelValueAndGradient(const FcsFitModel& model, double tau,
                                               std::span<double, kFcsParameterCount> gradient);

} // namespace platform
