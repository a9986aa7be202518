// Following a running scan in the time-image windows, apart from their windows: the scan's
// position kept from one notice to the next, the time points a notice must redraw, and where
// the image goes so that the newest time point stays in sight while the user watches it.
//
// Along the time axis (down for x-t, across for t-x) every coordinate is 64-bit: a time series
// of 100,000 points at an x:t factor of 1000 is far longer than 32 bits hold.
#pragma once

#include <data-server/recording/scan_progress_snapshot.h>

#include <cstdint>
#include <optional>

namespace ostra {

// Time points first ... last, as the painter's partial update takes them.
struct TimeRedrawRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    friend bool operator==(const TimeRedrawRange&, const TimeRedrawRange&) = default;
};

// The range a redraw of time points first ... last invalidates: first lowered by one when it is
// above 0, last lowered by one when it is above 0 and below the image's time-point count.
TimeRedrawRange LowerRedrawBounds(std::uint32_t first, std::uint32_t last, std::uint32_t count);

// The scan's position at the previous notice: line, plane, time, track and pass, all zero
// before the first notice and after the scan ended.
class CTimeImageProgress {
public:
    // Null (the scan ended) forgets the position. Otherwise the time points to redraw when the
    // scan moved on to a later time point (previous ... new), none when it did not; the new
    // position is kept either way.
    std::optional<TimeRedrawRange> Advance(const ScanProgressSnapshot* progress);
    // Whether any of the five values is non-zero: only then can the user have scrolled the
    // previous time point out of sight.
    bool HasPrevious() const;
    const ScanProgressSnapshot& Previous() const { return m_previous; }

private:
    ScanProgressSnapshot m_previous;
};

// One axis of the window along which time runs (y for x-t, x for t-x), in client pixels.
struct TimeFollowInput {
    bool hasImage = false;
    bool fit = false;
    std::int64_t client = 0;     // the client area's extent along the axis
    std::int64_t imageStart = 0; // the image rectangle's top (left)
    std::int64_t imageExtent = 0;
    std::optional<std::int64_t> previousAt; // where the previous time point is drawn, if any
    std::int64_t newAt = 0;                 // where the new one is
};

// The image rectangle's new top (left) that puts the new time point at half the client extent,
// pulled back so that no gap shows before or after the image; none when the window does not
// follow: no image, fit-to-window, a client at least as long as the image, a previous time point
// scrolled out of sight, or a new one already inside.
std::optional<std::int64_t> FollowedImageStart(const TimeFollowInput& in);

// The scroll centre (unzoomed pixels) along the axis for an image whose top (left) is `start`.
std::int64_t FollowedScrollCentre(std::int64_t client, std::int64_t start, std::int32_t exponent);

} // namespace ostra
