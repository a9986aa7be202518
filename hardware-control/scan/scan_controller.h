// The scan controller: turns the scan set-up the data server sent into a running scan. It
// checks the set-up against the bound grab buffers, computes the scan geometry, moves the
// hardware of the first track, sends the scan parameters to the signal processor, starts the
// grab thread and, called back by that thread, switches tracks, moves z and ends the scan.
#pragma once

#include <hardware-control/dsp/dsp_grab.h>
#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/scan/auto_adjust.h>
#include <hardware-control/scan/free_line_path.h>
#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_geometry.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scan_trigger_table.h>

#include <platform/sync/worker_thread.h>

#include <hardware-control/devices/collimator/collimator_scan_setup.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_object.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mavik {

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

// Start flags of the hardware scan.
namespace start_flags {
inline constexpr std::int32_t kContinuous = 0x0001;
inline constexpr std::int32_t kFocusStepPlane = 0x0002;
inline constexpr std::int32_t kReadBack = 0x0010;
inline constexpr std::int32_t kRoi = 0x0020;
inline constexpr std::int32_t kBleach = 0x0040;
inline constexpr std::int32_t kZScanner = 0x0080;
inline constexpr std::int32_t kTimeSeries = 0x0100;
inline constexpr std::int32_t kDelayMode = 0x0200;
inline constexpr std::int32_t kWaitingFirstStart = 0x0400;
inline constexpr std::int32_t kLineOrPlaneSeries = 0x0800;
} // namespace start_flags

