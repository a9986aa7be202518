// The command transport to the signal processor: the output and input rings, the transfer
// thread that runs the ping-pong cycles over the SCSI board link, the answer thread that hands
// answers to waiting callers, the pixel hand-over to the grab thread and the program download.
#pragma once

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/dsp/dsp_answer_table.h>
#include <hardware-control/dsp/dsp_blocks.h>
#include <hardware-control/dsp/dsp_pixel_request.h>
#include <hardware-control/dsp/dsp_plane_accounting.h>

#include <hardware-control/core/links/scsi_interface.h>
#include <hardware-control/core/record_queue.h>

#include <platform/automation/unknown.h>
#include <platform/base/clock.h>
#include <platform/sync/event.h>
#include <platform/sync/semaphore.h>
#include <platform/sync/worker_thread.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>

namespace mavik {

class CKyrObject;

// One pixel block in the grab thread's hands (valid until it sets pixel processed).
struct DspPixelBlock {
    const std::byte* data = nullptr;
    std::int64_t validBytes = 0;
    std::int32_t unitSize = 0;
    const std::uint64_t* unitStamps = nullptr; // up to 32
    bool lastSet = false;
};

// The signal processor object owns one transport. Its reports (texts and string-table ids) go
// through the owner, which also says whether the processor is simulated (dummy mode).
//
// States:
//   constructed (not ready, no threads)
//     --Start: download ok, threads started--> ready
//     --Start: download failed--> not ready (commands fail with a report; never "succeed")
//   ready --queue overflow--> not ready
//   ready --write/read failure, no link, StopThreads--> ping-pong stopped (commands fail)
//   any --Start--> (threads stopped first) as above
// In dummy mode no thread runs and every send succeeds at once without being queued.
//
// Invariants:
//  1. The output ring is filled only under m_sendMutex: slot taken, filled, committed in one
//     step, so any number of threads may send at once. Its only consumer is the transfer thread.
//  2. The input ring's only producer is the transfer thread, its only consumer the answer
//     thread; every committed input record is matched by one count of m_answerSemaphore.
//  3. The events exist for the transport's whole life, dummy mode included.
//  4. At most one pixel block is in the grab thread's hands; the transfer thread fills the
//     other transfer buffer meanwhile (busy marks).
//  5. A transfer changes the plane counters of the run it was accounted in and of no other;
//     the plane-end wait of a run ends with that run.
//
// Threads: Start, StopThreads, SetLink and DownloadProgram belong to the owner's
// user-interface thread. Sends come from any thread. Figures are atomics.
class CDspTransport : public IScsiLinkUser {
public:
    static constexpr std::int32_t kRingRecords = 100;
    static constexpr std::int32_t kSendRetries = 500; // 5 ms apart, about 2.5 s
    static constexpr std::int32_t kSendRetryMs = 5;
    static constexpr std::int64_t kDownloadChunk = 10240;
    static constexpr std::int32_t kNormalWord2 = 100;
    static constexpr std::int64_t kDefaultBoardMemory = 0xF00000;
    // The longest a stopped thread may take: one board request may block for 20 s.
    static constexpr std::int64_t kThreadStopTimeoutMs = 25000;
    // Cycles run back to back after a command that waits for an answer (the answer arrives
    // in the answer block of a later cycle); then the 10 ms answer poll takes over.
    static constexpr std::int32_t kQuickAnswerCycles = 4;

    enum class StartResult { started, downloadFailed, threadsFailed };

    explicit CDspTransport(CKyrObject& owner, platform::Clock& clock = platform::systemClock());
    ~CDspTransport() override;
    CDspTransport(const CDspTransport&) = delete;
    CDspTransport& operator=(const CDspTransport&) = delete;

