// Counting semaphore on a mutex and a condition variable.
#include <platform/sync/semaphore.h>
#include <platform/sync/timeout_p.h>

#include <algorithm>

namespace platform {

// The upper limit is raised to at least 1 first, so the clamp always gets a valid range: (5, 2)
// starts at 2.
Semaphore::Semaphore(int initial, int maximum)
    : m_maximum(std::max(1, maximum)), m_count(std::clamp(initial, 0, std::max(1, maximum))) {}

bool Semaphore::acquire(std::int64_t timeoutMs) {
    internal::Deadline deadline(timeoutMs);
    std::unique_lock lock(m_mutex);
    auto available = [this] { return m_count > 0; };
    // The predicate is tested before any sleep, so a free unit is taken even with a zero time-out.
    if (deadline.infinite())
        m_cv.wait(lock, available);
    else if (!m_cv.wait_until(lock, deadline.at(), available))
        return false;
    --m_count;
    return true;
}

bool Semaphore::release(int count) {
    if (count <= 0)
        return false;
    {
        std::lock_guard lock(m_mutex);
        // Subtracting cannot overflow, whereas m_count + count could.
        if (count > m_maximum - m_count)
            return false;
        m_count += count;
    }
    // One unit can satisfy only one waiter; surplus waiters woken by notify_all sleep again.
    if (count == 1)
        m_cv.notify_one();
    else
        m_cv.notify_all();
    return true;
}

int Semaphore::count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

} // namespace platform
