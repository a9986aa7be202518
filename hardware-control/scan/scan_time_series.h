// The time series of the scan controller: the state machine that the scan thread, the
// processor's events and trigger inputs and the grab thread drive, the trigger commands and
// the processor's trigger table, the interval between stacks, and the scan state reported to
// clients.
#pragma once

#include <hardware-control/scan/scan_run_host.h>
#include <hardware-control/scan/scan_thread.h>
#include <hardware-control/scan/scan_trigger_table.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace mavik {

class CGrabBuffers;
class CScanRecording;
class ScanControllerServices;
class ScanDevices;
class ScanTrackSwitch;
struct ScanRunState;

// Scan states reported with eEventScanStateChanged and GetScanState.
enum ScanState : std::int32_t {
    eReady = 0,
    eScanning = 1,
    eBleaching = 2,
    eWaitingForTrigger = 3,
    eWaitingForStartTime = 4,
    ePause = 5,
    eWaitInterval = 6,
};

// States (m_series.state):
//   7 ended --BeginRun--> 1 waiting for the start event (stack-loop mode, or nothing grabbed
//   yet), or 3/4 running; 0/1 --start event (scan thread, trigger input, interval back)-->
//   2 start sent (processor-driven) or 3/4 running; 2 --processor started--> 3/4;
//   3/4 --stop event--> 5 stop sent or 6 stopping (timed) or 0/1 (stack loop);
//   6 --processor idle, scan thread--> 7; any --EndRun (processor-driven), a refused trigger
//   command--> 7.
// Invariants:
//   1. The state and the interval bookkeeping change only under m_lock; no wait or sleep
//      happens while m_lock is held, and no event is fired under it.
//   2. The scan thread exists only while a time series runs: StartThread at the run's first
//      data, StopThread at its end, before another start and when the controller is detached.
//   3. m_triggerCache is the trigger table the processor last took.
// Threads: automation calls on the user-interface thread; the grab thread's callbacks; the
// processor's events on the scan controller's event thread (never the transfer thread, see
// ScanEventRelay), under the set-up lock; the passes on the scan thread.
class ScanTimeSeries {
public:
    // Time-series states.
    static constexpr std::int32_t kSeriesWaitImmediate = 0;
    static constexpr std::int32_t kSeriesWaitStart = 1;
    static constexpr std::int32_t kSeriesStartSent = 2;
    static constexpr std::int32_t kSeriesRunning = 3;
    static constexpr std::int32_t kSeriesRunningWaitStop = 4;
    static constexpr std::int32_t kSeriesStopSent = 5;
    static constexpr std::int32_t kSeriesStopping = 6;
    static constexpr std::int32_t kSeriesEnded = 7;
    // Trigger command words.
    static constexpr std::int32_t kTriggerPulse = 32;
    static constexpr std::int32_t kTriggerStart = 34;
    static constexpr std::int32_t kTriggerStop = 36;
    static constexpr std::int32_t kTriggerBleach = 48;

    // All outlive the series; the scan thread holds `owner` while it runs.
    ScanTimeSeries(ScanDevices& devices, CScanRecording& recording, CGrabBuffers& grab,
                   ScanRunState& run, const ScanTrackSwitch& tracks,
                   ScanControllerServices& services, ScanRunHost& host, platform::IUnknown& owner);
    ~ScanTimeSeries();

    // ---- the run (the start, then the grab thread) ----
    // Notes the moment the scan started and the processor's time-stamp conversion.
    void PrepareRun(double startDate);
    // The series at the run's first data (`waitingForFirstStart`: it waits for its start event
    // and nothing was grabbed yet): its state, the trigger table, and the start. In stack-loop
    // mode the scan thread starts and the call waits, serving bleach requests, until the
    // series starts; false when the scan ended meanwhile.
    bool BeginRun(bool waitingForFirstStart);
    // The scan thread; stopped before another run and at the end.
    void StartThread();
    void StopThread();
    // The start or stop trigger-out a trigger input or the scan thread asked for; the stop
    // notes its stack.
    void SendPendingStartTrigger();
    void SendPendingStopTrigger();
    // The stop trigger-out at the end of the run, unless it went out at this stack.
    void SendFinalStopTrigger();
    // The end of the run: a processor-driven series ends, the trigger table follows.
    void EndRun();
    bool IsTimeSeries() const;
    bool StartsImmediately() const;
    bool IsDelayMode() const { return m_delayMode.load(); }
    // A negative interval holds the series.
    bool IsPaused();

