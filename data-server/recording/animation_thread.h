// CAnimationThread: plays an animation on a worker thread. Each round it reads the animation
// settings from its feed and, while they say play, hands the next frame index to the feed's
// sink, then sleeps one period; otherwise it sleeps 40 ms. It stops when asked, checking after
// every round.
//
// The feed is shared between the thread and whoever drives it, so a thread that outlives its
// window manager still reads valid settings; the manager detaches the sink before it goes, and
// the sink never runs after that.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/recording/animation_steps.h>

#include <functional>
#include <memory>
#include <mutex>

namespace ostra {

class CAnimationFeed {
public:
    using Sink = std::function<void(std::int32_t index)>;

    void SetSettings(const AnimationSettings& settings);
    AnimationSettings GetSettings() const;
    // The sink is called on the animation thread (it should post); an empty one detaches.
    // Once SetSink returns, the previous sink is not running and is never called again.
    void SetSink(Sink sink);
    void Deliver(std::int32_t index);

private:
    mutable std::mutex m_lock;
    AnimationSettings m_settings;
    Sink m_sink;
};

class CAnimationThread final : public CWorkerThread {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds

    // Without a clock the steady clock is used.
    explicit CAnimationThread(std::shared_ptr<CAnimationFeed> feed, Clock clock = {});

protected:
    ~CAnimationThread() override = default;
    std::uint32_t Run() override;

private:
    std::shared_ptr<CAnimationFeed> m_feed;
    Clock m_clock;
};

} // namespace ostra
