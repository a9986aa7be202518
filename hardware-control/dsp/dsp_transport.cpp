// The signal-processor command transport: rings, transfer and answer threads, download.
#include <hardware-control/dsp/dsp_transport.h>

#include <hardware-control/core/string_table.h>

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/links/scsi_interface.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace mavik {

namespace {

// Exchanges fixed-size blocks with the signal processor, each cycle being one write and the reads
// it asks for. Senders put commands into the output ring; the transfer thread packs them into a
// block with a pixel request, hands the pixels it reads to the grab thread and puts answers into
// the input ring. The answer thread passes those to the answer table, where senders wait. The run
// number under m_pixelMutex keeps a late transfer away from the next run's counters. Once
// m_pingPongStopped is set the transfer loop ends, until Start clears it.
constexpr std::uint32_t kCodeAcknowledgeError = 2;

constexpr std::int64_t kIdleWaitMs = 100;
constexpr std::int64_t kAnswerWaitMs = 10;
constexpr std::int32_t kBusyCommandCount = 10;
constexpr std::int64_t kBufferFreeWaitMs = 500;
constexpr std::int64_t kPixelProcessedWaitMs = 15000;
constexpr std::int64_t kPlaneEndWaitMs = 5000;
// The plane-end wait looks this often whether its run has ended.
constexpr std::int64_t kPlaneEndSliceMs = 20;

// Lets the unique_ptr in DownloadProgram close the file on each early return.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

CDspTransport::CDspTransport(CKyrObject& owner, platform::Clock& clock)
    : m_owner(owner), m_clock(clock) {
    m_output.Create(kRingRecords, static_cast<std::int32_t>(kDspRecordSize));
    m_input.Create(kRingRecords, static_cast<std::int32_t>(kDspRecordSize));
}

CDspTransport::~CDspTransport() {
    // The threads have to be joined first, because the transfer thread reads and writes through
    // m_link.
    StopThreads();
    if (m_link)
        m_link->RemoveUser(this);
}

bool CDspTransport::IsDummy() const {
    return m_owner.IsDummy();
}

void CDspTransport::report(const std::string& text) {
    m_owner.ReportError(text);
}

void CDspTransport::reportId(std::uint32_t id) {
    m_owner.ReportErrorId(id);
}

void CDspTransport::postId(std::uint32_t id) {
    m_owner.PostErrorId(id);
}

void CDspTransport::SetLink(platform::ComPtr<CiSCSI> link) {
    // Setting the same link again changes nothing, so this user is not removed and added once
    // more.
    if (link.get() == m_link.get())
        return;
    if (m_link)
        m_link->RemoveUser(this);
    m_link = std::move(link);
    if (m_link)
        m_link->AddUser(this);
}

void CDspTransport::SetQueueSizes(std::int32_t input, std::int32_t output) {
    // A size of 0 or less keeps the previous one.
    if (input > 0)
        m_inputQueueSize.store(input);
    if (output > 0)
        m_outputQueueSize.store(output);
}

void CDspTransport::SetEventHook(std::function<void(const DspEvent&)> hook) {
    std::lock_guard lock(m_hookMutex);
    m_eventHook = std::move(hook);
}

double CDspTransport::GetIQueueLoad() const {
    // 25 entries in a queue of 100 give 0.25; the lower limit of 1 avoids a division by zero.
    return static_cast<double>(m_inputFill.load()) / std::max(m_inputQueueSize.load(), 1);
}

double CDspTransport::GetOQueueLoad() const {
    return static_cast<double>(m_outputFill.load()) / std::max(m_outputQueueSize.load(), 1);
}

// ---- start-up and download -------------------------------------------------------------------

bool CDspTransport::DownloadProgram(const std::filesystem::path& path) {
    // Running threads use the same link and would mix their blocks into the download.
    if (m_programLoaded.load())
        StopThreads();
    // Cleared before the first step that can fail; Start sets it again only after the complete
    // file was written.
    m_programLoaded.store(false);
    if (!m_link)
        return false;
    if (!m_link->ResetBoard())
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    std::error_code ec;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    if (ec)
        return false;
    std::vector<std::byte> chunk(static_cast<std::size_t>(kDownloadChunk));
    for (std::int64_t sent = 0; sent < size;) {
        // The last chunk may be shorter: only the bytes that are left are read and written.
        const std::int64_t n = std::min(kDownloadChunk, size - sent);
        if (std::fread(chunk.data(), 1, static_cast<std::size_t>(n), file.get()) !=
            static_cast<std::size_t>(n))
            return false;
        if (!m_link->WriteData(chunk.data(), n))
            return false;
        sent += n;
    }
    return true;
}

CDspTransport::StartResult CDspTransport::Start(const std::filesystem::path& programPath) {
    StopThreads();
    m_ready.store(false);
    // An empty path restarts the threads with the program already on the board. With a path, a
    // failed download leaves m_programLoaded false and ends in downloadFailed below.
    if (!programPath.empty()) {
        if (DownloadProgram(programPath)) {
            m_programLoaded.store(true);
        } else {
            report("Could not copy file " + programPath.string() + " to DSP subsystem");
        }
    }
    if (!m_programLoaded.load())
        return StartResult::downloadFailed;

    // Drops counts left over from StopThreads or from undelivered answers, so the new answer
    // thread starts without wake-ups that belong to the last session.
    while (m_answerSemaphore.acquire(0)) {
    }
    // StopThreads has set both events. Left set, m_stopping would end every waitOrStop at once.
    m_stopping.reset();
    m_wake.reset();
    m_pingPongStopped.store(false);
    m_notReadyReported.store(false);
    m_eventRingReported.store(false);
    if (!m_transferThread.start([this](platform::StopToken& t) { transferLoop(t); }) ||
        !m_answerThread.start([this](platform::StopToken& t) { answerLoop(t); })) {
        report("Cannot start the DSP transfer threads");
        StopThreads();
        return StartResult::threadsFailed;
    }
    // Set last, so that commands are accepted only when both threads run.
    m_ready.store(true);
    return StartResult::started;
}

void CDspTransport::StopThreads() {
    m_stopRequested.store(true);
    stopPingPong();
    m_stopping.set();
    m_wake.set();
    // Gets the answer thread out of its wait on the semaphore; DispatchAnswer copes with counts
    // that have no record behind them.
    m_answerSemaphore.release(10);
    m_transferThread.stopAndJoin(kThreadStopTimeoutMs);
    m_answerThread.stopAndJoin(kThreadStopTimeoutMs);
    // Withdrawn only after the joins, so the transfer thread still sees the stop on its way out.
    m_stopRequested.store(false);
}

void CDspTransport::stopPingPong() {
    m_pingPongStopped.store(true);
    m_stopping.set();
    // Wakes a flush that waits for writes that will not come.
    { std::lock_guard lock(m_writtenMutex); }
    // Taking the mutex once between setting the flag and this call closes a gap: a flush that has
    // just tested its condition is surely asleep by now and cannot miss the notification.
    m_writtenChanged.notify_all();
}

bool CDspTransport::FlushCommands(std::int64_t timeoutMs) {
    if (IsDummy())
        return true;
    std::uint64_t target = 0;
    {
        std::lock_guard lock(m_sendMutex);
        // m_queued and m_written count commands from the same start, so the current count marks
        // the last command this flush waits for; later ones do not prolong it.
        target = m_queued;
    }
    m_wake.set();
    std::unique_lock lock(m_writtenMutex);
    // The wait also ends when the transport stops. The second comparison turns that case into
    // false unless the commands had been written before.
    return m_writtenChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_written >= target || m_pingPongStopped.load();
    }) && m_written >= target;
}

