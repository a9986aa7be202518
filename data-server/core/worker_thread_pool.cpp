// The threads that worker objects run their jobs on.
#include <data-server/core/worker_thread_pool.h>

#include <system_error>
#include <utility>

namespace ostra {

// One pooled thread: the job it has been handed, under the pool's lock.
struct CWorkerThreadPool::Worker {
    std::thread thread;
    std::condition_variable wake;
    std::function<void()> job;
};

CWorkerThreadPool& CWorkerThreadPool::Instance() {
    // Never destroyed: a thread that is still in an abandoned job when the process ends comes
    // back to a pool that exists.
    static auto* pool = new CWorkerThreadPool;
    return *pool;
}

bool CWorkerThreadPool::Run(std::function<void()> job, std::thread::id& thread) {
    std::unique_lock guard(m_lock);
    joinRetired();
    if (!m_idle.empty()) {
        Worker* worker = m_idle.back();
        m_idle.pop_back();
        worker->job = std::move(job);
        thread = worker->thread.get_id();
        worker->wake.notify_one();
        return true;
    }
    auto* worker = new Worker;
    worker->job = std::move(job);
    try {
        worker->thread = std::thread(&CWorkerThreadPool::serve, this, worker);
    } catch (const std::system_error&) {
        delete worker;
        return false;
    }
    thread = worker->thread.get_id();
    return true;
}

std::size_t CWorkerThreadPool::IdleCount() const {
    std::lock_guard guard(m_lock);
    return m_idle.size();
}

void CWorkerThreadPool::serve(Worker* worker) {
    std::unique_lock guard(m_lock);
    for (;;) {
        std::function<void()> job = std::move(worker->job);
        worker->job = nullptr;
        guard.unlock();
        job();
        job = nullptr; // what the job captured goes before the thread is handed out again
        guard.lock();
        if (m_idle.size() >= kIdleThreads) {
            // Enough idle threads: this one ends, and the next Run joins it.
            m_retired.push_back(std::move(worker->thread));
            delete worker;
            return;
        }
        m_idle.push_back(worker);
        worker->wake.wait(guard, [&] { return worker->job != nullptr; });
    }
}

void CWorkerThreadPool::joinRetired() {
    // Called under the lock: a retired thread has left its last use of the pool (it returns
    // right after giving up the lock), so the join is short.
    std::vector<std::thread> retired = std::move(m_retired);
    m_retired.clear();
    for (std::thread& thread : retired)
        if (thread.joinable())
            thread.join();
}

} // namespace ostra
