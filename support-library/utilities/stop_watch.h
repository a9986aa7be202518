// cStopWatch: a millisecond stop watch with a duration against which it reports expiry, and a
// pause that keeps the caller's events flowing.
//
// States: running (from creation, Start, Reset or a write of Duration) and stopped (after
// StopTime, until the next of those). Elapsed and Pause do not depend on the state.
//
// Times are differences of the clock's 64-bit steady ticks, so an interval never fails because
// a counter changed sign; one above 2^31 - 1 ms does not fit the 32-bit results and fails with
// error 6. The steady clock needs no resolution requests.
#pragma once

#include <support-library/interface/utilities_rows.h>

#include <platform/automation/dispatch_map.h>
#include <platform/base/clock.h>

#include <cstdint>
#include <optional>

namespace calivox {

class cStopWatch : public platform::DispatchObject<cStopWatch> {
public:
    static constexpr std::int32_t kNoDuration = -1;

    explicit cStopWatch(platform::Clock& clock = platform::systemClock());

    static const platform::DispatchMap& dispatchMap();

    void Start();
    std::int32_t StopTime();
    void Reset() { Start(); }
    std::int32_t Duration() const { return m_duration; }
    void SetDuration(std::int32_t ms);
    std::int32_t Elapsed() const;
    bool Expired() const;
    // Returns once `ms` milliseconds have passed (at most one more), at once for 0 or less;
    // meanwhile the thread's pending Qt events (with an application) and UI queue messages are
    // handled once per test, which waits at most 1 ms.
    void Pause(std::int32_t ms);

private:
    std::int32_t interval(std::int64_t from, std::int64_t to) const; // error 6 when too long

    platform::Clock& m_clock;
    std::int64_t m_start = 0;
    std::optional<std::int64_t> m_stop; // none while the watch runs
    std::int32_t m_duration = kNoDuration;
};

} // namespace calivox
