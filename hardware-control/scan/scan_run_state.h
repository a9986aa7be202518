// The state of a scan run that the scan controller and its parts share: what the last start set
// up, and the requests that cross threads while the run goes on. Every start resets it.
#pragma once

#include <hardware-control/scan/scan_geometry.h>

#include <atomic>
#include <cstdint>
#include <limits>

namespace mavik {

// Written by the starts on the user-interface thread before the grab thread starts; read by the
// grab thread's callbacks, the scan thread and the processor's transfer thread. The requests
// that these threads hand to each other are atomic and taken with one exchange.
struct ScanRunState {
    static constexpr std::int32_t kNoBleachRequest = std::numeric_limits<std::int32_t>::min();

    std::int32_t scanMode = 0; // the recording's ScanMode and SpecialScanMode fields at start
    std::int32_t specialMode = 0;
    bool continuous = false;
    // A time series whose stacks the controller starts one by one.
    bool stackLoop = false;
    // Z-sectioning: the focus drive steps, the controller steps the fine z drive, or the focus
    // drive moves during the plane.
    bool focusSteps = false;
    bool fineZByController = false;
    bool focusOnTheFly = false;
    std::atomic<bool> finishRequested{false};
    // kNoBleachRequest or the track index to bleach, so that index 0 is told from none.
    std::atomic<std::int32_t> bleachRequest{kNoBleachRequest};
    std::atomic<bool> startTriggerPending{false};
    std::atomic<bool> stopTriggerPending{false};
    std::int32_t stopTriggerStack = -1; // the stack at which the stop trigger went out

    scan::ScanGroup Group() const { return scan::GroupOf(scanMode, specialMode); }
    ScanMode Mode() const { return ScanModeOf(scanMode); }
};

} // namespace mavik
