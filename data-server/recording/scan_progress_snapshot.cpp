// Reading a running scan's position from its job's counters.
#include <data-server/recording/scan_progress_snapshot.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/scan_monitor.h>

namespace ostra {

// Sorts a scan's progress into track-sequential or plain, and copies a running job's counters into
// one snapshot for the views. Interleave mode 3 counts as track-sequential only with at least two
// track groups; with a single group the scan is plain.
std::int32_t ScanProgressKindOf(const ScanMonitorSettings& settings) {
    const CScanJob::ByteCountShape& shape = settings.shape;
    return shape.interleaveMode == 3 && shape.groupChannels.size() > 1
               ? kScanProgressTrackSequential
               : kScanProgressPlain;
}

ScanProgressSnapshot ReadScanProgress(const CProgressThread* job) {
    ScanProgressSnapshot s;
    if (!job || job->m_operationKind.load() != CScanJob::kScanOperationKind)
        return s;
    // A negative counter reads as 0, since a bare cast would turn -1 into line or plane
    // 4294967295.
    const auto unsignedCounter = [job](int i) {
        const std::int32_t v = job->GetCounter(i);
        return static_cast<std::uint32_t>(v > 0 ? v : 0);
    };
    s.kind = job->GetCounter(ScanProgressCounter::kKind);
    s.line = unsignedCounter(ScanProgressCounter::kLine);
    s.plane = unsignedCounter(ScanProgressCounter::kPlane);
    s.time = unsignedCounter(ScanProgressCounter::kTimePoint);
    // Plain scans report track 0 whatever the track counter holds.
    s.track =
        s.kind == kScanProgressTrackSequential ? job->GetCounter(ScanProgressCounter::kTrack) : 0;
    s.pass = job->GetCounter(ScanProgressCounter::kCompleted);
    return s;
}

} // namespace ostra
