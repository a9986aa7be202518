// The model curve of a fitted correlation curve and its residuals, at the lag times of the
// measured curve's fitted range, from one of the curve's two fit records: the report draws the
// results of the fit (FitParameters), the fit diagram views the parameters being edited
// (DesignFitParameters). Nothing is kept: every call reads the container afresh.
#pragma once

#include <data-server/correlation/model/fcs_fit_record.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CFcsDataContainer;

// Copies of the measured curve without its leading lag times of 1e-20 or less: the number of
// points that remain (0 when the container has none or none remain).
std::int32_t GetCorrelationPoints(CFcsDataContainer& container, std::int32_t gi,
                                  std::int32_t repeat, std::vector<double>& values,
                                  std::vector<double>& lags);

// The lag times of the fitted range (the points without the record's SkipStart first and SkipEnd
// last ones) and the model there. False, both arrays empty, for a record whose FitState is not
// 1, no points, an empty range, parameters that cannot be drawn or a diffusion term below 1e-20
// at any lag (all or nothing).
bool ComputeFitCurve(CFcsDataContainer& container, FcsFitRecordKind kind, std::int32_t gi,
                     std::int32_t repeat, std::vector<double>& lags, std::vector<double>& model);
// The same with the measured value minus the model value at each lag of the range.
bool ComputeFitResiduals(CFcsDataContainer& container, FcsFitRecordKind kind, std::int32_t gi,
                         std::int32_t repeat, std::vector<double>& lags,
                         std::vector<double>& residuals);

// Widens a running range by the values (none: no change).
void UpdateValueRange(double& minimum, double& maximum, std::span<const double> values);

} // namespace ostra
