// A re-entrant lock: the thread that holds it may take it again, and must release it as often.
#pragma once

#include <mutex>

namespace platform {

// Satisfies Lockable, so std::lock_guard, std::unique_lock and std::scoped_lock work with it.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool tryLock() { return m_mutex.try_lock(); }
    bool try_lock() { return tryLock(); }

private:
    std::recursive_mutex m_mutex;
};

using CriticalSectionLock = std::lock_guard<CriticalSection>;

} // namespace platform
