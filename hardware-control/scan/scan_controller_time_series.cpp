// The scan controller's time series: the scan thread's state machine, the processor's events
// and trigger inputs, trigger commands and the trigger table, the interval between stacks in
// stack-loop mode, and the scan state reported to clients.
#include <hardware-control/scan/scan_controller.h>

#include <cmath>

namespace mavik {

namespace {
// The pause between two passes of the scan thread, so a timed start or stop is noticed up to about
// 100 ms after it falls due.
constexpr std::int32_t kScanThreadPassMs = 100;
constexpr std::int32_t kPollMs = 10;
constexpr std::int64_t kScanThreadStopMs = 5000;
constexpr double kShownRemaining = 0.1;  // s
constexpr double kRemainingChange = 0.2; // s
// Intervals closer together than this count as equal, so rounding does not produce an entry in the
// event list.
constexpr double kIntervalChange = 1e-6; // s
constexpr std::int32_t kStartOnTrigger = 3;
constexpr std::int32_t kStartAtTime = 4;
constexpr std::int32_t kStopOnTrigger = 1;
constexpr std::int32_t kStopAtTime = 2;

// Event codes of the event list.
constexpr std::int32_t kLogIntervalChanged = 1;
constexpr std::int32_t kLogBleachStarted = 2;
constexpr std::int32_t kLogBleachEnded = 3;
constexpr std::int32_t kLogMarker = 4;

// Processor event kinds.
constexpr std::int32_t kDspIntervalChanged = 10;
constexpr std::int32_t kDspBleachStarted = 11;
constexpr std::int32_t kDspBleachEnded = 12;
constexpr std::int32_t kDspScanStarted = 13;
constexpr std::int32_t kDspScanStopped = 14;

// The fraction of an OLE date is the time of day, and it counts forward even when the date is
// negative, hence the absolute value: 45000.75 gives 0.75 (18:00) and -1.25 gives 0.25 (06:00).
double timeOfDay(double oleDate) {
    return std::abs(oleDate - std::trunc(oleDate));
}
} // namespace

// ---- helpers ---------------------------------------------------------------------------------

bool CScanController::startsImmediately() const {
    // Outside a time series the start event is ignored, whatever value the recording still holds.
    return !isTimeSeries() || m_recording.values.StartScanEvent == 0;
}

bool CScanController::hasStopEvent() const {
    return isTimeSeries() && m_recording.values.StopScanEvent != 0;
}

std::int32_t CScanController::runningState() const {
    return hasStopEvent() ? kSeriesRunningWaitStop : kSeriesRunning;
}

// A missing processor counts as a stop request, so the loops that poll this end instead of waiting
// for a device that cannot answer.
bool CScanController::stopRequestedOnProcessor() {
    IScanProcessorRole* processor = m_devices.Processor();
    return !processor || processor->IsStopRequested();
}

std::int32_t CScanController::TimeSeriesState() {
    std::lock_guard lock(m_lock);
    return m_series.state;
}

bool CScanController::timedEventDue(double wanted) {
    const double reference = m_series.referenceDate;
    const double day =
        std::floor(reference) + (timeOfDay(reference) < timeOfDay(wanted) ? 0.0 : 1.0);
    const double now = m_services->NowOleDate();
    if (now < day + timeOfDay(wanted))
        return false;
    // Moving the reference makes the event fire once per day: after firing at 100.7501 the same
    // wanted time 0.75 is next due at 101.75.
    m_series.referenceDate = now;
    return true;
}

void CScanController::logEvent(std::int32_t code, std::int32_t value, double extra,
                               std::uint64_t stamp) {
    // The masked unsigned difference stays right when the stamp counter wraps once: with mask
    // 0xFFFF, start 0xFFF0 and stamp 0x0010 it gives 0x20, that is 32 ticks.
    const double seconds = static_cast<double>((stamp - m_stampStart) & m_stampMask) * m_stampTick;
    (void)m_grab.AddScanEvent(seconds, code, value, extra);
}

void CScanController::setTimeBetweenStacksOfActiveTracks(double seconds) {
    for (CScanTrack* track : m_recording.ActiveTracks())
        track->values.TimeBetweenStacks = seconds;
}

// Returns the timer's position counted from 1, or 0 when no timer listens to the input. The loop
// runs to the end, so the last of several timers with the same input wins.
std::int32_t CScanController::timerPositionForInput(std::int32_t input) const {
    std::int32_t position = 0;
    for (std::size_t i = 0; i < m_recording.timers.size(); ++i)
        if (m_recording.timers[i].values.TriggerIn == input)
            position = static_cast<std::int32_t>(i) + 1;
    return position;
}

// ---- trigger commands and the trigger table --------------------------------------------------

bool CScanController::SendTriggerCommand(std::int32_t command, std::int32_t line) {
    // Sends a command together with the mask of its output line. It takes m_lock itself, so
    // callers work out command and line under the lock and call this after releasing it.
    bool paused = false;
    {
        std::lock_guard lock(m_lock);
        paused = m_series.paused;
    }
    std::int32_t word = command;
    std::int32_t mask = scan::TriggerLineMask(line);
    // With no line to drive, or during a pause, a bare pulse has nothing left to do and counts as
    // sent. A start or stop must still reach the processor, so it goes out with the pulse output
    // bits removed and an empty mask.
    if (mask == 0 || paused) {
        if (command == kTriggerPulse)
            return true;
        word = command & ~scan::trigger_bits::kPulseOutputs;
        mask = 0;
    }
    IScanProcessorRole* processor = m_devices.Processor();
    if (processor && processor->SetControlPair(word, mask))
        return true;
    // A command that did not get through ends the series: the scan is halted, and the ended state
    // makes the scan thread leave at its next pass.
    Halt();
    std::lock_guard lock(m_lock);
    m_series.state = kSeriesEnded;
    return false;
}

// Builds the complete table from the recording and the series state, then sends just the entries
// that differ from the cached one. It takes m_lock for short reads, so it must be called without
// the lock.
bool CScanController::UpdateTriggerTable() {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    const wire::ScanRecordingRecord& r = m_recording.values;
    scan::TriggerTableInput in;
    in.processorDriven = !m_run.stackLoop;
    in.stopPending = IsStopPending();
    // Outside a time series the start and stop events keep the defaults of the input structure, so
    // leftover settings in the recording have no effect on the table.
    if (isTimeSeries()) {
        in.startEvent = r.StartScanEvent;
        in.stopEvent = r.StopScanEvent;
    }
    in.startIn = r.StartScanTriggerIn;
    in.stopIn = r.StopScanTriggerIn;
    in.startOut = r.StartScanTriggerOut;
    in.stopOut = r.StopScanTriggerOut;
    GrabRect rect;
    // The bleach entries need both an acquired bleach track and a mask rectangle from the grab;
    // without a bleach region the track's trigger lines stay out of the table.
    if (CScanTrack* bleach = FirstActiveBleachTrack(); bleach && m_grab.GetMaskRect(true, rect)) {
        in.bleachTrack = true;
        in.bleachIn = bleach->values.TriggerIn;
        in.bleachOut = bleach->values.TriggerOut;
        in.bleachAfterScan =
            bleach->values.IsBleachAfterScanNumber != 0 ? bleach->values.BleachScanNumber : -1;
    }
    for (const CScanTimer& timer : m_recording.timers)
        in.timers.push_back({timer.values.TriggerIn, timer.values.TriggerOut,
                             static_cast<float>(timer.values.TimeInterval)});
    for (const CScanMarker& marker : m_recording.markers)
        in.markers.push_back({marker.values.TriggerIn, marker.values.TriggerOut});
    {
        std::lock_guard lock(m_lock);
        // Markers are switched off once the series is stopping or has ended.
        in.markersActive = m_series.state != kSeriesStopping && m_series.state != kSeriesEnded;
    }
    for (std::size_t i = 0; i < in.userTrigger.size(); ++i)
        in.userTrigger[i] = m_userTriggerEvents[i].load();
    const scan::TriggerTable wanted = scan::BuildTriggerTable(in);
    bool ok = true;
    // The call stands before "&& ok", so the remaining entries are still sent after one of them
    // fails, and the result reports the failure.
    for (const scan::TriggerTableCommand& c : scan::TriggerTableChanges(m_triggerCache, wanted))
        ok = processor->SetChannelSetup(c.entry, c.flags, c.set, c.integer, c.value, c.mask) && ok;
    m_triggerCache = wanted;
    return ok;
}

// ---- the scan thread -------------------------------------------------------------------------

void CScanController::startSeriesLocked() {
    // The caller holds m_lock. In stack-loop mode the start is left as a flag for the loop and the
    // series counts as running at once; otherwise the state stays at start sent until the
    // processor reports kDspScanStarted.
    if (m_run.stackLoop) {
        m_run.startTriggerPending.store(true);
        m_series.state = runningState();
    } else {
        m_series.state = kSeriesStartSent;
    }
}

// One step of the state machine; false ends the scan thread. Decisions are made under m_lock, but
// sending a command and halting are put off until it is released, because SendTriggerCommand takes
// the lock itself.
bool CScanController::ScanThreadPass() {
    ReportScanState();
    std::int32_t command = 0;
    std::int32_t line = 0;
    bool halt = false;
    {
        std::lock_guard lock(m_lock);
        const wire::ScanRecordingRecord& r = m_recording.values;
        const bool paused = m_series.paused;
        std::int32_t& state = m_series.state;
        const auto startNow = [&] {
            startSeriesLocked();
            if (!m_run.stackLoop) {
                command = kTriggerStart;
                line = r.StartScanTriggerOut;
            }
        };
        // The loopState argument matters in stack-loop mode alone. When the processor drives the
        // scan, the state becomes stop sent, and the processor's kDspScanStopped event later picks
        // the waiting state.
        const auto stopNow = [&](std::int32_t loopState) {
            if (m_run.stackLoop) {
                m_run.stopTriggerPending.store(true);
                state = loopState;
            } else {
                command = kTriggerStop;
                line = r.StopScanTriggerOut;
                state = kSeriesStopSent;
            }
        };
        switch (state) {
        case kSeriesWaitImmediate:
        case kSeriesWaitStart:
            // A pause holds back starts, including timed ones, but a stop request still ends the
            // thread.
            if (paused)
                return !stopRequestedOnProcessor();
            // The start event was taken away while the series was waiting for it, so nothing is
            // left to wait for and the scan starts now.
            if (state == kSeriesWaitStart && startsImmediately()) {
                startNow();
                break;
            }
            // The reverse change: a start event set before the scan has begun turns the immediate
            // start into a wait.
            if (!startsImmediately())
                state = kSeriesWaitStart;
            // The event kind is tested first because timedEventDue moves the reference date when
            // it returns true.
            if (r.StartScanEvent == kStartAtTime && timedEventDue(r.StartScanTime)) {
                startNow();
                break;
            }
            if (stopRequestedOnProcessor())
                return false;
            break;
        case kSeriesRunning:
        case kSeriesRunningWaitStop:
            // A stop event may be added while the series runs; from then on the state shows that a
            // stop is awaited, which the removal check below depends on.
            if (state == kSeriesRunning && hasStopEvent())
                state = kSeriesRunningWaitStop;
            if (paused)
                return !stopRequestedOnProcessor();
            // The awaited stop event was removed, which stops the current run. The stack loop then
            // goes back to waiting for a start, unlike the timed stop below, which leads to the
            // end of the series.
            if (state == kSeriesRunningWaitStop && !hasStopEvent()) {
                stopNow(startsImmediately() ? kSeriesWaitImmediate : kSeriesWaitStart);
                break;
            }
            if (r.StopScanEvent == kStopAtTime && timedEventDue(r.StopScanTime)) {
                stopNow(kSeriesStopping);
                break;
            }
            if (stopRequestedOnProcessor())
                return false;
            break;
        case kSeriesStopping: {
            IScanProcessorRole* processor = m_devices.Processor();
            // A dummy processor has nothing outstanding.
            if (!processor || processor->IsDummy() || processor->IsProcessorIdle()) {
                halt = true;
                state = kSeriesEnded;
            }
            break;
        }
        case kSeriesEnded:
            return false;
        default: // start or stop sent: the processor goes on by itself
            if (stopRequestedOnProcessor())
                return false;
            break;
        }
    }
    if (command != 0)
        (void)SendTriggerCommand(command, line);
    if (halt)
        Halt();
    return true;
}

// Joins an earlier thread first, so two passes of the state machine do not run side by side. When
// the services want no scan thread, none is created.
void CScanController::startScanThread() {
    stopScanThread();
    if (!m_services->ScanThreadRuns())
        return;
    m_scanThread = std::make_unique<platform::WorkerThread>("scan thread");
    const platform::Status started = m_scanThread->start([this](platform::StopToken& token) {
        // The wait comes before the pass, so the first pass runs about 100 ms after the start, and
        // a stop request cuts the wait short.
        while (!token.waitForStop(kScanThreadPassMs))
            if (!ScanThreadPass())
                return;
    });
    // Without this thread timed events and the end of the series would go unnoticed, so a failed
    // start halts the scan.
    if (!started) {
        m_scanThread.reset();
        m_services->ReportError("Low on memory");
        Halt();
    }
}

// Does nothing without a thread, which lets startScanThread call it unconditionally. The join is
// limited to 5 seconds, and running over that is reported.
void CScanController::stopScanThread() {
    if (!m_scanThread)
        return;
    if (!m_scanThread->stopAndJoin(kScanThreadStopMs))
        m_services->ReportError("The scan thread did not end in time");
    m_scanThread.reset();
}

// ---- processor events and trigger inputs -----------------------------------------------------

void CScanController::OnDspEvent(std::int32_t kind, std::uint64_t stamp, std::int32_t integer,
                                 float value) {
    // Turns processor events into state changes, log entries and client events. Kinds not handled
    // here are ignored without a state report.
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Kinds 0 to 3 are the trigger inputs counted from 0, while OnTriggerIn and the recording
        // count from 1: kind 2 is input 3.
        OnTriggerIn(kind + 1, stamp);
        ReportScanState();
        return;
    case kDspIntervalChanged:
        // In stack-loop mode OnTriggerIn applies and announces a new interval and
        // WaitForNextInterval logs it, so handling the processor's event too would do it twice.
        if (m_run.stackLoop)
            return;
        logEvent(kLogIntervalChanged, 0, value, stamp);
        setTimeBetweenStacksOfActiveTracks(value);
        // Clients get the position of the timer that caused the change. An integer outside 0 to 3
        // names no input and is reported as position 0.
        m_services->FireEvent(kEventTimeIntervalChanged, integer >= 0 && integer <= 3
                                                             ? timerPositionForInput(integer + 1)
                                                             : 0);
        return;
    case kDspBleachStarted:
        logEvent(kLogBleachStarted, 0, 0.0, stamp);
        ReportScanState();
        return;
    case kDspBleachEnded:
        logEvent(kLogBleachEnded, 0, 0.0, stamp);
        // After a bleach outside a scan nothing else needs the light, so the bleach region is
        // dropped and the shutters close. During a scan both are left as they are.
        if (!IsScanning()) {
            m_grab.UseBleachRoi(false);
            (void)SetMainShutters(false, false);
        }
        ReportScanState();
        return;
    case kDspScanStarted: {
        std::lock_guard lock(m_lock);
        // The stack loop sets its running state itself, so there the processor's event counts just
        // when a start was sent and is still unconfirmed.
        if (!m_run.stackLoop || m_series.state == kSeriesStartSent)
            m_series.state = runningState();
        break;
    }
    case kDspScanStopped: {
        std::lock_guard lock(m_lock);
        // A series that is stopping keeps its state so that ScanThreadPass can finish it.
        // Otherwise the series returns to waiting, and a later start event can begin another run.
        if (m_series.state != kSeriesStopping)
            m_series.state = startsImmediately() ? kSeriesWaitImmediate : kSeriesWaitStart;
        break;
    }
    default:
        return;
    }
    // The two state cases have left their lock scope by now, which matters because ReportScanState
    // takes m_lock itself.
    ReportScanState();
}

