// The warm-up and cooling timers of the lasers on a message queue.
#include <hardware-control/devices/laser/laser_timers.h>

#include <platform/sync/message_queue.h>
#include <platform/sync/ui_timer.h>

#include <atomic>
#include <map>
#include <mutex>

namespace mavik {

namespace {

class QueueLaserTimers final : public ILaserTimers {
public:
    explicit QueueLaserTimers(platform::MessageQueue& queue)
        : m_queue(queue), m_state(std::make_shared<State>()) {}

    ~QueueLaserTimers() override {
        // Timers must end on their queue's thread; from elsewhere they are handed to it.
        auto state = m_state;
        if (m_queue.isOwnerThread()) {
            state->timers.clear();
        } else {
            m_queue.post([state] { state->timers.clear(); });
        }
    }

    std::uint32_t Start(std::int64_t periodMs, std::function<void()> tick) override {
        const std::uint32_t id = m_nextId.fetch_add(1);
        auto state = m_state;
        auto& queue = m_queue;
        onQueue([state, &queue, id, periodMs, tick = std::move(tick)]() mutable {
            auto timer = std::make_unique<platform::UiTimer>(periodMs, std::move(tick), queue);
            timer->start();
            state->timers[id] = std::move(timer);
        });
        return id;
    }

    void Stop(std::uint32_t id) override {
        if (id == 0)
            return;
        auto state = m_state;
        onQueue([state, id] {
            auto found = state->timers.find(id);
            if (found == state->timers.end())
                return;
            // A tick may stop its own timer: the timer is destroyed after the tick returned.
            found->second->stop();
            auto timer = std::move(found->second);
            state->timers.erase(found);
            state->retired.push_back(std::move(timer));
        });
        // Freed later, never inside the tick that stopped it.
        m_queue.post([state] { state->retired.clear(); });
    }

private:
    // Owned by the queue's thread only.
    struct State {
        std::map<std::uint32_t, std::unique_ptr<platform::UiTimer>> timers;
        std::vector<std::unique_ptr<platform::UiTimer>> retired;
    };

    void onQueue(std::function<void()> work) {
        if (m_queue.isOwnerThread())
            work();
        else
            m_queue.post(std::move(work));
    }

    platform::MessageQueue& m_queue;
    std::shared_ptr<State> m_state;
    std::atomic<std::uint32_t> m_nextId{1};
};

std::atomic<ILaserTimers*> g_timers{nullptr};

} // namespace

std::unique_ptr<ILaserTimers> MakeQueueLaserTimers(platform::MessageQueue& queue) {
    return std::make_unique<QueueLaserTimers>(queue);
}

void SetLaserTimers(ILaserTimers* timers) {
    g_timers.store(timers);
}

ILaserTimers& LaserTimers() {
    if (ILaserTimers* timers = g_timers.load())
        return *timers;
    static ILaserTimers* const uiTimers = MakeQueueLaserTimers(platform::uiQueue()).release();
    return *uiTimers;
}

} // namespace mavik