    // ---- the scan thread ----
    // One pass; false when the thread is to end.
    bool ScanThreadPass();

    // ---- processor events and trigger inputs ----
    // Takes the set-up's lock: never on the processor's transfer thread.
    void OnDspEvent(std::int32_t kind, std::uint64_t stamp, std::int32_t integer, float value);
    void OnTriggerIn(std::int32_t input, std::uint64_t stamp);
    bool SendTriggerCommand(std::int32_t command, std::int32_t line);
    // Takes the set-up's lock: the automation thread refreshes the table after each record,
    // the grab thread at the start and end of a run.
    bool UpdateTriggerTable();
    const scan::TriggerTable& TriggerTableCache() const { return m_triggerCache; }
    // The interval of a track record: -1 or less pauses the series.
    void SetTimeBetweenStacks(float seconds);

    // ---- stack-loop mode (grab thread) ----
    // Waits the interval before the next stack; false when the scan ended meanwhile.
    bool WaitForNextInterval();
    void RestartInterval();
    void NoteRemainingInterval();
    bool IsStopPending();
    // Waits while paused; false when the scan ended meanwhile.
    bool WaitWhilePaused();
    std::int32_t TimeSeriesState();

    // ---- scan state ----
    std::int32_t GetScanState();
    void ReportScanState();

    // ---- automation ----
    void TimeIntervalActivatedInUi(std::int32_t timer);
    void MarkerActivatedInUi(std::int32_t marker);
    void SendTriggerOut(std::int32_t index);
    void EnableTriggerInEvent(std::int32_t index, bool enable);
    void UseIntervalInstedOfDelay(bool interval) { m_delayMode.store(!interval); }
    double GetDspTime();

private:
    // The time series' state and interval bookkeeping.
    struct SeriesState {
        std::int32_t state = kSeriesEnded;
        std::int64_t referenceMs = 0;
        double interval = 0.0;
        double remaining = 0.0;
        bool remainingShown = false; // at least 0.1 s remain
        bool paused = false;
        bool startTriggerAfterPause = false;
        double referenceDate = 0.0; // the moment timed starts and stops count from
    };

    bool hasStopEvent() const;
    std::int32_t runningState() const;
    bool stopRequestedOnProcessor();
    // The series fires a timed start or stop now; under m_lock.
    bool timedEventDue(double timeOfDay);
    void startSeriesLocked();
    std::int32_t computeScanState();
    double scanStateRemaining();
    void logEvent(std::int32_t code, std::int32_t value, double extra, std::uint64_t stamp);
    void setTimeBetweenStacksOfActiveTracks(double seconds);
    std::int32_t timerPositionForInput(std::int32_t input) const;

    ScanDevices* m_devices;
    CScanRecording* m_recording;
    CGrabBuffers* m_grab;
    ScanRunState* m_run;
    const ScanTrackSwitch* m_tracks;
    ScanControllerServices* m_services;
    ScanRunHost* m_host;
    platform::IUnknown* m_owner;

    // Re-entrant: a state report may be asked for while a transition holds it.
    std::recursive_mutex m_lock;
    SeriesState m_series;                  // guarded by m_lock
    std::int32_t m_lastScanState = eReady; // guarded by m_lock
    double m_lastReportedRemaining = 0.0;  // guarded by m_lock
    double m_scanStartDate = 0.0;          // set before the grab thread starts
    // The processor's time-stamp conversion, set by PrepareRun before the grab thread starts.
    std::uint64_t m_stampMask = ~std::uint64_t{0};
    std::uint64_t m_stampStart = 0;
    double m_stampTick = 0.0;             // seconds
    std::atomic<bool> m_delayMode{false}; // UseIntervalInstedOfDelay (FALSE)
    std::array<std::atomic<bool>, scan::kTriggerInputs> m_userTriggerEvents{};
    scan::TriggerTable m_triggerCache{};       // guarded by the recording's SetupMutex()
    std::unique_ptr<CScanThread> m_scanThread; // the owner's threads only
};

} // namespace mavik