bool CDspTransport::waitOrStop(platform::Event& event, std::int64_t ms) {
    platform::Event* events[] = {&event, &m_stopping};
    // True only for the event itself. A timeout and a stop both give false, which is why callers
    // look at m_pingPongStopped before they report a timeout.
    return platform::waitForAny(events, ms) == 0;
}

// ---- sending ---------------------------------------------------------------------------------

bool CDspTransport::maySend(const char* operation) {
    if (m_pingPongStopped.load() && m_programLoaded.load()) {
        report(std::string(operation) + " impossible because PingPong stopped");
        return false;
    }
    if (m_ready.load())
        return true;
    // The first refused call reports the state and the following ones stay silent until Start
    // clears the flag.
    if (!m_notReadyReported.exchange(true))
        report(std::string(operation) + " impossible because the DSP is not ready");
    return false;
}

bool CDspTransport::queueCommand(const DspCommand& command, bool mayWait) {
    const auto bytes = command.ToBytes();
    for (std::int32_t attempt = 0;; ++attempt) {
        {
            std::lock_guard lock(m_sendMutex);
            if (std::byte* slot = m_output.GetWriteSlot()) {
                std::memcpy(slot, bytes.data(), bytes.size());
                m_output.CommitWrite();
                // Counted under the lock that covers the commit, so that the number always matches
                // the commands in the ring.
                ++m_queued;
                break;
            }
        }
        if (!mayWait || attempt >= kSendRetries)
            return false;
        // Sleeps with the mutex released, so other senders and FlushCommands are not held up while
        // the transfer thread makes room.
        m_clock.sleepMilliseconds(kSendRetryMs);
    }
    // A full block wakes the transfer thread at once; fewer commands wait for its next cycle and
    // travel together.
    if (m_output.GetCount() >= kDspCommandsPerBlock)
        m_wake.set();
    return true;
}

