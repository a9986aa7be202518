// The profile line's geometry.
#include <data-server/analysis/profile_line.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Puts the profile line and its two markers into image pane coordinates, where a vertical
// section's rows are planes stretched by vz / vx. Physical distances along the line become pixel
// positions, through a length in metres for straight lines and through a sample index for
// polylines and curves. The functions keep no state; they share the thresholds below, and the
// marker functions answer with no value where a result would not be finite.
constexpr double kShortestVoxel = 1e-10;
constexpr double kSmallestRatio = 1e-20;
constexpr double kShortestExtent = 0.001;
constexpr double kShortestLength = 1e-10;

bool Finite(double v) {
    return std::isfinite(v);
}

// The range is tested before the cast because converting a double outside the 32-bit range is
// undefined in C++. Truncation goes towards zero, so 2.9 gives 2 and -0.9 gives 0.
std::optional<std::int32_t> ProfileLineTruncated(double v) {
    if (!Finite(v) || v < -2147483648.0 || v > 2147483647.0)
        return std::nullopt;
    return static_cast<std::int32_t>(std::trunc(v));
}

} // namespace

bool IsStraightProfileKind(std::int32_t kind) {
    return kind == ProfileKind::kClosedArrow || kind == ProfileKind::kOpenArrow ||
           kind == ProfileKind::kLine;
}

bool IsProfileKind(std::int32_t kind) {
    return IsStraightProfileKind(kind) || kind == ProfileKind::kPolyline ||
           kind == ProfileKind::kCurve;
}

bool IsVerticalSection(bool xzScan, std::int32_t lines, std::int32_t planes, std::int32_t times) {
    return xzScan || (lines == 1 && planes > 1 && times > 1);
}

bool HasUsableVoxelSizes(const ProfileImage& image) {
    return Finite(image.vx) && Finite(image.vy) && Finite(image.vz);
}

double VerticalSectionRatio(const ProfileImage& image) {
    // Written as a negated comparison so that a NaN vz also ends in ratio 1.0.
    if (!image.verticalSection || !(image.vz > kShortestVoxel))
        return 1.0;
    const double r = image.vx / image.vz;
    return Finite(r) && r >= kSmallestRatio ? r : 1.0;
}

std::int32_t ProfileFullScale(const ProfileImage& image) {
    return image.twelveBit ? 4096 : 256;
}

ProfileLine DefaultProfileLine(const ProfileImage& image) {
    double row = std::floor(image.lines / 2.0);
    if (image.verticalSection) {
        const double stretch =
            image.vx > kShortestVoxel && Finite(image.vz / image.vx) ? image.vz / image.vx : 1.0;
        // With 10 planes and vz / vx = 5 the stretched height is 50 and the arrow lies at row 25.
        row = std::floor(std::floor(image.planes * stretch) / 2.0);
    }
    return {ProfileKind::kOpenArrow, {{0.0, row}, {static_cast<double>(image.samples), row}}};
}

bool IsDegenerateStraightLine(const ProfileKnot& k0, const ProfileKnot& k1) {
    return std::abs(k1.x - k0.x) < kShortestExtent && std::abs(k1.y - k0.y) < kShortestExtent;
}

std::optional<MarkerPoint> StraightMarkerPoint(const ProfileKnot& k0, const ProfileKnot& k1,
                                               const ProfileImage& image, double distance) {
    if (!HasUsableVoxelSizes(image) || IsDegenerateStraightLine(k0, k1) || !Finite(distance))
        return std::nullopt;
    const double dx = k1.x - k0.x;
    const double dy = k1.y - k0.y;
    const double rowSize = image.verticalSection ? image.vx : image.vy;
    const double length = std::hypot(rowSize * dy, image.vx * dx);
    if (!Finite(length))
        return std::nullopt;
    if (!(length > kShortestLength))
        return kMarkerNowhere;
    // The distance is not held to the line: a negative one lands before k0, one above the length
    // lands beyond k1. With voxel sizes of 1, k0 (0, 0), k1 (3, 4) and distance 2.5, the length is
    // 5 and the marker (1, 2).
    const std::optional<std::int32_t> x = ProfileLineTruncated(k0.x + dx * distance / length);
    const std::optional<std::int32_t> y = ProfileLineTruncated(k0.y + dy * distance / length);
    if (!x || !y)
        return std::nullopt;
    return MarkerPoint{*x, *y};
}

std::optional<MarkerPoint> PathMarkerPoint(const PathSamples& samples, const ProfileImage& image,
                                           double distance) {
    // The shortest of the three spans sets the count, so one index is valid in all of them.
    const std::size_t count = std::min({samples.xs.size(), samples.ys.size(), samples.zs.size()});
    if (count == 0 || !HasUsableVoxelSizes(image) || !Finite(distance) || !Finite(samples.step))
        return std::nullopt;
    const double step = samples.step < kSmallestRatio ? 1.0 : samples.step;
    // Clamped while still a double, so a negative or huge quotient never reaches the conversion to
    // size_t. Distance 1.7 at step 0.5 gives sample 3.
    const double at = std::clamp(std::trunc(distance / step), 0.0, static_cast<double>(count - 1));
    const auto i = static_cast<std::size_t>(at);
    const double r = VerticalSectionRatio(image);
    const double v = image.verticalSection ? samples.zs[i] : samples.ys[i];
    const std::optional<std::int32_t> x = ProfileLineTruncated(samples.xs[i]);
    // Dividing by r turns a plane into a stretched row: plane 4 at r = 0.25 is row 16. Outside
    // vertical sections r is 1 and the line stays as it is.
    const std::optional<std::int32_t> y = ProfileLineTruncated(v / r);
    if (!x || !y)
        return std::nullopt;
    return MarkerPoint{*x, *y};
}

} // namespace ostra
