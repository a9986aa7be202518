// The system timers of cTimer as Qt timers of the calling thread: each ticks while that thread
// runs its event loop (or a macro's DoEvents pumps it). A thread without a Qt event dispatcher
// gets no timer. Ids are the library's own, from 1, never reused in a run.
#pragma once

#include <support-library/windows/timer.h>

namespace calivox {

class QtTimerService : public TimerService {
public:
    std::int32_t setTimer(std::int32_t interval, Callback callback) override;
    void killTimer(std::int32_t id) override;
    // Qt timers of the calling thread alive now.
    static int liveTimers();
};

// Makes the Qt timers every thread's default (once per process; later calls change nothing).
void useQtTimers();

} // namespace calivox
