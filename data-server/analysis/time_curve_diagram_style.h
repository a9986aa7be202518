// The look the time-curve diagrams share (the mean of a line, the means of regions and a scan's
// means of regions): grid and fill colours, one font size for labels and titles, the count of
// value ticks and the decimals of times and intensities.
#pragma once

#include <data-server/printing/chart/diagram_axis.h>

#include <cstdint>

namespace ostra {

inline constexpr std::uint32_t kTimeCurveGridColour = 0xD0D0D0;
inline constexpr std::uint32_t kTimeCurveFillColour = 0xFFFFFF;
inline constexpr std::int32_t kTimeCurveFontSize = 9;
inline constexpr std::int32_t kTimeCurveValueTicks = 6;
inline constexpr std::int32_t kTimeCurveTimeDecimals = 3;
inline constexpr std::int32_t kTimeCurveIntensityDecimals = 1;
inline constexpr std::int32_t kTimeCurveGridStyle = 0;
inline constexpr std::int32_t kTimeCurvePenSolid = 0;

inline void SetTimeCurveAxisFonts(CDiagramAxis& axis) {
    axis.LabelFontSize = kTimeCurveFontSize;
    axis.TitleFontSize = kTimeCurveFontSize;
}

} // namespace ostra
