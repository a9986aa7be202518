// How an animation moves through the frames of a recording: the next frame for the animation
// dialog's command and step, and the pause between frames for its frame rate.
#pragma once

#include <cstdint>

namespace ostra {

namespace AnimationCommand {
inline constexpr std::int32_t kStop = 9000;
inline constexpr std::int32_t kBackward = 9005;
inline constexpr std::int32_t kForward = 9007;
inline constexpr std::int32_t kBackAndForth = 9018;
} // namespace AnimationCommand

// What the animation dialog says, as the animation thread reads it.
struct AnimationSettings {
    bool shown = false;
    bool playing = false;
    std::int32_t command = AnimationCommand::kStop;
    std::int32_t step = 1;
    std::int32_t first = 0; // the back-and-forth range
    std::int32_t last = 0;
    std::int32_t lastFrame = 0; // of the recording
    std::int32_t start = 0;     // the frame shown when playing starts
    double framesPerSecond = 1.0;
};

// Whether the settings ask for frames to move.
bool IsAnimationPlaying(const AnimationSettings& settings);

struct AnimationPosition {
    std::int32_t index = 0;
    std::int32_t direction = 1; // of back and forth
};

// The next frame: forward wraps from the last frame to 0, backward from 0 to the last frame,
// back and forth turns at the ends of the dialog's range. Never below 0 nor beyond the last
// frame.
AnimationPosition NextAnimationFrame(const AnimationSettings& settings, AnimationPosition now);

// The first pause between frames: 1000 / rate less the 40 ms a frame takes to show, at least 1.
std::int32_t InitialAnimationPeriodMs(double framesPerSecond);
// The pause corrected by how long the shown frames really took: at least 0.
std::int32_t CorrectedAnimationPeriodMs(double framesPerSecond, std::int64_t elapsedMs,
                                        std::int64_t framesShown, std::int32_t periodMs);

} // namespace ostra
