// The correlation measurement: its start and end, the worker over positions, kinetics steps and
// repeats, and its pause schedule.
#include <hardware-control/correlation/fcs_measurement_worker.h>

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_beam_path.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_lighting.h>
#include <hardware-control/correlation/fcs_sample_carrier.h>
#include <hardware-control/correlation/fcs_sample_positioning.h>
#include <hardware-control/correlation/fcs_temperature_worker.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mavik {

namespace {

// Runs a correlation measurement on a worker thread. Start checks that nothing else is active,
// takes working copies of the settings, correlations and carrier, and launches run(), which walks
// the positions, their kinetics steps and the repeats of each step. For each repeat run() writes
// phase targets into the data path's counters and waits for the events that Signal sets: first the
// end of the repeat, then the client's collected buffers. GetProgress and GetTimeLeft read the
// same counters under the controller's lock, and End closes the run.
constexpr std::int64_t kHardwareWaitMs = 40000;

} // namespace

FcsMeasurementWorker::FcsMeasurementWorker(FcsControllerContext& context,
                                           FcsAcquisition& acquisition, FcsBeamPath& beamPath,
                                           FcsLighting& lighting, FcsSampleCarrier& carrier,
                                           FcsSamplePositioning& positioning,
                                           FcsTemperatureWorker& temperature)
    : FcsOperationWorker(context, acquisition, context.Flags().measure), m_beamPath(beamPath),
      m_lighting(lighting), m_carrier(carrier), m_positioning(positioning),
      m_temperature(temperature), m_settings(context), m_correlations(context) {}

// ---- the settings and the correlation list ----------------------------------------------------

void FcsMeasurementWorker::PutCorrelationCount(std::int32_t count) {
    // The channel filters are applied again only when Resize returns true.
    if (m_correlations.Resize(count)) {
        (void)m_beamPath.ApplyChannelFilters();
    }
}

std::int32_t FcsMeasurementWorker::GetCorrelationChannel(std::int32_t index, bool channelB) {
    return m_correlations.Read<std::int32_t>(
        index,
        channelB ? "Correlation channel B request out of range"
                 : "Correlation channel A request out of range",
        [channelB](const FcsCorrelationRecord& r) { return channelB ? r.channelB : r.channelA; });
}

void FcsMeasurementWorker::PutCorrelationChannel(std::int32_t index, bool channelB,
                                                 std::int32_t value) {
    (void)m_correlations.Write(
        index,
        channelB ? "Correlation channel B out of range" : "Correlation channel A out of range",
        [&](FcsCorrelationRecord& r) { (channelB ? r.channelB : r.channelA) = value; });
    // Re-applied also after an out-of-range report.
    (void)m_beamPath.ApplyChannelFilters();
}

void FcsMeasurementWorker::SetMoveDuringMeasure(bool move, std::int32_t speedIndex, double distance,
                                                bool alongY) {
    // One lock keeps the four values together. run() reads the move flag once at its start, the
    // speed index at each position, and waitForRepeat reads distance and axis at each repeat, so a
    // later change of those reaches a measurement already running.
    platform::CriticalSectionLock guard(m_context.Lock());
    m_moveDuringMeasure = move;
    m_moveSpeedIndex = speedIndex;
    m_moveDistance = distance;
    m_moveAlongY = alongY;
}

void FcsMeasurementWorker::Signal(FcsDataPathEvent event) {
    switch (event) {
    case FcsDataPathEvent::RepeatFinished:
        m_repeatFinished.set();
        break;
    case FcsDataPathEvent::BuffersActualized:
        m_buffersActualized.set();
        break;
    case FcsDataPathEvent::LightingCue:
        m_lightingCue.set();
        break;
    // These two steps belong to the pinhole adjustment and the z-scan; the measurement does not
    // wait for them.
    case FcsDataPathEvent::PinholeStepDone:
    case FcsDataPathEvent::ZScanStepDone:
        break;
    }
}

// ---- start and end ----------------------------------------------------------------------------

