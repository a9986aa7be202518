// The timer and its thread's table.
#include <support-library/windows/timer.h>

#include <support-library/core/errors.h>

#include <platform/sync/report.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <string>

namespace calivox {

namespace {

// Running timers are kept alive, and system ticks routed to them, by a table that belongs to the
// current thread. Writing Interval leads to StartTimer or StopTimer, which ask the thread's
// service for a system timer and fill or empty a slot; a tick returns through TimerCallback, which
// finds the slot by id and pulses its timer. StartTimer calls back into SetInterval when it fails,
// so the order in which id and interval are set matters. The table needs no lock, being
// thread_local; the default service is shared between threads and is atomic.
struct TimerTable {
    std::array<platform::ComPtr<cTimer>, mTimer::kSlots> slots; // slot n at index n - 1
    std::uint16_t usedSlots = 0;
    TimerService* service = nullptr;
    bool ending = false;

    ~TimerTable() {
        // The thread ends: its timers end with it, without reaching a service that may be gone.
        ending = true;
        // Emptying a slot may run ~cTimer inside this loop. With ending set, the destructor does
        // not call StopTimer, which would scan the table while it is being taken down.
        for (auto& slot : slots)
            slot = nullptr;
    }
};

thread_local TimerTable t_table;
std::atomic<TimerService*> g_defaultService{nullptr};

[[noreturn]] void raiseTimerError(int code, const char* text) {
    raiseLibraryError(code, timer_error::kSource, text);
}

} // namespace

cTimer::~cTimer() {
    // A timer ends stopped: its slot released it, or its thread's table is going.
    if (m_interval > 0 && !t_table.ending)
        (void)mTimer::StopTimer(*this);
    m_interval = 0;
}

void cTimer::SetInterval(std::int32_t interval) {
    if (interval < 1) {
        if (m_interval > 0) {
            // Interval is cleared first because StopTimer may drop the last reference and destroy
            // this timer, so no member may be touched after that call.
            m_interval = 0;
            (void)mTimer::StopTimer(*this);
        }
        return;
    }
    if (interval == m_interval)
        return; // a running timer keeps its phase and id
    // A restart empties the slot and then goes on using the timer, so the caller must hold a
    // reference of its own.
    if (m_interval != 0)
        (void)mTimer::StopTimer(*this);
    // StartTimer reads the interval from the timer, so it has to be stored before the call.
    m_interval = interval;
    // False means that no system timer was made. A full table does not come back here: StartTimer
    // raises that error itself.
    if (!mTimer::StartTimer(*this))
        raiseTimerError(timer_error::kCantCreateTimer, timer_error::kCantCreateTimerText);
}

void cTimer::PulseTimer() {
    if (const platform::Status fired = raiseEvent(IcTimerEvents::ThatTime); !fired)
        platform::reportProblem("Calivox: a ThatTime handler failed: " + fired.message());
}

namespace mTimer {

TimerService* Service() {
    return t_table.service != nullptr ? t_table.service : g_defaultService.load();
}

void SetThreadService(TimerService* service) {
    t_table.service = service;
}

void SetDefaultService(TimerService* service) {
    g_defaultService.store(service);
}

bool StartTimer(cTimer& timer) {
    TimerService* service = Service();
    const std::int32_t id =
        service != nullptr ? service->setTimer(timer.Interval(), &TimerCallback) : 0;
    // The id is stored before it is tested, so a failed start leaves 0 and not the id of an
    // earlier run.
    timer.SetSystemTimerId(id);
    if (id == 0) {
        timer.SetInterval(0); // finds no slot to empty
        return false;
    }
    // The search covers the whole array and not just the used part, since the first free slot may
    // be one never filled before.
    const auto free = std::ranges::find(t_table.slots, nullptr);
    if (free == t_table.slots.end()) {
        service->killTimer(id);
        timer.SetSystemTimerId(0);
        // The id is already 0 and no filled slot has that id, so the StopTimer call inside finds
        // nothing and just the interval changes.
        timer.SetInterval(0);
        raiseTimerError(timer_error::kTooManyTimers, timer_error::kTooManyTimersText);
    }
    *free = platform::ComPtr<cTimer>(&timer);
    const auto slot = static_cast<std::uint16_t>(free - t_table.slots.begin() + 1);
    // Filling slot 1 again when 3 slots have been used leaves 3, so the scans still reach a timer
    // in slot 3.
    t_table.usedSlots = std::max(t_table.usedSlots, slot);
    return true;
}

bool StopTimer(cTimer& timer) {
    for (std::uint16_t n = 0; n < t_table.usedSlots; ++n) {
        platform::ComPtr<cTimer>& slot = t_table.slots[n];
        if (slot && slot->SystemTimerId() == timer.SystemTimerId()) {
            // Without a service there is nothing to kill, but the slot is emptied all the same.
            if (TimerService* service = Service())
                service->killTimer(timer.SystemTimerId());
            // The slot's reference may be the timer's last: it goes after the slot is empty.
            const platform::ComPtr<cTimer> released = std::move(slot);
            slot = nullptr;
            return true;
        }
    }
    return false;
}

void TimerCallback(std::int32_t idEvent) {
    for (std::uint16_t n = 0; n < t_table.usedSlots; ++n) {
        // The copy holds a reference during the pulse: a handler may set Interval to 0, which
        // empties the slot and could otherwise destroy the timer in the middle of its own event.
        if (const platform::ComPtr<cTimer> timer = t_table.slots[n];
            timer && timer->SystemTimerId() == idEvent) {
            // The tick runs inside the thread's event dispatch: nothing may leave it.
            try {
                timer->PulseTimer();
            } catch (const std::exception& e) {
                platform::reportProblem(std::string("Calivox: a ThatTime handler failed: ") +
                                        e.what());
            } catch (...) {
                platform::reportProblem("Calivox: a ThatTime handler failed");
            }
            // The scan ends here, as the handler may have changed the table while it ran.
            return;
        }
    }
}

std::uint16_t UsedSlots() {
    return t_table.usedSlots;
}

int RunningTimers() {
    return static_cast<int>(std::ranges::count_if(
        t_table.slots, [](const platform::ComPtr<cTimer>& slot) { return slot != nullptr; }));
}

int SlotOf(const cTimer& timer) {
    // This compares addresses, not ids, so a stopped timer that still carries an old id gives 0.
    for (int n = 0; n < kSlots; ++n)
        if (t_table.slots[static_cast<std::size_t>(n)].get() == &timer)
            return n + 1;
    return 0;
}

} // namespace mTimer

const platform::DispatchMap& cTimer::dispatchMap() {
    using T = cTimer;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IcTimer::kName, IcTimer::kRows,
        {bindProperty<IcTimer::Item>([](T& t) { return t.Item(); },
                                     [](T& t, const platform::Variant& item) { t.SetItem(item); }),
         bindProperty<IcTimer::Interval>(
             [](T& t) { return t.Interval(); },
             [](T& t, std::int32_t interval) { t.SetInterval(interval); }),
         bind<IcTimer::PulseTimer>([](T& t) { t.PulseTimer(); })});
    return map;
}

} // namespace calivox
