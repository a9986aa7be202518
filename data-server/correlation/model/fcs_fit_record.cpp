// Reading a fit record into the diffusion model.
#include <data-server/correlation/model/fcs_fit_record.h>

#include <data-server/correlation/model/fcs_data_container.h>

#include <algorithm>

namespace ostra {

// Copies one curve's record, fitted or design, into a model returned by value. `kind` picks the
// getter for every item, so the values, state and skips all come from the same record, and the
// container's getters do the lookup by `gi` and `repeat`.
FcsFitRecordModel ReadFitRecord(CFcsDataContainer& c, FcsFitRecordKind kind, std::int32_t gi,
                                std::int32_t repeat) {
    using namespace platform;
    const bool fit = kind == FcsFitRecordKind::Fit;
    FcsFitRecordModel r;
    auto& v = r.model.values;
    // A stored 0 becomes 1 and a stored 5 becomes 3.
    r.model.components = std::clamp(fit ? c.GetFitNumberComponents(gi, repeat)
                                        : c.GetDesignFitNumberComponents(gi, repeat),
                                    1, 3);
    r.model.triplet = (fit ? c.GetUseTriplet(gi, repeat) : c.GetDesignUseTriplet(gi, repeat)) != 0;
    v[kFcsParticles] =
        fit ? c.GetFitNumberParticles(gi, repeat) : c.GetDesignFitNumberParticles(gi, repeat);
    v[kFcsStructure] =
        fit ? c.GetFitStructureParam(gi, repeat) : c.GetDesignFitStructureParam(gi, repeat);
    v[kFcsTripletFraction] =
        fit ? c.GetFitTripletFraction(gi, repeat) : c.GetDesignFitTripletFraction(gi, repeat);
    v[kFcsTripletTime] =
        fit ? c.GetFitTripletLifetime(gi, repeat) : c.GetDesignFitTripletLifetime(gi, repeat);
    // Fractions and times of all three components are copied whatever the component count, so
    // entries above r.model.components may hold values that the count leaves out.
    v[kFcsFraction1] = fit ? c.GetFitFraction1(gi, repeat) : c.GetDesignFitFraction1(gi, repeat);
    v[kFcsDiffusionTime1] =
        fit ? c.GetFitDiffusionTime1(gi, repeat) : c.GetDesignFitDiffusionTime1(gi, repeat);
    v[kFcsFraction2] = fit ? c.GetFitFraction2(gi, repeat) : c.GetDesignFitFraction2(gi, repeat);
    v[kFcsDiffusionTime2] =
        fit ? c.GetFitDiffusionTime2(gi, repeat) : c.GetDesignFitDiffusionTime2(gi, repeat);
    v[kFcsFraction3] = fit ? c.GetFitFraction3(gi, repeat) : c.GetDesignFitFraction3(gi, repeat);
    v[kFcsDiffusionTime3] =
        fit ? c.GetFitDiffusionTime3(gi, repeat) : c.GetDesignFitDiffusionTime3(gi, repeat);
    // Passed on as stored, with no check: the values above are filled in whether or not the state
    // reports a successful fit.
    r.state = fit ? c.GetFitState(gi, repeat) : c.GetDesignFitState(gi, repeat);
    // A stored -3 becomes 0. There is no upper limit here, so the two skips together can exceed
    // the number of samples in the curve.
    r.skipStart = std::max(0, fit ? c.GetSkipStart(gi, repeat) : c.GetDesignSkipStart(gi, repeat));
    r.skipEnd = std::max(0, fit ? c.GetSkipEnd(gi, repeat) : c.GetDesignSkipEnd(gi, repeat));
    return r;
}

} // namespace ostra
