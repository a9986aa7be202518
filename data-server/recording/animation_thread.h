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
#include <data-server/recording/detachable_sink.h>

#include <functional>
#include <memory>
#include <mutex>

namespace ostra {

// The settings the thread reads and the sink of the frame indices it delivers (called on the
// animation thread; it should post).
class CAnimationFeed : public CDetachableSink<std::int32_t> {
public:
    void SetSettings(const AnimationSettings& settings);
    AnimationSettings GetSettings() const;

private:
    mutable std::mutex m_lock;
    AnimationSettings m_settings;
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
