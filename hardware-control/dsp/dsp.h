// The signal processor "Dsp1" of the scan-controller board: start-up, scan timing, the set-up
// and scan-control commands with their host-side state, and the command sinks of the devices.
#pragma once

#include <hardware-control/core/registry_settings.h>
#include <hardware-control/dsp/correlation_grab.h>
#include <hardware-control/dsp/dsp_command_builders.h>
#include <hardware-control/dsp/dsp_grab.h>
#include <hardware-control/dsp/dsp_ole.h>
#include <hardware-control/dsp/dsp_scan_timing.h>
#include <hardware-control/dsp/dsp_transport.h>
#include <hardware-control/dsp/offline_scanner_model.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/links/signal_processor_port.h>
#include <hardware-control/core/roles/correlation_processor_role.h>
#include <hardware-control/core/roles/dsp_routing_role.h>
#include <hardware-control/core/roles/scan_processor_role.h>
#include <hardware-control/devices/attenuator/attenuator_devices.h>
#include <hardware-control/devices/dsp_command_sink.h>
#include <hardware-control/devices/fine_z/fine_z_signal_processor.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace mavik {

// The columns of one "Mavik Dsps" row.
struct DspRow {
    std::string name;
    std::string status;
    std::string summary;
    std::string control; // the SCSI board link
    std::string softwareFile;
    double clockMhz = 0.0;
    bool maskRoi = false;
    std::int32_t irisettAdjustMessage = 0;
    double simulationFrequencyA = 750000.0;
    double simulationFrequencyB = 250000.0;
};

// Marks the running thread as one of the processor's data threads (the transfer thread while
// it hands events on, the grab threads) for as long as it lives: a stop asked for there is
// raised as event 18 instead of being sent, because its answer would have to pass that thread.
class DspDataThreadScope {
public:
    DspDataThreadScope();
    ~DspDataThreadScope();
    DspDataThreadScope(const DspDataThreadScope&) = delete;
    DspDataThreadScope& operator=(const DspDataThreadScope&) = delete;
    static bool Active();

private:
    bool m_previous;
};

namespace dsp_detail {
// The root's follow-ups reach the processor as IScanFollowUp; the processor's own StopScan
// answers whether the stop went out, so the role's StopScan is implemented here once.
class ScanFollowUpRole : public IScanFollowUp {
public:
    void StopScan() final { OnDspStopEvent(); }

protected:
    virtual void OnDspStopEvent() = 0;
};
} // namespace dsp_detail

