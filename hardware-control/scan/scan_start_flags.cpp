// The start flag word of a run's first hardware start.
#include <hardware-control/scan/scan_start_flags.h>

namespace mavik::scan {

// Builds the start flag word in two steps: the optional bits are worked out from the run's
// settings, then the scan group picks the ones it takes. In groups that look at
// controllerSwitched, a switched controller drops the series, waiting and continuous bits.
std::int32_t StartFlagsAtScanStart(const StartFlagInput& in) {
    namespace f = start_flags;
    // The delay bit counts only within a time series; delayMode alone gives 0.
    const std::int32_t series =
        in.timeSeries ? f::kTimeSeries | (in.delayMode ? f::kDelayMode : 0) : 0;
    const std::int32_t lineOrPlaneSeries = in.timeSeries ? series | f::kLineOrPlaneSeries : 0;
    const std::int32_t waiting = in.waitingForFirstStart ? f::kWaitingFirstStart : 0;
    const std::int32_t readBack = in.readBack ? f::kReadBack : 0;
    const std::int32_t roi = in.roi ? f::kRoi : 0;
    const std::int32_t continuous = in.continuous ? f::kContinuous : 0;
    const bool sw = in.controllerSwitched;
    // Example: Plane with timeSeries, delayMode and roi gives 0x0100 | 0x0200 | 0x0800 | 0x0020 =
    // 0x0B20; with controllerSwitched it is 0x0020.
    switch (in.group) {
    case ScanGroup::Line:
        return sw ? readBack : lineOrPlaneSeries | readBack | continuous | waiting;
    case ScanGroup::Plane:
        return sw ? roi : lineOrPlaneSeries | roi | continuous | waiting;
    case ScanGroup::FocusStep:
        return sw ? 0 : waiting | f::kFocusStepPlane;
    case ScanGroup::OnTheFly:
        return sw ? 0 : waiting;
    case ScanGroup::ZScanner:
        return sw ? f::kZScanner : series | continuous | waiting | f::kZScanner;
    case ScanGroup::FocusStack:
        return roi;
    case ScanGroup::FineZStack:
        return sw ? roi : roi | continuous | series | f::kZScanner | waiting;
    case ScanGroup::Other:
        return continuous;
    }
    return continuous;
}

} // namespace mavik::scan
