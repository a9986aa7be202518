// The zoom step of a new x-t or t-x window, apart from its window: after the automatic choice
// of every image view, a time image that is long and narrow at a small step is enlarged until
// its narrow side is readable beside the frame's minimum size, then reduced again until the
// frame fits the work area across the narrow side.
#pragma once

#include <data-server/views/view_rect.h>
#include <data-server/views/zoom_step.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace ostra {

struct TimeImageZoomInput {
    std::int32_t exponent = 0; // as the automatic choice left it
    bool automatic = false;    // both step arguments were kAutomaticZoom
    // x-t: time runs down and the narrow side is the width; t-x (exchanged): the height.
    bool exchanged = false;
    std::int32_t minimumWindowSize = 0; // m; 0 for the t-x forms
    ClipRect workArea;
    FrameBorders borders;
    // The content rectangle at an exponent; false when it cannot be had.
    std::function<bool(std::int32_t exponent, ClipRect& content)> contentAt;
};

struct TimeImageZoom {
    std::int32_t exponent = 0;
    ClipRect content; // made at least m long along the time axis
};

// None when the rule does not apply: not automatic, an exponent of -1 or more, an image at least
// half as wide as high (high as wide when exchanged), or a content rectangle that cannot be had.
std::optional<TimeImageZoom> ChooseTimeImageZoom(const TimeImageZoomInput& in);

} // namespace ostra
