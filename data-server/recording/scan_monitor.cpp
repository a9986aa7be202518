// The scan monitor's poll loop.
#include <data-server/recording/scan_monitor.h>

#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/scan_progress_snapshot.h>

#include <platform/automation/variant.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace ostra {

namespace {

// Progress per grabbed byte, so that the progress runs from 0 to 1 over the whole acquisition;
// 0 for an endless scan.
double ProgressStep(const ScanMonitorSettings& settings) {
    const CScanJob::ByteCountShape& s = settings.shape;
    // Each factor is converted before multiplying, so a long series cannot overflow an integer.
    // For 512 x 512 samples at 2 bytes, one plane, time point and cycle, the total is 524,288, and
    // a count of 262,144 stands for 0.5.
    const double total = static_cast<double>(s.cycles) * static_cast<double>(s.samples) *
                         static_cast<double>(s.lines) * static_cast<double>(s.planes) *
                         static_cast<double>(s.BytesPerSample()) *
                         static_cast<double>(s.timePoints);
    // A zero total would divide by zero; it gives a step of 0 like an endless scan, and the
    // progress stays at 0.
    if (settings.endless || total <= 0.0)
        return 0.0;
    return 1.0 / total;
}

void StorePosition(CProgressThread& job, const CScanJob::ByteCountPosition& at, std::int32_t kind) {
    job.SetCounter(ScanProgressCounter::kCompleted, static_cast<std::int32_t>(at.completed));
    // The track counter is left untouched for other kinds of scan, where it has no meaning.
    if (kind == kScanProgressTrackSequential)
        job.SetCounter(ScanProgressCounter::kTrack, static_cast<std::int32_t>(at.track));
    job.SetCounter(ScanProgressCounter::kLine, static_cast<std::int32_t>(at.line));
    job.SetCounter(ScanProgressCounter::kTimePoint, static_cast<std::int32_t>(at.timePoint));
    job.SetCounter(ScanProgressCounter::kPlane, static_cast<std::int32_t>(at.plane));
    job.SetCounter(ScanProgressCounter::kKind, kind);
}

// Cycles are counted from 0 and shown from 1. The resource text is itself the format and has to
// take exactly one long.
void ShowCycle(CProgressThread& job, std::uint64_t cycle) {
    char text[64];
    std::snprintf(text, sizeof text, FindResourceText(StringId::kCycleOfScan),
                  static_cast<long>(cycle + 1));
    job.SetProgressText(text);
}

std::uint32_t Poll(CProgressThread& job, IScanMonitorHardware& hardware, IScanMonitorTarget& target,
                   const ScanMonitorSettings& settings) {
    std::int32_t imported = 0;
    const std::int32_t kind = ScanProgressKindOf(settings);
    for (;;) {
        // Asks without waiting; the pause between polls is the sleep below, so a stop request is
        // noticed after one poll interval at the latest, plus the time of the hardware calls.
        if (job.WaitForStopRequest(0)) {
            hardware.Halt();
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(settings.pollMilliseconds));
        std::uint64_t count = 0;
        // The result is kept and acted on further down, so that the last events and the read-back
        // message are still brought in when grabbing has ended.
        const bool grabbing = hardware.GetTotalNumberBytesGrabbed(count);
        job.m_messageId.store(ReadBackMessageId(hardware.GetReadBackState()));
        const std::int32_t events = hardware.GetNumberEvents();
        // Event indices start at 0 and the range includes both ends: with 3 imported and 5
        // present, records 3 to 4 are fetched, 2 in all.
        if (events > imported)
            target.AddEvents(hardware.GetEvents(imported, events - 1), events - imported);
        target.MirrorMeanOfRoiEvents();
        imported = events;
        if (!grabbing) {
            hardware.Halt();
            return 1;
        }
        const CScanJob::ByteCountPosition at = CScanJob::DecomposeByteCount(count, settings.shape);
        // An endless scan goes on past a completed acquisition and ends by a stop request or when
        // the hardware stops grabbing.
        if (!settings.endless && at.completed > 0)
            return 1;
        if (settings.cycleText)
            ShowCycle(job, at.cycle);
        StorePosition(job, at, kind);
        job.SetPosition(static_cast<double>(count));
        target.OnProgress();
    }
}

} // namespace

// Other states give 0, and as the result is stored at each poll, an earlier message disappears
// once the state clears.
std::uint32_t ReadBackMessageId(std::int32_t state) {
    switch (state) {
    case 1:
        return StringId::kMaximumScannerSpeedExceeded;
    case 2:
        return StringId::kMaximumScannerAccelerationExceeded;
    case 3:
        return StringId::kCurveOutsideScanField;
    default:
        return 0;
    }
}

std::uint32_t RunScanMonitor(CProgressThread& job, IScanMonitorHardware& hardware,
                             IScanMonitorTarget& target, const ScanMonitorSettings& settings) {
    try {
        // The step is set before the first position is stored, since positions are raw byte
        // counts.
        job.SetStep(ProgressStep(settings));
        return Poll(job, hardware, target, settings);
    } catch (...) {
        (void)ReportCaughtException();
        return 0;
    }
}

} // namespace ostra
