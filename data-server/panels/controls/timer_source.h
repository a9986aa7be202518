// Timers of the bar controls (the strip's auto-repeat), made by a source that tests replace with
// one they step by hand.
#pragma once

#include <functional>
#include <memory>

namespace ostra {

class ControlTimer {
public:
    virtual ~ControlTimer() = default;
    // Starts the timer, or restarts it with the new interval; the first tick comes one interval
    // from now and ticks repeat until Stop.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class TimerSource {
public:
    virtual ~TimerSource() = default;
    // A stopped timer that calls `tick` on the UI thread. `timerId` names it for diagnostics.
    virtual std::unique_ptr<ControlTimer> CreateTimer(int timerId, std::function<void()> tick) = 0;
};

} // namespace ostra
