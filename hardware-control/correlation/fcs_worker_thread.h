// The thread of one correlation worker (measurement, pinhole adjustment, z-scan, stage or focus
// initialisation, temperature supervision): created suspended, resumed, stopped cooperatively.
#pragma once

#include <platform/sync/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace mavik {

// States: created --Create--> armed --Resume--> running --entry returns--> ended. A stop asks
// the entry to end through its stop token (which the worker waits on beside its own events)
// and waits for it; a worker that does not end in time is reported and, holding its lease on
// what it works on, left to end by itself (no thread is ever killed).
class CFcsWorkerThread {
public:
    static constexpr std::int32_t kStillActive = 259;
    // How long the destructor waits for the worker after asking it to stop.
    static constexpr std::int64_t kDestructorStopMs = 5000;

    using Entry = std::function<void(platform::StopToken&)>;

    explicit CFcsWorkerThread(std::string name);
    virtual ~CFcsWorkerThread();
    CFcsWorkerThread(const CFcsWorkerThread&) = delete;
    CFcsWorkerThread& operator=(const CFcsWorkerThread&) = delete;

    // Arms the worker; the thread starts on Resume. `lease` keeps what the entry works on
    // alive until the thread has ended.
    bool Create(Entry entry, std::shared_ptr<const void> lease);
    // Starts the thread, which takes the entry with it (nothing it holds stays here).
    bool Resume();
    // Asks the worker to end; derived classes first abort what their device is doing.
    virtual bool RequestStop();
    // 1 when the worker ended (or had already ended), kStillActive when there is no thread,
    // when called on the worker's own thread, or when it did not end within the time-out.
    std::int32_t Stop(std::int64_t timeoutMs);
    bool IsRunning() const { return m_thread.isRunning(); }

private:
    platform::WorkerThread m_thread;
    Entry m_entry;
    std::shared_ptr<const void> m_lease;
    bool m_started = false;
    // Written by the thread, which may outlive this object, so it holds the id with it.
    std::shared_ptr<std::atomic<std::thread::id>> m_threadId;
};

} // namespace mavik
