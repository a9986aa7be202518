// The scan monitor: the loop a scan job runs on its own thread while the hardware grabs. It
// polls the scan controller (through the job's own connection, never the session's) for the
// bytes grabbed, turns them into the line, plane, time point and cycle of the job's progress
// record, brings in the scan's events and asks for a redraw; it never touches a window.
#pragma once

#include <data-server/recording/scan_job.h>

#include <cstdint>

namespace platform {
class Variant;
}

namespace ostra {

class CProgressThread;

// The scan controller as the monitor reaches it.
class IScanMonitorHardware {
public:
    virtual ~IScanMonitorHardware() = default;
    // The bytes grabbed so far; false once the hardware has finished grabbing.
    virtual bool GetTotalNumberBytesGrabbed(std::uint64_t& count) = 0;
    virtual std::int32_t GetReadBackState() = 0;
    virtual std::int32_t GetNumberEvents() = 0;
    // The event records `first` ... `last` as the hardware hands them over.
    virtual platform::Variant GetEvents(std::int32_t first, std::int32_t last) = 0;
    virtual void Halt() = 0;
};

// Where the monitor's findings go. Called on the monitor's thread.
class IScanMonitorTarget {
public:
    virtual ~IScanMonitorTarget() = default;
    // New scan events for the container that receives the scan.
    virtual void AddEvents(const platform::Variant& records, std::int32_t count) = 0;
    // A scan of region means keeps its stamps and events in the secondary container; the
    // primary's list becomes a copy of it (replaced, so repeated polls never duplicate them).
    virtual void MirrorMeanOfRoiEvents() = 0;
    // New lines arrived (the windows redraw them, on the UI thread).
    virtual void OnProgress() = 0;
};

struct ScanMonitorSettings {
    CScanJob::ByteCountShape shape;
    bool endless = false;   // continuous, automatic brightness and contrast, or endless cycles
    bool cycleText = false; // more than one cycle: the progress text names the current one
    std::int32_t pollMilliseconds = 20;
};

// The progress counters the monitor writes.
namespace ScanProgressCounter {
inline constexpr int kLine = 0;
inline constexpr int kPlane = 1;
inline constexpr int kTimePoint = 2;
inline constexpr int kCompleted = 3;
inline constexpr int kKind = 4;  // kScanProgressPlain or kScanProgressTrackSequential
inline constexpr int kTrack = 5; // the track group being filled, track-sequential scans only
} // namespace ScanProgressCounter

// The string id that tells why a read-back scan left its curve (0: it did not).
std::uint32_t ReadBackMessageId(std::int32_t state);

// Polls until the hardware stops grabbing or a non-endless scan has counted a whole
// acquisition (1), or until `job` is asked to stop (the hardware is halted; 0). A failure
// inside is reported and ends the loop with 0.
std::uint32_t RunScanMonitor(CProgressThread& job, IScanMonitorHardware& hardware,
                             IScanMonitorTarget& target, const ScanMonitorSettings& settings);

} // namespace ostra
