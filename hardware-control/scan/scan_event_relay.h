// Hands the signal processor's events from its transfer thread to a thread of their own, on
// which the scan controller reads its set-up under the set-up lock.
//
// Lock order: the set-up lock, then the time series' own lock, then the processor's send,
// answer-table and event locks. A thread that holds the set-up lock may wait for an answer of
// the processor (a record applied to the hardware); the answer comes through the transfer and
// answer threads, which therefore never wait for the set-up lock: the transfer thread only
// posts its events here.
#pragma once

#include <hardware-control/core/dsp_command.h>

#include <platform/sync/event.h>
#include <platform/sync/worker_thread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace mavik {

// States: stopped --Start--> running --Stop--> stopped. Events posted while stopped are dropped.
// Invariants:
//   1. Events are handled one at a time, in the order posted, on the relay's thread only.
//   2. Post never waits for the handler: it takes m_lock only to queue.
//   3. At most kMaxQueued events wait; more are dropped and Post says so.
class ScanEventRelay {
public:
    using Handler = std::function<void(const DspEvent&)>;
    // Far more than the processor can report between two transfer cycles.
    static constexpr std::size_t kMaxQueued = 4096;

    explicit ScanEventRelay(Handler handler);
    ~ScanEventRelay();
    ScanEventRelay(const ScanEventRelay&) = delete;
    ScanEventRelay& operator=(const ScanEventRelay&) = delete;

    // The owner's thread. False when the thread cannot be started.
    bool Start();
    // The owner's thread, never while it holds a lock the handler takes: the event being
    // handled is finished, those still waiting are dropped, and the thread ends.
    void Stop();
    // Any thread. False when the event was dropped (stopped, or too many wait).
    bool Post(const DspEvent& event);
    // Events handled so far (for tests, which wait for them).
    std::uint64_t Handled() const { return m_handled.load(); }

private:
    void run(platform::StopToken& stop);

    const Handler m_handler;
    std::mutex m_lock;
    std::deque<DspEvent> m_queue; // guarded by m_lock
    bool m_open = false;          // guarded by m_lock
    platform::Event m_posted{false};
    std::atomic<std::uint64_t> m_handled{0};
    platform::WorkerThread m_thread{"scan events"};
};

} // namespace mavik
