/*
 * Samples an image channel along a straight line and measures lengths in physical units. Both
 * extractors open a ProfileSource, derive a point count from the line's length in pixel units, and
 * let WalkInside pass each point inside the image to a reader. They differ in the divisor they
 * give the walk, which decides whether the end point is sampled. Values are gathered in a local
 * vector and handed out only after reading has succeeded, so a failed call leaves the result
 * empty.
 */
#include <data-server/display/analysis/straight_profiles.h>

#include <data-server/display/analysis/analysis_errors.h>
#include <data-server/display/analysis/profile_source.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

// Counts of points are 32-bit for the displays that take them.
constexpr double kLargestPointCount = 2147483647.0;

// The length counts all four axes in index steps, so moving one stack weighs as much as moving one
// pixel. It determines the number of points, while PhysicalLength serves only the reported step.
struct Line {
    ImagePoint from;
    ImagePoint delta;
    double length = 0; // pixel units
};

Line LineBetween(const ImagePoint& from, const ImagePoint& to) {
    Line line{from, {to.x - from.x, to.y - from.y, to.z - from.z, to.t - from.t}, 0};
    const ImagePoint& d = line.delta;
    line.length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.t * d.t);
    return line;
}

// Scales x, y and z by the voxel sizes before combining them: a delta of (3, 4, 0, 0) with voxels
// of 0.5 gives 2.5.
double PhysicalLength(const Line& line, const ProfileSource& source) {
    const ImagePoint& d = line.delta;
    const double x = d.x * source.VoxelX();
    const double y = d.y * source.VoxelY();
    const double z = d.z * source.VoxelZ();
    return std::sqrt(x * x + y * y + z * z + d.t * d.t);
}

// Walks the points start + k * increment, k = 0 .. n - 1, truncated toward zero to indices:
// leading points outside are skipped, the first outside point after an inside one ends the
// walk. `take` reads one point and may fail.
template <class Take>
bool WalkInside(const Line& line, std::int64_t n, double divisor, const ProfileSource& source,
                Take take) {
    // A divisor of n - 1 puts the last point on the line's end; a divisor of n stops one increment
    // short. It must not be 0, which the callers ensure through their minimum counts.
    const ImagePoint inc{line.delta.x / divisor, line.delta.y / divisor, line.delta.z / divisor,
                         line.delta.t / divisor};
    const auto index = [](double v) {
        // Far coordinates stay far, and a NaN is far ahead (where fmin and fmax would put it):
        // clamped before the conversion, which truncates, so that the cast is defined. Compared
        // here, as the library's fmin and fmax are calls and this runs for every point.
        const double clamped = v >= 1e15 || v != v ? 1e15 : v <= -1e15 ? -1e15 : v;
        // Truncation sends -0.7 to 0 just like 0.7, so points less than one pixel before the first
        // index still read index 0.
        return static_cast<std::int64_t>(clamped);
    };
    // Separates points before the line enters the image, which are skipped, from the first one
    // after it leaves. A straight line cannot come back, so the walk can stop there.
    bool entered = false;
    for (std::int64_t k = 0; k < n; ++k) {
        // Each point is computed from k rather than by adding increments, so rounding errors do
        // not build up along a long line.
        const double kd = static_cast<double>(k);
        const std::int64_t x = index(line.from.x + kd * inc.x);
        const std::int64_t y = index(line.from.y + kd * inc.y);
        const std::int64_t z = index(line.from.z + kd * inc.z);
        const std::int64_t t = index(line.from.t + kd * inc.t);
        if (!source.Inside(x, y, z, t)) {
            if (entered)
                break;
            continue;
        }
        entered = true;
        if (!take(x, y, z, t))
            return false;
    }
    return true;
}

} // namespace