bool CDspTransport::SendCmd(const DspCommand& command) {
    if (IsDummy())
        return true;
    if (!maySend("SendCmd"))
        return false;
    if (!queueCommand(command, true)) {
        // A full ring after all retries takes the transport out of service until the next Start.
        // The overflow message stands for the state, so the "not ready" report is marked as
        // already given.
        m_ready.store(false);
        m_notReadyReported.store(true);
        postId(ids::kQueueOverflow);
        return false;
    }
    return true;
}

bool CDspTransport::SendCmdWait4Answer(DspCommand command, std::span<std::byte> answer,
                                       std::int32_t timeoutMs) {
    if (IsDummy())
        return true;
    if (!maySend("SendCmdWait4Answer"))
        return false;
    // The tag is reserved before sending, because the answer can arrive on the other thread before
    // SendCmd returns.
    const DspAnswerTicket ticket = m_answers.Allocate(answer, command.GetCode());
    if (!ticket) {
        report("SendCmdWait4Answer impossible because all answer tags are in use");
        return false;
    }
    command.SetTag(ticket.tag);
    if (!SendCmd(command)) {
        // No answer will come for a command that was not queued, so its tag must go back or the
        // table would run out of tags.
        m_answers.Free(ticket);
        return false;
    }
    // Grants the transfer thread some cycles without a pause, so that the answer is fetched soon
    // after the command.
    m_quickCycles.store(kQuickAnswerCycles);
    if (!m_grabRunning.load())
        m_wake.set();
    return m_answers.WaitForAnswer(ticket, timeoutMs);
}

DspAnswerTicket CDspTransport::SendCmdWithAnswer(DspCommand command, std::span<std::byte> answer) {
    if (IsDummy()) {
        // Without hardware the ticket counts as answered at once; an empty ticket would mean
        // failure.
        DspAnswerTicket done;
        done.done = true;
        return done;
    }
    if (!maySend("SendCmdWithAnswer"))
        return {};
    const DspAnswerTicket ticket = m_answers.Allocate(answer, command.GetCode());
    if (!ticket) {
        report("SendCmdWithAnswer impossible because all answer tags are in use");
        return {};
    }
    command.SetTag(ticket.tag);
    if (!SendCmd(command)) {
        m_answers.Free(ticket);
        return {};
    }
    m_quickCycles.store(kQuickAnswerCycles);
    if (!m_grabRunning.load())
        m_wake.set();
    return ticket;
}

