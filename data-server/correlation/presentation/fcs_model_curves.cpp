// Model curves and residuals of fitted correlation curves.
#include <data-server/correlation/presentation/fcs_model_curves.h>

#include <data-server/correlation/model/fcs_data_container.h>

#include <platform/correlator/fcs_fit_model.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace ostra {

namespace {

// Cuts a measured correlation curve to the range that its fit record covers and evaluates the
// record's model there, giving either the model curve or the measured values minus the model.
// FittedRange does the shared work: it reads the record, fetches the points through
// GetCorrelationPoints, trims both ends and evaluates the model. ComputeFitCurve and
// ComputeFitResiduals add the choice of output and the clearing on failure. UpdateValueRange
// stands apart and widens a running minimum and maximum.
constexpr double kTiny = 1e-20;

// The points of the fitted range and the model at their lags; false as ComputeFitCurve says.
bool FittedRange(CFcsDataContainer& container, FcsFitRecordKind kind, std::int32_t gi,
                 std::int32_t repeat, std::vector<double>& lags, std::vector<double>& values,
                 std::vector<double>& model) {
    const FcsFitRecordModel record = ReadFitRecord(container, kind, gi, repeat);
    if (record.state != 1)
        return false;
    const std::int32_t m = GetCorrelationPoints(container, gi, repeat, values, lags);
    // Added in 64 bits so that two large skips cannot overflow. Of 100 points, skips of 40 and 60
    // leave nothing and fail, while 40 and 59 leave one point.
    if (m <= 0 || std::int64_t{record.skipStart} + record.skipEnd >= m)
        return false;
    // The skips count from the first lag above kTiny, because GetCorrelationPoints has already
    // dropped the leading ones. Lags and values lose the same entries and stay paired by index.
    lags.erase(lags.end() - record.skipEnd, lags.end());
    lags.erase(lags.begin(), lags.begin() + record.skipStart);
    values.erase(values.end() - record.skipEnd, values.end());
    values.erase(values.begin(), values.begin() + record.skipStart);
    if (!record.model.IsDrawable())
        return false;
    model.resize(lags.size());
    return platform::FcsModelCurve(record.model, lags, model);
}

} // namespace

std::int32_t GetCorrelationPoints(CFcsDataContainer& container, std::int32_t gi,
                                  std::int32_t repeat, std::vector<double>& values,
                                  std::vector<double>& lags) {
    if (container.GetCurve(FcsCurveKind::Correlation, gi, repeat, 0, values, lags) <= 0)
        return 0;
    const auto first = std::find_if(lags.begin(), lags.end(), [](double t) { return t > kTiny; });
    // Taken before the erase below, which invalidates `first`. Lags of 0, 0, 1e-6 and 2e-6 give 2
    // here; a tiny lag after the first larger one stays.
    const auto leading = first - lags.begin();
    lags.erase(lags.begin(), first);
    values.erase(values.begin(), values.begin() + leading);
    return static_cast<std::int32_t>(lags.size());
}

bool ComputeFitCurve(CFcsDataContainer& container, FcsFitRecordKind kind, std::int32_t gi,
                     std::int32_t repeat, std::vector<double>& lags, std::vector<double>& model) {
    std::vector<double> values;
    if (FittedRange(container, kind, gi, repeat, lags, values, model))
        return true;
    // FittedRange can fail after it has filled the arrays, for instance on a model that cannot be
    // drawn.
    lags.clear();
    model.clear();
    return false;
}

bool ComputeFitResiduals(CFcsDataContainer& container, FcsFitRecordKind kind, std::int32_t gi,
                         std::int32_t repeat, std::vector<double>& lags,
                         std::vector<double>& residuals) {
    std::vector<double> model;
    // The measured values are read straight into `residuals`; the loop below turns them into
    // differences in place.
    if (!FittedRange(container, kind, gi, repeat, lags, residuals, model)) {
        lags.clear();
        residuals.clear();
        return false;
    }
    for (std::size_t i = 0; i < residuals.size(); ++i)
        residuals[i] -= model[i];
    return true;
}

void UpdateValueRange(double& minimum, double& maximum, std::span<const double> values) {
    // In four independent lanes kept in registers, without branches (a value that is not a
    // number changes neither): a curve's points are many, and each would otherwise wait for the
    // one before it.
    const auto lower = [](double v, double m) { return v < m ? v : m; };
    const auto higher = [](double v, double m) { return v > m ? v : m; };
    std::array<double, 4> lo{minimum, minimum, minimum, minimum};
    std::array<double, 4> hi{maximum, maximum, maximum, maximum};
    const std::size_t n = values.size();
    std::size_t i = 0;
    // Of ten values the lanes take indices 0 to 7; the loop after this one puts 8 and 9 into lane
    // 0.
    for (; i + 4 <= n; i += 4)
        for (std::size_t k = 0; k < 4; ++k) {
            lo[k] = lower(values[i + k], lo[k]);
            hi[k] = higher(values[i + k], hi[k]);
        }
    for (; i < n; ++i) {
        lo[0] = lower(values[i], lo[0]);
        hi[0] = higher(values[i], hi[0]);
    }
    // Each lane started from the incoming range, so an empty span leaves both limits as they were.
    for (std::size_t k = 0; k < 4; ++k) {
        minimum = lower(lo[k], minimum);
        maximum = higher(hi[k], maximum);
    }
}

} // namespace ostra
