// The animation thread.
#include <data-server/recording/animation_thread.h>

#include <chrono>

namespace ostra {

namespace {
constexpr std::int64_t kIdleMs = 40;
constexpr std::int64_t kCorrectionIntervalMs = 1000;
} // namespace

void CAnimationFeed::SetSettings(const AnimationSettings& settings) {
    std::lock_guard guard(m_lock);
    m_settings = settings;
}

AnimationSettings CAnimationFeed::GetSettings() const {
    std::lock_guard guard(m_lock);
    return m_settings;
}

CAnimationThread::CAnimationThread(std::shared_ptr<CAnimationFeed> feed, Clock clock)
    : m_feed(std::move(feed)), m_clock(std::move(clock)) {
    if (!m_clock)
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
}

std::uint32_t CAnimationThread::Run() {
    AnimationSettings settings = m_feed->GetSettings();
    AnimationPosition position{settings.start, 1};
    std::int32_t period = InitialAnimationPeriodMs(settings.framesPerSecond);
    std::int64_t correctedAt = m_clock();
    std::int64_t framesShown = 0;
    std::int64_t pause = 0;
    while (!WaitForStopRequest(pause)) {
        settings = m_feed->GetSettings();
        if (!IsAnimationPlaying(settings)) {
            pause = kIdleMs;
            continue;
        }
        position = NextAnimationFrame(settings, position);
        m_feed->Deliver(position.index);
        ++framesShown;
        const std::int64_t now = m_clock();
        if (now - correctedAt > kCorrectionIntervalMs) {
            period = CorrectedAnimationPeriodMs(settings.framesPerSecond, now - correctedAt,
                                                framesShown, period);
            correctedAt = now;
            framesShown = 0;
        }
        pause = period;
    }
    return 0;
}

} // namespace ostra
