// The correlation grab thread: board blocks or the simulated photon stream to the receiver.
#include <hardware-control/dsp/correlation_grab.h>

#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/photon_simulator.h>

#include <hardware-control/core/roles/correlation_processor_role.h>
#include <hardware-control/core/string_table.h>

#include <array>
#include <chrono>
#include <thread>

namespace mavik {

namespace {

// How long a start waits for the thread of the grab before it to end.
constexpr std::int64_t kPreviousGrabEndMs = 5000;

// The cast keeps the low 32 bits of the clock's count, the part that changes fastest.
std::uint32_t timeOfDaySeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

FcsCorrelationGrab::FcsCorrelationGrab(CDsp& dsp) : m_dsp(dsp) {}

FcsCorrelationGrab::~FcsCorrelationGrab() {
    Terminate(5000);
}

// Every input other than 0 is taken as B; there is no range check.
double FcsCorrelationGrab::GetSimulationFrequency(std::int32_t input) const {
    return input == 0 ? m_frequencyA.load() : m_frequencyB.load();
}

// A running simulation reads both values before each block, so a change takes effect at the next
// one.
void FcsCorrelationGrab::SetSimulationFrequency(std::int32_t input, double hz) {
    (input == 0 ? m_frequencyA : m_frequencyB).store(hz);
}

bool FcsCorrelationGrab::Start(ICorrelationReceiver& receiver) {
    // Held for the whole start, so that two callers cannot both find the grab idle and start it.
    std::lock_guard guard(m_startMutex);
    // This only reports; the refusal comes from the second test of the flag below.
    if (m_running.load()) {
        m_dsp.ReportError("FCS IsGrabbing!!");
    }
    if (m_dsp.IsTransferStopped() && !m_dsp.IsDummy()) {
        m_dsp.ReportError("PingPong not running");
        return false;
    }
    if (m_running.load()) {
        m_dsp.ReportErrorId(ids::kGrabAlreadyRunning);
        return false;
    }
    if (m_frequencyA.load() < 0.0) {
        m_frequencyA.store(m_dsp.GetRow().simulationFrequencyA);
        m_frequencyB.store(m_dsp.GetRow().simulationFrequencyB);
    }
    // The previous grab said it no longer runs; its thread may still be handing the receiver
    // its last call. It ends by itself, and a new one starts only once it has.
    if (!m_thread.join(kPreviousGrabEndMs)) {
        m_dsp.ReportErrorId(ids::kGrabAlreadyRunning);
        return false;
    }
    // Both loops end on this request, so one left from the previous grab has to be cleared before
    // the thread starts.
    m_dsp.Transport().SetStopRequested(false);
    // Set before the thread starts, because run() clears it at its end. Set afterwards, it could
    // overwrite the false of a grab that ended at once and leave the grab marked as running.
    m_running.store(true);
    const platform::Status started =
        m_thread.start([this, &receiver](platform::StopToken& stop) { run(stop, receiver); });
    if (!started.ok()) {
        m_running.store(false);
        return false;
    }
    return true;
}

// The flag is cleared even when the thread did not end in time, so IsRunning() alone does not
// prove that the thread is gone. Start therefore joins it as well.
void FcsCorrelationGrab::Terminate(std::int64_t timeoutMs) {
    (void)m_thread.stopAndJoin(timeoutMs);
    m_running.store(false);
}

// The running flag falls before the receiver's last call. A Start that comes in between passes the
// flag tests and then waits in the join until this function has returned.
void FcsCorrelationGrab::run(platform::StopToken& stop, ICorrelationReceiver& receiver) {
    if (m_dsp.IsReady() && !m_dsp.IsDummy()) {
        readBoard(stop, receiver);
    } else {
        simulate(stop, receiver);
    }
    m_running.store(false);
    receiver.ResetOperationFlags();
}

void FcsCorrelationGrab::simulate(platform::StopToken& stop, ICorrelationReceiver& receiver) {
    // A receiver that declines the start gets no OnAcquisitionEnd; run() still calls
    // ResetOperationFlags. The same holds for readBoard.
    if (!receiver.OnAcquisitionStart()) {
        return;
    }
    // Seed 0 stands for "not set" and takes the time of day.
    PhotonSimulator simulator(m_seed ? m_seed : timeOfDaySeed());
    std::array<std::uint16_t, PhotonSimulator::kWords> block{};
    using Clock = std::chrono::steady_clock;
    Clock::time_point epoch = Clock::now();
    double blocksSinceEpoch = 0.0;
    while (!m_dsp.Transport().IsStopRequested() && !stop.stopRequested()) {
        const double a = m_frequencyA.load();
        const double b = m_frequencyB.load();
        // A new pattern restarts the count and the epoch together, so that blocks of the old
        // pattern do not enter the due times of the new one.
        if (simulator.NeedsPattern(a, b)) {
            simulator.BuildPattern(a, b);
            epoch = Clock::now();
            blocksSinceEpoch = 0.0;
        }
        simulator.FillBlock(block);
        (void)receiver.OnAcquisitionData(block.data(), static_cast<std::int32_t>(block.size()));
        // The blocks follow one another in real time from the moment the pattern was built.
        blocksSinceEpoch += 1.0;
        // Due times count from the epoch, not from the last block, so delays do not add up. If a
        // pattern lasts 0.1 s, the third block is followed by a wait until 0.3 s after the epoch;
        // a late loop skips its waits until it has caught up.
        const auto due =
            epoch + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                        blocksSinceEpoch * simulator.PatternSeconds()));
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (wait.count() > 0 && stop.waitForStop(wait.count())) {
            break;
        }
    }
    receiver.OnAcquisitionEnd();
}

