// UiTimer: a worker thread that posts ticks, and a gate that silences ticks of a stopped run.
#include <platform/sync/call_gate_p.h>
#include <platform/sync/report.h>
#include <platform/sync/ui_timer.h>
#include <platform/sync/worker_thread.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace platform {

// One start() to stop() span. Queued ticks hold it, so it outlives the timer if need be.
struct UiTimer::Run {
    explicit Run(std::function<void()> callback) : onTick(std::move(callback)) {}

    const std::function<void()> onTick;
    internal::CallGate gate;
    std::atomic<bool> tickQueued{false};
};

UiTimer::UiTimer(std::int64_t periodMs, std::function<void()> onTick, MessageQueue& queue)
    : m_periodMs(std::max<std::int64_t>(1, periodMs)), m_onTick(std::move(onTick)), m_queue(queue) {
}

UiTimer::~UiTimer() {
    stop();
}

void UiTimer::setPeriod(std::int64_t periodMs) {
    m_periodMs = std::max<std::int64_t>(1, periodMs);
}

void UiTimer::start() {
    stop();
    if (!m_onTick)
        return;
    auto run = std::make_shared<Run>(m_onTick);
    auto thread = std::make_unique<WorkerThread>("ui timer");
    MessageQueue* queue = &m_queue;
    const auto period = std::chrono::milliseconds(m_periodMs);
    Status started = thread->start([run, queue, period](StopToken& stop) {
        using Clock = std::chrono::steady_clock;
        auto next = Clock::now() + period;
        for (;;) {
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
            if (stop.waitForStop(std::max<std::int64_t>(0, wait.count())))
                return;
            if (!run->tickQueued.exchange(true)) {
                queue->post([run] {
                    run->tickQueued = false;
                    internal::GatePass pass(run->gate);
                    if (pass)
                        run->onTick();
                });
            }
            // Keep to the period's grid, but skip ticks missed while the machine was busy.
            next += period;
            auto now = Clock::now();
            if (next <= now)
                next = now + period;
        }
    });
    if (!started) {
        reportProblem("timer not started: " + started.error().message);
        return;
    }
    m_run = std::move(run);
    m_thread = std::move(thread);
}

void UiTimer::stop() {
    if (!m_run)
        return;
    // Closed first: from here on a queued tick does nothing.
    m_run->gate.close();
    // The timer thread only waits and posts, so it ends promptly.
    m_thread->stopAndJoin(-1);
    m_thread.reset();
    m_run.reset();
}

} // namespace platform