void CScanController::OnTriggerIn(std::int32_t input, std::uint64_t stamp) {
    // Client events for an enabled input are fired in both modes and also during a pause, hence
    // before the checks below.
    if (input >= 1 && input <= scan::kTriggerInputs &&
        m_userTriggerEvents[static_cast<std::size_t>(input - 1)].load())
        m_services->FireEvent(kEventUserTrigger, input);
    bool paused = false;
    {
        std::lock_guard lock(m_lock);
        paused = m_series.paused;
    }
    if (m_run.stackLoop && paused)
        return;
    if (m_run.stackLoop) {
        bool marked = false;
        // Every marker on this input sends its own output pulse, but together they make one log
        // entry. The logged number counts from 0, so input 3 is logged as 2.
        for (const CScanMarker& marker : m_recording.markers)
            if (marker.values.TriggerIn == input) {
                (void)SendTriggerCommand(kTriggerPulse, marker.values.TriggerOut);
                marked = true;
            }
        if (marked)
            logEvent(kLogMarker, input - 1, 0.0, stamp);
    }
    if (!m_run.stackLoop)
        return;
    if (const std::int32_t position = timerPositionForInput(input); position > 0) {
        const CScanTimer& timer = m_recording.timers[static_cast<std::size_t>(position - 1)];
        // WaitForNextInterval reads the track's interval again at each poll, so the new value
        // already applies to the wait in progress.
        setTimeBetweenStacksOfActiveTracks(timer.values.TimeInterval);
        (void)SendTriggerCommand(kTriggerPulse, timer.values.TriggerOut);
        m_services->FireEvent(kEventTimeIntervalChanged, position);
    }
    const wire::ScanRecordingRecord& r = m_recording.values;
    if (!paused) {
        std::lock_guard lock(m_lock);
        std::int32_t& state = m_series.state;
        // Start and stop are alternatives of one test, so a trigger does at most one of them. With
        // input 2 set for both, the first pulse starts the run and the second stops it.
        if ((state == kSeriesWaitImmediate || state == kSeriesWaitStart) &&
            r.StartScanEvent == kStartOnTrigger && input == r.StartScanTriggerIn) {
            state = runningState();
            m_run.startTriggerPending.store(true);
        } else if ((state == kSeriesRunning || state == kSeriesRunningWaitStop) &&
                   r.StopScanEvent == kStopOnTrigger && input == r.StopScanTriggerIn) {
            // After a triggered stop the series waits again rather than ending, so the next start
            // trigger can begin a new run.
            state = startsImmediately() ? kSeriesWaitImmediate : kSeriesWaitStart;
            m_run.stopTriggerPending.store(true);
        }
    }
    // The request is just a stored track index; WaitForNextInterval calls serveBleachRequest while
    // it polls.
    if (CScanTrack* bleach = FirstActiveBleachTrack();
        bleach && bleach->values.UseBleachParameters != 0 && bleach->values.TriggerIn == input)
        m_run.bleachRequest.store(TrackIndexOf(*bleach));
}

