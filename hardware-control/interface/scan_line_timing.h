// How a scan line is laid out in signal-processor samples and the shortest line the scanners
// sweep: the scan controller refuses a start whose line, there and back, would be shorter, and
// its clients use the same rule to say why a start was refused.
#pragma once

#include <hardware-control/interface/scan_mode.h>

#include <algorithm>
#include <cstdint>

namespace mavik::scan {

// A line, there and back, takes at least this long (seconds).
inline constexpr double kShortestLineSeconds = 0.000998399999948882;
// The processor samples at most this often (seconds per processor sample).
inline constexpr double kShortestSampleSeconds = 7e-7;

// A line holds at least 600 signal-processor samples, about 44/512 of them turn-around at
// each end; short lines are sampled several times per pixel (the subdivision).
struct DeadSamples {
    std::int32_t subdivision = 1;
    std::int32_t dead = 0;   // before and after alike, in processor samples
    double lineLength = 0.0; // pixels per line including the dead time

    bool operator==(const DeadSamples&) const = default;
};

constexpr DeadSamples ComputeDeadSamples(std::int32_t n) {
    constexpr std::int64_t kMinimumLineSamples = 600;
    constexpr std::int64_t kDeadPer512 = 44;
    constexpr std::int64_t kLargestDoubling = 128;
    n = std::max(n, 0);
    // In 64 bits: the line of the largest count is longer than an int holds.
    const auto deadFor = [n](std::int64_t s) { return kDeadPer512 * s * n / 512; };
    std::int64_t s = 1;
    std::int64_t dead = deadFor(1);
    if (n + 2 * dead < kMinimumLineSamples) {
        s = 2;
        for (;;) {
            dead = deadFor(s);
            if (s * n + 2 * dead >= kMinimumLineSamples)
                break;
            if (s * 2 > kLargestDoubling) {
                s *= 2; // 256, with the dead samples of 128
                break;
            }
            s *= 2;
        }
        if (s * n + 2 * dead < kMinimumLineSamples)
            dead = (kMinimumLineSamples - s * n) / 2;
    }
    DeadSamples result;
    result.subdivision = static_cast<std::int32_t>(s);
    result.dead = static_cast<std::int32_t>(dead);
    result.lineLength =
        static_cast<double>(n) + 2.0 * static_cast<double>(dead) / static_cast<double>(s);
    return result;
}

// Pixels per line including the turn-around; a point scan is one pixel long.
constexpr double LineLengthOf(ScanMode mode, std::int32_t samples) {
    return mode == ScanMode::Point ? 1.0 : ComputeDeadSamples(samples).lineLength;
}

// The time a line takes there and back at a pixel time: the processor never samples faster
// than its shortest sample time, whatever the pixel time asks.
constexpr double LineSecondsOf(ScanMode mode, std::int32_t samples, double pixelSeconds) {
    const double subdivision = ComputeDeadSamples(samples).subdivision;
    return 2.0 * LineLengthOf(mode, samples) *
           std::max(pixelSeconds, subdivision * kShortestSampleSeconds);
}

// The shortest pixel time whose line the scanners can sweep.
constexpr double ShortestPixelSecondsFor(ScanMode mode, std::int32_t samples) {
    return kShortestLineSeconds / (2.0 * LineLengthOf(mode, samples));
}

} // namespace mavik::scan
