// A counting semaphore with a maximum count and waits with a time-out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class Semaphore {
public:
    // The count starts at initial and never exceeds maximum (0 <= initial <= maximum, 1 <= maximum;
    // other values are brought into that range).
    Semaphore(int initial, int maximum);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Takes one unit; false when none became free within the time-out (negative: for ever).
    bool acquire(std::int64_t timeoutMs = -1);
    // Adds count units. Refused (false, count unchanged) when that would pass the maximum or
    // count is not positive.
    bool release(int count = 1);
    int count() const;
    int maximum() const { return m_maximum; }

private:
    const int m_maximum;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_count; // guarded by m_mutex
};

} // namespace platform
