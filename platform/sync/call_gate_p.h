// A gate in front of calls into an object that may be destroyed while calls to it are queued.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::internal {

// Calls enter() before and leave() after each call; the object's owner closes the gate before
// the object goes. After close() returns no call is in progress and none starts, except one on
// the closing thread itself (an object that ends itself from its own handler).
class CallGate {
public:
    bool enter() {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        if (m_inside++ == 0)
            m_insideThread = std::this_thread::get_id();
        return true;
    }

    void leave() {
        std::lock_guard lock(m_mutex);
        if (--m_inside == 0) {
            m_insideThread = {};
            m_cv.notify_all();
        }
    }

    void close() {
        std::unique_lock lock(m_mutex);
        m_closed = true;
        const auto self = std::this_thread::get_id();
        m_cv.wait(lock, [&] { return m_inside == 0 || m_insideThread == self; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_closed = false;          // guarded by m_mutex
    int m_inside = 0;               // guarded by m_mutex; calls run on one thread only
    std::thread::id m_insideThread; // guarded by m_mutex
};

// Enters a gate for one scope.
class GatePass {
public:
    explicit GatePass(CallGate& gate) : m_gate(gate), m_entered(gate.enter()) {}
    ~GatePass() {
        if (m_entered)
            m_gate.leave();
    }
    GatePass(const GatePass&) = delete;
    GatePass& operator=(const GatePass&) = delete;
    explicit operator bool() const { return m_entered; }

private:
    CallGate& m_gate;
    bool m_entered;
};

} // namespace platform::internal