// One accepted row of "Mavik Dsps" (kind "C40").
//
// Sending: every operation that sends goes through sendCommand / sendAndWait, which keep the
// one dummy check: in dummy mode, and while the processor is not ready, a command is accepted
// without being sent. Operations update their host-side state (scan geometry, averages, start
// counters) before that check, so the simulation sees the same state as a real scan.
//
// Invariants:
//  1. A send-only-on-change shadow holds the value last handed to the transport; it changes only
//     when a command is really sent (never in dummy mode or while not ready).
//  2. positions per line = p5 + p3 x p4 + p6 of the last accepted scan set-up (600 before).
//  3. m_speedSent is cleared by every accepted scan set-up, so the next SetScanSpeed sends.
//  4. The stop request lives in the transport, where the grab and transfer threads poll it.
//
// Locks (never taken in the other order): m_lock1 (scan start and continuation), m_lock2
// (scan speed with its answer, phase, register, offset, fine z, correlation entry), then
// m_stateMutex (all host-side state and shadows below; never held while waiting for an answer).
// Flags polled by the data threads are atomics.
class CDsp : public CDspOle,
             public dsp_detail::ScanFollowUpRole,
             public IDspCommandSink,
             public IFineZSignalProcessor,
             public ISignalProcessorPort,
             public IFirmwareVersion,
             public IAotfSignalProcessor,
             public IScanProcessorRole,
             public IDspRoutingRole,
             public ICorrelationProcessorRole {
public:
    static constexpr std::int32_t kDefaultPositionsPerLine = 600;
    static constexpr double kDefaultPixelClock = 390625.0;
    static constexpr double kDefaultMaxLineRate = 651.0416667;
    static constexpr double kDefaultWindowPercent = 70.0;
    static constexpr const char* kDefaultIdentification = "Dummy";
    static constexpr std::int32_t kScanSpeedTimeoutMs = 15000;
    static constexpr std::int32_t kSysTimeTimeoutMs = 1000;
    static constexpr std::int32_t kRegisters = 3;
    static constexpr std::int32_t kTracks = 5;
    static constexpr std::int32_t kScannerShutterOffset =
        settings::kScannerShutterOffset.dwordDefault;
    static constexpr std::int32_t kTestValueMax = 4095;

    // Start flags of command 5.
    static constexpr std::int32_t kStartContinuous = 0x0001;
    static constexpr std::int32_t kStartBleach = 0x0040;
    static constexpr std::int32_t kStartPlaneEnd = 0x0080;
    static constexpr std::int32_t kStartGateMask = 0x0300;
    static constexpr std::int32_t kStartTimeSeries = 0x0100;
    static constexpr std::int32_t kStartDelayMode = 0x0200;

    // Reads the current row of the shared recordset.
    CDsp();
    // Built from a row given directly (tests, tools).
    explicit CDsp(const DspRow& row);
    ~CDsp() override;

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return Init(); }

    const DspRow& GetRow() const { return m_row; }
    bool GetMaskRoi() const override { return m_row.maskRoi; }
    std::int32_t GetIrisettAdjustMessage() const override { return m_row.irisettAdjustMessage; }
    bool IsDummy() const override { return CKyrObject::IsDummy(); }

    // ---- identity from start-up ----
    // The six words of the reset answer: three unused, converter interface error, scan
    // interface error, PAL revision.
    using ResetAnswer = std::array<std::int32_t, 6>;
    ResetAnswer GetResetAnswer() const;
    // Program version as major x 100 + minor (0 until the processor answered).
    std::int32_t GetProgramVersion() const;
    // The identification text the processor gave at start-up; "Dummy" until then.
    std::string GetIdentification() const;
    // The firmware version text of the processor: its identification text.
    std::string GetFirmwareVersion() override { return GetIdentification(); }
    CDspTransport& Transport() { return m_transport; }
    bool IsReady() const override { return m_transport.IsReady(); }
    // The transport's state as the controllers read it.
    std::int32_t GetSecondStatus() const override { return m_transport.GetSecondStatus(); }
    bool IsWaitingInterval() const override { return m_transport.IsWaitingInterval(); }
    double GetIntervalRemaining() const override { return m_transport.GetIntervalRemaining(); }
    bool IsProcessorIdle() const override { return m_transport.IsProcessorIdle(); }

    // ---- slots of the family ----
    double SetScanSpeed(double lineRate) override;
    double GetSampleObservationTime() override;
    std::int32_t GetTotalPosPerLine() override;
    bool IsBiDirectional() override;
    bool SetBiDirShift(float x, float y) override;
    // Types 1-7 keep a raw scanner value (type 1 a flag 0-1, the others 0-4095); 8-10 send the
    // kept values, 11-13 write the user DAC or the port. A value out of range is reported and
    // refused with FALSE, in every mode.
    bool TestCmd(std::int32_t type, std::int32_t value) override;
    double _GetSystemLoad() override { return m_transport.GetSystemLoad(); }
    double _GetIQueueLoad() override { return m_transport.GetIQueueLoad(); }
    double _GetOQueueLoad() override { return m_transport.GetOQueueLoad(); }
    std::int32_t _GetUserADCValue() override { return m_transport.GetUserADCValue(); }
    bool SetUserDac(std::int32_t value) override;
    double GetPossiblePixelClock(double requestedHz) override;
    double GetBidirectionalShiftCorrectionX() override;
    double GetBidirectionalShiftCorrectionY() override;
    bool SetTriggerOutSpecific(std::int32_t index, float seconds) override;
    double GetMeanPixelValue() override { return m_meanPixelValue.load(); }

    // ---- timing ----
    double GetPixelClock() const;
    double GetMaxLineRate() const;
    void SetMaxLineRate(double hz);
    double CalculateSampleObservationTime(double time, std::int32_t count) override;
    double QuantiseSampleTime(double time, std::int32_t count) override;
    // Elapsed processor time since start-up in ms (0 in dummy mode or without an answer).
    double GetSysTime() override;
    void SetMeanPixelValue(double value) { m_meanPixelValue.store(value); }

    // ---- ports and registers ----
    bool GetInputPort(std::int32_t& word) const;
    bool WritePort(std::int32_t value, std::int32_t mask) override;
    bool WriteRegister(std::int32_t index, std::int32_t value) override;
    std::int32_t GetRegister(std::int32_t index) const override;
    bool SetOffsetValue(std::int32_t kind, std::int32_t value) override;

    // ---- scan set-up ----
    bool SetScanParameters(const DspScanParameters& parameters) override;
    bool SetDataFormat(std::int32_t bytesPerPixel, std::int32_t count, std::int32_t subdivision,
                       std::int32_t method) override;
    bool SetAveraging(std::int32_t lineAverages, std::int32_t count, std::int32_t method) override;
    bool SetBiDirectional(bool on) override;
    bool SetScanRotation(const DspScanRotation& rotation) override;
    bool SetLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& values) override;
    bool SetTriggerAssignment(std::int32_t track,
                              const std::array<std::int32_t, 4>& inputs) override;
    bool SetTriggerValue(std::int32_t track, std::int32_t input, std::int32_t channel,
                         bool flag) override;
    bool SetTriggerSwitch(std::int32_t flag) override;
    bool SetTimeInterval(float seconds) override;
    bool SetTimeIntervalGate(std::int32_t gate);
    bool SetBleachCount(std::int32_t count) override;
    bool SetNegatedSwitch(std::int32_t flag) override;
    // A count of 1 or more without values: FALSE.
    bool SendValueList(std::int32_t count, std::span<const std::int32_t> values) override;
    bool SetChannelSetup(std::int32_t entry, std::int32_t flags, bool set, std::int32_t integer,
                         float value, std::int32_t mask) override;
    bool SetControlPair(std::int32_t command, std::int32_t lineMask) override;
    bool SetFineZParameters(float a, float b, float c) override;
    bool SetFineZPosition(std::int32_t position) override;
    bool SetScannerOffsets(std::int32_t w1, std::int32_t w2, std::int32_t w3);
    bool SetAotfValue(std::int32_t channel, std::int32_t line, std::int32_t value) override;
    bool SetAotfMode(std::int32_t mode) override;
    bool SetAotfLine(std::int32_t channel, std::int32_t line, bool on) override;
    bool SetAotfBlanking(std::int32_t line, std::int32_t value) override;
    // Planes counted by the record count (parameter 10) instead of planes x averages.
    void SetPlaneCountingByRecords(bool on);

    // ---- scan control ----
    bool StartScan(std::int32_t flags, std::int32_t value, std::int32_t lines,
                   double startTime) override;
    bool ContinueScan() override;
    // Hides the follow-up role's StopScan: a caller holding a CDsp learns whether the stop
    // went out.
    bool StopScan(std::int32_t answerTimeoutMs = kStopAnswerTimeoutMs) override;
    void ClearScanActive() override;
    bool IsStopRequested() const override { return m_transport.IsStopRequested(); }
    bool IsBleachActiveA() const override { return m_bleachA.load(); }
    bool IsBleachActiveB() const override { return m_bleachB.load(); }
    bool SetScannerShutter(bool open) override;

    // ---- correlation mode ----
    bool EnterFcsMode() override;
    bool LeaveFcsMode() override;
    bool SetFcsBlockSize(std::int32_t bytes) override;
    bool StartFcs() override;
    bool StopFcs() override;
    bool SetFcsInputs(bool a, bool b, bool c) override;
    bool SetFcsPair(std::int32_t a, std::int32_t b) override;
    bool IsFcsMode() const override { return m_fcsMode.load(); }
    bool StartFcsGrab(ICorrelationReceiver& receiver) override {
        return m_fcsGrab->Start(receiver);
    }
    bool IsFcsGrabRunning() const override { return m_fcsGrab->IsRunning(); }
    void TerminateFcsGrab() override { m_fcsGrab->Terminate(0); }
    // The grab's rates once set (or once a grab started), else the row's.
    double GetSimulationFrequency(std::int32_t input) const override;
    // Setting one input fixes the other at its present rate.
    void SetSimulationFrequency(std::int32_t input, double hz) override;

    // ---- the image grab ----
    // Starts the grab thread for `store`; `callbacks` (the scan controller) hear of every plane,
    // volume and record end. Refused while the previous grab's scan end is undelivered.
    bool StartGrab(CGrabBuffers* store, bool continuous, ScanRunCallbacks* callbacks) override;
    bool IsGrabbing() const override { return m_transport.IsGrabRunning(); }
    // Turns into a stop at the next volume end.
    void AbortGrab() { m_grab->RequestAbort(); }
    // Stops a running grab and waits for its thread (shut-down, the controller going away).
    bool AbandonGrab(std::int64_t timeoutMs) override { return m_grab->Abandon(timeoutMs); }
    // Sends the store's region (or bleach region) as the run lists of commands 57 and 58.
    bool SendRoi(CGrabBuffers& store, bool bleach) override;
    // Drains the processor after a stop (called on the grab thread).
    void ClearDSP() { m_grab->ClearDsp(); }
    // Grab thread: a plane starts; the first plane after a scan start takes the plane size
    // as the rest of pixels when planes and volumes remain.
    void BeginPlaneIfIdle(std::int64_t planeBytes);
    // Grab thread: the run is over; the continuous start and record counting end with it.
    void EndGrabRun();
    // Grab thread, as a hardware run starts: with a fixed pixel clock asked for, the detectors
    // are held still, the scan speed follows the clock and `store` takes the mean (the answer
    // says whether); then the transfer asks the board for the store's lines and planes.
    bool BeginHardwareGrab(CGrabBuffers& store);
    // Grab thread, after that run: the transfer asks for no more lines; after a fixed-clock
    // run the detectors are given back, the next scan speed is sent again and the clock ends.
    void EndHardwareGrab(CGrabBuffers& store, bool fixedClock);
    // Grab thread, as a simulated run starts and after it: the same holding of the detectors and
    // taking of the mean for a fixed pixel clock, without a board. BeginSimulatedGrab answers
    // the factor by which the simulated integrator scales the signal (1 without a fixed clock).
    double BeginSimulatedGrab(CGrabBuffers& store, bool& fixedClock);
    void EndSimulatedGrab(CGrabBuffers& store, bool fixedClock);
    bool IsStopAcknowledged() const { return m_stopAcknowledged.load(); }
    // The clock of the processor's time stamps: counter mask, start count, tick in seconds.
    void GetTimeBase(std::uint64_t& mask, std::uint64_t& start, double& tickSeconds) const override;

    // The scan controller's hook for the processor's events (null: none).
    void SetScanEventHook(std::function<void(const DspEvent&)> hook) override;

    // ---- read by the grab thread and the scan controller ----
    struct ScanGeometry {
        std::int32_t positionsPerLine = kDefaultPositionsPerLine;
        std::int32_t lineAverages = 1;
        std::int32_t frameAverages = 1;
        std::int32_t parameter21 = 1;
        std::int32_t planesPerVolume = 1;
        std::int32_t volumes = 1;
        std::int32_t bytesPerPixel = 1;
        std::int32_t subdivision = 1;
        std::int32_t lineMultiplex = 1;
        bool bidirectional = false;
        DspScanParameters parameters{};
    };
    ScanGeometry GetScanGeometry() const;
    // The line's angle of the last scan rotation asked for, whether or not it was sent.
    double GetScanRotationAngle() const;
    // The offline instrument's scanners: the offline processor takes the scanners' correction
    // records into them and reads a read-back's positions back from them.
    COfflineScannerModel& OfflineScanners() { return m_offlineScanners; }
    float GetTimeIntervalCopy() const;
    // What the last start and the time interval asked of a time series: the offline processor
    // waits and stamps its stacks by it.
    struct SeriesTiming {
        bool timeSeries = false;
        bool delayMode = false; // the interval counts from a stack's end, else from its start
        bool paused = false;
        double intervalSeconds = 0.0;
    };
    SeriesTiming GetSeriesTiming() const;

    // ---- IDspCommandSink ----
    bool SetAmplifierGain(std::int32_t setting, std::int32_t channel, std::int32_t raw) override;
    bool SetAmplifierOffset(std::int32_t setting, std::int32_t channel, std::int32_t raw) override;
    bool SetIntegrationWindow(std::int32_t integrating, double percent) override;
    std::int32_t AnalogueInputWord() const override;

    // ---- ISignalProcessorPort ----
    bool SendCmd(std::span<const std::byte, kDspRecordSize> record) override;
    bool IsTransferStopped() const override { return m_transport.IsPingPongStopped(); }
    std::int32_t InputPortWord() const override { return m_transport.GetInputPortWord(); }