bool FcsMeasurementWorker::IsIdle() {
    platform::CriticalSectionLock guard(m_context.Lock());
    // A start that has been requested but not yet taken up by run() counts as busy, which keeps a
    // second Start out of that gap.
    if (m_status.startRequested.load() || m_status.running.load()) {
        return false;
    }
    FcsPhotonDataPath& dataPath = m_acquisition.DataPath();
    platform::FcsFitEngine* engine = dataPath.Engine();
    if (!engine) {
        return true;
    }
    std::int32_t finished = 0;
    // If the engine cannot be asked, the measurement counts as still busy.
    if (platform::failed(engine->IsFinished(&finished)) || !finished) {
        return false;
    }
    // An idle answer is more than a query: it also clears the flags of the last run, an abort
    // included, and unlocks the buffers for the next one.
    m_status.running.store(false);
    m_status.aborted.store(false);
    m_status.startRequested.store(false);
    dataPath.LockBuffers(false);
    return true;
}

// Marks an input as used when a correlation names it as either channel. Channels 1 and 2 map to
// the indices 0 and 1: a single record with A = 1 and B = 1 uses index 0 only, and other channel
// numbers use neither. It reads the live list, so the caller holds the controller's lock.
void FcsMeasurementWorker::useChannelsOfCorrelations() {
    bool input1 = false;
    bool input2 = false;
    for (const FcsCorrelationRecord& correlation : m_correlations.Records()) {
        input1 = input1 || correlation.channelA == 1 || correlation.channelB == 1;
        input2 = input2 || correlation.channelA == 2 || correlation.channelB == 2;
    }
    (void)m_beamPath.SetChannelInUse(0, input1);
    (void)m_beamPath.SetChannelInUse(1, input2);
}

bool FcsMeasurementWorker::Start(bool onePosition) {
    if (!IsIdle()) {
        m_context.ReportError("Measure is already running");
        return false;
    }
    // No message is added here when this fails; the start just returns false.
    if (!m_temperature.Ensure()) {
        return false;
    }
    if (!m_context.Dsp()) {
        m_context.ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    // The pinhole adjustment and the z-scan each exclude a measurement while they are active.
    if (m_context.Flags().pinhole.Active()) {
        m_context.ReportError("Pinhole adjust is running");
        return false;
    }
    if (m_context.Flags().zScan.Active()) {
        m_context.ReportError("z-Scan is running");
        return false;
    }
    replaceWorker("FCS measurement");
    {
        // Taken under one lock so that settings, correlations and carrier belong to the same
        // moment. Edits made afterwards change the live values, not this run.
        platform::CriticalSectionLock guard(m_context.Lock());
        m_working = m_settings.Values();
        m_workingCorrelations = m_correlations.Records();
        m_carrier.TakeWorkingCopy(m_working.WorkingDirection);
    }
    if (!m_acquisition.DataPath().InitCorrelators(true)) {
        return failStart("Unable to initialize to FCS Math component");
    }
    {
        // The lock was released for InitCorrelators and is taken again because
        // useChannelsOfCorrelations walks the list.
        platform::CriticalSectionLock guard(m_context.Lock());
        useChannelsOfCorrelations();
    }
    (void)m_beamPath.ApplyDetectorFilter(0);
    (void)m_beamPath.ApplyDetectorFilter(1);
    return launch([this](platform::StopToken& stop) { run(stop); }, "Unable to start FCS measure",
                  "Unable to start FCS measure",
                  [this, onePosition] {
                      m_onePosition = onePosition;
                      // Clears what GetProgress shows, so a one-position run does not display the
                      // place and time of an earlier one.
                      if (onePosition) {
                          FcsPhaseCounters& counters = m_acquisition.DataPath().Counters();
                          counters.measuredTicks = 0;
                          counters.progressPosition = counters.progressRepeat = 0;
                          counters.currentPosition = counters.currentRepeat = 0;
                      }
                  });
}

void FcsMeasurementWorker::End(bool aborted) {
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        FcsPhotonDataPath& dataPath = m_acquisition.DataPath();
        FcsPhaseCounters& counters = dataPath.Counters();
        // A target of -1 stands for a phase that is not set, the same value run() uses before its
        // first repeat.
        counters.waitingTarget = counters.bleachingTarget = counters.measuringTarget =
            counters.pauseTarget = -1;
        // The engine may be absent. An aborted run is abandoned, a full one completed.
        if (platform::FcsFitEngine* engine = dataPath.Engine()) {
            (void)(aborted ? engine->AbandonRun() : engine->CompleteRun());
        }
    }
    endAcquisition();
}

// ---- the schedule -----------------------------------------------------------------------------