bool ExtractProfileInt(std::vector<std::int32_t>& values, double* step, CImageContainer* container,
                       std::int32_t channel, const ImagePoint& from, const ImagePoint& to,
                       bool quiet) {
    values.clear();
    const ProfileSource source(container, channel);
    if (!source.Open(SampleType::k8Bit, SampleType::k12Bit))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    const Line line = LineBetween(from, to);
    // A length of 5.8 gives 6 points, spaced 5.8 / 5 = 1.16 apart.
    const double points = std::trunc(line.length) + 1;
    // Written as a negated comparison so that a NaN length is refused as well, before the
    // conversion to an integer.
    if (!(points <= kLargestPointCount))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    // At least two points keep the divisor n - 1 above zero. A line of length 0 therefore yields
    // the same voxel twice if it lies inside the image.
    const std::int64_t n =
        std::max<std::int64_t>(static_cast<std::int64_t>(points), step != nullptr ? 1000 : 2);
    try {
        std::vector<std::int32_t> taken;
        // Room for the points of a line inside the image at once (a far longer line ends early).
        taken.reserve(static_cast<std::size_t>(std::min<std::int64_t>(n, std::int64_t{1} << 16)));
        const bool read =
            WalkInside(line, n, static_cast<double>(n - 1), source,
                       [&](std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t) {
                           std::int32_t v = 0;
                           if (!source.ReadInteger(x, y, z, t, v))
                               return false;
                           taken.push_back(v);
                           return true;
                       });
        if (!read)
            return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
        // Mapping works on the local vector, so a failure here still leaves the caller's values
        // empty.
        if (!source.MapToDisplay(taken))
            return false;
        values = std::move(taken);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    // Written only on success and taken from the whole line, including stretches outside the image
    // that gave no values.
    if (step != nullptr)
        *step = PhysicalLength(line, source) / static_cast<double>(n);
    return true;
}

bool ExtractProfileReal(std::vector<double>& values, double* step, CImageContainer* container,
                        std::int32_t channel, const ImagePoint& from, const ImagePoint& to,
                        bool quiet) {
    values.clear();
    const ProfileSource source(container, channel);
    if (!source.Open(SampleType::kFloat, SampleType::kFloat))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    const Line line = LineBetween(from, to);
    // Without a step, a length of 5.8 gives 5 points spaced 1.16 apart, the last one 4.64 along
    // the line. A length below 1 truncates to 0 and is raised to one point, the start.
    const double points = std::trunc(line.length) + (step != nullptr ? 1 : 0);
    if (!(points <= kLargestPointCount))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    const std::int64_t n =
        std::max<std::int64_t>(static_cast<std::int64_t>(points), step != nullptr ? 1000 : 1);
    try {
        std::vector<double> taken;
        // Dividing by n rather than n - 1 also allows a single point without a division by zero.
        const bool read =
            WalkInside(line, n, static_cast<double>(n), source,
                       [&](std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t) {
                           double v = 0;
                           if (!source.ReadReal(x, y, z, t, v))
                               return false;
                           taken.push_back(v);
                           return true;
                       });
        if (!read)
            return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
        values = std::move(taken);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    if (step != nullptr)
        *step = PhysicalLength(line, source) / static_cast<double>(n);
    return true;
}

// Compares voxel indices directly, without reading samples or checking that they lie inside the
// image. The distance is left untouched when the container is missing.
bool MeasurePointDistance(double& distance, std::int32_t x0, std::int32_t y0, std::int32_t z0,
                          std::int32_t x1, std::int32_t y1, std::int32_t z1,
                          CImageContainer* container, bool quiet) {
    if (container == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidDistanceParameter);
    double vx = 0;
    double vy = 0;
    double vz = 0;
    container->GetVoxelSize(vx, vy, vz);
    // The first operand is widened before subtracting, so indices far apart cannot overflow 32
    // bits. Index differences of 3 and 4 with voxel sizes of 2 give 6 and 8, a distance of 10.
    const double dx = (static_cast<double>(x1) - x0) * vx;
    const double dy = (static_cast<double>(y1) - y0) * vy;
    const double dz = (static_cast<double>(z1) - z0) * vz;
    distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return true;
}

} // namespace ostra
