// Events on one process-wide mutex: single waits use the event's own condition variable, waits
// for several use one shared condition variable that set() wakes only while such waits exist.
#include <platform/sync/event.h>
#include <platform/sync/timeout_p.h>

#include <cassert>
#include <mutex>

namespace platform {
namespace {

struct EventShared {
    std::mutex mutex;
    std::condition_variable multiWait;
    int multiWaiters = 0; // guarded by mutex
};

// Never destroyed: a detached worker may still touch its events while the process exits.
EventShared& shared() {
    static EventShared* instance = new EventShared;
    return *instance;
}

// A wait for several events in progress, counted so that set() wakes the shared condition
// variable only when someone sleeps on it.
class MultiWaitScope {
public:
    MultiWaitScope() { ++shared().multiWaiters; }
    ~MultiWaitScope() { --shared().multiWaiters; }
    MultiWaitScope(const MultiWaitScope&) = delete;
    MultiWaitScope& operator=(const MultiWaitScope&) = delete;
};

// Sleeps on cv until ready() holds or the deadline passes; returns ready(). Lock held.
template <class Ready>
bool sleepUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                const internal::Deadline& deadline, Ready ready) {
    if (deadline.infinite()) {
        cv.wait(lock, ready);
        return true;
    }
    // A look without a wait (the stop tests of workers, once per row) costs no system call.
    if (ready())
        return true;
    if (deadline.passed())
        return false;
    return cv.wait_until(lock, deadline.at(), ready);
}

} // namespace

Event::Event(bool manualReset, bool initialState)
    : m_manualReset(manualReset), m_signaled(initialState) {}

void Event::consumeLocked() {
    if (!m_manualReset)
        m_signaled = false;
}

void Event::set() {
    std::lock_guard lock(shared().mutex);
    m_signaled = true;
    // notify_all even for auto reset: a single notified waiter could be one whose time-out has
    // just passed, and the others would then sleep on a set event.
    m_cv.notify_all();
    if (shared().multiWaiters > 0)
        shared().multiWait.notify_all();
}

void Event::reset() {
    std::lock_guard lock(shared().mutex);
    m_signaled = false;
}

bool Event::isSet() const {
    std::lock_guard lock(shared().mutex);
    return m_signaled;
}

bool Event::wait(std::int64_t timeoutMs) {
    internal::Deadline deadline(timeoutMs);
    std::unique_lock lock(shared().mutex);
    // A look without waiting never sleeps: workers look once per line.
    if (timeoutMs == 0 ? !m_signaled
                       : !sleepUntil(m_cv, lock, deadline, [this] { return m_signaled; }))
        return false;
    consumeLocked();
    return true;
}

int waitForAny(std::span<Event* const> events, std::int64_t timeoutMs) {
    if (events.empty())
        return -1;
    internal::Deadline deadline(timeoutMs);
    int found = -1;
    auto firstSet = [&] {
        for (std::size_t i = 0; i < events.size(); ++i) {
            assert(events[i] && "waitForAny given a null event");
            if (events[i]->signaledLocked()) {
                found = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    std::unique_lock lock(shared().mutex);
    MultiWaitScope scope;
    if (!sleepUntil(shared().multiWait, lock, deadline, firstSet))
        return -1;
    events[static_cast<std::size_t>(found)]->consumeLocked();
    return found;
}

bool waitForAll(std::span<Event* const> events, std::int64_t timeoutMs) {
    internal::Deadline deadline(timeoutMs);
    auto allSet = [&] {
        for (Event* event : events) {
            assert(event && "waitForAll given a null event");
            if (!event->signaledLocked())
                return false;
        }
        return true;
    };
    std::unique_lock lock(shared().mutex);
    MultiWaitScope scope;
    if (!sleepUntil(shared().multiWait, lock, deadline, allSet))
        return false;
    // Still under the one mutex that every set() and wait takes: all are taken together.
    for (Event* event : events)
        event->consumeLocked();
    return true;
}

} // namespace platform
