// A curve's fit record (FitParameters, or DesignFitParameters that the fit parameters view edits)
// read as the diffusion model that fitting and drawing share.
#pragma once

#include <platform/correlator/fcs_fit_model.h>

#include <cstdint>

namespace ostra {

class CFcsDataContainer;

enum class FcsFitRecordKind { Fit, Design };

struct FcsFitRecordModel {
    platform::FcsFitModel model; // times in seconds, as the record holds them
    std::int32_t state = 0;      // FitState: 1 a successful fit
    std::int32_t skipStart = 0;
    std::int32_t skipEnd = 0;
};

// The record of curve `gi`, repeat `repeat` (-1: the average). The number of components is
// limited to 1 .. 3 and the skips to 0 and above.
FcsFitRecordModel ReadFitRecord(CFcsDataContainer& container, FcsFitRecordKind kind,
                                std::int32_t gi, std::int32_t repeat);

} // namespace ostra
