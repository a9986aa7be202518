// The signal processor's correlation grab: a thread that hands the photon words of the
// correlation unit to a receiver (the correlation controller), from the board or, in dummy mode
// and while the processor is not ready, from a simulated stream at the pace of the real one.
#pragma once

#include <platform/sync/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace mavik {

class CDsp;
class ICorrelationReceiver;

// States: idle --Start--> running --the stop request of the processor (StopFcs)--> idle.
// The receiver's hooks run on the grab thread: OnAcquisitionStart, OnAcquisitionData per
// block, OnAcquisitionEnd, and ResetOperationFlags after the loop.
//
// The processor owns its grab and ends the thread before it goes away; the receiver ends the
// grab before it goes away.
//
// Threads: Start, Terminate and the simulation frequencies from any thread; the loop on its own.
class FcsCorrelationGrab {
public:
    explicit FcsCorrelationGrab(CDsp& dsp);
    ~FcsCorrelationGrab();
    FcsCorrelationGrab(const FcsCorrelationGrab&) = delete;
    FcsCorrelationGrab& operator=(const FcsCorrelationGrab&) = delete;

    // Refused (with the processor's report) while a grab runs or the transfer is stopped; a
    // start waits for the thread of the grab before it to end.
    bool Start(ICorrelationReceiver& receiver);
    bool IsRunning() const { return m_running.load(); }
    // Asks the thread to end and waits up to `timeoutMs`; a thread that does not end is
    // reported, and the grab's end (its destructor) waits for it: the thread uses the
    // processor, so it never outlives it.
    void Terminate(std::int64_t timeoutMs);

    // In Hz; inputs 0 (A) and 1 (B); below 0 until set. Start takes the processor's configured
    // values once.
    double GetSimulationFrequency(std::int32_t input) const;
    void SetSimulationFrequency(std::int32_t input, double hz);

    // For tests: the seed of the simulated stream (default: from the time of day).
    void SetSeed(std::uint32_t seed) { m_seed = seed; }

private:
    void run(platform::StopToken& stop, ICorrelationReceiver& receiver);
    void simulate(platform::StopToken& stop, ICorrelationReceiver& receiver);
    void readBoard(platform::StopToken& stop, ICorrelationReceiver& receiver);

    CDsp& m_dsp;
    std::atomic<bool> m_running{false};
    std::atomic<double> m_frequencyA{-1.0};
    std::atomic<double> m_frequencyB{-1.0};
    std::uint32_t m_seed = 0;
    std::mutex m_startMutex;
    // Last, so that the thread has ended before what it uses goes.
    platform::WorkerThread m_thread{"FCS grab"};
};

} // namespace mavik