    // ---- set-up ----
    void SetLink(platform::ComPtr<CiSCSI> link);
    CiSCSI* GetLink() const { return m_link.get(); }
    // Resets the board and streams the file to it in pieces of at most 10240 bytes.
    bool DownloadProgram(const std::filesystem::path& path);
    // Stops running threads, downloads the program (reported on failure), starts the transfer
    // and answer threads and marks the processor ready.
    StartResult Start(const std::filesystem::path& programPath);
    // Stops both threads cooperatively; the ping-pong stays stopped until the next Start.
    void StopThreads();
    // The link is about to let its buffers go (a reboot of the link): the threads stop, and
    // the processor needs a new start (its own reboot) to send again.
    void StopUsingLink() override { StopThreads(); }

    bool IsReady() const { return m_ready.load(); }
    void ClearReady() { m_ready.store(false); }
    bool IsPingPongStopped() const { return m_pingPongStopped.load(); }
    bool IsProgramLoaded() const { return m_programLoaded.load(); }
    bool IsDummy() const;

    // ---- commands ----
    bool SendCmd(const DspCommand& command);
    // Waits for the answer; the answer is copied into `answer` up to its size.
    bool SendCmdWait4Answer(DspCommand command, std::span<std::byte> answer,
                            std::int32_t timeoutMs);
    // Queues with a fresh tag and returns at once; the caller waits on ticket.event and calls
    // AbandonAnswer when it gives up. In dummy mode the ticket is `done` (nothing to wait for,
    // the buffer unchanged); on failure it is empty (reported).
    DspAnswerTicket SendCmdWithAnswer(DspCommand command, std::span<std::byte> answer);
    // Waits until every command queued before the call has been written to the board; false
    // on time-out or when the ping-pong stopped first. In dummy mode true at once.
    bool FlushCommands(std::int64_t timeoutMs);
    // True when the answer arrived after all (the caller may use it).
    bool AbandonAnswer(const DspAnswerTicket& ticket) { return m_answers.Abandon(ticket); }

    // ---- one step of each thread (the threads run them; tests may too) ----
    void TransferCycle();
    bool DispatchAnswer(std::int64_t waitMs);

    // ---- figures from the last answer block ----
    float GetSystemLoad() const { return m_load.load(); }
    float GetMaxLoad() const { return m_maxLoad.load(); }
    std::int32_t GetInputQueueFill() const { return m_inputFill.load(); }
    std::int32_t GetOutputQueueFill() const { return m_outputFill.load(); }
    double GetIQueueLoad() const;
    double GetOQueueLoad() const;
    std::int32_t GetUserADCValue() const { return m_userAdc.load() >> 4; }
    std::int32_t GetSecondStatus() const { return m_secondStatus.load(); }
    std::int32_t GetStatusWord() const { return m_status.load(); }
    std::int32_t GetInputPortWord() const { return m_digitalInput.load(); }
    bool IsWaitingInterval() const { return m_waitingInterval.load(); }
    // The offline processor's grab, which plays a series' wait between stacks itself, shows it
    // in the status the answer blocks of a real processor carry.
    void SetSimulatedIntervalWait(bool waiting, double remainingSeconds);
    double GetIntervalRemaining() const { return m_intervalRemaining.load(); }
    bool IsProcessorIdle() const { return m_inputFill.load() == 0 && m_outputFill.load() == 0; }
    std::uint32_t GetProcessorTime() const { return m_processorTime.load(); }
    std::int32_t GetPendingAnswers() const { return m_answers.GetPendingCount(); }
    std::int32_t GetQueuedCommands() const { return m_output.GetCount(); }

    // ---- settings the processor object passes on ----
    void SetBoardMemory(std::int64_t bytes) { m_boardMemory.store(bytes); }
    void SetQueueSizes(std::int32_t input, std::int32_t output);
    void SetTickLengthMs(double ms) { m_tickMs.store(ms); }
    void SetFcsRecordSize(std::int32_t bytes) { m_fcsRecordSize.store(bytes); }
    // Called for every event record while a scan controller exists.
    void SetEventHook(std::function<void(const DspEvent&)> hook);
    // A scan start: error kind 2 is reported again once.
    void OnScanStart() { m_eventRingReported.store(false); }

