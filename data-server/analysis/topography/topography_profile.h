// The height profile along the topography's profile line, apart from its windows: the heights of
// the curve and of the table, the ranges and spacing they use, the roughness line below the curve
// and the logical rectangle that maps the measurement overlay onto the plot in nanometres.
#pragma once

#include <data-server/analysis/topography/topography_roughness.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CImageContainer;

// The three-D display's threshold as the profile applies it: `levels` = T when the display shows
// the surface in three-D, else 0 (the table always passes 0).
struct ProfileLevels {
    double dz = 0.0; // the display image's z voxel size in metres
    std::int32_t threshold = 0;
};

// h[i] = (v[i] - T - 1) x dz: a sample without surface (v = 0) lies one level below the threshold
// and so is a gap for the roughness values.
std::vector<double> ProfileHeights(std::span<const std::int32_t> samples,
                                   const ProfileLevels& levels);

// The top of the height axis, (255 - T) x dz.
double ProfileHeightRange(const ProfileLevels& levels);

// The table's own spacing: the line's physical length over the sample count, 0 for no samples.
double ProfileTableStep(double x1, double y1, double x2, double y2, double dx, double dy,
                        std::size_t samples);

// Decimals of both table columns: 1 above 1 µm pixels, 2 above 0.1 µm, else 3.
std::int32_t ProfileTableDecimals(double dx);

// "zm: … µm     Rq: …" from the profile's values in micrometres (Rsk and Rku are not shown).
std::string ProfileRoughnessFooter(const ProfileRoughness& roughness);

// One displayed axis range: display value = metres x factor.
struct DisplayedAxis {
    double from = 0.0;
    double to = 0.0;
    double factor = 1.0;
};
struct LogicalRect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const LogicalRect&) const = default;
};
// The displayed ranges in nanometres, truncated; none for a factor below 1e-20 or a value that
// does not fit.
std::optional<LogicalRect> ProfileOverlayLogicalRect(const DisplayedAxis& x,
                                                     const DisplayedAxis& y);
inline constexpr double kProfileOverlayPixelSize = 1e-9; // metres per logical unit

// The overlay's text size when printing: trunc(enlargement x scale x 5).
std::int32_t ProfileOverlayPrintTextSize(double enlargement, double scale);

// The profile line in pixel coordinates of the display image.
struct ProfileLine {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// The heights along the line with their spacing, as the curve or the table show them.
struct TopographyProfile {
    std::vector<double> heights;
    double step = 0.0;         // metres between samples
    double heightTop = 0.0;    // top of the height axis
    std::int32_t decimals = 3; // the table's, of both columns
};
// The curve: channel 0 of the display image along the line, shifted by the threshold, spaced as
// the extraction spaces its samples. None when the image is missing or the extraction fails (the
// extraction reports quietly).
std::optional<TopographyProfile>
ExtractProfileCurve(CImageContainer* display, const ProfileLine& line, std::int32_t threshold);
// The table: the same samples, never shifted, spaced by ProfileTableStep.
std::optional<TopographyProfile> ExtractProfileTable(CImageContainer* display,
                                                     const ProfileLine& line);

// The stored choices of the measuring strip ("TopographyFlags"), read clamped.
namespace ProfileMeasureSettings {
inline constexpr const char* kSection = "TopographyFlags";
inline constexpr const char* kLineWidthKey = "ProfileMeasureLineWidth";
inline constexpr const char* kColorKey = "ProfileMeasureColor";
inline constexpr std::int32_t kDefaultLineWidthIndex = 3;
inline constexpr std::int32_t kMaxLineWidthIndex = 5;
inline constexpr std::int32_t kDefaultColor = 255;
inline constexpr std::int32_t kMaxColor = 0xFFFFFF;
std::int32_t LineWidthIndex();
std::int32_t Color();
bool StoreLineWidthIndex(std::int32_t index);
bool StoreColor(std::int32_t color);
} // namespace ProfileMeasureSettings

} // namespace ostra