// States:
//   idle --StartScan / StartAutoBC / AutoDdsCorrection / StartReadBack (grab thread started)-->
//   scanning --OnGrabEnd returns false, the grab thread raises eEventScanEnd--> idle. OnGrabEnd
//   returns true (another run) while an automatic adjustment goes on. Bleach without a scan
//   runs on the processor alone.
// Time-series states (m_series.state, kSeries...): 7 ended --OnScanStart--> 1 waiting for the
//   start event, or 3/4 running --scan thread, triggers, processor events--> 2 start sent,
//   5 stop sent, 6 stopping --OnGrabEnd / scan thread--> 7.
// Invariants:
//   1. The run state (m_run) is reset by every start and read by the callbacks of that run.
//   2. The pending bleach request is kNoBleachRequest or a track index; it is taken with one
//      exchange, so a request for track index 0 is told from none.
//   3. Every zoom or offset DAC write and every scan-speed change happens under m_lock, after
//      the correlation-acquisition flag was found clear.
//   4. The time-series state and interval bookkeeping change only under m_lock; no wait or
//      sleep happens while m_lock is held.
//   5. The scan thread exists only between OnScanStart and OnGrabEnd of a time series.
// Threads: automation calls on the user-interface thread; the On... callbacks on the grab
// thread; OnDspEvent on the processor's transfer thread; RunScanThread on the scan thread.
// m_lock guards the correlation flag, the time series and the reported state.
class CScanController : public CKyrObject,
                        public IDetachable,
                        public ScanRunCallbacks,
                        public IFcsScanActivity,
                        public ILaserLineUser,
                        public ICollimatorScanSetup,
                        private IScanRecordingObserver {
public:
    static constexpr std::int32_t kNoBleachRequest = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kEventScanStateChanged = 13;
    static constexpr std::int32_t kTrackBusyWaitMs = 2000;
    static constexpr double kMinimumLineTime = 0.000998399999948882; // s, there and back
    static constexpr double kDefaultPixelTime = 1.79e-6;
    static constexpr std::int32_t kEventAutoBCEnd = 10;
    static constexpr std::int32_t kEventTimeIntervalChanged = 11;
    static constexpr std::int32_t kEventUserTrigger = 12;
    static constexpr std::int32_t kEventAutoDdsOk = 15;
    static constexpr std::int32_t kEventAutoDdsFailedIntensity = 16;
    static constexpr std::int32_t kEventAutoDdsFailedRange = 17;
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
    static constexpr std::int32_t kAutoBcChannels = 4;

    // `devices`, `setupServices` and `services` outlive the controller. Its own devices are
    // looked up in `devices` here; the set-up objects look theirs up at each use.
    CScanController(IDeviceDirectory& devices, ScanSetupServices& setupServices,
                    ScanControllerServices& services);
    ~CScanController() override;

    static const platform::DispatchMap& dispatchMap();
    void Detach() override;

    CScanRecording& Recording() { return m_recording; }
    // The recording's tracks for the collimator optimisation (collimator_tracks.cpp).
    bool CurrentTracks(std::vector<CollimatorTrack>& tracks) override;
    CGrabBuffers& GrabStore() { return m_grab; }

    // ---- records (apply mode chosen here) ----
    std::int32_t ApplyModeFor(const CScanTrack& track);
    void TrackSet(std::int32_t position, const platform::Variant& record);
    void DetectionChannelSet(std::int32_t track, std::int32_t channel,
                             const platform::Variant& record);
    void BeamSplitterSet(std::int32_t track, std::int32_t splitter,
                         const platform::Variant& record);
    void DataChannelSet(std::int32_t track, std::int32_t channel, const platform::Variant& record);

    // ---- scan control ----
    bool StartScan(std::int32_t mode, bool continuous, bool timeSeries);
    void Halt();
    void Finish() { m_run.finishRequested.store(true); }
    bool IsScanning();
    bool IsBleaching();
    bool SetMainShutters(bool open, bool force);
    void WaitWhileTracksBusy(std::int32_t milliseconds, std::int32_t trackIndex);
    void ReportScanState();
    std::int32_t GetScanState();
    std::int32_t GetScanMode() const { return m_run.scanMode; }
    std::int32_t GetSpecialScanMode() const { return m_run.specialMode; }
    // The correlation controller holds the scanners while it acquires; the geometry is then
    // kept back from the scanner DACs.
    void BeginFcsAcquisition() override;
    void EndFcsAcquisition() override;
    // Whether an acquired illumination channel (the first six) of an active track uses the line.
    bool UsesLaserLine(std::int32_t nm) override;

    // ---- geometry ----
    scan::ScanTiming ComputeScanTiming();
    bool ApplyScanGeometry();
    bool SendScanParameters(std::int32_t trackIndex, bool useStacks, bool switched,
                            std::int32_t linesOverride);
    bool SendRotationAndOffsets();
    bool SendSampling();
    bool ApplyTrackTiming(std::int32_t trackIndex, std::int32_t applyMode);
    double CalculateSampleObservationTime(std::int32_t speed, std::int32_t track);
    std::int32_t ScanSpeed(double pixelTime, std::int32_t track);
    double TotalTimePerFrame();
    double ComputeFrameTime();
    double GetScanfieldWidthZoom1();
    double GetScanfieldHeightZoom1();
    double GetMaxScanfieldWidth();
    double GetMaxScanfieldHeight();
    std::int32_t ScanFieldXDACRange() { return ComputeScanTiming().sampleAmplitude; }
    std::int32_t ScanFieldYDACRange() { return ComputeScanTiming().heightAmplitude; }
    std::int32_t GetSamplesPerLineIncludingDeads();
    bool IsGeometryHeldBack() const { return m_geometryHeldBack; }
    void SetRoiLines(std::int32_t lines) { m_roiLines = lines; }
    // 0 system load, 1 input ring, 2 output ring of the processor; 0 without one.
    double ProcessorLoad(int which);
    // The X scanner's highest speed index (10 without "ScannerX").
    std::int32_t GetMaxSpeed();

    // ---- tracks ----
    // The track whose MultiplexOrder is index + 1; null when none.
    CScanTrack* TrackByIndex(std::int32_t index) const;
    std::int32_t TrackIndexOf(const CScanTrack& track) const;
    // Active tracks first, then the acquired bleach tracks.
    std::vector<CScanTrack*> ActiveTracksWithBleach() const;
    CScanTrack* FirstActiveBleachTrack() const;
    bool IsControllerSwitched() const;
    bool SelectTrack(std::int32_t applyMode, std::int32_t trackIndex);
    bool SwitchToFirstTrack(std::int32_t applyMode);
    bool NextTrack();
    bool BindGrabBuffers(std::int32_t trackIndex, std::int32_t adjustmentIndex);
    std::int32_t FindSourceBuffer(const ScanRatioDefinition& ratio, std::int32_t source);

    // ---- z-sectioning ----
    bool StartZSectioning(bool first);
    void StepZ();
    bool StopZSectioning();

    // ---- bleaching ----
    bool Bleach(std::int32_t mode, std::int32_t multiplexOrder);
    bool BleachNow(std::int32_t trackIndex);
    std::int32_t PendingBleachRequest() const { return m_run.bleachRequest.load(); }

    // ---- time series, triggers, timers and markers ----
    void OnDspEvent(std::int32_t kind, std::uint64_t stamp, std::int32_t integer, float value);
    void OnTriggerIn(std::int32_t input, std::uint64_t stamp);
    bool SendTriggerCommand(std::int32_t command, std::int32_t line);
    bool UpdateTriggerTable();
    void SetTimeBetweenStacks(float seconds);
    // One pass of the scan thread; false when the thread is to end.
    bool ScanThreadPass();
    bool WaitForNextInterval();
    void RestartInterval();
    void NoteRemainingInterval();
    bool IsStopPending();
    bool WaitWhilePaused();
    std::int32_t TimeSeriesState();
    void TimeIntervalActivatedInUi(std::int32_t timer);
    void MarkerActivatedInUi(std::int32_t marker);
    void SendTriggerOut(std::int32_t index);
    void EnableTriggerInEvent(std::int32_t index, bool enable);
    void UseIntervalInstedOfDelay(bool interval);
    double GetDspTime();
    const scan::TriggerTable& TriggerTableCache() const { return m_triggerCache; }

    // ---- automatic brightness and contrast, automatic DDS correction ----
    bool StartAutoBC(std::int32_t mode, std::int32_t multiplexOrder);
    bool AutoDdsCorrection();
    double GetPmtGainProzent(std::int32_t channel) const;
    void SetPmtGainProzent(double percent, std::int32_t channel);
    double GetAutoBcThresholdHigh(std::int32_t channel) const;
    void SetAutoBcThresholdHigh(double percent, std::int32_t channel);
    bool GetOnlyHVAutoBc() const { return m_autoBc.onlyHighVoltage != 0; }
    void SetOnlyHVAutoBc(std::int16_t value) {
        m_autoBc.onlyHighVoltage = value;
        m_autoBcChanged = true;
    }
    // Reads and writes the settings in the user's registry.
    void LoadAutoBcSettings();
    void SaveAutoBcSettings() const;
    // One evaluation after a run; true when another run is needed.
    bool EvaluateAutoBc();
    bool EvaluateAutoDds();
    std::int32_t AutoBcPasses() const { return m_autoBc.passes; }
    std::int32_t DdsState() const { return m_dds.state; }

    // ---- free-line scans and read-back ----
    bool SetScannerPositions(const platform::Variant& positions, std::int32_t count);
    bool ComputeFreeLinePath(bool download, bool sendParameters);
    // The highest speed index from `speed` down at which the free path can be followed.
    std::int32_t FitFreeLineSpeed(IScannerRole& scanner, std::int32_t speed);
    bool StartReadBack(std::int32_t average, bool continuous);
    std::int32_t GetReadBackState() const;
    std::int32_t ReadBackAveraging() const { return m_readBackAveraging; }
    std::int32_t DownloadedTableSize() const { return m_downloadedTableSize; }

    // ---- pinholes and the correlation controller's position ----
    std::string ArePinholesAdjusted(bool& adjusted);
    bool GetCurrentAbsolutePosition(double& x, double& y, double& z);

    // ---- run sequencing (grab thread) ----
    bool StartHardwareScan(std::int32_t flags);
    void AdvanceTrack();
    void OnScanStart() override;
    void OnPlaneDone() override;
    void OnStackDone() override;
    void OnRecordDone() override;
    bool OnGrabEnd(bool result) override;

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    // A record changed the recording: recompute and apply the geometry, or take the interval.
    void RecordingChanged(const RecordingChange& change) override;

    struct RunState {
        std::int32_t scanMode = 0;
        std::int32_t specialMode = 0;
        bool continuous = false;
        bool stackLoop = false;
        bool focusSteps = false;
        bool fineZByController = false;
        bool focusOnTheFly = false;
        std::int32_t focusSetupMs = 0;
        std::atomic<bool> finishRequested{false};
        std::atomic<std::int32_t> bleachRequest{kNoBleachRequest};
        std::atomic<bool> startTriggerPending{false};
        std::atomic<bool> stopTriggerPending{false};
        std::int32_t stopTriggerStack = -1;
        std::int32_t autoBcTrack = -1;
    };

    // The time series' state and interval bookkeeping (guarded by m_lock).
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

    struct AutoBcSettings {
        std::int16_t onlyHighVoltage = 0;
        std::array<double, kAutoBcChannels> low{};
        std::array<double, kAutoBcChannels> high{100.0, 100.0, 100.0, 100.0};
        std::array<double, kAutoBcChannels> gainPercent{100.0, 100.0, 100.0, 100.0};
        std::vector<scan::AutoBcChannel> channels;
        std::int32_t passes = 0;
    };

    struct DdsCorrection {
        std::int32_t state = 0;
        scan::DdsScanSize size;
        bool lastRangeFailure = false;
    };

    scan::ScanGroup group() const { return scan::GroupOf(m_run.scanMode, m_run.specialMode); }
    scan::ScanOptics optics();
    scan::ScanTimingInputs timingInputs();
    std::int32_t bytesPerPixel() const;
    bool checkGeometry(ScanMode mode);
    void restartByGroup(bool afterStack);
    bool finishHandled();
    bool roiInUse();
    std::int32_t roiFlag() { return roiInUse() ? start_flags::kRoi : 0; }
    bool writeDac(const char* name, std::int32_t value);
    double setScanSpeed(double lineRate);
    double lineTime(bool forFrameTime);
    bool serveBleachRequest();
    bool isTimeSeries() const { return m_recording.values.TimeSeries != 0; }
    bool startsImmediately() const;
    bool hasStopEvent() const;
    std::int32_t runningState() const;
    bool stopRequestedOnProcessor();
    // The series fires a timed start or stop now; under m_lock.
    bool timedEventDue(double timeOfDay);
    void startSeriesLocked();
    void stopSeriesLocked(std::int32_t nextIfLoop);
    std::int32_t computeScanState();
    double scanStateRemaining();
    void logEvent(std::int32_t code, std::int32_t value, double extra, std::uint64_t stamp);
    void setTimeBetweenStacksOfActiveTracks(double seconds);
    std::int32_t timerPositionForInput(std::int32_t input) const;
    void startScanThread();
    void stopScanThread();
    bool prepareAutoBcRun();
    bool continueAfterAdjustment();
    bool sendSimpleLineScan(double angleDegrees);
    // The processor takes commands (ready, or simulated).
    static bool isAccessible(const IScanProcessorRole& processor);
    static bool isBleaching(const IScanProcessorRole& processor);
    // The magnification of the current objective; false without one.
    bool currentObjectiveMagnification(double& magnification);

    ScanControllerServices* m_services;
    ScanDevices m_devices;
    CScanRecording m_recording;
    CGrabBuffers m_grab;
    RunState m_run;
    std::int32_t m_currentTrackIndex = -1;
    double m_scanSpeed = 1e8;
    bool m_geometryHeldBack = false;
    double m_focusLineTime = 0.0; // 1.5 line times
    std::int32_t m_roiLines = 0;
    std::int32_t m_lastScanState = eReady;
    double m_lastReportedRemaining = 0.0; // guarded by m_lock
    double m_scanStartDate = 0.0;
    std::uint64_t m_stampMask = ~std::uint64_t{0};
    std::uint64_t m_stampStart = 0;
    double m_stampTick = 0.0; // seconds
    // Re-entrant: a state report may be asked for while a transition holds it.
    std::recursive_mutex m_lock;
    bool m_fcsAcquisition = false; // guarded by m_lock
    SeriesState m_series;          // guarded by m_lock
    bool m_delayMode = false;      // UseIntervalInstedOfDelay (FALSE)
    std::array<std::atomic<bool>, scan::kTriggerInputs> m_userTriggerEvents{};
    scan::TriggerTable m_triggerCache{};
    std::unique_ptr<platform::WorkerThread> m_scanThread;
    AutoBcSettings m_autoBc;
    bool m_autoBcChanged = false; // the settings are saved at the end when changed
    DdsCorrection m_dds;
    // Free-line positions (x, y pairs in metres) and the table last downloaded.
    std::vector<std::uint8_t> m_positionBytes;
    std::vector<CurvePoint> m_positions;
    std::int32_t m_downloadedTableSize = 0;
    std::int32_t m_freeLineState = 0;
    std::int32_t m_readBackAveraging = 1;
};

// The program's controller over the hardware tree (created by the boot after the devices).
platform::ComPtr<CKyrObject> CreateScanController();

} // namespace mavik
