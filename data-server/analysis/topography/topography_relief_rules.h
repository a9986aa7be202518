// The relief pane's decisions that need no window: the scaling a bar choice gives, the items of
// its context menu for a display choice, the heights it draws above the bar's base level, the
// ranges of its three axes, and where it marks the bar's profile position.
#pragma once

#include <data-server/analysis/pseudo3d_view_rules.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class CChannelDisplayTable;

namespace TopographyReliefCommand {
inline constexpr std::int32_t kMetricEqualRatio = 1479;
inline constexpr std::int32_t kExportProfiles = 1480;
inline constexpr std::int32_t kCopyProfiles = 1481;
inline constexpr std::int32_t kExportGrid = 1482;
inline constexpr std::int32_t kCopyGrid = 1483;
inline constexpr std::int32_t kCopyParameters = 1484;
inline constexpr std::int32_t kCopyTriples = 1491;
inline constexpr std::int32_t kExportTriples = 1492;
inline constexpr std::int32_t kRenderProperties = Pseudo3dCommand::kRenderProperties;
inline constexpr std::int32_t kRenderer = Pseudo3dCommand::kRenderer;
} // namespace TopographyReliefCommand

// 1398 "without scaling": neither; 1399: metric x, y and z; 1400: metric x and y only. Any other
// choice is taken as 1398.
struct TopographyReliefScaling {
    bool metricXY = false;
    bool metricZ = false;
    bool operator==(const TopographyReliefScaling&) const = default;
};
TopographyReliefScaling TopographyReliefScalingOf(std::int32_t choice);

// The aspect ratio that shows the heights in their true proportion to x and y with metric z: the
// heights base ... 255 span (255 - base) x dz metres, drawn `height` x ratio x the larger side
// (in pixels of the mean of dx and dy) high at value 255. 1 for sizes that give none.
double TopographyReliefMetricAspect(std::int32_t samples, std::int32_t lines, double dx, double dy,
                                    double dz, std::int32_t base, double height);

// One item of the relief's context menu: its command, its text, and whether it can be chosen.
using TopographyReliefMenuItem = Pseudo3dMenuItem;
// "Metric equal ratio" always; the profiles' export and copy for "Profiles", the grid's for
// "Grid", the x,y,z triples' for both; "Copy parameters to clipboard" while "Roughn." or "Volume"
// is down; the OpenGL mode's "Render properties" and "Renderer" for "Shaded".
std::vector<TopographyReliefMenuItem> TopographyReliefMenu(std::int32_t displayChoice,
                                                           bool parametersShown);

// The heights the relief draws: the display image's lookup table set to one channel in ramp mode
// from (base, 0) to (255, 255), read out, then its knots put back to (0, 0) and (255, 255).
// False when the table refuses a step.
bool TopographyReliefLevels(CChannelDisplayTable& table, std::int32_t base,
                            std::array<std::uint8_t, 256>& levels);

// One axis of the relief: 0 ... max in metres, its least span and the renderer's step.
struct TopographyReliefAxis {
    double max = 0;
    double leastSpan = 0;
    double step = 0;
};
struct TopographyReliefAxes {
    TopographyReliefAxis x, y, z;
};
// x over samples x dx (least span dx / 100, step dx), y over lines x dy likewise; z over the
// heights base ... 255 that the ramp spreads onto 0 ... 255, with least span and step
// (1 - base / 255) x dz.
TopographyReliefAxes TopographyReliefAxesOf(std::int32_t samples, std::int32_t lines, double dx,
                                            double dy, double dz, std::int32_t base);

// The marks of the bar's profile position on the relief, as sample coordinates (-1: none): the
// column p - 1 in the horizontal mode, and in the vertical mode the row h - q, which is position
// q - 1 counted from the bottom as the relief's y axis runs. The row the profile line takes.
struct TopographyReliefMarks {
    double column = -1;
    double row = -1;
    bool operator==(const TopographyReliefMarks&) const = default;
};
TopographyReliefMarks TopographyReliefMarksOf(bool horizontal, std::int32_t horizontalPosition,
                                              bool vertical, std::int32_t verticalPosition,
                                              std::int32_t lines);

} // namespace ostra
