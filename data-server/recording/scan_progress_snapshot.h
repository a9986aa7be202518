// The position of a running scan as the views read it: one typed snapshot of what the scan
// monitor last stored in its job's counters (kind of progress, line, plane, track, time point and
// pass), taken on the user-interface thread while the monitor goes on writing.
#pragma once

#include <cstdint>

namespace ostra {

class CProgressThread;
struct ScanMonitorSettings;

inline constexpr std::int32_t kScanProgressTrackSequential = 1; // frame by frame, track by track
inline constexpr std::int32_t kScanProgressPlain = 2;

struct ScanProgressSnapshot {
    std::int32_t kind = 0; // kScanProgressTrackSequential, kScanProgressPlain, others ignored
    std::uint32_t line = 0;
    std::uint32_t plane = 0;
    std::int32_t track = 0; // track-sequential scans only
    std::uint32_t time = 0;
    std::int32_t pass = 0;      // whole acquisitions completed (passes of a continuous scan)
    bool redrawOverlay = false; // redraw with the crop picture
};

// The kind of progress the monitor stores for a scan of these settings: track-sequential for
// scans whose track groups follow one another frame by frame, else plain.
std::int32_t ScanProgressKindOf(const ScanMonitorSettings& settings);

// The snapshot of a running scan job; kind 0 (nothing to follow) for none or another operation.
ScanProgressSnapshot ReadScanProgress(const CProgressThread* job);

} // namespace ostra
