// The sizes of a view's pictures for other programs: the standard picture's extents (0.01 mm,
// ten units per window pixel) and the enhanced picture's frame, which maps the tile's pixels
// to the screen's physical size.
#pragma once

#include <data-server/views/view_rect.h>

#include <cstdint>
#include <optional>

namespace ostra {

// The picture record of a standard picture: mapping mode 8 (anisotropic) and its extents.
struct PictureExtents {
    static constexpr std::int32_t kAnisotropic = 8;
    std::int32_t mappingMode = kAnisotropic;
    std::int32_t xExtent = 0;
    std::int32_t yExtent = 0;
};
PictureExtents StandardPictureExtents(std::int32_t width, std::int32_t height);

// The screen in pixels and millimetres.
struct ScreenMetrics {
    double horizontalPixels = 0;
    double verticalPixels = 0;
    double widthMm = 0;
    double heightMm = 0;
};

// The enhanced picture's frame in 0.01 mm: (0, 0, width × mm × 100 / pixels, height × ...),
// truncated; none when the screen reports no resolution.
std::optional<ClipRect> EnhancedPictureFrame(std::int32_t width, std::int32_t height,
                                             const ScreenMetrics& screen);

} // namespace ostra
