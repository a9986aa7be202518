// cTimer: raises ThatTime at a set interval for clients without a form timer, and the module
// mTimer, whose per-thread table maps a system timer's id back to its running cTimer. The system
// timers come from a TimerService of the thread (windows/ui/qt_timer_service.h gives Qt's, whose
// ticks arrive while the thread runs its event loop); tests put a fake in its place.
//
// Writing Interval: below 1 stops a running timer (a stopped one stays as it is); a new value of
// 1 or more kills the old system timer, makes a new one and takes the lowest free slot; the same
// value again changes nothing. A running timer is held by its slot, so that it keeps ticking
// after its clients let it go, until Interval goes below 1. Failures leave the timer stopped
// with Interval 0: 13652 when the service cannot make a timer, 13651 when the thread's 100 slots
// are taken (its system timer is killed again).
//
// Invariants: a timer is running exactly while its Interval is above 0 and one slot of its
// thread's table holds it; UsedSlots (16-bit) is the highest slot ever filled on the thread and
// never falls; each scan runs over slots 1 to UsedSlots.
#pragma once

#include <support-library/interface/windows_rows.h>

#include <platform/automation/connection_point.h>
#include <platform/automation/dispatch_map.h>

#include <cstdint>

namespace calivox {

// The system timers of one thread.
class TimerService {
public:
    using Callback = void (*)(std::int32_t id);
    virtual ~TimerService() = default;
    // A new timer that calls `callback` with its id (positive) every `interval` ms on this
    // thread; 0 when none can be made.
    virtual std::int32_t setTimer(std::int32_t interval, Callback callback) = 0;
    virtual void killTimer(std::int32_t id) = 0;
};

// Its ThatTime goes to the sinks advised on its connection point (IcTimerEvents).
class cTimer : public platform::DispatchObject<cTimer>,
               public platform::EventSource<IcTimerEvents> {
public:
    cTimer() = default;
    cTimer(const cTimer&) = delete;
    cTimer& operator=(const cTimer&) = delete;
    ~cTimer() override;
    static const platform::DispatchMap& dispatchMap();

    const platform::Variant& Item() const { return m_item; }
    void SetItem(const platform::Variant& item) { m_item = item; }
    std::int32_t Interval() const { return m_interval; }
    void SetInterval(std::int32_t interval);
    // Raises ThatTime; a sink's failure is reported, never raised to the caller.
    void PulseTimer();

    // The library's own members.
    std::int32_t SystemTimerId() const { return m_systemTimerId; }
    void SetSystemTimerId(std::int32_t id) { m_systemTimerId = id; }

private:
    platform::Variant m_item;
    std::int32_t m_interval = 0;
    std::int32_t m_systemTimerId = 0;
};

namespace mTimer {

inline constexpr int kSlots = 100;

// The thread's service: the one set for it, else the process's default; null when neither.
TimerService* Service();
// The service of this thread's timers from now on (null: the default again).
void SetThreadService(TimerService* service);
// The service of every thread that has none of its own.
void SetDefaultService(TimerService* service);

// False when the service made no timer (Interval and SystemTimerId are then 0). 13651 when every
// slot of the thread is taken.
bool StartTimer(cTimer& timer);
// False when no slot of the thread holds a timer with its SystemTimerId.
bool StopTimer(cTimer& timer);
// The service's callback: the timer of the first slot with that id pulses; other ids are
// ignored. A failure of a sink is reported and stops nothing.
void TimerCallback(std::int32_t idEvent);

// The thread's table, for tests: the highest slot ever filled, and how many slots are filled.
std::uint16_t UsedSlots();
int RunningTimers();
// The slot (1 to 100) that holds `timer` on this thread, 0 for none.
int SlotOf(const cTimer& timer);

} // namespace mTimer

} // namespace calivox
