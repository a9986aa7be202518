// The histogram scaling in the profile.
#include <data-server/analysis/histogram_scaling.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {

// Read as far as 3, which no mode has; the diagrams take it as Auto.
constexpr std::int32_t kLargestStoredMode = 3;

} // namespace

HistogramScaling ReadHistogramScaling() {
    using namespace HistogramScalingKey;
    HistogramScaling scaling;
    scaling.mode = GetProfileLong(kSection, kMode, HistogramScalingMode::kAuto,
                                  HistogramScalingMode::kAuto, kLargestStoredMode);
    scaling.maximum = GetProfileDouble(kSection, kMaximum, HistogramScaling::kDefaultMaximum, 0.0,
                                       HistogramScaling::kLargestMaximum);
    return scaling;
}

bool WriteHistogramScaling(const HistogramScaling& scaling) {
    using namespace HistogramScalingKey;
    const bool mode = WriteProfileLong(kSection, kMode, scaling.mode);
    const bool maximum = WriteProfileDouble(kSection, kMaximum, scaling.maximum, 0);
    return mode && maximum;
}

} // namespace ostra
