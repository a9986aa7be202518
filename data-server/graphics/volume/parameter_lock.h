// CParameterLock: the re-entrant lock of a parameter set that threads read value by value. It is
// held for a few instructions at a time and rarely contended (the user-interface thread against
// one render worker), so taking it is one compare-and-swap and letting it go one store; a thread
// that finds it taken yields until it is free. A thread that holds it may take it again: the
// inner Scoped lock then neither takes nor lets go, so no depth is counted.
#pragma once

#include <atomic>
#include <thread>

namespace ostra {

class CParameterLock {
public:
    CParameterLock() = default;
    CParameterLock(const CParameterLock&) = delete;
    CParameterLock& operator=(const CParameterLock&) = delete;

    // Holds the lock for its lifetime unless the thread held it already.
    class Scoped {
    public:
        explicit Scoped(CParameterLock& lock) : m_lock(lock), m_taken(lock.acquire()) {}
        ~Scoped() {
            if (m_taken)
                m_lock.release();
        }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CParameterLock& m_lock;
        const bool m_taken;
    };

private:
    // False when the calling thread holds the lock already; else waits for it and takes it.
    bool acquire() {
        const void* self = threadTag();
        // Only this thread stores its own tag, so a relaxed look tells whether it holds the lock.
        if (m_owner.load(std::memory_order_relaxed) == self)
            return false;
        const void* expected = nullptr;
        while (!m_owner.compare_exchange_weak(expected, self, std::memory_order_acquire,
                                              std::memory_order_relaxed)) {
            expected = nullptr;
            std::this_thread::yield();
        }
        return true;
    }
    void release() { m_owner.store(nullptr, std::memory_order_release); }

    // The thread's own pointer: one per thread, the same in every library of the process.
    static const void* threadTag() { return __builtin_thread_pointer(); }

    std::atomic<const void*> m_owner{nullptr};
};

} // namespace ostra