    // ---- the grab side ----
    void SetGrabRunning(bool running) { m_grabRunning.store(running); }
    // The grab's stop request; the transfer thread also raises it when a read fails.
    void SetStopRequested(bool stop) { m_stopRequested.store(stop); }
    bool IsStopRequested() const { return m_stopRequested.load(); }
    bool IsGrabRunning() const { return m_grabRunning.load(); }
    void SetCorrelationMode(bool on) { m_correlationMode.store(on); }
    void SetCorrelationTransfer(bool running) { m_fcsTransfer.store(running); }
    void SetPixelTransferActive(bool active) { m_pixelTransfer.store(active); }
    void SetProcessorCleared(bool cleared) { m_cleared.store(cleared); }
    void SetRequestWord2(std::int32_t value) { m_requestWord2.store(value); }
    // The grab store bound to the scan (unit size 0: none) and the unit time of the scan.
    void SetGrabGeometry(std::int32_t unitSize, std::int64_t planeSize, double unitTime);
    // The counters and plane rules of a starting scan (under the pixel lock); a new run begins.
    void ConfigurePlanes(const DspPlaneCounters& counters, bool planeEndProtocol, bool continuous);
    // The grab thread is done with the current run: a transfer of it that is still being
    // finished ends no plane of the next run and waits for no plane end any more.
    void EndRun();
    DspPlaneCounters GetPlaneCounters() const;
    // Rest of pixels := plane size when no plane is under way while planes and volumes remain.
    void StartPlaneIfIdle(std::int64_t planeBytes);
    platform::Event& WakeEvent() { return m_wake; }
    platform::Event& BlockReadyEvent() { return m_blockReady; }
    platform::Event& PixelProcessedEvent() { return m_pixelProcessed; }
    platform::Event& PlaneEndEvent() { return m_planeEnd; }
    // The block handed over with the last block-ready.
    DspPixelBlock GetPixelBlock() const;

    // The image request rule with the transport's current figures.
    DspPixelRequest ComputeRequest() const;

private:
    void report(const std::string& text);
    void reportId(std::uint32_t id);
    void postId(std::uint32_t id);
    // Whether `operation` may send: the ping-pong has not stopped on a loaded program (reported
    // each time) and the link is ready (reported once per episode). Dummy mode is the caller's.
    bool maySend(const char* operation);
    bool queueCommand(const DspCommand& command, bool mayWait);
    void stopPingPong();
    bool takeQuickCycle();
    // Waits for `event` or a stop; false on time-out or stop.
    bool waitOrStop(platform::Event& event, std::int64_t ms);
    // Waits for the grab thread's plane end of `run`; over at once when that run has ended.
    // Reports `timeoutText` when neither happens in time.
    void waitPlaneEnd(std::uint64_t run, const char* timeoutText);
    bool isCurrentRun(std::uint64_t run) const;

    // Transfer thread, with the pieces of one cycle.
    void transferLoop(platform::StopToken& token);
    void answerLoop(platform::StopToken& token);
    int fillRequestBlock();
    bool readAnswerOnlySets(int sets);
    bool readPixelSets(int sets, std::int32_t bytesPerSet);
    void processAnswerBlock(const DspAnswerBlock& block);
    void processEvents(const DspAnswerBlock& block);
    void processErrorKind(std::int32_t kind);
    void copyLoads(const DspAnswerBlock& block);
    void queueAnswers(const DspAnswerBlock& block);
    int chooseBuffer();
    void handOver(std::byte* data, std::int64_t validBytes, int index, bool lastSet);
    void handOverSplit(const DspTransferPlan& plan, std::byte* data, int index, bool lastSet);
    std::int64_t bufferRoom() const;

    CKyrObject& m_owner;
    platform::Clock& m_clock;
    platform::ComPtr<CiSCSI> m_link;