namespace {

// The pause after step `step` of the schedule `s` (s).
double kineticsPause(const FcsMeasureSettings& s, std::int32_t step) {
    // K is the number of steps, T the seconds one step takes and D the duration wanted for the
    // whole series. The last step has no pause, and neither has a series of one.
    const double K = s.KineticsCount;
    if (!s.Kinetics || step + 1 == s.KineticsCount || s.KineticsCount <= 1) {
        return 0.0;
    }
    // Three repeats of 10 s after 5 s of bleaching give T = 35 s.
    const double T = s.MeasureRepeatCount * s.MeasureTime + s.BleachTime;
    const double D = s.KineticsMeasureDuration;
    // The steps alone already take longer than D, so they follow each other directly.
    if (D < K * T) {
        return 0.0;
    }
    const double k = step;
    switch (s.KineticsType) {
    case 0:
        // Equal pauses: D = 100, K = 5 and T = 10 leave 50 s for four gaps, 12.5 s each.
        return (D - K * T) / (K - 1);
    case 1:
        // Pauses growing linearly: the same numbers give a unit of 50 / 20 * 2 = 5 s, so the
        // pauses are 5, 10, 15 and 20 s and again add up to 50 s.
        return (k + 1) * ((D - K * T) / (K * (K - 1)) * 2);
    case 2: {
        if (step <= 0) {
            return 0.0;
        }
        if (s.KineticsCount < 3) {
            return (D - T) - T;
        }
        // Start times growing by a constant factor: step k + 1 begins at T * g^k, and g is chosen
        // so that the last step begins at D - T. With D = 100, K = 5 and T = 10, g is the cube
        // root of 9, about 2.08, and the starts are 0, 10, 20.8, 43.3 and 90 s.
        const double g = std::pow((D - T) / T, 1.0 / (K - 2));
        // Early steps can be due before the k + 1 steps ahead of them are through; then there is
        // no pause and they run back to back.
        if (T * std::pow(g, k) < T * (k + 1)) {
            return 0.0;
        }
        // The next start minus this step's start and its length. The maximum takes the
        // back-to-back start T * k where that is later than the computed one. For k = 2 above:
        // 43.3 - 20.8 - 10, about 12.5 s.
        const double pause = T * std::pow(g, k) - std::max(T * std::pow(g, k - 1), T * k) - T;
        return pause > 0.0 ? pause : 0.0;
    }
    default:
        return 0.0;
    }
}

// Tick sums saturate: a schedule of 2^31 steps of 2^31 repeats still has a (very long) total.
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();

std::int64_t addTicks(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? kMaxTicks : kMinTicks;
    }
    return sum;
}

std::int64_t multiplyTicks(std::int64_t count, std::int64_t ticks) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(count, ticks, &product)) {
        // Equal signs overflow upwards, different signs downwards. A zero factor cannot overflow,
        // so it never gets here.
        return (count > 0) == (ticks > 0) ? kMaxTicks : kMinTicks;
    }
    return product;
}

std::int64_t subtractTicks(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        // Taking away a positive b can only overflow downwards, a negative one only upwards.
        return b > 0 ? kMinTicks : kMaxTicks;
    }
    return difference;
}

// Clock x seconds, truncated; a value beyond the tick range is its end, NaN none.
std::int64_t secondsToTicks(double seconds) {
    const double ticks = FcsMeasurementWorker::kClock * seconds;
    if (std::isnan(ticks)) {
        return 0;
    }
    // The bound lies just below 2^63, about 9.223e18, so the cast at the end never gets a value
    // outside the 64-bit range, which would be undefined behaviour.
    if (ticks >= 9.2e18) {
        return kMaxTicks;
    }
    if (ticks <= -9.2e18) {
        return kMinTicks;
    }
    return static_cast<std::int64_t>(ticks);
}

// The pauses of all steps. Equal pauses are a product; growing ones are summed step by step,
// since each is truncated on its own, and that walk gives way to a stop.
std::int64_t pauseTicks(const FcsMeasureSettings& s, const platform::StopToken* stop) {
    if (!s.Kinetics || s.KineticsCount <= 1) {
        return 0;
    }
    if (s.KineticsType == 0) {
        // The pause is truncated to ticks once and then multiplied; five steps have four pauses.
        return multiplyTicks(s.KineticsCount - 1, secondsToTicks(kineticsPause(s, 0)));
    }
    if (s.KineticsType != 1 && s.KineticsType != 2) {
        return 0;
    }
    std::int64_t total = 0;
    // The last step is left out because no pause follows it.
    for (std::int32_t k = 0; k + 1 < s.KineticsCount; ++k) {
        // A stop leaves a partial sum.
        if (stop && stop->stopRequested()) {
            break;
        }
        total = addTicks(total, secondsToTicks(kineticsPause(s, k)));
    }
    return total;
}

} // namespace

