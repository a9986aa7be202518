// How an animation moves through the slices of a recording: the animation dialog's values as
// the animation thread reads them, one step of a slice index inside the played range, and the
// pause between ticks for a rate in slices per second.
#pragma once

#include <cstdint>

namespace ostra {

namespace AnimationCommand {
inline constexpr std::int32_t kStop = 9000;
inline constexpr std::int32_t kBackward = 9005;
inline constexpr std::int32_t kForward = 9007;
inline constexpr std::int32_t kBackAndForth = 9018;
} // namespace AnimationCommand

// One reading of the animation dialog. Slices are 1-based, as the dialog shows them.
struct AnimateValues {
    bool visible = false; // the dialog exists and is shown
    bool playing = false; // a play button is active
    std::int32_t command = AnimationCommand::kStop;
    std::int32_t speedIndex = 0; // 0 selects speed 1, anything else speed 2
    std::int32_t slicesPerSecond1 = 1;
    std::int32_t slicesPerSecond2 = 1;
    std::int32_t current = 1;
    std::int32_t start = 1;
    std::int32_t end = 1;
    std::int32_t count = 0;
    std::int32_t increment = 1;
};

// Whether the values ask for slices to move: shown, playing and a move command.
bool IsAnimationPlaying(const AnimateValues& values);
// The selected speed, at least 1.
std::int32_t AnimationRate(const AnimateValues& values);

// The played range in 0-based slices; end below start wraps over the last slice to the first.
struct AnimationRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t last = 0; // the last slice of the recording
};

// One step forward: past the range's end (or, for a wrapped range, into the gap between its end
// and its start) to its start; a wrapped range runs from the last slice on to 0.
std::int32_t StepAnimationForward(std::int32_t slice, const AnimationRange& range);
// One step back, the mirror image: before the start to the end; a wrapped range runs from 0 on
// to the last slice.
std::int32_t StepAnimationBackward(std::int32_t slice, const AnimationRange& range);

// The first pause between ticks: 1000 / rate less the 40 ms a tick is taken to cost, at least 1.
std::int32_t InitialAnimationPeriodMs(std::int32_t rate);
// The pause corrected by how long the last `steps` ticks really took over `elapsedMs`: the
// target period less the measured overhead of a tick, at least 0.
std::int32_t CorrectedAnimationPeriodMs(std::int32_t rate, std::int64_t elapsedMs,
                                        std::int64_t steps, std::int32_t periodMs);

} // namespace ostra
