// The correlation controller's workers: the measurement over positions, kinetics steps and
// repeats with its pause schedule, the pinhole adjustment, the z-scan, the stage and focus
// initialisations and the temperature supervision.
#include <hardware-control/correlation/fcs_controller.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace mavik {

namespace {

// Upper bound in milliseconds for one wait until the hardware stands still. Each use passes it
// through scaled().
constexpr std::int64_t kHardwareWaitMs = 40000;

} // namespace

// Returns the pause in seconds that follows kinetics step `step` (counted from 0). T is the time
// one step takes, its repeats plus one bleaching, and D the wanted length of the whole series, so
// D - K * T is the time to share out. The last step has no pause, and a series that does not fit
// into D runs without pauses. Takes m_lock itself to copy the settings.
double CFcsController::KineticsPause(std::int32_t step) {
    FcsMeasureSettings s;
    {
        platform::CriticalSectionLock guard(m_lock);
        s = m_working;
    }
    const double K = s.KineticsCount;
    if (!s.Kinetics || step + 1 == s.KineticsCount || s.KineticsCount <= 1) {
        return 0.0;
    }
    const double T = s.MeasureRepeatCount * s.MeasureTime + s.BleachTime;
    const double D = s.KineticsMeasureDuration;
    if (D < K * T) {
        return 0.0;
    }
    const double k = step;
    switch (s.KineticsType) {
    case 0:
        // Equal pauses: with K = 4, T = 10 and D = 100, the 60 free seconds give 20 after each of
        // the first three steps.
        return (D - K * T) / (K - 1);
    case 1:
        // Pauses growing linearly. The weights 1 to K - 1 add up to K * (K - 1) / 2, so the pauses
        // add up to D - K * T: K = 4, T = 10, D = 100 gives 10, 20 and 30.
        return (k + 1) * ((D - K * T) / (K * (K - 1)) * 2);
    case 2: {
        if (step <= 0) {
            return 0.0;
        }
        if (s.KineticsCount < 3) {
            return (D - T) - T;
        }
        // Logarithmic spacing: step k + 1 is to begin at T * g^k, and g is chosen so that the last
        // step begins at D - T. With K = 5, T = 10 and D = 90, g is 2 and the steps begin at 0,
        // 10, 20, 40 and 80.
        const double g = std::pow((D - T) / T, 1.0 / (K - 2));
        // Early steps can be due before the steps up to this one could have been measured back to
        // back; they follow without a pause.
        if (T * std::pow(g, k) < T * (k + 1)) {
            return 0.0;
        }
        // The maximum is when this step really began: its planned time, or T * k if the steps
        // before it ran back to back. In the example above, step 2 begins at 20, ends at 30 and
        // the next is due at 40, so the pause is 10; after step 3 it is 30.
        const double pause = T * std::pow(g, k) - std::max(T * std::pow(g, k - 1), T * k) - T;
        return pause > 0.0 ? pause : 0.0;
    }
    default:
        return 0.0;
    }
}

// Adds up the expected length of a run in clock ticks, walking the same position, kinetics and
// repeat loops as RunMeasurement. With onePosition set, no travel is counted. One position without
// kinetics, with 3 repeats of 10 s and 2 s of bleaching, gives 32 s worth of ticks.
std::int64_t CFcsController::EstimateTotalTicks(bool onePosition) {
    FcsMeasureSettings s;
    std::int32_t positions = 1;
    {
        platform::CriticalSectionLock guard(m_lock);
        s = m_working;
        if (!onePosition) {
            if (m_workingCarrier.UsePosArrayInsteadOfCarrier) {
                positions = static_cast<std::int32_t>(m_workingCarrier.positions.size());
            } else {
                // Multiplied in 64 bits, so that large row and column counts cannot overflow. The
                // loop also stops at the end of distribution, which may be shorter than the
                // carrier has wells.
                const std::int64_t wells =
                    std::int64_t{m_workingCarrier.CarrierRows} * m_workingCarrier.CarrierColumns;
                positions = 0;
                for (std::int64_t w = 0; w < wells && w < static_cast<std::int64_t>(
                                                              m_workingCarrier.distribution.size());
                     ++w) {
                    positions += m_workingCarrier.distribution[static_cast<std::size_t>(w)] != 0;
                }
            }
        }
    }
    const std::int32_t K = s.Kinetics ? s.KineticsCount : 1;
    const std::int32_t R = s.MeasureRepeatCount;
    // Each phase is cut to whole ticks on its own, as RunMeasurement does for its targets, so that
    // the rounding of both agrees.
    const auto ticks = [](double seconds) { return static_cast<std::int64_t>(kClock * seconds); };
    std::int64_t total = 0;
    for (std::int32_t p = 0; p < positions; ++p) {
        if (!onePosition) {
            total += ticks(TravelTime(p));
        }
        for (std::int32_t k = 0; k < K; ++k) {
            for (std::int32_t r = 0; r < R; ++r) {
                // Bleaching comes once per kinetics step, before the first repeat; the pause comes
                // once, after the last.
                if (r == 0) {
                    total += ticks(s.BleachTime);
                }
                total += ticks(s.MeasureTime);
                if (r == R - 1) {
                    total += ticks(KineticsPause(k));
                }
            }
        }
    }
    return total;
}

