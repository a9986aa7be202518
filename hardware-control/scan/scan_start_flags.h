// The flag word with which the scan controller starts the hardware scan when a run begins, by
// scan-mode group: continuous, focus-step plane, read back, region mask, z scanner and the
// time-series bits (series, delay mode, waiting for the first start, line and plane series).
#pragma once

#include <hardware-control/scan/scan_geometry.h>

#include <cstdint>

namespace mavik::scan {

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

} // namespace mavik::scan
