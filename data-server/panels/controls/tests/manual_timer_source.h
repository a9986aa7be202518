// A timer source whose time moves only when a test steps it, firing the due ticks in order.
#pragma once

#include <data-server/panels/controls/timer_source.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra::testing {

class ManualTimerSource final : public TimerSource {
public:
    struct Entry {
        int id = 0;
        std::function<void()> tick;
        bool active = false;
        int intervalMs = 0;
        std::int64_t dueMs = 0;
    };

    std::unique_ptr<ControlTimer> CreateTimer(int timerId, std::function<void()> tick) override {
        auto entry = std::make_shared<Entry>();
        entry->id = timerId;
        entry->tick = std::move(tick);
        m_entries.push_back(entry);
        return std::make_unique<Timer>(*this, entry);
    }

    // Moves the time on by `ms`, firing every tick that falls due, earliest first.
    void Advance(std::int64_t ms) {
        const std::int64_t end = m_now + ms;
        for (;;) {
            std::shared_ptr<Entry> next;
            for (auto& weak : m_entries) {
                auto e = weak.lock();
                if (e && e->active && e->dueMs <= end && (!next || e->dueMs < next->dueMs))
                    next = e;
            }
            if (!next)
                break;
            m_now = next->dueMs;
            next->dueMs += next->intervalMs;
            next->tick();
        }
        m_now = end;
    }

    // Every interval a timer was started with, in order.
    std::vector<int> starts;

private:
    class Timer final : public ControlTimer {
    public:
        Timer(ManualTimerSource& source, std::shared_ptr<Entry> entry)
            : m_source(source), m_entry(std::move(entry)) {}
        void Start(int intervalMs) override {
            m_entry->active = true;
            m_entry->intervalMs = intervalMs;
            m_entry->dueMs = m_source.m_now + intervalMs;
            m_source.starts.push_back(intervalMs);
        }
        void Stop() override { m_entry->active = false; }
        bool IsActive() const override { return m_entry->active; }

    private:
        ManualTimerSource& m_source;
        std::shared_ptr<Entry> m_entry; // shared with the source's weak list
    };

    std::int64_t m_now = 0;
    std::vector<std::weak_ptr<Entry>> m_entries;
};

} // namespace ostra::testing