// Sets the interval in seconds; -1 or less means pause, and any larger value also ends a pause.
void CScanController::SetTimeBetweenStacks(float seconds) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (seconds <= -1.0f) {
        {
            std::lock_guard lock(m_lock);
            m_series.paused = true;
        }
        if (processor)
            (void)processor->SetTimeInterval(seconds);
        return;
    }
    // An interval of practically zero makes the grab store every line; the tiny limit stands in
    // for an exact comparison with zero.
    m_grab.SetStoreEveryLine(seconds < 1e-20f);
    if (processor)
        (void)processor->SetTimeInterval(seconds);
    std::int32_t command = 0;
    std::int32_t line = 0;
    {
        std::lock_guard lock(m_lock);
        // The pause must be cleared before the command at the end goes out, because
        // SendTriggerCommand drops pulses while paused.
        m_series.paused = false;
        if (m_series.state == kSeriesWaitStart && startsImmediately()) {
            if (m_run.stackLoop) {
                m_series.state = runningState();
            } else {
                m_series.state = kSeriesStartSent;
                command = kTriggerStart;
                line = m_recording.values.StartScanTriggerOut;
            }
        } else if (m_series.startTriggerAfterPause) {
            // A start pulse held back by the pause is sent now, and clearing the flag keeps it
            // from being repeated at the next resume.
            m_series.startTriggerAfterPause = false;
            command = kTriggerPulse;
            line = m_recording.values.StartScanTriggerOut;
        }
    }
    if (command != 0)
        (void)SendTriggerCommand(command, line);
}

