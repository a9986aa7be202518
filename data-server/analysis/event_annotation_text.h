// What the event popup of a time image says: the events near the mouse in the cell under it, and
// on which side of the mouse the popup goes. Where events are lines (image modes 2, 5, 8 and 9,
// 10, 11) the nearest event to the mouse along the time axis counts when it is less than 5
// pixels away, together with every event less than 5 pixels from it; the popup goes left of the
// mouse where time runs down and above it where time runs across. Where one time point is shown
// every event of the cell's time point counts.
#pragma once

#include <data-server/analysis/marker_events.h>
#include <data-server/display/render/row_render_frame.h>
#include <data-server/overlay/overlay_geometry.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace ostra {

struct ImageAnnotationInput {
    std::span<const ClipRect> cells;  // the event strips
    std::span<const ClipRect> images; // the tile of each strip
    IntPoint mouse;
    std::int32_t planeMode = 0;
    std::int32_t displayKind = 0; // bits 4 ... 10 of the format word
    std::int32_t shownTime = 0;
    std::span<const MarkerEvent> events;
    // The window point of a time point in an image rectangle; none when it cannot be had.
    std::function<std::optional<IntPoint>(std::int32_t time, const ClipRect& image)> pointOfTime;
};

struct ImageAnnotation {
    bool converted = true; // false: a time point's window point could not be had
    std::optional<std::string> text;
    bool placeLeft = true;
};

// Events closer than this to the nearest one share its popup.
inline constexpr std::int32_t kAnnotationReach = 5;

ImageAnnotation FindImageAnnotation(const ImageAnnotationInput& in);

} // namespace ostra