protected:
    void OnDspStopEvent() override { (void)StopScan(); }

private:
    void applyRow(const DspRow& row);
    void readPhaseCorrections();
    void writePhaseCorrections();
    bool startUp();
    // The one dummy check of the send path.
    bool canSend() const { return !IsDummy() && m_transport.IsReady(); }
    bool sendCommand(const DspCommand& command);
    bool sendAndWait(const DspCommand& command, std::span<std::byte> answer,
                     std::int32_t timeoutMs);
    bool sendRecords(std::span<const DspCommand> records);
    // Invariant 1 for one shadow, under m_stateMutex: whether `value` is to be sent (the
    // processor can send and `sent` holds another value); `sent` then takes it.
    template <class Shadow, class Value>
    bool shadowChanges(Shadow& sent, const Value& value) {
        if (!canSend() || sent == value)
            return false;
        sent = value;
        return true;
    }
    // Sends `command` when `value` changes the shadow `sent`; true when nothing is to be sent.
    template <class Shadow, class Value>
    bool sendOnChange(Shadow& sent, const Value& value, const DspCommand& command) {
        {
            std::lock_guard lock(m_stateMutex);
            if (!shadowChanges(sent, value))
                return true;
        }
        return sendCommand(command);
    }
    double localScanSpeed(double lineRate);
    void onProcessorEvent(const DspEvent& event);
    void installEventHook();
    std::int32_t planesPerVolumeLocked() const;

    DspRow m_row;
    DspClock m_clock;
    CDspTransport m_transport;

    std::recursive_mutex m_lock1;
    std::recursive_mutex m_lock2;
    mutable std::mutex m_stateMutex;

    // ---- guarded by m_stateMutex ----
    ScanGeometry m_geometry;
    double m_pixelClock = kDefaultPixelClock;
    float m_sampleObservationTime = 0.0f;
    double m_sampleTime = 1.0;
    double m_maxLineRate = kDefaultMaxLineRate;
    bool m_windowIntegrating = true;
    double m_windowPercent = kDefaultWindowPercent;
    bool m_speedSent = false;
    double m_lastSpeedRequested = 0.0;
    double m_lastSpeedResult = 0.0;
    double m_lastWindowPercentSent = 0.0;
    bool m_lastWindowModeSent = false;
    float m_phaseX = 0.0f;
    float m_phaseY = 0.0f;
    bool m_phasePending = false;
    ResetAnswer m_resetAnswer{};
    std::int32_t m_programVersion = 0;
    std::string m_identification = kDefaultIdentification;
    DspTime64 m_startTime{};
    DspTime64 m_startMask{0xFFFFFFFFu, 0x3FFFu};
    bool m_planesByRecords = false;
    std::int32_t m_averagingCount = 1;
    std::int32_t m_averagingMethod = 0;
    std::optional<std::array<std::int32_t, 4>> m_samplingSent;  // bpp, subdivision, count, method
    std::optional<std::array<std::int32_t, 3>> m_averagingSent; // line averages, count, method
    std::optional<std::pair<DspScanParameters, bool>> m_setupSent;
    std::optional<DspScanRotation> m_rotationSent;
    double m_rotationAngle = 0.0;
    std::optional<std::int32_t> m_bleachCountSent;
    std::optional<std::int32_t> m_fcsInputsSent;
    std::int32_t m_bidirectionalSent = 0;
    std::int32_t m_triggerSwitchSent = 2;
    std::int32_t m_fineZSent = -1;
    std::int32_t m_negatedSwitchSent = 1;
    std::int32_t m_gateSent = 0;
    std::int32_t m_gateFlag = 0;
    float m_timeIntervalCopy = -1000.0f;
    // As asked, whether or not a processor took it (m_timeIntervalCopy is what was sent).
    SeriesTiming m_seriesTiming;
    std::array<std::array<std::int32_t, 4>, kTracks> m_triggerInputs{};
    std::array<std::int32_t, kRegisters> m_registers{};
    std::array<std::int32_t, kRegisters> m_offsetRequested{};
    std::array<std::int32_t, kRegisters> m_offsetSent{};
    std::array<std::int32_t, 7> m_testBeam{};
    std::array<std::int32_t, 3> m_testOffsets{};
    std::int32_t m_fcsBlockSize = 8192;
    bool m_continuous = false;
    bool m_planeEndProtocol = false;
    bool m_moreThanOneVolume = false;
    bool m_planeStarted = false;

    // ---- polled by the data threads ----
    std::atomic<bool> m_gateRelevant{false};
    std::atomic<bool> m_bleachA{false};
    std::atomic<bool> m_bleachB{false};
    std::atomic<bool> m_stopAcknowledged{true};
    std::atomic<bool> m_fcsMode{false};
    std::atomic<double> m_meanPixelValue{0.0};

    std::mutex m_hookMutex;
    std::function<void(const DspEvent&)> m_scanEventHook; // guarded by m_hookMutex

    // Has its own lock.
    COfflineScannerModel m_offlineScanners;

    // Last, so that their threads have ended before the state above goes away.
    std::unique_ptr<CDspGrab> m_grab = std::make_unique<CDspGrab>(*this);
    std::unique_ptr<FcsCorrelationGrab> m_fcsGrab = std::make_unique<FcsCorrelationGrab>(*this);
};

} // namespace mavik
