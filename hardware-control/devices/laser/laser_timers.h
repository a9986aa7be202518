// The warm-up and cooling timers of the lasers: one-second ticks delivered on the program's
// user-interface thread, whichever thread switched the laser.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class MessageQueue;
}

namespace mavik {

// Ids are never 0 (0 means "not running"). Start and Stop may be called from any thread; the
// ticks run on the thread the timers belong to, one at a time.
class ILaserTimers {
public:
    virtual ~ILaserTimers() = default;
    virtual std::uint32_t Start(std::int64_t periodMs, std::function<void()> tick) = 0;
    virtual void Stop(std::uint32_t id) = 0;
};

// Timers on a message queue (by default the user-interface queue): a start or stop from
// another thread is posted to the queue's thread, so a timer never belongs to a worker that
// handles no messages and a cool-down always runs to its end.
std::unique_ptr<ILaserTimers> MakeQueueLaserTimers(platform::MessageQueue& queue);

// The timers the lasers made from now on use; null (the default) gives the user-interface
// queue's. Not owned; tests install their own.
void SetLaserTimers(ILaserTimers* timers);
ILaserTimers& LaserTimers();

} // namespace mavik
