/*
 * Turns a path through one stack into samples at equal arc length. ExtractPathProfile checks the
 * input for both public functions; a curve is first flattened by SampleCurve, and ProfilePolyline
 * then does the same work for either kind. Both stages take cumulative lengths from
 * MeasureSegments and positions from Locate, which must be asked for non-decreasing arc lengths
 * because its segment index only moves forward. The caller's profile is replaced only when
 * everything has succeeded.
 */
#include <data-server/display/analysis/path_profiles.h>

#include <data-server/display/analysis/analysis_errors.h>
#include <data-server/display/analysis/profile_source.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

constexpr double kCountLimit = 2147483647.0;
// Segments shorter than this, such as those between repeated vertices, count as a single point, so
// Locate never divides by a length of zero.
constexpr double kShortSegment = 1e-12;
// Lifts coordinates that sit a rounding error below a whole pixel onto it before truncation.
constexpr double kIndexNudge = 1e-10;

struct Path {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
};

// Lengths in x-pixel units of the steps between chosen vertices (every `stride`-th one).
struct Segments {
    std::vector<double> length;
    std::vector<double> end; // cumulative
    double total = 0;
};

// With stride 1 every vertex ends a step; with stride 3 seven curve vertices give two chords, 0 to
// 3 and 3 to 6, and the control points between are skipped. The scales turn y and z steps into
// x-pixel units: with yScale 2, a y step of 3 counts as 6.
Segments MeasureSegments(const PathVertices& v, std::size_t stride, double yScale, double zScale) {
    Segments s;
    for (std::size_t i = 0; i + stride < v.x.size(); i += stride) {
        const double dx = v.x[i + stride] - v.x[i];
        const double dy = (v.y[i + stride] - v.y[i]) * yScale;
        const double dz = (v.z[i + stride] - v.z[i]) * zScale;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        s.total += length;
        s.length.push_back(length);
        s.end.push_back(s.total);
    }
    return s;
}

// The segment that holds arc length `arc` (searching on from `segment`) and the clamped local
// parameter there.
double Locate(const Segments& s, double arc, std::size_t& segment) {
    // Lengths 3 and 4 end at 3 and 7: arc 5 moves on to segment 1 and yields (5 - 3) / 4 = 0.5.
    // The bound keeps the last segment when rounding puts the final arc just past the total, and
    // the clamp then returns 1. At least one segment must exist.
    while (segment + 1 < s.end.size() && s.end[segment] < arc)
        ++segment;
    const double length = s.length[segment];
    if (length < kShortSegment)
        return 0;
    return std::clamp((arc - (s.end[segment] - length)) / length, 0.0, 1.0);
}

// Points at equal arc length: count + 1 at least `minimum`, or 0 for a count beyond 32 bits.
std::int64_t PointCount(double length, std::int64_t minimum) {
    const double points = std::trunc(length) + 1;
    // Written as a negated comparison so that a NaN length is refused too; the cast below sees
    // only values that fit. A length of 7.6 gives 8 points.
    if (!(points <= kCountLimit))
        return 0;
    return std::max(static_cast<std::int64_t>(points), minimum);
}

struct Context {
    const ProfileSource& source;
    std::int32_t stack;
    double yScale;
    double zScale;
};

std::int64_t IndexOf(double coordinate) {
    return static_cast<std::int64_t>(std::trunc(coordinate + kIndexNudge));
}

// Profiles the polyline: the shared tail of both path kinds. False with `lowMemory` clear when a
// window cannot be locked or the count is too large, with it set when arrays cannot be had.
bool ProfilePolyline(PathProfile& out, const PathOutputs& wanted, const Context& c,
                     const PathVertices& v, bool& lowMemory, bool& mapFailed) {
    const Segments s = MeasureSegments(v, 1, c.yScale, c.zScale);
    const std::int64_t m = PointCount(s.total, wanted.step ? 1000 : 2);
    if (m == 0)
        return false;
    PathProfile result;
    try {
        if (wanted.coordinates) {
            result.xs.resize(static_cast<std::size_t>(m));
            result.ys.resize(static_cast<std::size_t>(m));
            result.zs.resize(static_cast<std::size_t>(m));
        }
        if (wanted.values)
            result.values.resize(static_cast<std::size_t>(m));
    } catch (const std::bad_alloc&) {
        lowMemory = true;
        return false;
    }
    const ImageDimensions& d = c.source.Dimensions();
    std::size_t segment = 0;
    for (std::int64_t j = 0; j < m; ++j) {
        // PointCount gives at least 2 points, so the divisor is never 0, and j = m - 1 lands on
        // the path's end. When all vertices coincide the total is 0 and every point falls on the
        // first vertex.
        const double arc = s.total * static_cast<double>(j) / static_cast<double>(m - 1);
        const double u = Locate(s, arc, segment);
        const double x = v.x[segment] + u * (v.x[segment + 1] - v.x[segment]);
        const double y = v.y[segment] + u * (v.y[segment + 1] - v.y[segment]);
        const double z = v.z[segment] + u * (v.z[segment + 1] - v.z[segment]);
        const auto k = static_cast<std::size_t>(j);
        if (wanted.coordinates) {
            result.xs[k] = x;
            result.ys[k] = y;
            result.zs[k] = z;
        }
        // Tested on the doubles because truncation would pull -0.4 to index 0 and so into the
        // image, and because NaN or huge values must not reach the integer cast.
        if (!wanted.values ||
            !(x >= 0 && y >= 0 && z >= 0 && x < d.samples && y < d.lines && z < d.planes))
            continue;
        const std::int64_t ix = IndexOf(x);
        const std::int64_t iy = IndexOf(y);
        const std::int64_t iz = IndexOf(z);
        // Checked again on the indices, since the nudge can lift 511.99999999999 to 512 in an
        // image 512 samples wide; such a point is not read.
        if (c.source.Inside(ix, iy, iz, c.stack) &&
            !c.source.ReadInteger(ix, iy, iz, c.stack, result.values[k]))
            return false;
    }
    // The display table reports its own failure, so this flag keeps ExtractPathProfile from
    // reporting a second one.
    if (wanted.values && !c.source.MapToDisplay(result.values)) {
        mapFailed = true;
        return false;
    }
    result.step = c.source.VoxelX() * s.total / static_cast<double>(m);
    out = std::move(result);
    return true;
}