double FcsMeasurementWorker::KineticsPause(std::int32_t step) {
    // Copied under the lock so the calculation runs without it. It is the working copy, so the
    // pauses match the settings taken by Start.
    FcsMeasureSettings s;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        s = m_working;
    }
    return kineticsPause(s, step);
}

std::int64_t FcsMeasurementWorker::EstimateTotalTicks(bool onePosition,
                                                      const platform::StopToken* stop) {
    FcsMeasureSettings s;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        s = m_working;
    }
    const std::int32_t positions =
        onePosition ? 1 : FcsSampleCarrier::PositionCount(m_carrier.WorkingSettings());
    const std::int64_t K = s.Kinetics ? s.KineticsCount : 1;
    const std::int64_t R = s.MeasureRepeatCount;
    // One position's steps: each bleaches before its first repeat and pauses after its last.
    std::int64_t steps = 0;
    // Without steps or repeats nothing is measured, and bleaching and pauses do not count either.
    if (K > 0 && R > 0) {
        // Bleaching is added once per step, not per repeat, just as run() sets a bleaching target
        // only for repeat 0. With 5 s of bleaching and three repeats of 10 s, a step is 35 s worth
        // of ticks.
        const std::int64_t perStep =
            addTicks(secondsToTicks(s.BleachTime), multiplyTicks(R, secondsToTicks(s.MeasureTime)));
        steps = addTicks(multiplyTicks(K, perStep), pauseTicks(s, stop));
    }
    // A single position is measured where the stage stands, so no travel is added.
    if (onePosition) {
        return steps;
    }
    std::int64_t total = multiplyTicks(positions, steps);
    // Travel differs from position to position and is added one by one; a stop ends the walk with
    // a partial total.
    for (std::int32_t p = 0; p < positions && !(stop && stop->stopRequested()); ++p) {
        total = addTicks(total, secondsToTicks(m_positioning.TravelTime(p)));
    }
    return total;
}

double FcsMeasurementWorker::GetProgress(std::int32_t* position, std::int32_t* repeat) {
    platform::CriticalSectionLock guard(m_context.Lock());
    const FcsPhaseCounters& c = m_acquisition.DataPath().Counters();
    if (position) {
        *position = c.progressPosition;
    }
    if (repeat) {
        *repeat = c.progressRepeat;
    }
    // Keeps a zero or tiny measuring time out of the division below.
    if (m_working.MeasureTime < 1e-20) {
        return 0.0;
    }
    const double fraction = static_cast<double>(c.measuredTicks) / kClock / m_working.MeasureTime;
    // Clamped to 0..1, since the ticks counted may go past the measuring time.
    return fraction > 1.0 ? 1.0 : fraction < 0.0 ? 0.0 : fraction;
}

double FcsMeasurementWorker::GetTimeLeft() {
    platform::CriticalSectionLock guard(m_context.Lock());
    // run() sets the counter to -1 when it ends, which is shown as 0 seconds left.
    const std::int64_t left = m_acquisition.DataPath().Counters().ticksLeft;
    return left < 0 ? 0.0 : static_cast<double>(left) / kClock;
}

// ---- the worker -------------------------------------------------------------------------------

void FcsMeasurementWorker::handleLightingCue(bool& lightHeld) {
    // lightHeld records whether run() has its lighting request at the moment. A cue that comes
    // while it is held takes no second one, which would never be given back.
    if (!lightHeld) {
        m_lighting.RequestLighting(true);
        lightHeld = true;
    }
    m_lightingCue.reset();
}

