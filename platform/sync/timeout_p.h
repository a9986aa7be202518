// Turns a time-out in milliseconds (negative: wait for ever) into a steady-clock deadline.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace platform::internal {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::int64_t timeoutMs) : m_infinite(timeoutMs < 0) {
        // Capped so that adding to now() cannot overflow; ten years is for ever here.
        constexpr std::int64_t kLongest = 10LL * 365 * 24 * 3600 * 1000;
        if (!m_infinite)
            m_at = Clock::now() + std::chrono::milliseconds(std::min(timeoutMs, kLongest));
    }

    bool infinite() const { return m_infinite; }
    Clock::time_point at() const { return m_at; }
    bool passed() const { return !m_infinite && Clock::now() >= m_at; }

private:
    bool m_infinite;
    Clock::time_point m_at{};
};

} // namespace platform::internal
