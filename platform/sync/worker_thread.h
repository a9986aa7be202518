// Worker threads that stop cooperatively: a stop request, a bounded join, and a report for a
// thread that does not end in time. A thread is never killed.
#pragma once

#include <platform/base/result.h>
#include <platform/sync/event.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// What a worker's function polls or waits on to learn that it should end. It can also stand
// alone, so that code written for a worker can be run and stopped in a test without a thread.
class StopToken {
public:
    StopToken() = default;
    StopToken(const StopToken&) = delete;
    StopToken& operator=(const StopToken&) = delete;

    bool stopRequested() const { return m_stop.isSet(); }
    // Sleeps until a stop is requested or ms pass; true when a stop was requested.
    bool waitForStop(std::int64_t ms) { return m_stop.wait(ms); }
    void requestStop() { m_stop.set(); }
    // Manual reset, so it can join a waitForAny() beside the worker's own events.
    Event& stopEvent() { return m_stop; }

private:
    Event m_stop{true, false};
};

// One worker thread at a time; start() again once the previous one has ended.
//
// States: idle --start()--> running --function returns--> ended --stopAndJoin()--> idle;
// running --stopAndJoin() times out--> late: reported; a thread started with a lease is
// abandoned (detached) and holds the lease until it ends, one without a lease stays joinable
// and the destructor waits for its end. So no thread is ever left running with a pointer to
// an owner that can go away: what it uses is either leased or outlives it.
// start(), stopAndJoin() and the destructor belong to the owning thread; requestStop() and
// isRunning() may be called from any thread.
class WorkerThread {
public:
    // How long the destructor waits for a running thread after asking it to stop before it
    // reports the thread (and, without a lease, goes on waiting).
    static constexpr std::int64_t kDestructorStopTimeoutMs = 5000;

    explicit WorkerThread(std::string name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs fn on a new thread. An exception escaping fn is caught there and reported, and kept
    // for failure(). Fails when a thread is still running or cannot be created. `lease` (a
    // counted reference to what fn uses) is held by the thread until fn has returned; only a
    // leased thread may be abandoned when it does not end in time.
    Status start(std::function<void(StopToken&)> fn, std::shared_ptr<const void> lease = nullptr);
    void requestStop();
    // Requests a stop and waits up to timeoutMs (negative: for ever) for the thread to end.
    // True when it ended (or none ran). False when it did not: that is reported with the name;
    // a leased thread is then abandoned to end by itself, one without a lease stays joinable.
    bool stopAndJoin(std::int64_t timeoutMs);
    // Waits for the thread to end by itself, without asking it to stop; true when it ended.
    bool join(std::int64_t timeoutMs);
    bool isRunning() const;
    const std::string& name() const { return m_name; }
    // The text of the exception that ended the last run, if one did.
    std::optional<std::string> failure() const;

private:
    struct State;
    bool finishJoin(std::int64_t timeoutMs, bool stopFirst);

    std::string m_name;
    std::shared_ptr<State> m_state; // shared with the thread, which may outlive this object
    std::thread m_thread;
    bool m_leased = false; // the running thread holds a lease on what it uses
};

} // namespace platform
