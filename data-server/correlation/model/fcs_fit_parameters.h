// FcsFitParameters: the fit model, start values, results and state of one correlation curve,
// kept twice per curve (the fit's record and the design record that the user edits).
#pragma once

#include <data-server/core/safe_string.h>

#include <cstdint>

namespace ostra {

// The fit-state text of a record that has not been fitted.
inline constexpr const char* kFcsNotFittedYet = "Not fitted yet";

// Times in seconds; a type is the method's coding of fixed or free (1 = free).
struct FcsFitParameters {
    FcsFitParameters() : FitStateString(kFcsNotFittedYet) {}

    std::int32_t CorrelationChannelA = 0; // as the method numbers channels; set by file readers
    std::int32_t CorrelationChannelB = 0; // 0 = auto-correlation
    std::int32_t FitNumberComponents = 1;
    std::uint32_t UseTriplet = 1;
    double FitStartDiffusionTime1 = 0, FitDiffusionTime1 = 0;
    std::int32_t FitDiffusionTime1Type = 1;
    double FitStartDiffusionTime2 = 0, FitDiffusionTime2 = 0;
    std::int32_t FitDiffusionTime2Type = 1;
    double FitStartDiffusionTime3 = 0, FitDiffusionTime3 = 0;
    std::int32_t FitDiffusionTime3Type = 1;
    double FitStartFraction1 = 0, FitFraction1 = 0;
    std::int32_t FitFraction1Type = 1;
    double FitStartFraction2 = 0, FitFraction2 = 0;
    std::int32_t FitFraction2Type = 1;
    double FitStartFraction3 = 0, FitFraction3 = 0;
    std::int32_t FitFraction3Type = 1;
    double FitStartNumberParticles = 0, FitNumberParticles = 0;
    std::int32_t FitNumberParticlesType = 1;
    double FitStartStructureParam = 0, FitStructureParam = 0;
    std::int32_t FitStructureParamType = 1;
    double FitStartTripletFraction = 0, FitTripletFraction = 0;
    std::int32_t FitTripletFractionType = 1;
    double FitStartTripletLifetime = 0, FitTripletLifetime = 0;
    std::int32_t FitTripletLifetimeType = 1;
    std::int32_t SkipStart = 6; // curve samples left out at the start of the fit
    std::int32_t SkipEnd = 0;
    std::int32_t FitState = 0;
    CSafeString FitStateString;
    // Cached derived values, computed on first request; negative = not computed. Read and
    // written atomically, since any reader thread may fill them.
    double CountsPerMolecule = -1; // Hz
    double MeanCountRate = -1;     // never written to files
};

} // namespace ostra
