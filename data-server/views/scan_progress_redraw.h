// Following a running scan in the plain image window, apart from its window: from one snapshot of
// the scan job's position to the next, which bands of lines (or, for images that scan one line
// per plane, which runs of planes) were added and must be redrawn, and whether newly arrived
// events fall on the time point being scanned.
#pragma once

#include <data-server/recording/scan_progress_snapshot.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// The image being filled: its line, plane, time-point and channel counts, and whether it shows
// one line per plane (x across, z down).
struct ScanProgressImage {
    std::uint32_t lines = 0;
    std::uint32_t planes = 0;
    std::uint32_t times = 0;
    std::uint32_t channels = 0;
    bool linePerPlane = false;
};

// One redraw: lines first ... last of a plane at a time point, or (kPlanes) planes first ...
// last of one line at a time point; bounds as the painter's partial update takes them.
struct RedrawBand {
    enum class Kind : std::int32_t { kLines, kPlanes };
    Kind kind = Kind::kLines;
    std::uint32_t time = 0;
    std::uint32_t plane = 0; // kLines only
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    friend bool operator==(const RedrawBand&, const RedrawBand&) = default;
};

class CScanProgressFollower {
public:
    // The bands a new snapshot added since the previous one, in drawing order; a snapshot of
    // another kind adds none and is not kept. Null (the scan ended) forgets the previous
    // position and the events looked at.
    std::vector<RedrawBand> Follow(const ScanProgressImage& image,
                                   const ScanProgressSnapshot* progress);

    // The events now in the image's list, as the time index of each: whether one not looked at
    // before falls on time point `time`, so that the event strips need redrawing. Images with
    // one time point never show strips.
    bool NewEventOnTimePoint(const ScanProgressImage& image,
                             std::span<const std::uint32_t> eventTimeIndices, std::uint32_t time);

    const ScanProgressSnapshot& Previous() const { return m_previous; }

private:
    ScanProgressSnapshot m_previous;
    std::size_t m_eventsShown = 0;
};

} // namespace ostra