// ---- the transfer thread ---------------------------------------------------------------------

void CDspTransport::transferLoop(platform::StopToken& token) {
    while (!m_pingPongStopped.load() && !token.stopRequested())
        TransferCycle();
}

int CDspTransport::fillRequestBlock() {
    int n = 0;
    while (n < kDspCommandsPerBlock) {
        std::byte* slot = m_output.GetReadSlot();
        if (!slot)
            break;
        std::memcpy(&m_request.commands[static_cast<std::size_t>(n)], slot, kDspRecordSize);
        // The slot is given back only after its record was copied, since a sender may overwrite it
        // from then on.
        m_output.CommitRead();
        ++n;
    }
    // The request block is reused for each cycle; the unused places are cleared so that no old
    // command is sent twice.
    for (int i = n; i < kDspCommandsPerBlock; ++i)
        m_request.commands[static_cast<std::size_t>(i)] = DspCommand{};
    return n;
}

void CDspTransport::TransferCycle() {
    // A short backlog or a running grab lets the cycle wait for the wake event; with 10 or more
    // commands and no grab it goes straight on.
    if (m_output.GetCount() < kBusyCommandCount || m_grabRunning.load()) {
        const bool answersDue = m_answers.GetPendingCount() > 0;
        // An answer comes one cycle after its command: the cycles right after a command that
        // waits for one follow at once instead of after the answer poll's sleep.
        const bool quick = answersDue && !m_grabRunning.load() && takeQuickCycle();
        if (!quick)
            waitOrStop(m_wake, answersDue ? kAnswerWaitMs : kIdleWaitMs);
    }
    // Reset before the ring is read: a command queued after the read sets the event again and is
    // not overlooked.
    m_wake.reset();
    if (m_pingPongStopped.load())
        return;

    m_request.commandCount = fillRequestBlock();
    DspPixelRequest request;
    if (m_correlationMode.load()) {
        DspFcsRequestInput in;
        in.transferRunning = m_fcsTransfer.load();
        in.cleared = m_cleared.load();
        in.waitingBytes = m_outputFill.load();
        in.inputQueueFill = m_inputFill.load();
        in.recordSize = m_fcsRecordSize.load();
        in.boardMemory = m_boardMemory.load();
        request = ComputeFcsRequest(in, m_fcsRate.rate).request;
    } else {
        request = ComputeRequest();
    }
    m_request.bytesPerSet = request.bytesPerSet;
    m_request.sets = std::max(request.sets, 1);
    m_request.word2 = m_requestWord2.load();
    m_request.word4 = DspRequestBlock::kConstantWord4;

    if (!m_link) {
        reportId(ids::kNoInterface);
        stopPingPong();
        return;
    }
    if (!m_link->WriteData(reinterpret_cast<const std::byte*>(&m_request), kDspBlockSize)) {
        report("Write Error Pong");
        stopPingPong();
        return;
    }
    {
        std::lock_guard lock(m_writtenMutex);
        // Counts only commands whose block was written, so FlushCommands does not return true for
        // a failed write.
        m_written += static_cast<std::uint64_t>(m_request.commandCount);
    }
    m_writtenChanged.notify_all();
    m_request.commandCount = 0;
    // Without pixel bytes the processor's sets consist of the answer block alone.
    if (m_request.bytesPerSet == 0) {
        readAnswerOnlySets(m_request.sets);
        return;
    }
    if (readPixelSets(m_request.sets, m_request.bytesPerSet)) {
        bool ended = false;
        std::uint64_t run = 0;
        {
            // The grab thread may already have started the next run: its counters are not
            // this transfer's to end a plane of.
            std::lock_guard lock(m_pixelMutex);
            run = m_transferRun;
            ended =
                m_run == run && m_planes.CheckPlaneEnd(m_correlationMode.load(), m_unitSize > 0);
        }
        if (ended)
            waitPlaneEnd(run, "???Time Out m_PlaneEndEvent");
    }
    // Lets the next cycle follow a pixel transfer without the idle wait.
    m_wake.set();
}