// ---- stack-loop mode (grab thread) -----------------------------------------------------------

bool CScanController::WaitForNextInterval() {
    // Waits until the next stack is due. True means go on, which includes a served bleach request;
    // false means a stop was requested. m_lock is held for short sections and not while sleeping.
    double b = 0.0;
    for (;;) {
        if (stopRequestedOnProcessor())
            return false;
        const CScanTrack* track = TrackByIndex(m_currentTrackIndex);
        b = track ? track->values.TimeBetweenStacks : 0.0;
        // An interval of -1 or less is a pause: the loop then just polls for a stop or for a new
        // interval.
        if (b > -1.0) {
            if (serveBleachRequest())
                return true;
            bool changed = false;
            bool leave = false;
            {
                std::lock_guard lock(m_lock);
                if (std::abs(b - m_series.interval) > kIntervalChange) {
                    m_series.interval = b;
                    changed = true;
                }
                const double elapsed = (m_services->TickMs() - m_series.referenceMs) / 1000.0;
                // In interval mode, being late by more than a whole interval restarts the count
                // from now, so missed stacks are not made up in a burst. With b = 10 s, 21 s
                // elapsed resets the reference, while 12 s falls through to the normal end of the
                // wait.
                if (!m_delayMode && elapsed > 2.0 * b) {
                    m_series.referenceMs = m_services->TickMs();
                    m_series.remaining = 0.0;
                    m_series.remainingShown = false;
                    return true;
                }
                if (elapsed >= b) {
                    leave = true;
                } else {
                    m_series.remaining = b - elapsed;
                    // A rest below 0.1 s is not shown to clients as waiting.
                    m_series.remainingShown = m_series.remaining >= kShownRemaining;
                }
            }
            if (changed) {
                IScanProcessorRole* processor = m_devices.Processor();
                // The processor's clock counts milliseconds and the event list seconds.
                const double now = processor ? processor->GetSysTime() * 0.001 : 0.0;
                (void)m_grab.AddScanEvent(now, kLogIntervalChanged, 0, b);
            }
            if (leave)
                break;
            ReportScanState();
        }
        m_services->SleepMs(kPollMs);
    }
    {
        std::lock_guard lock(m_lock);
        // Advancing by the interval rather than to the present time keeps the stacks on a fixed
        // grid: 12 s into a 10 s interval, the next stack is due in 8 s. In delay mode the
        // reference is left to RestartInterval.
        if (!m_delayMode)
            m_series.referenceMs += static_cast<std::int64_t>(std::llround(b * 1000.0));
        m_series.remaining = 0.0;
        m_series.remainingShown = false;
    }
    ReportScanState();
    return true;
}