    CRecordQueue m_output;  // host -> board commands
    CRecordQueue m_input;   // answer records for the answer thread
    std::mutex m_sendMutex; // guards the output ring's producer side
    // Commands committed to the output ring and commands written to the board, for
    // FlushCommands; m_queued changes under m_sendMutex, m_written under m_writtenMutex.
    std::uint64_t m_queued = 0;
    std::uint64_t m_written = 0;
    std::mutex m_writtenMutex;
    std::condition_variable m_writtenChanged;
    CDspAnswerTable m_answers;

    // Events (invariant 3).
    platform::Event m_wake{true, false};
    platform::Event m_blockReady{false, false};
    platform::Event m_pixelProcessed{true, false};
    platform::Event m_planeEnd{true, false};
    platform::Event m_stopping{true, false};
    platform::Semaphore m_answerSemaphore{0, 1000};

    platform::WorkerThread m_transferThread{"DSP transfer"};
    platform::WorkerThread m_answerThread{"DSP answers"};

    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_pingPongStopped{true};
    std::atomic<bool> m_programLoaded{false};
    std::atomic<bool> m_notReadyReported{false};
    std::atomic<bool> m_grabRunning{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_pixelTransfer{false};
    std::atomic<bool> m_cleared{false};
    std::atomic<bool> m_correlationMode{false};
    std::atomic<bool> m_fcsTransfer{false};
    std::atomic<bool> m_eventRingReported{false};
    std::atomic<std::int32_t> m_requestWord2{kNormalWord2};
    std::atomic<std::int32_t> m_quickCycles{0};

    // Transfer-thread state: the blocks.
    DspRequestBlock m_request;
    std::array<std::byte, kDspBlockSize> m_answerBytes{};

    // Figures (written by the transfer thread).
    std::atomic<float> m_load{0.0f};
    std::atomic<float> m_maxLoad{0.0f};
    std::atomic<std::int32_t> m_inputFill{0};
    std::atomic<std::int32_t> m_outputFill{0};
    std::atomic<std::int32_t> m_secondStatus{0};
    std::atomic<std::int32_t> m_status{0};
    std::atomic<std::int32_t> m_userAdc{0};
    std::atomic<std::int32_t> m_digitalInput{0};
    std::atomic<std::uint32_t> m_processorTime{0};
    // Takes the wait status and tells the event hook (DspEvent::kStatusChanged) when the wait
    // began or ended, or its remaining time moved on by kStatusRemainingStep.
    void updateIntervalStatus(bool waiting, double remainingSeconds,
                              const std::function<void(const DspEvent&)>& hook);
    static constexpr double kStatusRemainingStep = 0.5; // s

    std::atomic<bool> m_waitingInterval{false};
    std::atomic<double> m_intervalRemaining{0.0};
    std::atomic<double> m_notifiedRemaining{0.0};
    std::atomic<std::int32_t> m_inputQueueSize{100};
    std::atomic<std::int32_t> m_outputQueueSize{100};
    std::atomic<std::int64_t> m_boardMemory{kDefaultBoardMemory};
    std::atomic<double> m_tickMs{0.0};
    std::atomic<std::int32_t> m_fcsRecordSize{8192};
    DspFcsRate m_fcsRate; // transfer thread only

    std::mutex m_hookMutex;
    std::function<void(const DspEvent&)> m_eventHook; // guarded by m_hookMutex

    // Pixel hand-over and plane accounting, guarded by m_pixelMutex.
    mutable std::mutex m_pixelMutex;
    std::int32_t m_unitSize = 0;
    std::int64_t m_planeSize = 0;
    double m_unitTime = 0.02;
    CDspPlaneAccounting m_planes;
    // The run the counters belong to: ConfigurePlanes and EndRun count it on. A transfer is
    // accounted against one run (m_transferRun, written by the transfer thread), and its plane
    // end is checked and awaited only while that run lasts.
    std::uint64_t m_run = 0;
    std::uint64_t m_transferRun = 0;
    DspPixelBlock m_block;
    std::array<bool, 2> m_busy{};
    int m_heldIndex = -1;
};

} // namespace mavik