// Takes the light back when it was given up during a long wait. The cue is cleared even if the
// light is already held, so that a cue already served does not end the next wait.
void CFcsController::handleLightingCue(bool& lightHeld) {
    if (!lightHeld) {
        RequestLighting(true);
        lightHeld = true;
    }
    m_lightingCue.reset();
}

// Waits for the end of the current repeat and returns true only for that; a stop, a failed wait or
// a failed stage move gives false. Lighting cues are served on the way. With `moving` set, the
// stage swings about the centre meanwhile, and minusNext carries the side of the next swing over
// to the next repeat.
bool CFcsController::waitForRepeat(platform::StopToken& stop, bool& lightHeld, bool moving,
                                   double centreX, double centreY, bool& movedOnce,
                                   bool& minusNext) {
    // The order fixes the index that waitForAny returns: 0 repeat finished, 1 stop, 2 lighting
    // cue.
    std::array<platform::Event*, 3> events{&m_repeatFinished, &stop.stopEvent(), &m_lightingCue};
    if (!moving) {
        for (;;) {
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
        platform::CriticalSectionLock guard(m_lock);
        distance = m_moveDistance;
        alongY = m_moveAlongY;
    }
    for (;;) {
        // The next swing is commanded only once the last has ended. The end of the repeat is
        // therefore noticed after the following move command, not during the swing.
        while (IsStageBusy()) {
            if (stop.waitForStop(scaled(10))) {
                return false;
            }
        }
        // Half the distance to either side: a distance of 4 about a centre of 10 alternates
        // between 8 and 12, along one axis only.
        const double offset = (minusNext ? -distance : distance) / 2.0;
        minusNext = !minusNext;
        movedOnce = true;
        if (!MoveStage(alongY ? centreX : centreX + offset, alongY ? centreY + offset : centreY)) {
            m_flags.measureAborted.store(true);
            return false;
        }
        // A time-out of 0 only looks at the events; the waiting itself is done in the busy loop
        // above.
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

// Worker body of a measurement. It accepts the start request, then for each position moves the
// stage, waits for the hardware and runs K kinetics steps of R repeats. For a repeat it sets the
// phase targets in the shared counters and waits for m_repeatFinished, for the engine and for the
// client to fetch the results. Once started, every way out passes the clean-up at the end and
// EndMeasurement; an unaccepted start returns before that.
void CFcsController::RunMeasurement(platform::StopToken& stop) {
    const double clock = kClock;
    bool started = false;
    {
        // The request is checked, the counters prepared and the request withdrawn under one lock,
        // so a request starts one run at most. A target of -1 means that no phase is set.
        platform::CriticalSectionLock guard(m_lock);
        if (m_flags.measureStartRequested.load() && m_dataPath.Engine()) {
            FcsPhaseCounters& c = m_dataPath.Counters();
            c.measuringElapsed = c.bleachingElapsed = c.waitingElapsed = 0;
            c.measuringTarget = c.bleachingTarget = c.pauseTarget = c.waitingTarget = -1;
            m_dataPath.LockBuffers(true);
            m_repeatFinished.reset();
            m_flags.measureRunning.store(true);
            started = true;
        }
        m_flags.measureStartRequested.store(false);
    }
    m_lightingCue.reset();
    if (!started) {
        CKyrObject::ReportError("Error during Measure Initialization");
        return;
    }

    // The loops work on copies, so m_lock need not be held across moves and waits that can last
    // minutes.
    FcsMeasureSettings settings;
    FcsCarrierSettings carrier;
    bool onePosition = false;
    bool moving = false;
    std::int32_t positions = 1;
    {
        platform::CriticalSectionLock guard(m_lock);
        FcsPhaseCounters& c = m_dataPath.Counters();
        c.progressPosition = c.progressRepeat = 0;
        c.measuredTicks = 0;
        c.currentRepeat = 0;
        settings = m_working;
        carrier = m_workingCarrier;
        onePosition = m_onePosition;
        moving = m_moveDuringMeasure;
    }
    const std::int32_t R = settings.MeasureRepeatCount;
    const std::int32_t K = settings.Kinetics ? settings.KineticsCount : 1;
    if (!onePosition) {
        if (carrier.UsePosArrayInsteadOfCarrier) {
            positions = static_cast<std::int32_t>(carrier.positions.size());
        } else {
            positions = 0;
            const std::int64_t wells = std::int64_t{carrier.CarrierRows} * carrier.CarrierColumns;
            for (std::int64_t w = 0;
                 w < wells && w < static_cast<std::int64_t>(carrier.distribution.size()); ++w) {
                positions += carrier.distribution[static_cast<std::size_t>(w)] != 0;
            }
        }
    }
    double startX = 0.0;
    double startY = 0.0;
    double startZ = 0.0;
    // The start position is noted only for a position list, and the run returns there only if both
    // stage and focus could be read.
    bool keepStart = false;
    if (!onePosition && carrier.UsePosArrayInsteadOfCarrier) {
        keepStart = ReadStagePosition(startX, startY) && ReadFocusPosition(startZ);
    }

    bool failure = false;
    // The run begins on the footing that the light is on; it is requested again only after it was
    // given up.
    bool lightHeld = true;
    bool movedOnce = false;
    bool minusNext = true;
    for (std::int32_t p = 0; p < positions && !failure && !m_flags.measureAborted.load(); ++p) {
        double x = 0.0;
        double y = 0.0;
        {
            platform::CriticalSectionLock guard(m_lock);
            m_dataPath.Counters().currentPosition = p;
        }
        if (!onePosition) {
            const double travel = TravelTime(p);
            {
                platform::CriticalSectionLock guard(m_lock);
                FcsPhaseCounters& c = m_dataPath.Counters();
                // ticksLeftFloor is the planned rest of the run. Travel is taken off here and each
                // repeat when it begins; from the second position on, ticksLeft is set back to it,
                // which removes drift of the running display.
                c.ticksLeftFloor -= static_cast<std::int64_t>(travel * clock);
            }
            if (carrier.UsePosArrayInsteadOfCarrier) {
                const FcsSamplePosition& position = carrier.positions[static_cast<std::size_t>(p)];
                x = position.x;
                y = position.y;
                double offsetZ = 0.0;
                {
                    platform::CriticalSectionLock guard(m_lock);
                    offsetZ = m_offsetZ;
                }
                if (!MoveFocus(position.z + offsetZ)) {
                    failure = true;
                    break;
                }
            } else {
                std::int32_t row = 0;
                std::int32_t column = 0;
                // p counts the selected wells only, so it has to be turned into a row and column
                // of the carrier.
                if (!SelectedWellToRowColumn(p, row, column)) {
                    CKyrObject::ReportError(
                        "Internal program error during\ncalculation of chamber row and column");
                    failure = true;
                    break;
                }
                // x grows with the column while y falls with the row: with the reference at (10,
                // 50) and gaps of 9, row 1 and column 2 lie at (28, 41).
                x = carrier.CarrierReferencePositionX + carrier.CarrierColumnGap * column;
                y = carrier.CarrierReferencePositionY - carrier.CarrierRowGap * row;
            }
            double offsetX = 0.0;
            double offsetY = 0.0;
            {
                // The offsets are read anew at each position, so a change made during the run
                // applies from the next position on.
                platform::CriticalSectionLock guard(m_lock);
                offsetX = m_offsetX;
                offsetY = m_offsetY;
            }
            x += offsetX;
            y += offsetY;
            if (!MoveStage(x, y)) {
                failure = true;
                break;
            }
        }
        if (!WaitHardwareIdle(&stop.stopEvent(), scaled(kHardwareWaitMs))) {
            failure = true;
            break;
        }
        // Computed ahead of the block below because the estimate takes m_lock itself.
        const std::int64_t total = p == 0 ? EstimateTotalTicks(onePosition) : 0;
        {
            platform::CriticalSectionLock guard(m_lock);
            FcsPhaseCounters& c = m_dataPath.Counters();
            if (p > 0) {
                c.ticksLeft = c.ticksLeftFloor;
            } else {
                c.ticksLeftFloor = c.ticksLeft = total;
            }
        }
        std::int32_t saveSpeed = 0;
        double savedX = 0.0;
        double savedY = 0.0;
        if (moving) {
            if (!SaveStageForMove(savedX, savedY, saveSpeed)) {
                m_flags.measureAborted.store(true);
                failure = true;
                break;
            }
            // Without a position of its own, the run swings about the place where the stage stands
            // now.
            if (onePosition) {
                x = savedX;
                y = savedY;
            }
        }
        for (std::int32_t k = 0; k < K && !m_flags.measureAborted.load(); ++k) {
            const double pause = KineticsPause(k);
            for (std::int32_t r = 0; r < R; ++r) {
                {
                    platform::CriticalSectionLock guard(m_lock);
                    platform::FcsFitEngine* engine = m_dataPath.Engine();
                    // A new engine run must begin before the targets of the repeat are set. On
                    // failure the break leaves the repeat loop, the abort flag ends the kinetics
                    // loop, and the stage is still restored below.
                    if (!engine || platform::failed(engine->BeginRun())) {
                        m_flags.measureAborted.store(true);
                        CKyrObject::ReportError("Error during Correlator Initialization");
                        break;
                    }
                    FcsPhaseCounters& c = m_dataPath.Counters();
                    c.bleachingTarget =
                        r == 0 ? static_cast<std::int64_t>(clock * settings.BleachTime) : 0;
                    c.measuringTarget = static_cast<std::int64_t>(clock * settings.MeasureTime);
                    c.bleachingElapsed = c.measuringElapsed = 0;
                    // Only the last repeat of a step carries the kinetics pause. A pause that
                    // comes to 0 ticks is stored as -1, meaning none.
                    if (r == R - 1) {
                        const auto target = static_cast<std::int64_t>(pause * clock);
                        c.pauseTarget = target > 0 ? target : -1;
                    }
                    c.ticksLeftFloor -= c.bleachingTarget + c.measuringTarget;
                    // Repeats are numbered through all kinetics steps of a position: with R = 3,
                    // step 2 and repeat 1 give 7.
                    c.currentRepeat = k * R + r;
                    m_rawFile.OpenRawDataFile();
                }
                if (!waitForRepeat(stop, lightHeld, moving, x, y, movedOnce, minusNext)) {
                    m_flags.measureAborted.store(true);
                } else {
                    // The engine has taken every word; the client collects the results.
                    for (;;) {
                        std::int32_t finished = 0;
                        platform::FcsFitEngine* engine = m_dataPath.Engine();
                        // A missing engine or a failed query ends the polling just as a finished
                        // engine does, so this loop cannot hang on either.
                        if (!engine || platform::failed(engine->IsFinished(&finished)) ||
                            finished) {
                            break;
                        }
                        if (stop.waitForStop(10)) {
                            m_flags.measureAborted.store(true);
                            break;
                        }
                    }
                    if (!m_flags.measureAborted.load()) {
                        // Cleared only after the engine has finished, so that a signal from an
                        // earlier update does not count. The run is completed after the client has
                        // signalled, not before.
                        m_buffersActualized.reset();
                        std::array<platform::Event*, 2> events{&m_buffersActualized,
                                                               &stop.stopEvent()};
                        if (platform::waitForAny(events, -1) != 0) {
                            m_flags.measureAborted.store(true);
                        } else if (platform::FcsFitEngine* engine = m_dataPath.Engine()) {
                            (void)engine->CompleteRun();
                        }
                    }
                }
                bool giveBack = false;
                {
                    platform::CriticalSectionLock guard(m_lock);
                    const FcsPhaseCounters& c = m_dataPath.Counters();
                    // The light is given back only if more than two seconds of waiting remain:
                    // with a target of 10 s it goes off at 3 s elapsed, but stays on at 8 s.
                    giveBack =
                        c.waitingTarget > c.waitingElapsed + static_cast<std::int64_t>(2 * clock);
                }
                if (giveBack) {
                    // An old cue has to go before the light does, or waitForRepeat would switch it
                    // on again at once.
                    m_lightingCue.reset();
                    if (lightHeld) {
                        RequestLighting(false);
                        lightHeld = false;
                    }
                }
                m_repeatFinished.reset();
                m_rawFile.CloseRawDataFile();
                // Tested after the event is reset and the file closed, so an aborted repeat leaves
                // both as a finished one does.
                if (m_flags.measureAborted.load()) {
                    break;
                }
            }
        }
        if (moving) {
            (void)RestoreStageAfterMove(savedX, savedY, saveSpeed);
        }
    }
    // A failure also counts as an abort and is reported below; a stop ends the run without that
    // message.
    if (failure) {
        m_flags.measureAborted.store(true);
    }
    if (!lightHeld) {
        RequestLighting(true);
    }
    {
        platform::CriticalSectionLock guard(m_lock);
        FcsPhaseCounters& c = m_dataPath.Counters();
        c.ticksLeft = c.ticksLeftFloor = -1;
    }
    if (failure) {
        CKyrObject::ReportError("Measuring aborted");
    }
    m_repeatFinished.reset();
    m_rawFile.CloseRawDataFile();
    if (keepStart) {
        (void)MoveFocus(startZ);
        (void)MoveStage(startX, startY);
    }
    EndMeasurement(m_flags.measureAborted.load());
}

// Gives the simulated input a bell-shaped count rate over the scan, so that a scan without real
// light has a maximum to find. x runs from -2.5 to 2.5: with n = 5 the rate is about 25048 Hz at i
// = 0, 30240 at i = 1 and 50000 at i = 2. Does nothing without a processor.
void CFcsController::setSimulatedRate(std::int32_t channel, std::int32_t i, std::int32_t n) {
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    if (!processor) {
        return;
    }
    // A single position stands at the top of the bell.
    const double fraction = n > 1 ? static_cast<double>(i) / (n - 1) : 0.5;
    const double x = 5.0 * (fraction - 0.5);
    processor->SetSimulationFrequency(channel, 25000.0 * (1.0 + std::exp(-(x * x))));
}

// Samples one scan position: sets the counter picked by `target` to the number of ticks and blocks
// until `done` is signalled. Returns false on a stop. Target and event are set under one lock, so
// that a leftover signal does not end the new step.
bool CFcsController::sampleStep(std::int64_t FcsPhaseCounters::*target, std::int64_t ticks,
                                platform::Event& done, platform::StopToken& stop) {
    {
        platform::CriticalSectionLock guard(m_lock);
        m_dataPath.Counters().*target = ticks;
        done.reset();
    }
    std::array<platform::Event*, 2> events{&done, &stop.stopEvent()};
    return platform::waitForAny(events, -1) == 0;
}

// Common end of both scans. It sets the abort flag but never clears it, and puts back the
// simulated rate that setSimulatedRate changed.
void CFcsController::finishScan(bool stoppedEarly, std::atomic<bool>& aborted,
                                platform::Event& done, std::int32_t channel, double savedRate) {
    if (stoppedEarly) {
        aborted.store(true);
    }
    done.reset();
    if (DeviceHandle<ICorrelationProcessorRole> processor = dsp()) {
        processor->SetSimulationFrequency(channel, savedRate);
    }
}

// Worker body of the pinhole adjustment: sets the diameter, then steps one axis through n
// positions and samples each for one second. Any failed move, wait or sample ends the scan early,
// which counts as an abort.
void CFcsController::RunPinholeAdjust(platform::StopToken& stop) {
    std::int32_t channel = 0;
    std::int32_t axis = 0;
    std::int32_t n = 0;
    double diameter = 0.0;
    double start = 0.0;
    double step = 0.0;
    {
        platform::CriticalSectionLock guard(m_lock);
        channel = m_pinholeChannel;
        axis = m_pinholeAxis;
        n = m_pinholePositions;
        diameter = m_pinholeDiameter;
        start = m_pinholeStart;
        step = m_pinholeStepSize;
    }
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    // Read before the first setSimulatedRate, because finishScan has to restore it.
    const double savedRate = processor ? processor->GetSimulationFrequency(channel) : 0.0;
    bool started = false;
    {
        platform::CriticalSectionLock guard(m_lock);
        if (m_flags.pinholeStartRequested.load()) {
            FcsPhaseCounters& c = m_dataPath.Counters();
            c.pinholeElapsed = c.pinholeCount = 0;
            c.pinholeTarget = -1;
            m_flags.pinholeRunning.store(true);
            started = true;
        }
    }
    // Axis number 3 stands for the diameter here; it is set once, before the axis under adjustment
    // is stepped.
    if (started && MovePinholeAxis(channel, 3, diameter)) {
        (void)WaitHardwareIdle(&stop.stopEvent(), scaled(kHardwareWaitMs));
    }
    m_flags.pinholeStartRequested.store(false);
    if (!started) {
        CKyrObject::ReportError("Error during Measure Initialization");
        return;
    }
    std::int32_t done = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        setSimulatedRate(channel, i, n);
        // Positions are computed from the start rather than summed up: start 100 and step 20 give
        // 100, 120, 140 and so on.
        if (!MovePinholeAxis(channel, axis, start + i * step) ||
            !WaitHardwareIdle(&stop.stopEvent(), scaled(kHardwareWaitMs))) {
            break;
        }
        if (!sampleStep(&FcsPhaseCounters::pinholeTarget, static_cast<std::int64_t>(kClock),
                        m_pinholeStep, stop)) {
            break;
        }
        ++done;
    }
    // `done` counts fully sampled positions, so anything short of n marks the scan as aborted.
    finishScan(done < n, m_flags.pinholeAborted, m_pinholeStep, channel, savedRate);
    EndPinholeAdjust(m_flags.pinholeAborted.load());
}

// Worker body of the z-scan: drives the focus through n evenly spaced heights from start to end,
// both shifted by m_offsetZ, and samples each for half a second. It ends through finishScan like
// the pinhole adjustment.
void CFcsController::RunZScan(platform::StopToken& stop) {
    std::int32_t channel = 0;
    std::int32_t n = 0;
    double start = 0.0;
    double end = 0.0;
    double offsetZ = 0.0;
    bool started = false;
    {
        platform::CriticalSectionLock guard(m_lock);
        channel = m_zScanChannel;
        n = m_zScanPositions;
        start = m_zScanStart;
        end = m_zScanEnd;
        offsetZ = m_offsetZ;
        if (m_flags.zScanStartRequested.load()) {
            FcsPhaseCounters& c = m_dataPath.Counters();
            c.zScanElapsed = c.zScanCount = 0;
            c.zScanTarget = -1;
            m_flags.zScanRunning.store(true);
            started = true;
        }
        m_flags.zScanStartRequested.store(false);
    }
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    const double savedRate = processor ? processor->GetSimulationFrequency(channel) : 0.0;
    if (!started) {
        CKyrObject::ReportError("Error during Measure Initialization");
        return;
    }
    std::int32_t done = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        setSimulatedRate(channel, i, n);
        // A single position stands at the start, which also avoids dividing by n - 1 = 0. With n =
        // 5, start 0, end 10 and no offset, the heights are 0, 2.5, 5, 7.5 and 10.
        const double z = n == 1 ? start + offsetZ : start + offsetZ + i * (end - start) / (n - 1);
        if (!MoveFocus(z)) {
            break;
        }
        bool stopped = false;
        // Waits at most 50 polls of 100 ms, 5 s before scaling, and then samples in any case. Only
        // a stop ends the scan here.
        for (std::int32_t poll = 0; poll < 50 && IsFocusBusy(); ++poll) {
            if (stop.waitForStop(scaled(100))) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            break;
        }
        if (!sampleStep(&FcsPhaseCounters::zScanTarget, static_cast<std::int64_t>(kClock * 0.5),
                        m_zScanStep, stop)) {
            break;
        }
        ++done;
    }
    finishScan(done < n, m_flags.zScanAborted, m_zScanStep, channel, savedRate);
    EndZScan(m_flags.zScanAborted.load());
}

// Worker body that finds the lower stage limit and takes it as the zero of the stage coordinates.
// The limit search runs without m_lock; the lock is taken only to store the result.
void CFcsController::RunStageInit(platform::StopToken& stop) {
    DeviceHandle<IStageRole> stage = stageDevice();
    if (!stage) {
        CKyrObject::ReportError("Stage is inaccessible");
    } else {
        if (DeviceHandle<IFocusRole> focus = focusDevice()) {
            (void)focus->WorkPosition(true);
        }
        double x = 0.0;
        double y = 0.0;
        if (stage->bFindLowerLimitRawCoords(&x, &y)) {
            platform::CriticalSectionLock guard(m_lock);
            m_flags.stageInitialized.store(true);
            // Raw micrometres become metres with the sign of the axis direction: -1500 with
            // direction -1 gives 0.0015.
            m_stageZeroX = stage->DirectionX() * x * 1e-6;
            // A search that failed because of a stop is no error and is not reported.
            m_stageZeroY = stage->DirectionY() * y * 1e-6;
        } else if (!stop.stopRequested()) {
            CKyrObject::ReportError("Can not find lower stage limit");
        }
    }
    // Cleared on every path, also when the stage is missing or the search failed, so that the
    // controller does not stay in initialisation.
    m_flags.initializationRunning.store(false);
}

// The counterpart of RunStageInit for the focus: the lower end becomes m_focusZero, in metres and
// without a direction factor (250 becomes 0.00025).
void CFcsController::RunFocusInit(platform::StopToken& stop) {
    DeviceHandle<IFocusRole> focus = focusDevice();
    if (!focus) {
        CKyrObject::ReportError("Focus is inaccessible");
    } else {
        double z = 0.0;
        if (focus->FindEndPos(z, true)) {
            platform::CriticalSectionLock guard(m_lock);
            m_flags.focusInitialized.store(true);
            m_focusZero = z * 1e-6;
        } else if (!stop.stopRequested()) {
            CKyrObject::ReportError("Can not find lower focus drive limit");
        }
    }
    m_flags.initializationRunning.store(false);
}

// Worker body that keeps the light disabled while the sensor is too warm. The limit is read once
// at the start. Without a sensor or a limit the light is disabled and the worker ends, so nothing
// in this method enables it again.
void CFcsController::RunTemperatureMonitor(platform::StopToken& stop) {
    DeviceHandle<ITemperatureSensorRole> sensor = m_services.devices->Find<ITemperatureSensorRole>(
        BootSlot::TemperatureSensors, kFcsTemperatureSensorName);
    double limit = 0.0;
    if (!sensor || !sensor->GetTemperatureLimit(limit)) {
        CKyrObject::ReportError("No temperature sensor available");
        SetLightingDisabled(true);
        m_overTemperature.store(true);
        m_overTemperaturePulse.exchange(true);
        return;
    }
    while (!stop.stopRequested()) {
        double temperature = 0.0;
        // A failed reading counts as too warm. The limit itself is still allowed: with a limit of
        // 40, 40.0 passes and 40.1 does not.
        if (!sensor->GetTemperature(temperature) || temperature > limit) {
            // The pulse is raised at every bad reading, whereas the light is switched only when
            // the state changes.
            m_overTemperaturePulse.exchange(true);
            if (!m_overTemperature.load()) {
                SetLightingDisabled(true);
                m_overTemperature.store(true);
            }
        } else if (m_overTemperature.load()) {
            SetLightingDisabled(false);
            m_overTemperature.store(false);
        }
        // Sets the pace of one reading per second before scaling, and lets a stop end the wait
        // early.
        if (stop.waitForStop(scaled(1000))) {
            break;
        }
    }
}

} // namespace mavik
