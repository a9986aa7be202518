// Wall-clock and tick time behind an interface, so that code which reads the time can be
// driven by tests.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC, from the real-time clock (never CPU time).
    virtual std::int64_t wallMilliseconds() const;
    // Milliseconds from a steady clock that never jumps; only differences mean anything.
    virtual std::int64_t tickMilliseconds() const;
    virtual void sleepMilliseconds(std::int64_t ms);
};

// The real clocks. Shared by the whole process.
Clock& systemClock();

// A clock that moves only when told to; sleeping moves it by the time slept. Safe to read
// from several threads.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t wallStartMs = 0, std::int64_t tickStartMs = 0)
        : m_wall(wallStartMs), m_tick(tickStartMs) {}

    std::int64_t wallMilliseconds() const override { return m_wall.load(); }
    std::int64_t tickMilliseconds() const override { return m_tick.load(); }
    void sleepMilliseconds(std::int64_t ms) override { advance(ms); }

    void advance(std::int64_t ms);
    void setWallMilliseconds(std::int64_t ms) { m_wall.store(ms); }

private:
    std::atomic<std::int64_t> m_wall;
    std::atomic<std::int64_t> m_tick;
};

std::int64_t wallClockMilliseconds();
std::int64_t tickCountMilliseconds();

} // namespace platform
