// The one wait of the tests for what another thread or process must do: a condition polled up to
// a deadline that only a real fault reaches, so that a test passes on a busy machine.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <thread>
#include <utility>

namespace platform::testing {

// How long a test waits for another thread or process before it calls the wait failed. A
// machine kept busy by parallel builds, or a run on two cores, delays a thread by seconds at
// most; a hang, a lost event or a wrong condition never ends.
inline constexpr std::chrono::milliseconds kWaitDeadline{30000};
// The same deadline in milliseconds, for the waits of the sync layer, which take a count.
inline constexpr std::int64_t kWaitDeadlineMs = kWaitDeadline.count();

// Polls `done` until it holds (true) or `deadline` passes (false, after a last poll). Between
// polls runs `between`: what the condition needs from this thread (its events) or a short
// sleep. A test that expects something NOT to happen does not use this alone: it first waits
// here for a positive sign that the other side runs, then watches for a fixed time.
template <class Done, std::invocable Between>
bool WaitUntil(Done&& done, Between&& between, std::chrono::milliseconds deadline = kWaitDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return static_cast<bool>(done());
        between();
    }
    return true;
}

// Polls `done` every millisecond up to `deadline`.
template <class Done>
bool WaitUntil(Done&& done, std::chrono::milliseconds deadline = kWaitDeadline) {
    return WaitUntil(
        std::forward<Done>(done), [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
        deadline);
}

} // namespace platform::testing
