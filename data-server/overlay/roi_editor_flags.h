// The profile section and keys of the region settings that the region editor and the
// mean-of-ROIs bar share.
#pragma once

namespace ostra::RoiEditorFlags {
inline constexpr const char* kSection = "RoiEditorFlags";
inline constexpr const char* kLineWidth = "LineWidth";
inline constexpr const char* kColor = "Color"; // -1: each region its own default colour
inline constexpr const char* kThresholdLowColor = "ThresholdLowColor";
inline constexpr const char* kThresholdHighColor = "ThresholdHighColor";
} // namespace ostra::RoiEditorFlags
