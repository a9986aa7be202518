// The threads that worker objects run their jobs on. A job that ends gives its thread back, and
// the next job to start takes it instead of a new one: a document that starts hundreds of short
// jobs (a tile scan copies every tile into its large image) does not pay a thread's creation and
// end for each. Idle threads above a small number end and are joined; the pool and its idle
// threads live until the process ends, and an idle thread uses nothing but the pool.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ostra {

class CWorkerThreadPool {
public:
    static constexpr std::size_t kIdleThreads = 16;

    static CWorkerThreadPool& Instance();

    // Runs `job` on an idle thread, or on a new one; the thread's id goes to `thread` before
    // the job can start. False when no thread can be created (the job is not run).
    bool Run(std::function<void()> job, std::thread::id& thread);

    std::size_t IdleCount() const;

    CWorkerThreadPool(const CWorkerThreadPool&) = delete;
    CWorkerThreadPool& operator=(const CWorkerThreadPool&) = delete;

private:
    struct Worker;
    CWorkerThreadPool() = default;
    ~CWorkerThreadPool() = default;
    void serve(Worker* worker);
    void joinRetired();

    mutable std::mutex m_lock;
    std::vector<Worker*> m_idle;
    std::vector<std::thread> m_retired; // ended threads not joined yet
};

} // namespace ostra
