// Animation slice steps and timing.
#include <data-server/recording/animation_steps.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// These stateless functions move a slice index through the played range and work out the pause
// between ticks. A first pause comes from an assumed cost per step, and later ones from measured
// time.
constexpr double kAssumedStepCostMs = 40.0;

// Truncated toward zero, then held in the 32-bit range.
std::int32_t TruncatedMs(double value) {
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

} // namespace

bool IsAnimationPlaying(const AnimateValues& v) {
    namespace C = AnimationCommand;
    return v.visible && v.playing &&
           (v.command == C::kForward || v.command == C::kBackward || v.command == C::kBackAndForth);
}

std::int32_t AnimationRate(const AnimateValues& v) {
    return std::max(v.speedIndex == 0 ? v.slicesPerSecond1 : v.slicesPerSecond2, 1);
}

std::int32_t StepAnimationForward(std::int32_t s, const AnimationRange& r) {
    ++s;
    if (r.end >= r.start)
        return s < r.start || s > r.end ? r.start : s;
    // With start 8, end 2 and last 9, slice 2 steps to 3, inside the gap, and goes to 8; slice 9
    // goes to 0.
    if (s > r.end && s <= r.start)
        return r.start;
    return s > r.last ? 0 : s;
}

std::int32_t StepAnimationBackward(std::int32_t s, const AnimationRange& r) {
    --s;
    if (r.end >= r.start)
        return s < r.start || s > r.end ? r.end : s;
    // In the same range slice 8 goes back to 2, and 0 to 9.
    if (s >= r.end && s < r.start)
        return r.end;
    return s < 0 ? r.last : s;
}

std::int32_t InitialAnimationPeriodMs(std::int32_t rate) {
    // Rate 10 gives 60; rate 25 leaves 0, raised to 1.
    const double period = 1000.0 / std::max(rate, 1) - kAssumedStepCostMs + 0.5;
    return std::max(TruncatedMs(period), 1);
}

std::int32_t CorrectedAnimationPeriodMs(std::int32_t rate, std::int64_t elapsedMs,
                                        std::int64_t steps, std::int32_t periodMs) {
    const double perStep =
        static_cast<double>(elapsedMs) / static_cast<double>(std::max<std::int64_t>(steps, 1));
    // Rate 10, pause 60 and 10 steps in 1100 ms: overhead 50, new pause 50.
    const double period = 1000.0 / std::max(rate, 1) - (perStep - periodMs) + 0.5;
    return std::max(TruncatedMs(period), 0);
}

} // namespace ostra