bool FcsMeasurementWorker::waitForRepeat(platform::StopToken& stop, bool& lightHeld, bool moving,
                                         double centreX, double centreY, bool& movedOnce,
                                         bool& minusNext) {
    // waitForAny returns the index in this array: 0 for the end of the repeat, 1 for a stop, 2 for
    // the lighting cue.
    std::array<platform::Event*, 3> events{&m_repeatFinished, &stop.stopEvent(), &m_lightingCue};
    if (!moving) {
        for (;;) {
            // Waits without a time limit; the stop event is what ends it if the repeat never
            // finishes. A cue only switches the light, and the wait goes on.
            const int which = platform::waitForAny(events, -1);
            if (which == 2) {
                handleLightingCue(lightHeld);
                continue;
            }
            return which == 0;
        }
    }
    double distance = 0.0;
    bool alongY = false;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        distance = m_moveDistance;
        alongY = m_moveAlongY;
    }
    for (;;) {
        // The next move is not given until the stage has finished the last one. The wait between
        // two checks also notices a stop.
        while (m_positioning.IsStageBusy()) {
            if (stop.waitForStop(m_context.Scaled(10))) {
                return false;
            }
        }
        // The stage swings half the distance to either side of the centre: a distance of 20 gives
        // -10 and +10 in turn. minusNext belongs to the caller, so the alternation carries on from
        // one repeat to the next.
        const double offset = (minusNext ? -distance : distance) / 2.0;
        minusNext = !minusNext;
        movedOnce = true;
        // Only the chosen axis is offset; the other stays at its centre. A refused move aborts the
        // measurement.
        if (!m_positioning.MoveStage(alongY ? centreX : centreX + offset,
                                     alongY ? centreY + offset : centreY)) {
            m_status.aborted.store(true);
            return false;
        }
        // A timeout of 0 only looks at the events. If none is set, the loop goes on to the next
        // move, so the stage keeps swinging until the repeat ends.
        const int which = platform::waitForAny(events, 0);
        if (which == 2) {
            handleLightingCue(lightHeld);
        } else if (which == 0) {
            return true;
        } else if (which == 1) {
            return false;
        }
    }
}

