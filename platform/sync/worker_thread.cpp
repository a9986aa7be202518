// Worker threads: the entry catches everything, the join is bounded, a late thread is detached.
#include <platform/sync/report.h>

#include <platform/base/exception_text.h>
#include <platform/sync/worker_thread.h>

#include <exception>
#include <mutex>
#include <pthread.h>
#include <system_error>

namespace platform {

// Everything the running thread touches, so that it stays valid when the WorkerThread object
// gives up on the thread and is destroyed.
struct WorkerThread::State {
    explicit State(std::string threadName) : name(std::move(threadName)) {}

    const std::string name;
    StopToken token;
    Event finished{true, false};
    mutable std::mutex mutex;
    std::optional<std::string> failure; // guarded by mutex
};

namespace {

void nameCurrentThread(const std::string& name) {
    // The kernel keeps at most 15 bytes of a thread name.
    std::string shortName = name.substr(0, 15);
    pthread_setname_np(pthread_self(), shortName.c_str());
}

} // namespace

WorkerThread::WorkerThread(std::string name) : m_name(std::move(name)) {}

WorkerThread::~WorkerThread() {
    if (!m_thread.joinable())
        return;
    if (stopAndJoin(kDestructorStopTimeoutMs) || !m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // The thread is letting go of its own owner as it ends: it touches only its state now.
        m_thread.detach();
        return;
    }
    // What the thread uses goes with its owner: the thread must end before the owner does.
    m_state->finished.wait(-1);
    m_thread.join();
}

Status WorkerThread::start(std::function<void(StopToken&)> fn, std::shared_ptr<const void> lease) {
    if (!fn)
        return Status::failure(22, "worker thread '" + m_name + "' given no function to run");
    if (m_thread.joinable()) {
        if (!m_state->finished.isSet())
            return Status::failure(16, "worker thread '" + m_name + "' is still running");
        m_thread.join();
    }
    auto state = std::make_shared<State>(m_name);
    try {
        m_thread = std::thread([state, fn = std::move(fn), lease]() mutable {
            nameCurrentThread(state->name);
            try {
                fn(state->token);
            } catch (...) {
                std::string what = describeCurrentException();
                reportProblem("worker thread '" + state->name + "' ended by an exception: " + what);
                std::lock_guard lock(state->mutex);
                state->failure = std::move(what);
            }
            // Whatever fn captured, and the lease, go before the end is announced, so a joiner
            // that returns can rely on them being gone.
            fn = nullptr;
            lease.reset();
            state->finished.set();
        });
    } catch (const std::system_error& e) {
        return Status::failure(e.code().value(),
                               "cannot start worker thread '" + m_name + "': " + e.what());
    }
    m_state = std::move(state);
    m_leased = static_cast<bool>(lease);
    return Status::success();
}

void WorkerThread::requestStop() {
    if (m_state)
        m_state->token.requestStop();
}

bool WorkerThread::stopAndJoin(std::int64_t timeoutMs) {
    return finishJoin(timeoutMs, true);
}

bool WorkerThread::join(std::int64_t timeoutMs) {
    return finishJoin(timeoutMs, false);
}

bool WorkerThread::finishJoin(std::int64_t timeoutMs, bool stopFirst) {
    if (!m_thread.joinable())
        return true;
    if (stopFirst)
        m_state->token.requestStop();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        reportProblem("worker thread '" + m_name + "' asked to wait for its own end");
        return false;
    }
    if (m_state->finished.wait(timeoutMs)) {
        m_thread.join();
        return true;
    }
    if (!stopFirst)
        return false;
    if (!m_leased) {
        reportProblem("worker thread '" + m_name + "' did not end within " +
                      std::to_string(timeoutMs) + " ms of a stop request; still waiting for it");
        return false;
    }
    reportProblem("worker thread '" + m_name + "' did not end within " + std::to_string(timeoutMs) +
                  " ms of a stop request; it is left running");
    // The thread holds its state and its lease, so nothing it uses goes before it ends.
    m_thread.detach();
    return false;
}

bool WorkerThread::isRunning() const {
    return m_state && !m_state->finished.isSet();
}

std::optional<std::string> WorkerThread::failure() const {
    if (!m_state)
        return std::nullopt;
    std::lock_guard lock(m_state->mutex);
    return m_state->failure;
}

} // namespace platform