// Counts the coming wait from now. The full interval is set as the remaining time, and
// NoteRemainingInterval then decides whether it is long enough to show.
void CScanController::RestartInterval() {
    const CScanTrack* track = TrackByIndex(m_currentTrackIndex);
    std::lock_guard lock(m_lock);
    m_series.referenceMs = m_services->TickMs();
    m_series.remaining = track ? track->values.TimeBetweenStacks : 0.0;
}

void CScanController::NoteRemainingInterval() {
    {
        std::lock_guard lock(m_lock);
        m_series.remainingShown = m_series.remaining >= kShownRemaining;
    }
    ReportScanState();
}

// Also true when the series itself is stopping or over, even though the processor has no stop
// request. Takes m_lock, so call it without the lock.
bool CScanController::IsStopPending() {
    if (stopRequestedOnProcessor())
        return true;
    std::lock_guard lock(m_lock);
    return m_series.state == kSeriesStopping || m_series.state == kSeriesEnded;
}

// The pause is tested before the stop, so false means a stop arrived during a pause; without a
// pause the result is true even when a stop is requested.
bool CScanController::WaitWhilePaused() {
    for (;;) {
        {
            std::lock_guard lock(m_lock);
            if (!m_series.paused)
                return true;
        }
        if (stopRequestedOnProcessor())
            return false;
        m_services->SleepMs(kPollMs);
    }
}

