// Animation frame steps and timing.
#include <data-server/recording/animation_steps.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr double kShowMs = 40.0;

double RateOf(double framesPerSecond) {
    return std::isfinite(framesPerSecond) ? std::max(framesPerSecond, 1.0) : 1.0;
}

} // namespace

bool IsAnimationPlaying(const AnimationSettings& s) {
    namespace C = AnimationCommand;
    return s.shown && s.playing &&
           (s.command == C::kForward || s.command == C::kBackward || s.command == C::kBackAndForth);
}

AnimationPosition NextAnimationFrame(const AnimationSettings& s, AnimationPosition now) {
    const std::int32_t lastFrame = std::max(s.lastFrame, 0);
    const std::int32_t step = std::max(s.step, 1);
    AnimationPosition next = now;
    switch (s.command) {
    case AnimationCommand::kForward:
        next.index = now.index + step > lastFrame ? 0 : now.index + step;
        break;
    case AnimationCommand::kBackward:
        next.index = now.index - step < 0 ? lastFrame : now.index - step;
        break;
    case AnimationCommand::kBackAndForth: {
        const std::int32_t first = std::clamp(std::min(s.first, s.last), 0, lastFrame);
        const std::int32_t last = std::clamp(std::max(s.first, s.last), 0, lastFrame);
        const std::int32_t direction = now.direction < 0 ? -1 : 1;
        next.index = now.index + direction * step;
        next.direction = direction;
        if (next.index >= last) {
            next.index = last;
            next.direction = -1;
        } else if (next.index <= first) {
            next.index = first;
            next.direction = 1;
        }
        break;
    }
    default:
        break;
    }
    next.index = std::clamp(next.index, 0, lastFrame);
    return next;
}

std::int32_t InitialAnimationPeriodMs(double framesPerSecond) {
    const double period = std::round(1000.0 / RateOf(framesPerSecond) - kShowMs);
    return static_cast<std::int32_t>(std::max(period, 1.0));
}

std::int32_t CorrectedAnimationPeriodMs(double framesPerSecond, std::int64_t elapsedMs,
                                        std::int64_t framesShown, std::int32_t periodMs) {
    if (framesShown <= 0)
        return periodMs;
    const double perFrame = static_cast<double>(elapsedMs) / static_cast<double>(framesShown);
    const double period = std::round(1000.0 / RateOf(framesPerSecond) - (perFrame - periodMs));
    return static_cast<std::int32_t>(std::max(period, 0.0));
}

} // namespace ostra