bool CDspTransport::isCurrentRun(std::uint64_t run) const {
    std::lock_guard lock(m_pixelMutex);
    return m_run == run;
}

void CDspTransport::waitPlaneEnd(std::uint64_t run, const char* timeoutText) {
    for (std::int64_t waited = 0; waited < kPlaneEndWaitMs; waited += kPlaneEndSliceMs) {
        if (waitOrStop(m_planeEnd, kPlaneEndSliceMs) || m_pingPongStopped.load() ||
            !isCurrentRun(run)) {
            // Nothing of a later run can have set it yet: its blocks come after this wait.
            m_planeEnd.reset();
            return;
        }
    }
    report(timeoutText);
    m_planeEnd.reset();
}

bool CDspTransport::takeQuickCycle() {
    // A failed exchange reloads the count, so a fresh grant stored by a sender in the meantime is
    // kept and not overwritten by an old value.
    std::int32_t left = m_quickCycles.load();
    while (left > 0)
        if (m_quickCycles.compare_exchange_weak(left, left - 1))
            return true;
    return false;
}

bool CDspTransport::readAnswerOnlySets(int sets) {
    for (int s = 0; s < sets; ++s) {
        if (!m_link->ReadData(m_answerBytes.data(), kDspBlockSize)) {
            report("Read timeout in Ping Pong ohne Rq");
            stopPingPong();
            m_stopRequested.store(true);
            return false;
        }
        const DspAnswerBlock block = DspAnswerBlock::FromBytes(m_answerBytes);
        processAnswerBlock(block);
        // The loads are copied before the answers are queued, so a sender woken by its answer
        // already finds the status of the same block.
        copyLoads(block);
        queueAnswers(block);
    }
    return true;
}

std::int64_t CDspTransport::bufferRoom() const {
    std::byte* first = m_link->GetTransferBuffer(0);
    std::byte* second = m_link->GetTransferBuffer(1);
    const auto size = static_cast<std::int64_t>(m_link->GetBufferSize());
    // If the second buffer starts in the middle of the first, both share one area and each has
    // half: 1 MiB gives 512 KiB per transfer.
    if (first && second == first + size / 2)
        return size / 2;
    return size;
}

int CDspTransport::chooseBuffer() {
    std::lock_guard lock(m_pixelMutex);
    for (int i = 0; i < 2; ++i) {
        if (!m_busy[static_cast<std::size_t>(i)]) {
            // Searching and marking happen under one lock, so a buffer is not given out twice.
            m_busy[static_cast<std::size_t>(i)] = true;
            return i;
        }
    }
    return -1;
}

