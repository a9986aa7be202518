// The time points a scan's notice redraws and the position that keeps the newest in sight.
#include <data-server/views/time_image_follow.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// The tests against 0 keep the unsigned values from wrapping. With a count of 10, 5 ... 8 becomes
// 4 ... 7, while a last of 10 stays.
TimeRedrawRange LowerRedrawBounds(std::uint32_t first, std::uint32_t last, std::uint32_t count) {
    if (first > 0)
        --first;
    if (last > 0 && last < count)
        --last;
    return {first, last};
}

std::optional<TimeRedrawRange> CTimeImageProgress::Advance(const ScanProgressSnapshot* progress) {
    if (!progress) {
        m_previous = {};
        return std::nullopt;
    }
    std::optional<TimeRedrawRange> range;
    // The previous time point is part of the range: going from 3 to 5 gives 3 ... 5. This must be
    // worked out before the position is overwritten below.
    if (progress->time > m_previous.time)
        range = TimeRedrawRange{m_previous.time, progress->time};
    m_previous.kind = progress->kind;
    m_previous.line = progress->line;
    m_previous.time = progress->time;
    m_previous.plane = progress->plane;
    m_previous.track = progress->track;
    m_previous.pass = progress->pass;
    return range;
}

bool CTimeImageProgress::HasPrevious() const {
    return m_previous.line != 0 || m_previous.plane != 0 || m_previous.time != 0 ||
           m_previous.track != 0 || m_previous.pass != 0;
}

std::optional<std::int64_t> FollowedImageStart(const TimeFollowInput& in) {
    // Past this test the client is shorter than the image, so the lower bound of the final clamp
    // is negative and the bounds are in order.
    if (!in.hasImage || in.fit || in.client >= in.imageExtent)
        return std::nullopt;
    const auto inside = [&](std::int64_t at) { return at >= 0 && at < in.client; };
    if (in.previousAt && !inside(*in.previousAt))
        return std::nullopt;
    if (inside(in.newAt))
        return std::nullopt;
    // With a client of 400, an image of 1000 starting at 0 and the new point at 450, the start
    // becomes 200 - 450 = -250, within -600 ... 0.
    const std::int64_t moved = in.imageStart + (in.client / 2 - in.newAt);
    // No gap before the image's start nor after its end.
    return std::clamp(moved, in.client - in.imageExtent, std::int64_t{0});
}

// The distance from the image's start to the window's middle, with the zoom undone: 400, -250 and
// exponent -2 give 450 x 4 = 1800.
std::int64_t FollowedScrollCentre(std::int64_t client, std::int64_t start, std::int32_t exponent) {
    return static_cast<std::int64_t>(
        std::llround(std::ldexp(static_cast<double>(client / 2 - start), -exponent)));
}

} // namespace ostra