void FcsMeasurementWorker::run(platform::StopToken& stop) {
    const double clock = kClock;
    FcsPhotonDataPath& dataPath = m_acquisition.DataPath();
    FcsRawDataFile& rawFile = m_acquisition.RawFile();
    bool started = false;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        // The start request must still stand and an engine must exist; otherwise nothing is locked
        // or marked as running, and the error below is reported.
        if (m_status.startRequested.load() && dataPath.Engine()) {
            FcsPhaseCounters& c = dataPath.Counters();
            c.measuringElapsed = c.bleachingElapsed = c.waitingElapsed = 0;
            c.measuringTarget = c.bleachingTarget = c.pauseTarget = c.waitingTarget = -1;
            dataPath.LockBuffers(true);
            m_repeatFinished.reset();
            m_status.running.store(true);
            started = true;
        }
        // Cleared under the same lock that sets running, so IsIdle never sees a gap between the
        // two.
        m_status.startRequested.store(false);
    }
    m_lightingCue.reset();
    if (!started) {
        m_context.ReportError("Error during Measure Initialization");
        return;
    }

    FcsMeasureSettings settings;
    bool onePosition = false;
    bool moving = false;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        FcsPhaseCounters& c = dataPath.Counters();
        c.progressPosition = c.progressRepeat = 0;
        c.measuredTicks = 0;
        c.currentRepeat = 0;
        settings = m_working;
        onePosition = m_onePosition;
        moving = m_moveDuringMeasure;
    }
    const FcsCarrierSettings carrier = m_carrier.WorkingSettings();
    const std::int32_t R = settings.MeasureRepeatCount;
    // Without kinetics there is one step, whatever the count in the settings says.
    const std::int32_t K = settings.Kinetics ? settings.KineticsCount : 1;
    const std::int32_t positions = onePosition ? 1 : FcsSampleCarrier::PositionCount(carrier);
    double startX = 0.0;
    double startY = 0.0;
    double startZ = 0.0;
    bool keepStart = false;
    // The starting place is remembered only when a list of positions is measured, and gone back to
    // only if stage and focus could both be read.
    if (!onePosition && carrier.UsePosArrayInsteadOfCarrier) {
        keepStart = m_positioning.ReadStagePosition(startX, startY) &&
                    m_positioning.ReadFocusPosition(startZ);
    }

    bool failure = false;
    // The light counts as held on entry. A request given back during a long wait is taken again at
    // the end, so the lighting count leaves here as it came.
    bool lightHeld = true;
    bool movedOnce = false;
    bool minusNext = true;
    for (std::int32_t p = 0; p < positions && !failure && !m_status.aborted.load(); ++p) {
        double x = 0.0;
        double y = 0.0;
        {
            platform::CriticalSectionLock guard(m_context.Lock());
            dataPath.Counters().currentPosition = p;
        }
        if (!onePosition) {
            const double travel = m_positioning.TravelTime(p);
            {
                platform::CriticalSectionLock guard(m_context.Lock());
                FcsPhaseCounters& c = dataPath.Counters();
                // ticksLeftFloor is the time left after the phase now under way. Each phase is
                // taken off it in advance, and ticksLeft is set back to it at each later position.
                c.ticksLeftFloor = subtractTicks(c.ticksLeftFloor, secondsToTicks(travel));
            }
            double offsetX = 0.0;
            double offsetY = 0.0;
            double offsetZ = 0.0;
            m_positioning.GetCalibrationOffset(offsetX, offsetY, offsetZ);
            if (carrier.UsePosArrayInsteadOfCarrier) {
                const FcsSamplePosition& position = carrier.positions[static_cast<std::size_t>(p)];
                x = position.x;
                y = position.y;
                // For a listed position the focus moves before the stage. Wells have no z of their
                // own, so the focus stays where it is for them.
                if (!m_positioning.MoveFocus(position.z + offsetZ)) {
                    failure = true;
                    break;
                }
            } else {
                std::int32_t row = 0;
                std::int32_t column = 0;
                // p counts the selected wells, so it has to be translated into a row and a column
                // before the coordinates can be worked out.
                if (!m_carrier.SelectedWellToRowColumn(p, row, column)) {
                    m_context.ReportError(
                        "Internal program error during\ncalculation of chamber row and column");
                    failure = true;
                    break;
                }
                FcsSampleCarrier::WellPosition(carrier, row, column, x, y);
            }
            x += offsetX;
            y += offsetY;
            if (!m_positioning.MoveStage(x, y)) {
                failure = true;
                break;
            }
        }
        // Stage, focus and light path must be at rest before the first repeat. The stop event is
        // passed in, so a stop need not wait out the time limit.
        if (!m_beamPath.WaitHardwareIdle(&stop.stopEvent(), m_context.Scaled(kHardwareWaitMs))) {
            failure = true;
            break;
        }
        // Estimated once, at the first position, and before the lock is taken, because the sum can
        // be long and must give way to a stop.
        const std::int64_t total = p == 0 ? EstimateTotalTicks(onePosition, &stop) : 0;
        {
            platform::CriticalSectionLock guard(m_context.Lock());
            FcsPhaseCounters& c = dataPath.Counters();
            if (p > 0) {
                // Corrects the drift between the time shown and the schedule each time a new
                // position begins.
                c.ticksLeft = c.ticksLeftFloor;
            } else {
                c.ticksLeftFloor = c.ticksLeft = total;
            }
        }
        std::int32_t saveSpeed = 0;
        double savedX = 0.0;
        double savedY = 0.0;
        if (moving) {
            std::int32_t moveSpeedIndex = 0;
            {
                platform::CriticalSectionLock guard(m_context.Lock());
                moveSpeedIndex = m_moveSpeedIndex;
            }
            if (!m_positioning.SaveStageForMove(savedX, savedY, saveSpeed, moveSpeedIndex)) {
                m_status.aborted.store(true);
                failure = true;
                break;
            }
            // Without a target position x and y are still 0, so the place where the stage stands
            // becomes the centre of the swing.
            if (onePosition) {
                x = savedX;
                y = savedY;
            }
        }
        for (std::int32_t k = 0; k < K && !m_status.aborted.load(); ++k) {
            const double pause = KineticsPause(k);
            for (std::int32_t r = 0; r < R; ++r) {
                {
                    platform::CriticalSectionLock guard(m_context.Lock());
                    platform::FcsFitEngine* engine = dataPath.Engine();
                    // The break leaves the repeat loop, and the aborted flag then ends the loops
                    // over steps and positions.
                    if (!engine || platform::failed(engine->BeginRun())) {
                        m_status.aborted.store(true);
                        m_context.ReportError("Error during Correlator Initialization");
                        break;
                    }
                    FcsPhaseCounters& c = dataPath.Counters();
                    // Only the first repeat of a step bleaches; later ones get a target of 0.
                    c.bleachingTarget = r == 0 ? secondsToTicks(settings.BleachTime) : 0;
                    c.measuringTarget = secondsToTicks(settings.MeasureTime);
                    c.bleachingElapsed = c.measuringElapsed = 0;
                    // The pause follows the last repeat of a step. A pause of no ticks becomes -1,
                    // which means no pause.
                    if (r == R - 1) {
                        const std::int64_t target = secondsToTicks(pause);
                        c.pauseTarget = target > 0 ? target : -1;
                    }
                    // Bleaching and measuring are taken off before they run: with 35 s left, a
                    // first repeat with 5 s of bleaching and 10 s of measuring leaves a floor of
                    // 20 s.
                    c.ticksLeftFloor = subtractTicks(
                        subtractTicks(c.ticksLeftFloor, c.bleachingTarget), c.measuringTarget);
                    // Numbers the repeats through all steps of a position: step 2, repeat 1 with R
                    // = 3 is number 7.
                    c.currentRepeat = k * R + r;
                    rawFile.OpenRawDataFile();
                }
                if (!waitForRepeat(stop, lightHeld, moving, x, y, movedOnce, minusNext)) {
                    m_status.aborted.store(true);
                } else {
                    // The engine has taken every word; the client collects the results.
                    for (;;) {
                        std::int32_t finished = 0;
                        platform::FcsFitEngine* engine = dataPath.Engine();
                        // A missing engine or a failed query ends the polling too, otherwise this
                        // loop could run until a stop.
                        if (!engine || platform::failed(engine->IsFinished(&finished)) ||
                            finished) {
                            break;
                        }
                        if (stop.waitForStop(10)) {
                            m_status.aborted.store(true);
                            break;
                        }
                    }
                    if (!m_status.aborted.load()) {
                        // Signals from before this point do not count; the wait needs one that
                        // comes after the engine has finished.
                        m_buffersActualized.reset();
                        std::array<platform::Event*, 2> events{&m_buffersActualized,
                                                               &stop.stopEvent()};
                        // There is no time limit: the measurement stands still until the buffers
                        // are collected or a stop arrives.
                        if (platform::waitForAny(events, -1) != 0) {
                            m_status.aborted.store(true);
                        } else if (platform::FcsFitEngine* engine = dataPath.Engine()) {
                            (void)engine->CompleteRun();
                        }
                    }
                }
                bool giveBack = false;
                {
                    platform::CriticalSectionLock guard(m_context.Lock());
                    const FcsPhaseCounters& c = dataPath.Counters();
                    // True when more than two seconds of waiting are still ahead. With a shorter
                    // rest the light stays on.
                    giveBack =
                        c.waitingTarget > c.waitingElapsed + static_cast<std::int64_t>(2 * clock);
                }
                if (giveBack) {
                    // An old cue is dropped before the light is given back, so only a new one can
                    // take it again in the next wait.
                    m_lightingCue.reset();
                    if (lightHeld) {
                        m_lighting.RequestLighting(false);
                        lightHeld = false;
                    }
                }
                m_repeatFinished.reset();
                rawFile.CloseRawDataFile();
                // Checked only after the raw data file is closed, so an aborted repeat does not
                // leave it open.
                if (m_status.aborted.load()) {
                    break;
                }
            }
        }
        // An abort within the steps also comes through here, so the stage gets its saved place and
        // speed back.
        if (moving) {
            (void)m_positioning.RestoreStageAfterMove(savedX, savedY, saveSpeed);
        }
    }
    // Failures leave the position loop by break; turning them into an abort makes End abandon the
    // run.
    if (failure) {
        m_status.aborted.store(true);
    }
    if (!lightHeld) {
        m_lighting.RequestLighting(true);
    }
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        FcsPhaseCounters& c = dataPath.Counters();
        c.ticksLeft = c.ticksLeftFloor = -1;
    }
    // A stop asked for from outside ends without this message.
    if (failure) {
        m_context.ReportError("Measuring aborted");
    }
    m_repeatFinished.reset();
    rawFile.CloseRawDataFile();
    // The focus returns before the stage, in the same order as on the way to a listed position.
    // This happens after an abort as well.
    if (keepStart) {
        (void)m_positioning.MoveFocus(startZ);
        (void)m_positioning.MoveStage(startX, startY);
    }
    // Comes last, when the file is closed and the stage has been sent back, since End closes the
    // acquisition.
    End(m_status.aborted.load());
}

} // namespace mavik