bool CDspTransport::readPixelSets(int sets, std::int32_t bytesPerSet) {
    // Each set is read in one piece, with the answer block directly behind the pixel bytes.
    const std::int64_t transferBytes = static_cast<std::int64_t>(bytesPerSet) + kDspBlockSize;
    // A larger read would run into the other buffer, which the grab thread may still be using.
    if (transferBytes > bufferRoom()) {
        report("Read request larger than the transfer buffer");
        stopPingPong();
        return false;
    }
    for (int s = 0; s < sets; ++s) {
        int index = chooseBuffer();
        if (index < 0) {
            // Both buffers are taken: waits once for the grab thread, then gives up the buffer
            // last handed over and tries again.
            waitOrStop(m_pixelProcessed, kBufferFreeWaitMs);
            {
                std::lock_guard lock(m_pixelMutex);
                if (m_heldIndex >= 0)
                    m_busy[static_cast<std::size_t>(m_heldIndex)] = false;
                m_heldIndex = -1;
            }
            index = chooseBuffer();
            if (index < 0)
                return false;
        }
        std::byte* buffer = m_link->GetTransferBuffer(index);
        if (!m_link->ReadData(buffer, transferBytes)) {
            report("Read timeout in Ping Pong mit Rq");
            stopPingPong();
            m_stopRequested.store(true);
            return false;
        }
        // The read above overlaps with the grab thread's work on the previous block. That work has
        // to be finished here, because m_block describes one block at a time.
        if (!m_stopRequested.load()) {
            if (!waitOrStop(m_pixelProcessed, kPixelProcessedWaitMs) && !m_pingPongStopped.load())
                report("+Time Out PixelProcessedEvent " +
                       std::to_string(GetPlaneCounters().restVolumes));
        }
        m_pixelProcessed.reset();

        std::memcpy(m_answerBytes.data(), buffer + bytesPerSet, kDspBlockSize);
        const DspAnswerBlock block = DspAnswerBlock::FromBytes(m_answerBytes);
        processAnswerBlock(block);
        // The count comes from the processor; the limits keep it within the bytes just read, so -5
        // counts as 0.
        const std::int64_t valid = std::clamp<std::int64_t>(block.validBytes, 0, bytesPerSet);
        const bool lastSet = s == sets - 1;
        DspTransferPlan plan;
        if (m_correlationMode.load()) {
            plan.firstBytes = valid;
            UpdateFcsRate(m_fcsRate, block.processorTime, valid, block.outputQueueFill,
                          block.inputQueueFill, m_tickMs.load());
        } else {
            std::lock_guard lock(m_pixelMutex);
            // Remembers the run these bytes were counted for; TransferCycle and the plane-end
            // waits compare it with the current one.
            m_transferRun = m_run;
            m_planes.Counters().planeTotal += valid;
            plan = m_planes.AccountTransfer(valid);
            // Points into the transfer buffer itself, behind the pixels, and so is valid only as
            // long as the buffer is held.
            m_block.unitStamps = reinterpret_cast<const std::uint64_t*>(
                buffer + bytesPerSet + offsetof(DspAnswerBlock, unitStamps));
            m_block.unitSize = block.unitSize;
        }
        // The answers go out before the hand-over here, because handOverSplit may wait seconds for
        // the grab thread and a sender would wait with it.
        if (plan.split) {
            copyLoads(block);
            queueAnswers(block);
            handOverSplit(plan, buffer, index, lastSet);
            m_wake.set();
            // False keeps TransferCycle from counting a plane end again: AccountTransfer has
            // already done so.
            return false;
        }
        copyLoads(block);
        handOver(buffer, plan.firstBytes, index, lastSet);
        queueAnswers(block);
    }
    return true;
}

void CDspTransport::handOver(std::byte* data, std::int64_t validBytes, int index, bool lastSet) {
    {
        // Handing over a new block frees the buffer of the one before. Both parts of a split lie
        // in the same buffer, which therefore stays busy.
        std::lock_guard lock(m_pixelMutex);
        if (m_heldIndex >= 0 && m_heldIndex != index)
            m_busy[static_cast<std::size_t>(m_heldIndex)] = false;
        m_heldIndex = index;
        m_block.data = data;
        m_block.validBytes = validBytes;
        m_block.lastSet = lastSet;
    }
    // Signalled only after the block is complete, so the woken thread does not read the previous
    // description.
    m_blockReady.set();
}

void CDspTransport::handOverSplit(const DspTransferPlan& plan, std::byte* data, int index,
                                  bool lastSet) {
    if (plan.firstBytes > 0) {
        // The first part is the last set only if no surplus follows; otherwise the surplus block
        // carries the mark.
        handOver(data, plan.firstBytes, index, lastSet && plan.surplusBytes == 0);
        waitPlaneEnd(m_transferRun, "?Time Out m_PlaneEndEvent");
        // Both parts are described by the same m_block, so the second must not replace the first
        // before that is processed.
        if (!waitOrStop(m_pixelProcessed, kPixelProcessedWaitMs) && !m_pingPongStopped.load())
            report("Time Out PixelProcessedEvent " +
                   std::to_string(GetPlaneCounters().restVolumes));
        m_pixelProcessed.reset();
    }
    if (plan.surplusBytes > 0) {
        handOver(data + plan.firstBytes, plan.surplusBytes, index, lastSet);
        waitPlaneEnd(m_transferRun, "??Time Out m_PlaneEndEvent");
    }
}

