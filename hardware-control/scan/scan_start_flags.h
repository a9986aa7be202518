// The flag word with which the scan controller starts the hardware scan when a run begins, by
// scan-mode group: continuous, focus-step plane, read back, region mask, z scanner and the
// time-series bits (series, delay mode, waiting for the first start, line and plane series).
#pragma once

#include <hardware-control/scan/scan_geometry.h>

#include <cstdint>

namespace mavik {

// Start flags of the hardware scan.
namespace start_flags {
inline constexpr std::int32_t kContinuous = 0x0001;
inline constexpr std::int32_t kFocusStepPlane = 0x0002;
inline constexpr std::int32_t kReadBack = 0x0010;
inline constexpr std::int32_t kRoi = 0x0020;
inline constexpr std::int32_t kBleach = 0x0040;
inline constexpr std::int32_t kZScanner = 0x0080;
inline constexpr std::int32_t kTimeSeries = 0x0100;
inline constexpr std::int32_t kDelayMode = 0x0200;
inline constexpr std::int32_t kWaitingFirstStart = 0x0400;
inline constexpr std::int32_t kLineOrPlaneSeries = 0x0800;
} // namespace start_flags

namespace scan {

struct StartFlagInput {
    ScanGroup group = ScanGroup::Other;
    bool controllerSwitched = false;
    bool timeSeries = false;
    bool delayMode = false;
    bool waitingForFirstStart = false; // waits for a start event and grabbed nothing yet
    bool readBack = false;             // scan modes 6 and 9
    bool roi = false;                  // region mask in use
    bool continuous = false;
};

std::int32_t StartFlagsAtScanStart(const StartFlagInput& input);

} // namespace scan
} // namespace mavik
