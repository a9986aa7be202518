// Laser timers that tick only when a test says so.
#pragma once

#include <hardware-control/devices/laser/laser_timers.h>

#include <map>
#include <mutex>

namespace mavik::laser_test {

// Installs itself for the lasers made while it lives.
class ManualLaserTimers : public ILaserTimers {
public:
    ManualLaserTimers() { SetLaserTimers(this); }
    // Sets the timers back to null rather than to whatever was installed before, so two of these
    // must not overlap.
    ~ManualLaserTimers() override { SetLaserTimers(nullptr); }

    // The interval is ignored. Ids count up from 1.
    std::uint32_t Start(std::int64_t, std::function<void()> tick) override {
        std::lock_guard lock(m_mutex);
        const std::uint32_t id = m_next++;
        m_running[id] = std::move(tick);
        return id;
    }
    void Stop(std::uint32_t id) override {
        std::lock_guard lock(m_mutex);
        m_running.erase(id);
    }
    // One tick of every running timer, `count` times.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            std::map<std::uint32_t, std::function<void()>> running;
            {
                // Works on a copy so that no lock is held during the callbacks: a tick may call
                // Start or Stop, which take this non-recursive mutex.
                std::lock_guard lock(m_mutex);
                running = m_running;
            }
            for (auto& [id, tick] : running) {
                bool still = false;
                {
                    std::lock_guard lock(m_mutex);
                    // An earlier tick of the round may have stopped this timer. One started during
                    // a round first runs in the next.
                    still = m_running.count(id) != 0;
                }
                if (still)
                    tick();
            }
        }
    }
    std::size_t Running() const {
        std::lock_guard lock(m_mutex);
        return m_running.size();
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::function<void()>> m_running;
    std::uint32_t m_next = 1;
};

} // namespace mavik::laser_test
