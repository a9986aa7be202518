// Where the next received byte of a scan belongs (track, volume, plane, line, averaging pass),
// worked out from the number of raw bytes received since the scan began.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace mavik {

// The order in which the signal processor delivers a record: volume after volume; within a
// volume (within each pass of it when averaging is per volume) plane after plane; within a
// plane pass after pass (per-plane averaging); within a pass track after track (with line
// multiplex, all tracks in every line); within a block of lines the channels of a track one
// after another, each with all the block's lines. With whole-volume switching a track
// delivers all planes of a volume before the next track starts.
struct GrabPositionLayout {
    std::uint64_t rawLineBytes = 0; // one raw line of one channel
    std::int64_t planes = 0;
    std::int64_t storedLines = 0;
    std::int64_t volumes = 0;
    std::int64_t passes = 1; // averaging or summing count; below 2 means 1
    bool perVolumePasses = false;
    std::int32_t trackMultiplex = 1; // 1 per plane or volume, 2 per line
    bool wholeVolumeSwitching = false;
    std::vector<std::int64_t> plainChannelsPerTrack;
};

struct GrabPosition {
    std::int32_t track = 0;
    std::int32_t volume = 0;
    std::int32_t plane = 0;
    std::int32_t line = 0;
    std::int32_t pass = 0;
    bool operator==(const GrabPosition&) const = default;
};

// Nothing when the layout is empty (no plain channel or a zero count) or when the position
// falls into a track without plain channels.
std::optional<GrabPosition> computeGrabPosition(const GrabPositionLayout& layout,
                                                std::uint64_t received);

} // namespace mavik
