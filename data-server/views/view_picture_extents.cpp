// The sizes of a view's standard and enhanced pictures.
#include <data-server/views/view_picture_extents.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Turns a pixel size into two picture sizes: one at a fixed ten units per pixel, whatever the
// screen, and one from the screen's own pixels and millimetres. Both drop fractions towards zero.
constexpr double kUnitsPerPixel = 10.0;
constexpr double kHundredthsPerMm = 100.0;
constexpr double kNoResolution = 1e-10;

// Clamps first because converting a double outside the 32-bit range is undefined.
std::int32_t Truncated(double value) {
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

} // namespace

PictureExtents StandardPictureExtents(std::int32_t width, std::int32_t height) {
    PictureExtents extents;
    extents.xExtent = Truncated(width * kUnitsPerPixel);
    extents.yExtent = Truncated(height * kUnitsPerPixel);
    return extents;
}

std::optional<ClipRect> EnhancedPictureFrame(std::int32_t width, std::int32_t height,
                                             const ScreenMetrics& s) {
    // Written as a negated comparison so that NaN also yields no frame.
    if (!(s.horizontalPixels >= kNoResolution) || !(s.verticalPixels >= kNoResolution))
        return std::nullopt;
    // 960 pixels on a screen of 1920 pixels and 480 mm give 960 × 480 × 100 / 1920 = 24000, or 240
    // mm.
    return ClipRect{0, 0, Truncated(width * s.widthMm * kHundredthsPerMm / s.horizontalPixels),
                    Truncated(height * s.heightMm * kHundredthsPerMm / s.verticalPixels)};
}

} // namespace ostra
