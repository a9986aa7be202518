// Periodic timers whose callback runs on the UI thread, posted through the message queue.
#pragma once

#include <platform/sync/message_queue.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class WorkerThread;

// A timer thread posts a tick to the queue at each period; the callback runs when the queue's
// owner drains it. Ticks do not pile up: while one waits in the queue no other is posted. Once
// stop() returns or the timer is destroyed the callback is not called again, even for a tick
// already queued. start(), stop() and the destructor belong to the queue's thread (stop() may
// be called from the callback itself).
class UiTimer {
public:
    UiTimer(std::int64_t periodMs, std::function<void()> onTick, MessageQueue& queue = uiQueue());
    ~UiTimer();
    UiTimer(const UiTimer&) = delete;
    UiTimer& operator=(const UiTimer&) = delete;

    // Starts (or restarts) the timer; the first tick comes one period from now.
    void start();
    void stop();
    bool isActive() const { return m_run != nullptr; }
    std::int64_t periodMs() const { return m_periodMs; }
    // Takes effect at the next start().
    void setPeriod(std::int64_t periodMs);

private:
    struct Run;
    std::int64_t m_periodMs;
    std::function<void()> m_onTick;
    MessageQueue& m_queue;
    std::shared_ptr<Run> m_run;
    std::unique_ptr<WorkerThread> m_thread;
};

} // namespace platform
