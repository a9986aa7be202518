// Events that threads set and wait for, alone or several at once, with a time-out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <span>

namespace platform {

class Event;

// Waits until one of the events is set and returns its index (the lowest when several are set);
// an auto-reset event that releases the wait is reset, the others are left alone. Returns -1
// when the time-out (milliseconds, negative: for ever) passes first or the list is empty.
int waitForAny(std::span<Event* const> events, std::int64_t timeoutMs);

// Waits until all the events are set at the same moment and then takes them together: the
// auto-reset ones among them are reset in one step, and none is consumed while the others are
// not yet set. Returns false when the time-out passes first. An empty list is satisfied.
bool waitForAll(std::span<Event* const> events, std::int64_t timeoutMs);

// A manual-reset event stays set until reset() and releases every waiter; an auto-reset event
// releases exactly one waiter and is reset by that release.
//
// All events of the process share one mutex, so that a wait for several events sees and
// changes their states in one step. An event must outlive every wait on it.
class Event {
public:
    explicit Event(bool manualReset, bool initialState = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    // True when the event was set within the time-out (milliseconds, negative: for ever).
    bool wait(std::int64_t timeoutMs = -1);
    bool isSet() const;
    bool isManualReset() const { return m_manualReset; }

private:
    friend int waitForAny(std::span<Event* const>, std::int64_t);
    friend bool waitForAll(std::span<Event* const>, std::int64_t);

    // Both with the shared mutex held.
    bool signaledLocked() const { return m_signaled; }
    void consumeLocked();

    const bool m_manualReset;
    bool m_signaled;              // guarded by the shared event mutex
    std::condition_variable m_cv; // single-event waiters, on the shared event mutex
};

} // namespace platform
