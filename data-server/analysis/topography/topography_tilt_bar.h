// The manual tilt of the topography window's image panes: the two tilt bars (range 0 .. 169,
// page 10, so positions 0 .. 160) show the tilt angle plus 80 degrees; a mouse drag changes the
// slopes by 0.005 per pixel.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

namespace TopographyTiltBar {
inline constexpr std::int32_t kHorizontalId = 1477;
inline constexpr std::int32_t kVerticalId = 1478;
inline constexpr std::int32_t kMinimum = 0;
inline constexpr std::int32_t kMaximum = 169;
inline constexpr std::int32_t kPage = 10;
inline constexpr std::int32_t kZeroAngle = 80;
inline constexpr double kSlopePerPixel = 0.005;
inline constexpr std::int32_t kReadoutDistance = 40; // pixels beside the bar
} // namespace TopographyTiltBar

// trunc(atan(slope) in degrees + 80), kept on the bar's positions.
std::int32_t TiltBarPosition(double slope);
// tan((position - 80) degrees).
double TiltBarSlope(std::int32_t position);
// The slope after a drag of `pixels` (right or down positive).
double TiltSlopeAfterDrag(double slope, std::int32_t pixels);
// The angle readout of a bar position: "  %ld  " of the angle in degrees.
std::string TiltAngleText(std::int32_t position);

} // namespace ostra
