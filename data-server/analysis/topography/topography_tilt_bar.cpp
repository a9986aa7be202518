// The tilt bars' angle arithmetic.
#include <data-server/analysis/topography/topography_tilt_bar.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

// atan(1) comes out a rounding error off 45 degrees; a slope of 1 is still at 125.
constexpr double kAngleSlack = 1e-9;

} // namespace

std::int32_t TiltBarPosition(double slope) {
    // A NaN would pass through the clamp below, and converting it to an integer is undefined, so
    // it shows as the level position.
    if (std::isnan(slope))
        return TopographyTiltBar::kZeroAngle;
    const double degrees = std::atan(slope) * 180.0 / std::numbers::pi;
    // Slope 1 gives 45 + 80 = 125 even when atan rounds slightly low. Steep slopes tend to 90
    // degrees, position 170, and are held to 160.
    const double position = std::trunc(degrees + TopographyTiltBar::kZeroAngle + kAngleSlack);
    return static_cast<std::int32_t>(
        std::clamp(position, double(TopographyTiltBar::kMinimum),
                   double(TopographyTiltBar::kMaximum - TopographyTiltBar::kPage + 1)));
}

double TiltBarSlope(std::int32_t position) {
    // Positions 0 .. 160 mean -80 .. 80 degrees, clear of the tangent's poles; 125 gives slope 1.
    return std::tan((position - TopographyTiltBar::kZeroAngle) * std::numbers::pi / 180.0);
}

double TiltSlopeAfterDrag(double slope, std::int32_t pixels) {
    return slope + TopographyTiltBar::kSlopePerPixel * pixels;
}

std::string TiltAngleText(std::int32_t position) {
    return platform::formatC("  %ld  ", long(position - TopographyTiltBar::kZeroAngle));
}

} // namespace ostra