// The cubic Bézier chain sampled at twice its chord length, at least 1000 points; empty for a
// count beyond 32 bits.
Path SampleCurve(const PathVertices& v, double yScale, double zScale) {
    const Segments chords = MeasureSegments(v, 3, yScale, zScale);
    const double wanted = std::trunc(2 * chords.total);
    if (!(wanted <= kCountLimit))
        return {};
    const auto p = static_cast<std::size_t>(std::max(wanted, 1000.0));
    Path path;
    path.x.resize(p);
    path.y.resize(p);
    path.z.resize(p);
    const auto bezier = [](std::span<const double> a, std::size_t i, double u) {
        const double w = 1 - u;
        // The four weights sum to 1: at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8, and at u = 0 or 1
        // the result is exactly the first or last vertex.
        return w * w * w * a[i] + 3 * u * w * w * a[i + 1] + 3 * u * u * w * a[i + 2] +
               u * u * u * a[i + 3];
    };
    std::size_t segment = 0;
    for (std::size_t k = 0; k < p; ++k) {
        const double position = chords.total * static_cast<double>(k) / static_cast<double>(p - 1);
        const double u = Locate(chords, position, segment);
        path.x[k] = bezier(v.x, 3 * segment, u);
        path.y[k] = bezier(v.y, 3 * segment, u);
        path.z[k] = bezier(v.z, 3 * segment, u);
    }
    return path;
}

enum class PathKind { kPolyline, kCurve };

bool ExtractPathProfile(PathKind kind, PathProfile& out, const PathOutputs& wanted,
                        CImageContainer* container, std::int32_t channel, std::int32_t stack,
                        const PathVertices& vertices, bool quiet) {
    const ProfileSource source(container, channel);
    const std::size_t count = vertices.x.size();
    // A curve takes 4, 7, 10 and so on vertices, as each segment after the first starts at the end
    // of the one before.
    const bool countFits = kind == PathKind::kPolyline ? count >= 2 : count >= 4 && count % 3 == 1;
    // Open comes first, as the dimensions and voxel sizes mean something only for a locked image.
    // The x voxel size is kept away from 0 because both scales below divide by it.
    if (!source.Open(SampleType::k8Bit, SampleType::k12Bit) || stack < 0 ||
        static_cast<std::uint32_t>(stack) >= source.Dimensions().stacks ||
        source.VoxelX() < 1e-20 || !countFits || vertices.y.size() != count ||
        vertices.z.size() != count)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    const Context context{source, stack, source.VoxelY() / source.VoxelX(),
                          source.VoxelZ() / source.VoxelX()};
    bool lowMemory = false;
    bool mapFailed = false;
    bool done = false;
    try {
        if (kind == PathKind::kPolyline) {
            done = ProfilePolyline(out, wanted, context, vertices, lowMemory, mapFailed);
        } else {
            // PathVertices holds only spans, so this path must outlive the call that reads it.
            const Path curve = SampleCurve(vertices, context.yScale, context.zScale);
            done = !curve.x.empty() &&
                   ProfilePolyline(out, wanted, context, {curve.x, curve.y, curve.z}, lowMemory,
                                   mapFailed);
        }
    } catch (const std::bad_alloc&) {
        lowMemory = true;
    }
    if (done || mapFailed)
        return done;
    return ReportRenderFailure(quiet, lowMemory ? RenderError::kLowMemory
                                                : AnalysisError::kInvalidProfileParameter);
}

} // namespace

bool ExtractProfilePolyline(PathProfile& out, const PathOutputs& wanted, CImageContainer* container,
                            std::int32_t channel, std::int32_t stack, const PathVertices& vertices,
                            bool quiet) {
    return ExtractPathProfile(PathKind::kPolyline, out, wanted, container, channel, stack, vertices,
                              quiet);
}

bool ExtractProfileCurve(PathProfile& out, const PathOutputs& wanted, CImageContainer* container,
                         std::int32_t channel, std::int32_t stack, const PathVertices& vertices,
                         bool quiet) {
    return ExtractPathProfile(PathKind::kCurve, out, wanted, container, channel, stack, vertices,
                              quiet);
}

} // namespace ostra