// ---- answer blocks ---------------------------------------------------------------------------

void CDspTransport::processAnswerBlock(const DspAnswerBlock& block) {
    m_digitalInput.store(block.digitalInput);
    m_processorTime.store(block.processorTime);
    processEvents(block);
    processErrorKind(block.errorKind);
}

void CDspTransport::processEvents(const DspAnswerBlock& block) {
    std::function<void(const DspEvent&)> hook;
    {
        std::lock_guard lock(m_hookMutex);
        // The hook is copied and called without the mutex, so it may itself call SetEventHook
        // without a deadlock.
        hook = m_eventHook;
    }
    if (!hook)
        return;
    updateIntervalStatus((block.status & DspAnswerBlock::kStatusWaitingInterval) != 0,
                         block.intervalRemaining, hook);
    for (int i = 0; i < block.eventCount; ++i) {
        const std::optional<DspEvent> event = block.Event(i);
        if (!event)
            break;
        hook(*event);
    }
}

void CDspTransport::SetSimulatedIntervalWait(bool waiting, double remainingSeconds) {
    std::function<void(const DspEvent&)> hook;
    {
        std::lock_guard lock(m_hookMutex);
        hook = m_eventHook;
    }
    updateIntervalStatus(waiting, waiting ? remainingSeconds : 0.0, hook);
}

void CDspTransport::updateIntervalStatus(bool waiting, double remainingSeconds,
                                         const std::function<void(const DspEvent&)>& hook) {
    const bool was = m_waitingInterval.exchange(waiting);
    m_intervalRemaining.store(remainingSeconds);
    // Measured against the value last notified and not the last block, so that a slow countdown
    // adds up to a notice.
    const bool moved =
        waiting && std::abs(remainingSeconds - m_notifiedRemaining.load()) >= kStatusRemainingStep;
    if (was == waiting && !moved)
        return;
    m_notifiedRemaining.store(remainingSeconds);
    if (hook) {
        DspEvent notice;
        notice.kind = DspEvent::kStatusChanged;
        hook(notice);
    }
}

void CDspTransport::processErrorKind(std::int32_t kind) {
    switch (kind) {
    case 0:
        return;
    case 1:
        report("DSP output command queue is full");
        break;
    case 2:
        // Told once per Start, since a full event ring could show up in each following block.
        if (!m_eventRingReported.exchange(true))
            report("Output Event ring full, trigger lost");
        break;
    case 3:
        report("DSP Cmd argument out of valid range");
        break;
    // Unknown kinds are not reported but are acknowledged like the known ones; only kind 0 returns
    // without an acknowledgement.
    default:
        break;
    }
    // The transfer thread is the ring's consumer: it must not wait for room in it.
    queueCommand(DspCommand(kCodeAcknowledgeError), false);
}

void CDspTransport::copyLoads(const DspAnswerBlock& block) {
    m_load.store(block.load);
    if (block.load > m_maxLoad.load())
        m_maxLoad.store(block.load);
    m_inputFill.store(block.inputQueueFill);
    m_outputFill.store(block.outputQueueFill);
    m_secondStatus.store(block.secondStatus);
    m_status.store(block.status);
    m_userAdc.store(block.userAdc);
}

void CDspTransport::queueAnswers(const DspAnswerBlock& block) {
    for (int i = 0; i < block.answerCount; ++i) {
        // The answer count comes from the processor and is checked before it can index past the
        // record slots.
        if (i >= kDspAnswerSlots) {
            report("Error GetDspAnswerAdr");
            return;
        }
        std::byte* slot = m_input.GetWriteSlot();
        // With a full input ring the remaining answers of this block are dropped and the overflow
        // is posted.
        if (!slot) {
            postId(ids::kAnswerOverflow);
            return;
        }
        std::memcpy(slot, &block.records[static_cast<std::size_t>(i)], kDspRecordSize);
        m_input.CommitWrite();
        // Released after the commit, so a count taken by the answer thread finds a finished
        // record.
        m_answerSemaphore.release(1);
    }
}

