// The pinhole adjustment's start, end and worker.
#include <hardware-control/correlation/fcs_pinhole_adjust_worker.h>

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_beam_path.h>
#include <hardware-control/correlation/fcs_controller_context.h>

namespace mavik {

namespace {

// Passed through Scaled in run, then used both for the diameter move and for each axis step.
constexpr std::int64_t kPinholeHardwareWaitMs = 40000;
// MovePinholeAxis: the kind that sets the diameter.
constexpr std::int32_t kDiameter = 3;

// 0, 1, 2 for an axis named X, Y or Z (any case); -1 for anything else.
std::int32_t axisIndex(const std::string& axis) {
    // Only the first character decides, so "xyz" also gives 0. An empty name becomes '\0' and ends
    // at -1.
    switch (axis.empty() ? '\0' : axis[0]) {
    case 'X':
    case 'x':
        return 0;
    case 'Y':
    case 'y':
        return 1;
    case 'Z':
    case 'z':
        return 2;
    default:
        return -1;
    }
}

} // namespace

FcsPinholeAdjustWorker::FcsPinholeAdjustWorker(FcsControllerContext& context,
                                               FcsAcquisition& acquisition, FcsBeamPath& beamPath,
                                               FcsTemperatureWorker& temperature)
    : FcsSampleScanWorker(context, acquisition, context.Flags().pinhole, context.Flags().zScan,
                          beamPath, temperature,
                          {&FcsPhaseCounters::pinholeElapsed, &FcsPhaseCounters::pinholeCount,
                           &FcsPhaseCounters::pinholeTarget, &FcsPhaseCounters::pinholeChannel},
                          {"Can not start pinhole adjust\nMeasure is running",
                           "Can not start pinhole adjust\nz-Scan is running",
                           "Pinhole adjust is already running"}) {}

bool FcsPinholeAdjustWorker::Start(std::int32_t channel, const std::string& axis, double diameter,
                                   double start, double step, std::int32_t positions) {
    // Both refusals, here and for the axis name, come before replaceWorker, because that call
    // stops a worker that is already there.
    if (!mayStart(channel)) {
        return false;
    }
    const std::int32_t axisNumber = axisIndex(axis);
    if (axisNumber < 0) {
        m_context.ReportError("Invalid axis name for pinhole adjustment");
        return false;
    }
    replaceWorker("FCS pinhole adjustment");
    {
        // The plan changes only after the previous worker was stopped, so a restoreDevice during
        // that stop still reads the old channel. It is complete before launch, since run copies it
        // at its start.
        platform::CriticalSectionLock guard(m_context.Lock());
        resetScan(channel);
        m_plan = Plan{channel, axisNumber, diameter, start, step, positions};
    }
    return launch([this](platform::StopToken& stop) { run(stop); },
                  "Unable to start pinhole adjust", "Unable to start pinhole adjust");
}

FcsPinholeAdjustWorker::Plan FcsPinholeAdjustWorker::plan() {
    platform::CriticalSectionLock guard(m_context.Lock());
    return m_plan;
}

// Takes the channel from the stored plan, as the base class passes no argument.
void FcsPinholeAdjustWorker::restoreDevice() {
    (void)m_beamPath.ApplyPinhole(plan().channel);
}

void FcsPinholeAdjustWorker::run(platform::StopToken& stop) {
    // Working on a copy means the controller's lock is not held during the slow hardware moves.
    const Plan scan = plan();
    const std::int32_t channel = scan.channel;
    const double savedRate = simulatedRate(channel);
    const bool started = beginRun();
    const std::int64_t hardwareWait = m_context.Scaled(kPinholeHardwareWaitMs);
    if (started && m_beamPath.MovePinholeAxis(channel, kDiameter, scan.diameter)) {
        (void)m_beamPath.WaitHardwareIdle(&stop.stopEvent(), hardwareWait);
    }
    // Cleared before the early return, so a failed beginRun does not leave the operation active
    // through its request. On success it stays set until the diameter move and its wait are over.
    m_status.startRequested.store(false);
    if (!started) {
        m_context.ReportError("Error during Measure Initialization");
        return;
    }
    // One second of the stream per step.
    scanPositions(channel, scan.positions, savedRate, static_cast<std::int64_t>(kClock), stop,
                  [&](std::int32_t i) {
                      // Each target is computed from the start, not from the last position, so
                      // rounding does not add up: start 100, step 10 and i = 3 give 130. A refused
                      // move skips the wait and answers false. The stop event is handed in because
                      // Stop allows the worker only 5000 ms, while this wait may last 40000 ms
                      // before scaling.
                      return m_beamPath.MovePinholeAxis(channel, scan.axis,
                                                        scan.start + i * scan.step) &&
                             m_beamPath.WaitHardwareIdle(&stop.stopEvent(), hardwareWait);
                  });
}

} // namespace mavik