// ---- scan state ------------------------------------------------------------------------------

std::int32_t CScanController::computeScanState() {
    // Outside a time series there are no waits or pauses to report. Inside one the order of the
    // tests sets the priority: bleaching hides a pause, and a pause is reported even when no scan
    // runs.
    if (!isTimeSeries())
        return IsBleaching() ? eBleaching : IsScanning() ? eScanning : eReady;
    if (IsBleaching())
        return eBleaching;
    std::int32_t state = kSeriesEnded;
    bool shown = false;
    {
        std::lock_guard lock(m_lock);
        if (m_series.paused)
            return ePause;
        state = m_series.state;
        shown = m_series.remainingShown;
    }
    if (!IsScanning())
        return eReady;
    if (state != kSeriesWaitImmediate && state != kSeriesWaitStart) {
        if (m_run.stackLoop) {
            if (shown)
                return eWaitInterval;
        } else if (IScanProcessorRole* processor = m_devices.Processor();
                   processor && processor->IsWaitingInterval()) {
            // The processor is between stacks, but intervals under 0.1 s are reported as scanning,
            // so clients do not see the state flip at every stack.
            const CScanTrack* track = TrackByIndex(m_currentTrackIndex);
            return track && track->values.TimeBetweenStacks >= kShownRemaining ? eWaitInterval
                                                                               : eScanning;
        }
        return state == kSeriesEnded ? eReady : eScanning;
    }
    const wire::ScanRecordingRecord& r = m_recording.values;
    if (r.StartScanEvent == kStartAtTime)
        return eWaitingForStartTime;
    return eWaitingForTrigger;
}

