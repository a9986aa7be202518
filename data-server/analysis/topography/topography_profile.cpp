/*
 * Samples a line across a height map's display image and turns the levels into heights, for the
 * diagram curve or for the table. Both ways read through ExtractSamples and share the height,
 * range and decimals helpers; they differ in threshold and in how the step is found. The remaining
 * functions format the roughness footer, convert displayed axes to nanometres for the overlay,
 * size its print text, and read and store the measuring line's width and colour. Apart from those
 * stored settings nothing is kept between calls.
 */
#include <data-server/analysis/topography/topography_profile.h>

#include <data-server/core/profile.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/recording/image_container.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace ostra {

namespace {
constexpr std::int32_t kTopLevel = 255;
}

// Level threshold + 1 is height zero, so samples at or below the threshold come out negative. With
// threshold 10 and dz 1e-7, sample 61 gives 50 * 1e-7 = 5e-6 m and sample 10 gives -1e-7 m.
std::vector<double> ProfileHeights(std::span<const std::int32_t> samples,
                                   const ProfileLevels& levels) {
    std::vector<double> heights;
    heights.reserve(samples.size());
    for (const std::int32_t v : samples)
        heights.push_back(double(v - levels.threshold - 1) * levels.dz);
    return heights;
}

// One dz above the height of a sample of 255: with threshold 10 the range is 245 dz, while
// ProfileHeights gives that sample 244 dz.
double ProfileHeightRange(const ProfileLevels& levels) {
    return double(kTopLevel - levels.threshold) * levels.dz;
}

// Each axis is scaled to metres before the length is taken, since dx and dy may differ. A line of
// 3 by 4 pixels of 1e-6 m with 5 samples gives 1e-6; no samples give 0 instead of a division by
// zero.
double ProfileTableStep(double x1, double y1, double x2, double y2, double dx, double dy,
                        std::size_t samples) {
    if (samples < 1)
        return 0.0;
    const double along = (x2 - x1) * dx;
    const double across = (y2 - y1) * dy;
    return std::sqrt(along * along + across * across) / double(samples);
}

// The limits are exclusive: a dx of exactly 1e-6 gets two decimals, not one.
std::int32_t ProfileTableDecimals(double dx) {
    if (dx > 1e-6)
        return 1;
    if (dx > 1e-7)
        return 2;
    return 3;
}

std::string ProfileRoughnessFooter(const ProfileRoughness& r) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "zm: %.3lf \xC2\xB5m     Rq: %.3lf \xC2\xB5m     Ra: %.3lf \xC2\xB5m     "
                  "Rt: %.3lf \xC2\xB5m     Rmax: %.3lf \xC2\xB5m     Rz: %.3lf \xC2\xB5m",
                  r.zm * 1e6, r.Rq * 1e6, r.Ra * 1e6, r.Rt * 1e6, r.Rmax * 1e6, r.Rz * 1e6);
    return text;
}

namespace {
std::optional<std::int64_t> Nanometres(double display, double factor) {
    const double nm = std::trunc(display / factor * 1e9);
    if (!std::isfinite(nm) || std::abs(nm) > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int64_t(nm);
}
} // namespace

std::optional<LogicalRect> ProfileOverlayLogicalRect(const DisplayedAxis& x,
                                                     const DisplayedAxis& y) {
    // Written as a negated comparison so that a NaN factor is refused too; it also keeps zero and
    // negative factors out of the division in Nanometres.
    if (!(x.factor >= 1e-20) || !(y.factor >= 1e-20))
        return std::nullopt;
    const auto left = Nanometres(x.from, x.factor), right = Nanometres(x.to, x.factor);
    const auto top = Nanometres(y.from, y.factor), bottom = Nanometres(y.to, y.factor);
    if (!left || !right || !top || !bottom)
        return std::nullopt;
    return LogicalRect{*left, *top, *right, *bottom};
}

// Enlargement 2 and scale 1.5 give 15. Negative or non-finite products give 0, and the cap keeps
// the conversion to a 32-bit integer in range.
std::int32_t ProfileOverlayPrintTextSize(double enlargement, double scale) {
    const double size = std::trunc(enlargement * scale * 5.0);
    if (!std::isfinite(size) || size < 0.0)
        return 0;
    return size > 1e6 ? 1000000 : std::int32_t(size);
}

namespace {
struct Samples {
    std::vector<std::int32_t> values;
    double step = 0.0;
    HeightVoxel voxel;
};
std::optional<Samples> ExtractSamples(CImageContainer* display, const ProfileLine& line) {
    // Must come before HeightVoxelOf, which is given the dereferenced image.
    if (display == nullptr)
        return std::nullopt;
    Samples s;
    s.voxel = HeightVoxelOf(*display);
    const ImagePoint from{line.x1, line.y1, 0, 0};
    const ImagePoint to{line.x2, line.y2, 0, 0};
    if (!ExtractProfileInt(s.values, &s.step, display, 0, from, to, true))
        return std::nullopt;
    return s;
}
} // namespace

// The same levels go into the heights and the top, so a changed threshold moves both together. The
// step is the one ExtractProfileInt reported.
std::optional<TopographyProfile>
ExtractProfileCurve(CImageContainer* display, const ProfileLine& line, std::int32_t threshold) {
    const auto samples = ExtractSamples(display, line);
    if (!samples)
        return std::nullopt;
    const ProfileLevels levels{samples->voxel.dz, threshold};
    TopographyProfile p;
    p.heights = ProfileHeights(samples->values, levels);
    p.step = samples->step;
    p.heightTop = ProfileHeightRange(levels);
    p.decimals = ProfileTableDecimals(samples->voxel.dx);
    return p;
}

std::optional<TopographyProfile> ExtractProfileTable(CImageContainer* display,
                                                     const ProfileLine& line) {
    const auto samples = ExtractSamples(display, line);
    if (!samples)
        return std::nullopt;
    // Threshold 0 makes level 1 height zero, so the table's heights do not depend on the threshold
    // used for the curve.
    const ProfileLevels levels{samples->voxel.dz, 0};
    TopographyProfile p;
    p.heights = ProfileHeights(samples->values, levels);
    // Worked out from the line's ends and the sample count, not taken from samples->step as the
    // curve does.
    p.step = ProfileTableStep(line.x1, line.y1, line.x2, line.y2, samples->voxel.dx,
                              samples->voxel.dy, samples->values.size());
    p.heightTop = ProfileHeightRange(levels);
    p.decimals = ProfileTableDecimals(samples->voxel.dx);
    return p;
}

namespace ProfileMeasureSettings {
std::int32_t LineWidthIndex() {
    // The limits are handed over on reading only; StoreLineWidthIndex passes its index on
    // unchecked. The colour pair works the same way.
    return GetProfileLong(kSection, kLineWidthKey, kDefaultLineWidthIndex, 0, kMaxLineWidthIndex);
}
std::int32_t Color() {
    return GetProfileLong(kSection, kColorKey, kDefaultColor, 0, kMaxColor);
}
bool StoreLineWidthIndex(std::int32_t index) {
    return WriteProfileLong(kSection, kLineWidthKey, index);
}
bool StoreColor(std::int32_t color) {
    return WriteProfileLong(kSection, kColorKey, color);
}
} // namespace ProfileMeasureSettings

} // namespace ostra
