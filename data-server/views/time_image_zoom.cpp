// The automatic zoom rule of long, narrow time images.
#include <data-server/views/time_image_zoom.h>

#include <algorithm>

namespace ostra {

// Enlarges a strongly reduced image until its narrow side is wide enough, goes back one step, then
// reduces it while that side exceeds the work area. A failed content query at any point gives no
// choice.
std::optional<TimeImageZoom> ChooseTimeImageZoom(const TimeImageZoomInput& in) {
    if (!in.automatic || in.exponent >= -1 || !in.contentAt)
        return std::nullopt;
    // Across: the narrow side; along: the time axis.
    const auto across = [&](const ClipRect& r) {
        return std::int64_t{in.exchanged ? RectHeight(r) : RectWidth(r)};
    };
    const auto along = [&](const ClipRect& r) {
        return std::int64_t{in.exchanged ? RectWidth(r) : RectHeight(r)};
    };
    std::int32_t n = in.exponent;
    ClipRect rect;
    // An image less than or exactly twice as long as it is wide is left alone.
    if (!in.contentAt(n, rect) || 2 * across(rect) >= along(rect))
        return std::nullopt;
    const double wanted = 0.7 * in.minimumWindowSize;
    // Stops at step -1 at the latest, so this rule does not enlarge to natural size.
    while (n + 1 < 0 && wanted >= static_cast<double>(across(rect))) {
        ++n;
        if (!in.contentAt(n, rect))
            return std::nullopt;
    }
    const std::int64_t room = in.exchanged
                                  ? RectHeight(in.workArea) - std::int64_t{in.borders.height}
                                  : RectWidth(in.workArea) - std::int64_t{in.borders.width};
    // For narrow sides of 50, 100 and 200 at steps -4 to -2 and 140 wanted, the loop ends at -2
    // and this returns to -3. The step is taken back even if the loop never ran.
    n = std::max(n - 1, kMinimumZoomStep);
    if (!in.contentAt(n, rect))
        return std::nullopt;
    while (n > kMinimumZoomStep && across(rect) > room) {
        --n;
        if (!in.contentAt(n, rect))
            return std::nullopt;
    }
    // At least m long along the time axis.
    if (in.exchanged)
        rect.right = static_cast<std::int32_t>(
            std::max<std::int64_t>(rect.right, std::int64_t{rect.left} + in.minimumWindowSize));
    else
        rect.bottom = static_cast<std::int32_t>(
            std::max<std::int64_t>(rect.bottom, std::int64_t{rect.top} + in.minimumWindowSize));
    return TimeImageZoom{n, rect};
}

} // namespace ostra
