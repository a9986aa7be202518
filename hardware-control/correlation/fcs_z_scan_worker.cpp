// The z-scan's start, end and worker.
#include <hardware-control/correlation/fcs_z_scan_worker.h>

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_sample_positioning.h>

namespace mavik {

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

void FcsZScanWorker::End(bool /*aborted*/) {
    disarmSample();
    (void)m_positioning.MoveFocus(plan().savedFocus);
    endAcquisition();
}

void FcsZScanWorker::run(platform::StopToken& stop) {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    bool started = false;
    Plan scan;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        scan = m_plan;
        m_positioning.GetCalibrationOffset(offsetX, offsetY, offsetZ);
        started = beginRun();
        m_status.startRequested.store(false);
    }
    const auto [channel, n, start, end, savedFocus] = scan;
    const double savedRate = simulatedRate(channel);
    if (!started) {
        m_context.ReportError("Error during Measure Initialization");
        return;
    }
    std::int32_t done = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        setSimulatedRate(channel, i, n);
        const double z = n == 1 ? start + offsetZ : start + offsetZ + i * (end - start) / (n - 1);
        if (!m_positioning.MoveFocus(z)) {
            break;
        }
        bool stopped = false;
        for (std::int32_t poll = 0; poll < 50 && m_positioning.IsFocusBusy(); ++poll) {
            if (stop.waitForStop(m_context.Scaled(100))) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            break;
        }
        // Half a second of the stream per step.
        if (!sampleStep(static_cast<std::int64_t>(kClock * 0.5), stop)) {
            break;
        }
        ++done;
    }
    finishScan(done < n, channel, savedRate);
    End(m_status.aborted.load());
}

} // namespace mavik