void FcsCorrelationGrab::readBoard(platform::StopToken& stop, ICorrelationReceiver& receiver) {
    CDspTransport& transport = m_dsp.Transport();
    // Drops a signal left from earlier, which would otherwise be taken for a first block.
    transport.BlockReadyEvent().reset();
    if (transport.IsStopRequested()) {
        return;
    }
    transport.PixelProcessedEvent().set();
    transport.WakeEvent().set();
    if (!receiver.OnAcquisitionStart()) {
        return;
    }
    while (!transport.IsStopRequested() && !stop.stopRequested()) {
        transport.WakeEvent().set();
        transport.SetProcessorCleared(false);
        // Bounded waits, so that a stop request is seen without a block.
        if (!transport.BlockReadyEvent().wait(100)) {
            continue;
        }
        if (transport.IsStopRequested()) {
            break;
        }
        // Reset before the block is fetched: a block signalled after this point leaves the event
        // set and is seen in the next round.
        transport.BlockReadyEvent().reset();
        const DspPixelBlock block = transport.GetPixelBlock();
        if (block.lastSet) {
            transport.WakeEvent().set();
        }
        // The size is in bytes and the receiver takes 16-bit words: 7 valid bytes give 3 words,
        // and fewer than 2 give no call.
        if (block.data && block.validBytes >= 2) {
            (void)receiver.OnAcquisitionData(reinterpret_cast<const std::uint16_t*>(block.data),
                                             static_cast<std::int32_t>(block.validBytes / 2));
        }
        // Signalled only once the receiver has returned, and also for a block without data, so the
        // exchange with the transport goes on.
        transport.PixelProcessedEvent().set();
    }
    // Drain what the processor still holds before correlation mode ends.
    transport.SetRequestWord2(0);
    transport.WakeEvent().set();
    // At most 50 rounds of up to 200 ms, so about 10 s in the worst case. Blocks that arrive here
    // are acknowledged but not handed to the receiver.
    for (int i = 0; i < 50 && !transport.IsProcessorIdle() && !transport.IsPingPongStopped(); ++i) {
        transport.PixelProcessedEvent().set();
        (void)transport.BlockReadyEvent().wait(200);
        transport.WakeEvent().set();
    }
    transport.SetProcessorCleared(true);
    transport.SetRequestWord2(100);
    receiver.OnAcquisitionEnd();
    transport.PixelProcessedEvent().set();
    transport.SetCorrelationTransfer(false);
}

} // namespace mavik
