// Where the profile display's parts go on paper and in pictures: part 0 (the image) in the upper
// half of the page and part 1 (the diagram) in the lower half; a print rectangle divided at the
// panes' on-screen heights; and the picture the Copy command makes, the image at the top left
// and the diagram at the bottom of the picture's extent, both scaled by 10.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <optional>

namespace ostra {

// Part 0 the upper half, part 1 the lower half (split at (top + bottom) / 2); none for others.
std::optional<ClipRect> ProfilePrintPartRect(std::int32_t part, const ClipRect& page);

// The row that divides `rect` between the image pane (client height hi, above) and the diagram
// pane (hd, below): top + hi · (bottom − top) / (hi + hd); the middle when both are 0.
std::int32_t ProfileSplitRow(const ClipRect& rect, std::int32_t hi, std::int32_t hd);

struct ProfileCopyRects {
    ClipRect extent;  // the display's client size · 10
    ClipRect image;   // the image pane's client size · 10 at the top left
    ClipRect diagram; // the diagram pane's client size · 10 at the bottom, shrunk by 20
};
ProfileCopyRects LayoutProfileCopy(std::int32_t width, std::int32_t height, std::int32_t imageWidth,
                                   std::int32_t imageHeight, std::int32_t diagramWidth,
                                   std::int32_t diagramHeight);

} // namespace ostra