// ---- the answer thread -----------------------------------------------------------------------

void CDspTransport::answerLoop(platform::StopToken& token) {
    while (!token.stopRequested()) {
        // After a stop the loop goes on until nothing is left to dispatch, so answers already
        // received still reach their waiters.
        if (!DispatchAnswer(kIdleWaitMs) && m_pingPongStopped.load())
            break;
    }
}

bool CDspTransport::DispatchAnswer(std::int64_t waitMs) {
    if (!m_answerSemaphore.acquire(waitMs))
        return false;
    const std::byte* slot = m_input.GetReadSlot();
    // The extra counts from StopThreads arrive here without a record.
    if (!slot)
        return false;
    const DspCommand record =
        DspCommand::FromBytes(std::span<const std::byte, kDspRecordSize>(slot, kDspRecordSize));
    m_input.CommitRead();
    if (m_answers.TakeRecord(record) == CDspAnswerTable::RecordOutcome::wrongAnswer)
        postId(ids::kWrongAnswer);
    return true;
}

// ---- pixel side ------------------------------------------------------------------------------

void CDspTransport::SetGrabGeometry(std::int32_t unitSize, std::int64_t planeSize,
                                    double unitTime) {
    // One lock for all three values keeps ComputeRequest from mixing old and new geometry.
    std::lock_guard lock(m_pixelMutex);
    m_unitSize = unitSize;
    m_planeSize = planeSize;
    m_unitTime = unitTime;
}

void CDspTransport::ConfigurePlanes(const DspPlaneCounters& counters, bool planeEndProtocol,
                                    bool continuous) {
    std::lock_guard lock(m_pixelMutex);
    // The new number marks a transfer that is still under way as belonging to an earlier run.
    ++m_run;
    // Uses the plane size from the last SetGrabGeometry, which therefore has to come before the
    // start of the scan.
    m_planes.Configure(m_planeSize, planeEndProtocol, continuous);
    m_planes.Counters() = counters;
}

void CDspTransport::EndRun() {
    {
        std::lock_guard lock(m_pixelMutex);
        ++m_run;
    }
    // A transfer thread waiting for this run's plane end lets go at once.
    m_planeEnd.set();
}

DspPlaneCounters CDspTransport::GetPlaneCounters() const {
    std::lock_guard lock(m_pixelMutex);
    return m_planes.Counters();
}

void CDspTransport::StartPlaneIfIdle(std::int64_t planeBytes) {
    std::lock_guard lock(m_pixelMutex);
    DspPlaneCounters& counters = m_planes.Counters();
    // Fills the rest only between planes and while planes are due: a running plane is not
    // refilled, and after the last plane the rest stays 0.
    if (counters.restBytes == 0 && counters.restPlanes > 0 && counters.restVolumes > 0)
        counters.restBytes = planeBytes;
}

DspPixelBlock CDspTransport::GetPixelBlock() const {
    std::lock_guard lock(m_pixelMutex);
    // Copies the description but not the pixels: its pointers lead into a transfer buffer that is
    // reused after later hand-overs.
    return m_block;
}

DspPixelRequest CDspTransport::ComputeRequest() const {
    DspImageRequestInput in;
    {
        std::lock_guard lock(m_pixelMutex);
        in.storeBound = m_unitSize > 0;
        in.unitSize = m_unitSize;
        in.planeSize = m_planeSize;
        in.restBytes = m_planes.Counters().restBytes;
        in.planeEndProtocol = m_planes.RequestsWholePlanes();
        in.unitTime = m_unitTime;
    }
    in.transferActive = m_pixelTransfer.load();
    in.cleared = m_cleared.load();
    in.waitingBytes = m_outputFill.load();
    // Without a link there is no buffer to ask for, so the size is 0 and bufferRoom is not called
    // on a null link.
    in.bufferSize = m_link ? bufferRoom() : 0;
    in.boardMemory = m_boardMemory.load();
    return ComputeImageRequest(in);
}

} // namespace mavik
