// The time series: the scan thread's state machine, the processor's events and trigger inputs,
// trigger commands and the trigger table, the interval between stacks in stack-loop mode, and
// the scan state reported to clients.
#include <hardware-control/scan/scan_time_series.h>

#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_run_state.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scan_track_switch.h>

#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/core/hardware_event.h>

#include <cmath>

namespace mavik {

namespace {
// Drives a time series in one of two ways. In stack-loop mode this code keeps the interval and
// start/stop state itself and leaves pending triggers as flags in the shared run state; otherwise
// the processor runs the series, and trigger commands, a trigger table and its events keep both
// sides in step. PrepareRun comes before BeginRun, which takes its start date. The scan thread,
// processor events, automation calls and the grab loop meet in m_series under m_lock; where the
// recording's SetupMutex is needed too, it is taken first, and m_lock is released before commands
// or client events go out.
constexpr std::int32_t kPollMs = 10;
constexpr std::int64_t kScanThreadStopMs = 5000;
constexpr double kShownRemaining = 0.1;  // s
constexpr double kRemainingChange = 0.2; // s
constexpr double kIntervalChange = 1e-6; // s
// Start and stop events are numbered differently: a start on trigger is 3 but a stop on trigger is
// 1. In both, 0 means no event: the series starts at once, or runs without a stop condition.
constexpr std::int32_t kStartOnTrigger = 3;
constexpr std::int32_t kStartAtTime = 4;
constexpr std::int32_t kStopOnTrigger = 1;
constexpr std::int32_t kStopAtTime = 2;
constexpr std::int32_t kTriggerOutputs = 31;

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

// The sign is dropped because an OLE date before day zero has a negative day but a time that still
// counts forward: -1.75 gives 0.75, which is 18:00.
double timeOfDay(double oleDate) {
    return std::abs(oleDate - std::trunc(oleDate));
}
} // namespace

ScanTimeSeries::ScanTimeSeries(ScanDevices& devices, CScanRecording& recording, CGrabBuffers& grab,
                               ScanRunState& run, const ScanTrackSwitch& tracks,
                               ScanControllerServices& services, ScanRunHost& host,
                               platform::IUnknown& owner)
    : m_devices(&devices), m_recording(&recording), m_grab(&grab), m_run(&run), m_tracks(&tracks),
      m_services(&services), m_host(&host), m_owner(&owner) {}

// A pass works on this object, so the thread is asked to end before the members go.
ScanTimeSeries::~ScanTimeSeries() {
    StopThread();
}

// ---- helpers ---------------------------------------------------------------------------------

bool ScanTimeSeries::IsTimeSeries() const {
    return m_recording->values.TimeSeries != 0;
}

bool ScanTimeSeries::StartsImmediately() const {
    return !IsTimeSeries() || m_recording->values.StartScanEvent == 0;
}

bool ScanTimeSeries::hasStopEvent() const {
    return IsTimeSeries() && m_recording->values.StopScanEvent != 0;
}

std::int32_t ScanTimeSeries::runningState() const {
    return hasStopEvent() ? kSeriesRunningWaitStop : kSeriesRunning;
}

// A missing processor counts as a stop request, so the polling loops built on this end instead of
// waiting for a device that cannot answer.
bool ScanTimeSeries::stopRequestedOnProcessor() {
    IScanProcessorRole* processor = m_devices->Processor();
    return !processor || processor->IsStopRequested();
}

bool ScanTimeSeries::IsPaused() {
    std::lock_guard lock(m_lock);
    return m_series.paused;
}

std::int32_t ScanTimeSeries::TimeSeriesState() {
    std::lock_guard lock(m_lock);
    return m_series.state;
}

// Finds the first moment after the reference date with the wanted time of day. With a reference of
// 100.75, a wanted 0.90 is due at 100.90, but 0.25 is due at 101.25; an equal time means the next
// day. The callers hold m_lock, as referenceDate is read and moved here.
bool ScanTimeSeries::timedEventDue(double wanted) {
    const double reference = m_series.referenceDate;
    const double day =
        std::floor(reference) + (timeOfDay(reference) < timeOfDay(wanted) ? 0.0 : 1.0);
    const double now = m_services->NowOleDate();
    if (now < day + timeOfDay(wanted))
        return false;
    // Moving the reference makes the next timed event count from this one: a stop time is looked
    // for after the start that just fired, and the same time does not fire twice in a day.
    m_series.referenceDate = now;
    return true;
}

void ScanTimeSeries::logEvent(std::int32_t code, std::int32_t value, double extra,
                              std::uint64_t stamp) {
    // The mask keeps the difference right when the processor's counter wraps: with mask 0xFFFF,
    // start 0xFFF0 and stamp 0x0010, the result is 0x20, or 32 ticks.
    const double seconds = static_cast<double>((stamp - m_stampStart) & m_stampMask) * m_stampTick;
    (void)m_grab->AddScanEvent(seconds, code, value, extra);
}

void ScanTimeSeries::setTimeBetweenStacksOfActiveTracks(double seconds) {
    for (CScanTrack* track : m_recording->ActiveTracks())
        track->values.TimeBetweenStacks = seconds;
}

// Gives a position counted from 1, with 0 for no timer on this input. The loop does not stop at a
// match, so the last one wins: if the first and third timers share the input, the result is 3.
std::int32_t ScanTimeSeries::timerPositionForInput(std::int32_t input) const {
    std::int32_t position = 0;
    const auto& timers = m_recording->timers;
    for (std::size_t i = 0; i < timers.size(); ++i)
        if (timers[i]->values.TriggerIn == input)
            position = static_cast<std::int32_t>(i) + 1;
    return position;
}

// ---- the run ---------------------------------------------------------------------------------

void ScanTimeSeries::PrepareRun(double startDate) {
    m_scanStartDate = startDate;
    if (IScanProcessorRole* processor = m_devices->Processor()) {
        processor->GetTimeBase(m_stampMask, m_stampStart, m_stampTick);
        m_grab->SetTimeBase(m_stampMask, m_stampStart, m_stampTick);
    }
}

// Sets the series' first state and, in stack-loop mode, blocks until the series starts. False
// means a stop came first and the run should not go on; a run without a time series returns true
// straight away.
bool ScanTimeSeries::BeginRun(bool waitingForFirstStart) {
    bool series = false;
    bool startsOnEvent = false;
    std::int32_t startTriggerOut = 0;
    {
        const std::lock_guard setup(m_recording->SetupMutex());
        const wire::ScanRecordingRecord& r = m_recording->values;
        series = IsTimeSeries();
        startsOnEvent = r.StartScanEvent == kStartOnTrigger || r.StartScanEvent == kStartAtTime;
        startTriggerOut = r.StartScanTriggerOut;
    }
    {
        std::lock_guard lock(m_lock);
        m_series.startTriggerAfterPause = false;
        m_series.referenceDate = m_scanStartDate;
        // A stack loop starts in the wait state even without a start event; the scan thread's
        // first unpaused pass then finds that it may start at once and moves it to running.
        if (series)
            m_series.state =
                m_run->stackLoop || waitingForFirstStart ? kSeriesWaitStart : runningState();
    }
    // Both this and the table update take m_lock themselves, so they come after the block.
    ReportScanState();
    (void)UpdateTriggerTable();
    if (series && m_run->stackLoop) {
        StartThread();
        if (!WaitWhilePaused())
            return false;
        if (!startsOnEvent)
            (void)SendTriggerCommand(kTriggerPulse, startTriggerOut);
        // Each look takes m_lock briefly, since the scan thread or a trigger input has to change
        // the state in between for this wait to end.
        const auto waiting = [this] {
            std::lock_guard lock(m_lock);
            return m_series.state == kSeriesWaitImmediate || m_series.state == kSeriesWaitStart;
        };
        while (waiting()) {
            m_services->SleepMs(kPollMs);
            // Looks again after the sleep so that no bleach request is served here once the series
            // has started.
            if (!waiting())
                break;
            (void)m_host->ServeBleachRequest();
            if (stopRequestedOnProcessor())
                return false;
        }
        // The wait states can also be left because the series ended, for instance after a failed
        // trigger command, and that must not count as a start.
        return !IsStopPending();
    }
    if (series) {
        bool paused = false;
        {
            std::lock_guard lock(m_lock);
            paused = m_series.paused;
            // SendTriggerCommand drops a pulse while paused, so the start pulse is put off here
            // and sent by SetTimeBetweenStacks when the pause ends.
            if (paused)
                m_series.startTriggerAfterPause = true;
        }
        if (!paused && !startsOnEvent)
            (void)SendTriggerCommand(kTriggerPulse, startTriggerOut);
    }
    return true;
}

void ScanTimeSeries::SendPendingStartTrigger() {
    // The exchange reads and clears the flag in one step, so a request set meanwhile by another
    // thread is neither lost nor answered twice.
    if (m_run->startTriggerPending.exchange(false))
        (void)SendTriggerCommand(kTriggerPulse, m_recording->values.StartScanTriggerOut);
}

void ScanTimeSeries::SendPendingStopTrigger() {
    if (!m_run->stopTriggerPending.exchange(false))
        return;
    (void)SendTriggerCommand(kTriggerPulse, m_recording->values.StopScanTriggerOut);
    // Remembers the stack of this pulse for SendFinalStopTrigger. After a pulse at stack 5, a run
    // that ends at stack 5 gets no second one, while a run that ends at stack 6 does.
    m_run->stopTriggerStack = m_grab->GetCurrentVolume();
}

void ScanTimeSeries::SendFinalStopTrigger() {
    if (m_grab->GetCurrentVolume() != m_run->stopTriggerStack)
        (void)SendTriggerCommand(kTriggerPulse, m_recording->values.StopScanTriggerOut);
}

void ScanTimeSeries::EndRun() {
    // In stack-loop mode the state is left as it is; the table update below reads the state, so it
    // must come after this change.
    if (!m_run->stackLoop) {
        std::lock_guard lock(m_lock);
        m_series.state = kSeriesEnded;
    }
    (void)UpdateTriggerTable();
}

// ---- trigger commands and the trigger table --------------------------------------------------

bool ScanTimeSeries::SendTriggerCommand(std::int32_t command, std::int32_t line) {
    // IsPaused takes m_lock, as does the failure path, so callers note the command under the lock
    // and call this after releasing it.
    const bool paused = IsPaused();
    std::int32_t word = command;
    std::int32_t mask = scan::TriggerLineMask(line);
    // With no output line, or during a pause, a bare pulse has nothing to do and counts as sent. A
    // start or stop must still reach the processor, so it goes out with its pulse bits cleared and
    // an empty mask.
    if (mask == 0 || paused) {
        if (command == kTriggerPulse)
            return true;
        word = command & ~scan::trigger_bits::kPulseOutputs;
        mask = 0;
    }
    IScanProcessorRole* processor = m_devices->Processor();
    if (processor && processor->SetControlPair(word, mask))
        return true;
    // A processor that is missing or refuses the command ends the run: the host is halted first,
    // outside m_lock, and then the state becomes ended, which makes the scan thread's next pass
    // return false.
    m_host->Halt();
    std::lock_guard lock(m_lock);
    m_series.state = kSeriesEnded;
    return false;
}

// Builds the whole wanted table from the recording and the series state, then sends just the
// entries that differ from the table built last time. It needs calling again whenever one of those
// inputs changes, as EndRun and EnableTriggerInEvent do.
bool ScanTimeSeries::UpdateTriggerTable() {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return false;
    const std::lock_guard setup(m_recording->SetupMutex());
    const wire::ScanRecordingRecord& r = m_recording->values;
    scan::TriggerTableInput in;
    in.processorDriven = !m_run->stackLoop;
    in.stopPending = IsStopPending();
    // Outside a time series the events keep their defaults, even if the recording still holds
    // event settings from an earlier series.
    if (IsTimeSeries()) {
        in.startEvent = r.StartScanEvent;
        in.stopEvent = r.StopScanEvent;
    }
    in.startIn = r.StartScanTriggerIn;
    in.stopIn = r.StopScanTriggerIn;
    in.startOut = r.StartScanTriggerOut;
    in.stopOut = r.StopScanTriggerOut;
    GrabRect rect;
    // A bleach track counts only together with a mask region; the rectangle itself is not used,
    // just whether there is one.
    if (CScanTrack* bleach = m_recording->FirstActiveBleachTrack();
        bleach && m_grab->GetMaskRect(true, rect)) {
        in.bleachTrack = true;
        in.bleachIn = bleach->values.TriggerIn;
        in.bleachOut = bleach->values.TriggerOut;
        // -1 stands for no bleaching after a given scan number, so that 0 stays usable as a
        // number.
        in.bleachAfterScan =
            bleach->values.IsBleachAfterScanNumber != 0 ? bleach->values.BleachScanNumber : -1;
    }
    for (const auto& timer : m_recording->timers)
        in.timers.push_back({timer->values.TriggerIn, timer->values.TriggerOut,
                             static_cast<float>(timer->values.TimeInterval)});
    for (const auto& marker : m_recording->markers)
        in.markers.push_back({marker->values.TriggerIn, marker->values.TriggerOut});
    {
        std::lock_guard lock(m_lock);
        in.markersActive = m_series.state != kSeriesStopping && m_series.state != kSeriesEnded;
    }
    for (std::size_t i = 0; i < in.userTrigger.size(); ++i)
        in.userTrigger[i] = m_userTriggerEvents[i].load();
    const scan::TriggerTable wanted = scan::BuildTriggerTable(in);
    bool ok = true;
    // The call stands before `&& ok`, so the remaining entries are still sent after one has
    // failed.
    for (const scan::TriggerTableCommand& c : scan::TriggerTableChanges(m_triggerCache, wanted))
        ok = processor->SetChannelSetup(c.entry, c.flags, c.set, c.integer, c.value, c.mask) && ok;
    m_triggerCache = wanted;
    return ok;
}

// ---- the scan thread -------------------------------------------------------------------------

void ScanTimeSeries::startSeriesLocked() {
    // The caller holds m_lock. A stack loop is running from here on and its start pulse waits in a
    // flag for SendPendingStartTrigger; otherwise the state stays at start sent until the
    // processor reports that the scan started.
    if (m_run->stackLoop) {
        m_run->startTriggerPending.store(true);
        m_series.state = runningState();
    } else {
        m_series.state = kSeriesStartSent;
    }
}

// One step of the state machine, run by CScanThread about every 100 ms; returning false ends the
// thread. Decisions are made under m_lock, while the resulting command or halt is kept in locals
// and carried out after the lock is released.
bool ScanTimeSeries::ScanThreadPass() {
    // Before the series' own lock, as on the automation thread whose records reach the series.
    const std::lock_guard setup(m_recording->SetupMutex());
    ReportScanState();
    std::int32_t command = 0;
    std::int32_t line = 0;
    bool halt = false;
    {
        std::lock_guard lock(m_lock);
        const wire::ScanRecordingRecord& r = m_recording->values;
        const bool paused = m_series.paused;
        std::int32_t& state = m_series.state;
        const auto startNow = [&] {
            startSeriesLocked();
            if (!m_run->stackLoop) {
                command = kTriggerStart;
                line = r.StartScanTriggerOut;
            }
        };
        // The state passed in counts only in stack-loop mode. A processor-driven series goes to
        // stop sent, and the processor's own event moves it on from there.
        const auto stopNow = [&](std::int32_t loopState) {
            if (m_run->stackLoop) {
                m_run->stopTriggerPending.store(true);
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
            // A pause freezes the state: timed events are not even looked at, but a stop request
            // still ends the thread.
            if (paused)
                return !stopRequestedOnProcessor();
            // Only the wait-start state starts by itself. Wait-immediate, entered after a stop,
            // holds a series without a start event, which would otherwise restart on the next
            // pass.
            if (state == kSeriesWaitStart && StartsImmediately()) {
                startNow();
                break;
            }
            // Choosing a start event releases that hold; if the event is then removed again, the
            // next unpaused pass starts the series.
            if (!StartsImmediately())
                state = kSeriesWaitStart;
            if (r.StartScanEvent == kStartAtTime && timedEventDue(r.StartScanTime)) {
                startNow();
                break;
            }
            if (stopRequestedOnProcessor())
                return false;
            break;
        case kSeriesRunning:
        case kSeriesRunningWaitStop:
            // The stop event can be set or removed while the series runs, so the state is brought
            // in line with the recording on each pass.
            if (state == kSeriesRunning && hasStopEvent())
                state = kSeriesRunningWaitStop;
            if (paused)
                return !stopRequestedOnProcessor();
            // Removing the stop event while the series waits for it acts as the stop itself. In
            // stack-loop mode the series returns to waiting, whereas a stop at a set time below
            // goes on to stopping and ends it.
            if (state == kSeriesRunningWaitStop && !hasStopEvent()) {
                stopNow(StartsImmediately() ? kSeriesWaitImmediate : kSeriesWaitStart);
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
            IScanProcessorRole* processor = m_devices->Processor();
            // A dummy processor has nothing outstanding.
            if (!processor || processor->IsDummy() || processor->IsProcessorIdle()) {
                // The state becomes ended now, but this pass still returns true so that the halt
                // below is carried out; the next pass sees the ended state and ends the thread.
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
        m_host->Halt();
    return true;
}

// Ends an earlier thread first, so that two never step the same state machine. The counted
// reference to the owner keeps the owner alive for as long as passes may run.
void ScanTimeSeries::StartThread() {
    StopThread();
    if (!m_services->ScanThreadRuns())
        return;
    m_scanThread = std::make_unique<CScanThread>();
    if (!m_scanThread->Start([this] { return ScanThreadPass(); },
                             platform::ComPtr<platform::IUnknown>(m_owner))) {
        m_scanThread.reset();
        m_services->ReportError("Low on memory");
        m_host->Halt();
    }
}

// Waits up to 5 s. Do not call it from another thread with SetupMutex or m_lock held: a pass needs
// both, could not finish, and the wait would run out.
void ScanTimeSeries::StopThread() {
    if (!m_scanThread)
        return;
    // On the scan thread itself Stop returns false by design, as a thread cannot wait for its own
    // end, so that case is not reported.
    if (!m_scanThread->Stop(kScanThreadStopMs) && !m_scanThread->IsThisThread())
        m_services->ReportError("The scan thread did not end in time");
    m_scanThread.reset();
}

// ---- processor events and trigger inputs -----------------------------------------------------

void ScanTimeSeries::OnDspEvent(std::int32_t kind, std::uint64_t stamp, std::int32_t integer,
                                float value) {
    // The timers, markers, tracks and trigger settings are read and the tracks' interval
    // written as a record member would: before the series' own lock.
    const std::lock_guard setup(m_recording->SetupMutex());
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        // The processor counts inputs from 0, while the recording's trigger settings count from 1:
        // kind 2 is input 3.
        OnTriggerIn(kind + 1, stamp);
        ReportScanState();
        return;
    case kDspIntervalChanged:
        // In stack-loop mode the interval comes from the recording's tracks, which
        // WaitForNextInterval reads, so the processor's value must not overwrite it.
        if (m_run->stackLoop)
            return;
        logEvent(kLogIntervalChanged, 0, value, stamp);
        setTimeBetweenStacksOfActiveTracks(value);
        // An integer from 0 to 3 names the input that caused the change: 1 becomes input 2 and is
        // looked up among the timers. Other values report position 0, meaning no timer.
        m_services->FireEvent(eEventTimeIntervalChanged, integer >= 0 && integer <= 3
                                                             ? timerPositionForInput(integer + 1)
                                                             : 0);
        return;
    case kDspBleachStarted:
        logEvent(kLogBleachStarted, 0, 0.0, stamp);
        ReportScanState();
        return;
    case kDspBleachEnded:
        logEvent(kLogBleachEnded, 0, 0.0, stamp);
        // While a scan is running, the region and the shutters are left alone, because the scan
        // still uses them.
        if (!m_devices->IsScanning()) {
            m_grab->UseBleachRoi(false);
            (void)m_host->SetMainShutters(false, false);
        }
        ReportScanState();
        return;
    case DspEvent::kStatusChanged: // the wait between two stacks
        break;
    case kDspScanStarted: {
        std::lock_guard lock(m_lock);
        // A stack loop sets its running state itself, so this event may move it on only from start
        // sent; a loop still waiting for its trigger must not be taken for running.
        if (!m_run->stackLoop || m_series.state == kSeriesStartSent)
            m_series.state = runningState();
        break;
    }
    case kDspScanStopped: {
        std::lock_guard lock(m_lock);
        // Stopping is kept, because the scan thread has yet to see the processor idle, halt the
        // host and end the series; a wait state here would leave the series open.
        if (m_series.state != kSeriesStopping)
            m_series.state = StartsImmediately() ? kSeriesWaitImmediate : kSeriesWaitStart;
        break;
    }
    default:
        return;
    }
    ReportScanState();
}

// The client's user trigger event goes out in both modes and also during a pause. The rest is for
// an unpaused stack loop: markers, timer, start or stop, and bleaching are handled here in
// software. OnDspEvent calls it with SetupMutex held, which guards the lists it reads.
void ScanTimeSeries::OnTriggerIn(std::int32_t input, std::uint64_t stamp) {
    if (input >= 1 && input <= scan::kTriggerInputs &&
        m_userTriggerEvents[static_cast<std::size_t>(input - 1)].load())
        m_services->FireEvent(eEventUserTrigger, input);
    const bool paused = IsPaused();
    if (!m_run->stackLoop || paused)
        return;
    bool marked = false;
    for (const auto& marker : m_recording->markers)
        if (marker->values.TriggerIn == input) {
            (void)SendTriggerCommand(kTriggerPulse, marker->values.TriggerOut);
            marked = true;
        }
    // Each marker on this input sends its own pulse, but the event list gets one entry for the
    // input.
    if (marked)
        logEvent(kLogMarker, input - 1, 0.0, stamp);
    if (const std::int32_t position = timerPositionForInput(input); position > 0) {
        const CScanTimer& timer = *m_recording->timers[static_cast<std::size_t>(position - 1)];
        setTimeBetweenStacksOfActiveTracks(timer.values.TimeInterval);
        (void)SendTriggerCommand(kTriggerPulse, timer.values.TriggerOut);
        m_services->FireEvent(eEventTimeIntervalChanged, position);
    }
    const wire::ScanRecordingRecord& r = m_recording->values;
    {
        std::lock_guard lock(m_lock);
        std::int32_t& state = m_series.state;
        // The two cases exclude each other, so one input can serve as both start and stop: the
        // first signal starts the series and the next one stops it, never both at once.
        if ((state == kSeriesWaitImmediate || state == kSeriesWaitStart) &&
            r.StartScanEvent == kStartOnTrigger && input == r.StartScanTriggerIn) {
            state = runningState();
            m_run->startTriggerPending.store(true);
        } else if ((state == kSeriesRunning || state == kSeriesRunningWaitStop) &&
                   r.StopScanEvent == kStopOnTrigger && input == r.StopScanTriggerIn) {
            state = StartsImmediately() ? kSeriesWaitImmediate : kSeriesWaitStart;
            m_run->stopTriggerPending.store(true);
        }
    }
    if (CScanTrack* bleach = m_recording->FirstActiveBleachTrack();
        bleach && bleach->values.UseBleachParameters != 0 && bleach->values.TriggerIn == input)
        m_run->bleachRequest.store(bleach->TrackIndex());
}

// A value of -1 or less pauses the series; a larger one sets the interval and ends a pause. So -1
// pauses, while 0 means stacks without a wait and turns on storing every line.
void ScanTimeSeries::SetTimeBetweenStacks(float seconds) {
    IScanProcessorRole* processor = m_devices->Processor();
    if (seconds <= -1.0f) {
        {
            std::lock_guard lock(m_lock);
            m_series.paused = true;
        }
        if (processor)
            (void)processor->SetTimeInterval(seconds);
        return;
    }
    m_grab->SetStoreEveryLine(seconds < 1e-20f);
    if (processor)
        (void)processor->SetTimeInterval(seconds);
    std::int32_t command = 0;
    std::int32_t line = 0;
    {
        std::lock_guard lock(m_lock);
        // Must be cleared before the command below is sent, since SendTriggerCommand would still
        // see a pause and drop the pulse.
        m_series.paused = false;
        // A series that was held before its start begins now. Otherwise the start pulse that
        // BeginRun put off is sent, once, as its flag is cleared.
        if (m_series.state == kSeriesWaitStart && StartsImmediately()) {
            if (m_run->stackLoop) {
                m_series.state = runningState();
            } else {
                m_series.state = kSeriesStartSent;
                command = kTriggerStart;
                line = m_recording->values.StartScanTriggerOut;
            }
        } else if (m_series.startTriggerAfterPause) {
            m_series.startTriggerAfterPause = false;
            command = kTriggerPulse;
            line = m_recording->values.StartScanTriggerOut;
        }
    }
    if (command != 0)
        (void)SendTriggerCommand(command, line);
}

// ---- stack-loop mode (grab thread) -----------------------------------------------------------

bool ScanTimeSeries::WaitForNextInterval() {
    double b = 0.0;
    for (;;) {
        if (stopRequestedOnProcessor())
            return false;
        {
            const std::lock_guard setup(m_recording->SetupMutex());
            const CScanTrack* track = m_tracks->CurrentTrack();
            // Read anew in each round, so a changed interval takes effect during the wait. At -1
            // or below the loop just polls for a stop or a new value, which is how a pause holds
            // it.
            b = track ? track->values.TimeBetweenStacks : 0.0;
        }
        if (b > -1.0) {
            if (m_host->ServeBleachRequest())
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
                // More than a whole interval late: the reference jumps to now instead of letting
                // missed stacks follow each other without a wait. With 10 s, this happens at 25 s
                // but not at 12 s.
                if (!m_delayMode.load() && elapsed > 2.0 * b) {
                    m_series.referenceMs = m_services->TickMs();
                    m_series.remaining = 0.0;
                    m_series.remainingShown = false;
                    return true;
                }
                if (elapsed >= b) {
                    leave = true;
                } else {
                    m_series.remaining = b - elapsed;
                    m_series.remainingShown = m_series.remaining >= kShownRemaining;
                }
            }
            // Logged outside m_lock, and before leaving, so that a change noticed in the last
            // round is still recorded.
            if (changed) {
                IScanProcessorRole* processor = m_devices->Processor();
                const double now = processor ? processor->GetSysTime() * 0.001 : 0.0;
                (void)m_grab->AddScanEvent(now, kLogIntervalChanged, 0, b);
            }
            if (leave)
                break;
            ReportScanState();
        }
        m_services->SleepMs(kPollMs);
    }
    {
        std::lock_guard lock(m_lock);
        // Adds the interval rather than taking the current time, so small delays do not add up: if
        // a 10 s wait ends at 12 s, the next stack is due 8 s later. In delay mode the reference
        // stays until RestartInterval sets it to now.
        if (!m_delayMode.load())
            m_series.referenceMs += static_cast<std::int64_t>(std::llround(b * 1000.0));
        m_series.remaining = 0.0;
        m_series.remainingShown = false;
    }
    ReportScanState();
    return true;
}

void ScanTimeSeries::RestartInterval() {
    const CScanTrack* track = m_tracks->CurrentTrack();
    std::lock_guard lock(m_lock);
    m_series.referenceMs = m_services->TickMs();
    m_series.remaining = track ? track->values.TimeBetweenStacks : 0.0;
}

// Shows the wait to clients ahead of the polling loop, based on the remaining time last stored;
// below 0.1 s the state stays at scanning.
void ScanTimeSeries::NoteRemainingInterval() {
    {
        std::lock_guard lock(m_lock);
        m_series.remainingShown = m_series.remaining >= kShownRemaining;
    }
    ReportScanState();
}

// Takes m_lock, so it must be called without it; the processor is asked first, before the lock.
bool ScanTimeSeries::IsStopPending() {
    if (stopRequestedOnProcessor())
        return true;
    std::lock_guard lock(m_lock);
    return m_series.state == kSeriesStopping || m_series.state == kSeriesEnded;
}

bool ScanTimeSeries::WaitWhilePaused() {
    for (;;) {
        if (!IsPaused())
            return true;
        if (stopRequestedOnProcessor())
            return false;
        m_services->SleepMs(kPollMs);
    }
}

// ---- scan state ------------------------------------------------------------------------------

std::int32_t ScanTimeSeries::computeScanState() {
    if (!IsTimeSeries())
        return m_devices->IsBleaching() ? eBleaching : m_devices->IsScanning() ? eScanning : eReady;
    // The order decides what clients see: bleaching hides a pause, and a pause hides everything
    // after it, even when no scan is running.
    if (m_devices->IsBleaching())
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
    if (!m_devices->IsScanning())
        return eReady;
    if (state != kSeriesWaitImmediate && state != kSeriesWaitStart) {
        if (m_run->stackLoop) {
            if (shown)
                return eWaitInterval;
        } else if (IScanProcessorRole* processor = m_devices->Processor();
                   processor && processor->IsWaitingInterval()) {
            const CScanTrack* track = m_tracks->CurrentTrack();
            // An interval shorter than 0.1 s is reported as scanning, so that clients do not see
            // the state flicker between stacks.
            return track && track->values.TimeBetweenStacks >= kShownRemaining ? eWaitInterval
                                                                               : eScanning;
        }
        return state == kSeriesEnded ? eReady : eScanning;
    }
    // Reached only in the two wait states. Wait-immediate without a start event is therefore also
    // reported as waiting for a trigger.
    if (m_recording->values.StartScanEvent == kStartAtTime)
        return eWaitingForStartTime;
    return eWaitingForTrigger;
}

double ScanTimeSeries::scanStateRemaining() {
    if (m_run->stackLoop) {
        std::lock_guard lock(m_lock);
        return std::max(m_series.remaining, 0.0);
    }
    IScanProcessorRole* processor = m_devices->Processor();
    return processor ? std::max(processor->GetIntervalRemaining(), 0.0) : 0.0;
}

std::int32_t ScanTimeSeries::GetScanState() {
    return computeScanState();
}

// Sends an event only when something changed, so it can be called on every pass. It takes m_lock
// several times through its helpers and must be called without it.
void ScanTimeSeries::ReportScanState() {
    const std::int32_t state = computeScanState();
    const double remaining = state == eWaitInterval ? scanStateRemaining() : 0.0;
    {
        std::lock_guard lock(m_lock);
        // During an interval the remaining time is reported in steps: after 5.0 s, a value of 4.9
        // s is held back and one of 4.7 s goes out.
        const bool timeChanged = state == eWaitInterval &&
                                 std::abs(remaining - m_lastReportedRemaining) > kRemainingChange;
        if (state == m_lastScanState && !timeChanged)
            return;
        m_lastScanState = state;
        m_lastReportedRemaining = remaining;
    }
    // Fired after m_lock is released, so a client that asks for the state from its handler does
    // not meet a lock held here.
    if (state == eWaitInterval)
        m_services->FireEventWithDouble(eEventScanStateChanged, state, remaining);
    else
        m_services->FireEvent(eEventScanStateChanged, state);
}

// ---- automation ------------------------------------------------------------------------------

void ScanTimeSeries::TimeIntervalActivatedInUi(std::int32_t timer) {
    const auto& timers = m_recording->timers;
    // A timer's pulse needs a running scan; MarkerActivatedInUi has no such condition.
    if (!m_devices->IsScanning() || timer < 0 || timer >= static_cast<std::int32_t>(timers.size()))
        return;
    (void)SendTriggerCommand(kTriggerPulse,
                             timers[static_cast<std::size_t>(timer)]->values.TriggerOut);
}

void ScanTimeSeries::MarkerActivatedInUi(std::int32_t marker) {
    const auto& markers = m_recording->markers;
    if (marker < 0 || marker >= static_cast<std::int32_t>(markers.size()))
        return;
    (void)SendTriggerCommand(kTriggerPulse,
                             markers[static_cast<std::size_t>(marker)]->values.TriggerOut);
}

void ScanTimeSeries::SendTriggerOut(std::int32_t index) {
    if (index < 0 || index >= kTriggerOutputs)
        return;
    (void)SendTriggerCommand(kTriggerPulse, index + 1);
}

void ScanTimeSeries::EnableTriggerInEvent(std::int32_t index, bool enable) {
    if (index < 0 || index >= scan::kTriggerInputs)
        return;
    // Stored before the table update, which reads these flags to build the wanted entries.
    m_userTriggerEvents[static_cast<std::size_t>(index)].store(enable);
    (void)UpdateTriggerTable();
}

double ScanTimeSeries::GetDspTime() {
    IScanProcessorRole* processor = m_devices->Processor();
    // The processor's clock is in milliseconds and the result in seconds. Without an accessible
    // processor, the time of the last grabbed volume stands in.
    if (processor && ScanDevices::IsAccessible(*processor))
        return processor->GetSysTime() * 0.001;
    return m_grab->GetLastVolumeTime();
}

} // namespace mavik
