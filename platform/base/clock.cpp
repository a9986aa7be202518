// The real clocks and the manual clock for tests.
#include <platform/base/clock.h>

#include <chrono>
#include <thread>

namespace platform {

std::int64_t Clock::wallMilliseconds() const {
    return wallClockMilliseconds();
}

std::int64_t Clock::tickMilliseconds() const {
    return tickCountMilliseconds();
}

void Clock::sleepMilliseconds(std::int64_t ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& systemClock() {
    static Clock clock;
    return clock;
}

void ManualClock::advance(std::int64_t ms) {
    if (ms <= 0)
        return;
    m_wall.fetch_add(ms);
    m_tick.fetch_add(ms);
}

std::int64_t wallClockMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t tickCountMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
