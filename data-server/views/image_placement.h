// Where an image view puts its image in its client area: fitted into the area with its
// proportions kept, or at its own size centred when it is smaller than the area and shifted by
// the scroll offset (and pulled back to cover the area) when it is larger. Extents of up to
// 67,108,864 pixels are multiplied in 64 bits.
#pragma once

#include <data-server/views/scroll_model.h>
#include <data-server/views/view_rect.h>

#include <cstdint>

namespace ostra {

struct ImagePlacementInput {
    std::int32_t width = 0; // of the image at its zoom
    std::int32_t height = 0;
    ClipRect area;            // the client area the image goes into
    bool fit = false;         // the display format's fit flag
    ScrollSize bars;          // a vertical bar's width, a horizontal bar's height
    std::int64_t offsetX = 0; // the scroll offsets in window pixels
    std::int64_t offsetY = 0;
};

// The image rectangle in client coordinates; empty for an image without width or height in fit
// mode.
ClipRect PlaceImageRect(const ImagePlacementInput& in);

} // namespace ostra
