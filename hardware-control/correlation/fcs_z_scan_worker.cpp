// The z-scan's start, end and worker.
#include <hardware-control/correlation/fcs_z_scan_worker.h>

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_sample_positioning.h>

namespace mavik {

// Moves the focus through evenly spaced positions and lets the base class sample the count rate at
// each. Start checks, remembers the current focus and stores a plan under the controller's lock;
// run copies the plan and hands scanPositions a callback that moves the focus and waits for it to
// settle. restoreDevice brings the focus back from the same plan.
FcsZScanWorker::FcsZScanWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                               FcsBeamPath& beamPath, FcsSamplePositioning& positioning,
                               FcsTemperatureWorker& temperature)
    : FcsSampleScanWorker(context, acquisition, context.Flags().zScan, context.Flags().pinhole,
                          beamPath, temperature,
                          {&FcsPhaseCounters::zScanElapsed, &FcsPhaseCounters::zScanCount,
                           &FcsPhaseCounters::zScanTarget, &FcsPhaseCounters::zScanChannel},
                          {"Can not start z-Scan\nMeasure is running",
                           "Can not start z-Scan\nPinhole adjust is running",
                           "z-Scan is already running"}),
      m_positioning(positioning) {}

bool FcsZScanWorker::Start(std::int32_t channel, std::int32_t positions, double start, double end) {
    if (!mayStart(channel)) {
        return false;
    }
    double focus = 0.0;
    // Read before the old worker is replaced, so a failed read refuses the start with nothing
    // changed.
    if (!m_positioning.ReadFocusPosition(focus)) {
        return false;
    }
    replaceWorker("FCS z-scan");
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        resetScan(channel);
        m_plan = Plan{channel, positions, start, end, focus};
    }
    return launch([this](platform::StopToken& stop) { run(stop); }, "Unable to start z-Scan",
                  "Unable to start pinhole adjust");
}

FcsZScanWorker::Plan FcsZScanWorker::plan() {
    platform::CriticalSectionLock guard(m_context.Lock());
    return m_plan;
}

// Uses the focus that Start read before the first move.
void FcsZScanWorker::restoreDevice() {
    (void)m_positioning.MoveFocus(plan().savedFocus);
}

void FcsZScanWorker::run(platform::StopToken& stop) {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    bool started = false;
    Plan scan;
    {
        // Plan, offset and start request are taken under one lock, so they belong to the same
        // start.
        platform::CriticalSectionLock guard(m_context.Lock());
        scan = m_plan;
        m_positioning.GetCalibrationOffset(offsetX, offsetY, offsetZ);
        started = beginRun();
        m_status.startRequested.store(false);
    }
    const std::int32_t channel = scan.channel;
    const std::int32_t n = scan.positions;
    // Read before any step sets its own simulated rate, so the scan can put it back.
    const double savedRate = simulatedRate(channel);
    if (!started) {
        m_context.ReportError("Error during Measure Initialization");
        return;
    }
    // Half a second of the stream per step.
    scanPositions(
        channel, n, savedRate, static_cast<std::int64_t>(kClock * 0.5), stop, [&](std::int32_t i) {
            const double first = scan.start + offsetZ;
            // Both ends are included: from 0 to 10 µm with 5 positions and an offset of 1 µm, i =
            // 2 gives 1 + 2 * 10 / 4 = 6 µm. A single position would divide by zero, so it takes
            // the start.
            const double z = n == 1 ? first : first + i * (scan.end - scan.start) / (n - 1);
            if (!m_positioning.MoveFocus(z)) {
                return false;
            }
            // Waits at most 50 * 100 ms, 5 s before scaling, then goes on to the sample even if
            // the focus still reports busy. A stop ends the wait early.
            for (std::int32_t poll = 0; poll < 50 && m_positioning.IsFocusBusy(); ++poll) {
                if (stop.waitForStop(m_context.Scaled(100))) {
                    return false;
                }
            }
            return true;
        });
}

} // namespace mavik