double CScanController::scanStateRemaining() {
    if (m_run.stackLoop) {
        std::lock_guard lock(m_lock);
        return std::max(m_series.remaining, 0.0);
    }
    IScanProcessorRole* processor = m_devices.Processor();
    return processor ? std::max(processor->GetIntervalRemaining(), 0.0) : 0.0;
}

std::int32_t CScanController::GetScanState() {
    return computeScanState();
}

// Fires an event just for a new state, or when the remaining time has moved by more than 0.2 s
// since the last report: after 5.0 s, 4.9 s stays quiet and 4.7 s is sent. This keeps the 10 ms
// polling of the stack loop from flooding clients.
void CScanController::ReportScanState() {
    const std::int32_t state = computeScanState();
    const double remaining = state == eWaitInterval ? scanStateRemaining() : 0.0;
    {
        std::lock_guard lock(m_lock);
        const bool timeChanged = state == eWaitInterval &&
                                 std::abs(remaining - m_lastReportedRemaining) > kRemainingChange;
        if (state == m_lastScanState && !timeChanged)
            return;
        m_lastScanState = state;
        m_lastReportedRemaining = remaining;
    }
    // The event goes out after the lock is released, so a handler may ask for the scan state,
    // which takes m_lock.
    if (state == eWaitInterval)
        m_services->FireEventWithDouble(kEventScanStateChanged, state, remaining);
    else
        m_services->FireEvent(kEventScanStateChanged, state);
}

// ---- automation ------------------------------------------------------------------------------

void CScanController::TimeIntervalActivatedInUi(std::int32_t timer) {
    // The index counts from 0. Outside a scan a timer has no interval to change, so the call is
    // ignored.
    if (!IsScanning() || timer < 0 || timer >= static_cast<std::int32_t>(m_recording.timers.size()))
        return;
    (void)SendTriggerCommand(kTriggerPulse,
                             m_recording.timers[static_cast<std::size_t>(timer)].values.TriggerOut);
}

void CScanController::MarkerActivatedInUi(std::int32_t marker) {
    if (marker < 0 || marker >= static_cast<std::int32_t>(m_recording.markers.size()))
        return;
    (void)SendTriggerCommand(
        kTriggerPulse, m_recording.markers[static_cast<std::size_t>(marker)].values.TriggerOut);
}

void CScanController::SendTriggerOut(std::int32_t index) {
    if (index < 0 || index >= 31)
        return;
    (void)SendTriggerCommand(kTriggerPulse, index + 1);
}

void CScanController::EnableTriggerInEvent(std::int32_t index, bool enable) {
    if (index < 0 || index >= scan::kTriggerInputs)
        return;
    // The flag is stored first because UpdateTriggerTable reads it; OnTriggerIn checks the same
    // flag before it fires the client event.
    m_userTriggerEvents[static_cast<std::size_t>(index)].store(enable);
    (void)UpdateTriggerTable();
}

// With true, stacks keep a fixed grid from start to start. With false, the wait counts from the
// last RestartInterval, and WaitForNextInterval leaves the reference alone.
void CScanController::UseIntervalInstedOfDelay(bool interval) {
    m_delayMode = !interval;
}

// Seconds on the processor's millisecond clock, or the time of the last volume when the processor
// is absent or not accessible.
double CScanController::GetDspTime() {
    IScanProcessorRole* processor = m_devices.Processor();
    if (processor && isAccessible(*processor))
        return processor->GetSysTime() * 0.001;
    return m_grab.GetLastVolumeTime();
}

} // namespace mavik
