// The free-line path: spline through the positions, even sampling by arc length, lead-in and
// lead-out, centring by the offset DACs, zoom, DAC words and the scanners' limits.
#include <hardware-control/scan/free_line_path.h>

#include <algorithm>
#include <cmath>

namespace mavik::scan {

namespace {

constexpr double kLargeExtreme = 1e10;
constexpr double kMaxZoom = 8.0;
constexpr double kZoomHalfSpan = 2000.0; // DAC units either side of the centre
constexpr double kDacCentre = 2048.0;
constexpr std::int32_t kDacMax = 4095;
constexpr double kMaxUnitsPerSecond = 4096000.0;
constexpr double kMaxUnitsPerSecondSquared = 2.8e11;
constexpr double kShortSegment = 1e-12;

CurvePoint bezier(const CurvePoint* p, double c) {
    const double u = 1.0 - c;
    const double b0 = u * u * u;
    const double b1 = 3.0 * u * u * c;
    const double b2 = 3.0 * u * c * c;
    const double b3 = c * c * c;
    return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
            b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
}

// The centre of one axis and its offset DAC value; the centre moves with a clamped value.
std::int32_t centreOffset(double& centre, double unit, std::int32_t range) {
    const double half = range / 2.0;
    // Compared as a double: a centre far outside the range must not overflow the conversion.
    const double wanted = std::trunc(centre / unit + range / 2 + 0.5);
    // A box that reaches both infinities has no centre: the path stays on the DACs' centre,
    // where its samples are out of range.
    if (std::isnan(wanted)) {
        centre = 0.0;
        return range / 2;
    }
    if (wanted < 1.0) {
        centre = unit * (1.0 - half);
        return 1;
    }
    if (wanted > range - 2) {
        centre = unit * (range - 2 - half);
        return range - 2;
    }
    return static_cast<std::int32_t>(wanted);
}

// min(z, limit / extent) for an extent that can bound the zoom (a zero extent cannot).
void limitZoom(double& zoom, double limit, double extent) {
    if (std::abs(extent) > 0.0 && limit / extent > 0.0)
        zoom = std::min(zoom, limit / extent);
}

} // namespace

FreeLinePath ComputeFreeLinePath(const FreeLineInput& in) {
    FreeLinePath out;
    const auto n = static_cast<std::int32_t>(in.positions.size());
    const std::int32_t m = in.pathSamples;
    const std::int32_t d = in.dead;
    if (n < 2 || m <= 1 || d <= 0 || !(in.lineRate >= 2.0) || !(in.metresPerUnit > 0.0) ||
        in.offsetRangeX < 3 || in.offsetRangeY < 3)
        return out;
    // Positions come from a client: a path through a point that is no number cannot be drawn.
    for (const CurvePoint& p : in.positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            out.computed = true;
            out.state = kFreeLineOutOfRange;
            return out;
        }
    const std::int32_t t = m + 2 * d;
    const double dt = 1.0 / (t * in.lineRate);

    const std::unique_ptr<CurvePoint[]> control = BezierThroughPoints(n, in.positions.data());
    if (!control)
        return out;
    std::vector<double> lengths(static_cast<std::size_t>(n - 1));
    double total = 0.0;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const CurvePoint a = in.positions[static_cast<std::size_t>(i)];
        const CurvePoint b = in.positions[static_cast<std::size_t>(i + 1)];
        lengths[static_cast<std::size_t>(i)] = std::hypot(b.x - a.x, b.y - a.y);
        total += lengths[static_cast<std::size_t>(i)];
    }

    std::vector<CurvePoint> s(static_cast<std::size_t>(t));
    std::int32_t segment = 0;
    double before = 0.0;
    for (std::int32_t k = 0; k < m; ++k) {
        const double a = total * k / (m - 1);
        while (segment < n - 2 && a > before + lengths[static_cast<std::size_t>(segment)]) {
            before += lengths[static_cast<std::size_t>(segment)];
            ++segment;
        }
        const double length = lengths[static_cast<std::size_t>(segment)];
        const double c = length < kShortSegment ? 0.0 : std::clamp((a - before) / length, 0.0, 1.0);
        s[static_cast<std::size_t>(d + k)] =
            bezier(&control[static_cast<std::size_t>(3 * segment)], c);
    }

    // The beam starts at rest and accelerates evenly onto the path ...
    const auto at = [&](std::int32_t i) -> CurvePoint& { return s[static_cast<std::size_t>(i)]; };
    const double vinX = 2.0 * (at(d + 1).x - at(d).x) / (2 * d + 1);
    const double vinY = 2.0 * (at(d + 1).y - at(d).y) / (2 * d + 1);
    for (std::int32_t i = d - 1; i >= 0; --i)
        at(i) = {at(i + 1).x - vinX * (2 * i + 1) / 2.0, at(i + 1).y - vinY * (2 * i + 1) / 2.0};
    // ... and goes on in its direction after the path, slowing evenly to rest.
    const double voutX = 2.0 * (at(m + d - 1).x - at(m + d - 2).x) / (2 * d + 1);
    const double voutY = 2.0 * (at(m + d - 1).y - at(m + d - 2).y) / (2 * d + 1);
    for (std::int32_t j = 0; j < d; ++j) {
        const std::int32_t i = d - 1 - j;
        at(m + d + j) = {at(m + d + j - 1).x + voutX * (2 * i + 1) / 2.0,
                         at(m + d + j - 1).y + voutY * (2 * i + 1) / 2.0};
    }

    double minX = kLargeExtreme, minY = kLargeExtreme, maxX = -kLargeExtreme, maxY = -kLargeExtreme;
    for (const CurvePoint& p : s) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double u = in.metresPerUnit;
    double cx = (minX + maxX) / 2.0;
    double cy = (minY + maxY) / 2.0;
    out.offsetX = centreOffset(cx, u, in.offsetRangeX);
    out.offsetY = centreOffset(cy, u, in.offsetRangeY);

    double zoom = kMaxZoom;
    limitZoom(zoom, kZoomHalfSpan * u, maxX - cx);
    limitZoom(zoom, kZoomHalfSpan * u, maxY - cy);
    limitZoom(zoom, -kZoomHalfSpan * u, minX - cx);
    limitZoom(zoom, -kZoomHalfSpan * u, minY - cy);
    out.zoom = std::max(zoom, 1.0);

    out.samples.resize(s.size());
    for (std::size_t j = 0; j < s.size(); ++j)
        out.samples[j] = {(s[j].x - cx) / u * out.zoom + kDacCentre,
                          (s[j].y - cy) / u * out.zoom + kDacCentre};

    const auto fail = [&](std::int32_t state) {
        out.state = state;
        out.computed = true;
        out.table.clear();
        return out;
    };
    for (const CurvePoint& p : out.samples)
        if (!(p.x >= 0.0 && p.y >= 0.0 && std::trunc(p.x) <= kDacMax && std::trunc(p.y) <= kDacMax))
            return fail(kFreeLineOutOfRange);
    const double maxStep = kMaxUnitsPerSecond * dt;
    for (std::size_t j = 1; j < out.samples.size(); ++j)
        if (std::abs(out.samples[j].x - out.samples[j - 1].x) > maxStep ||
            std::abs(out.samples[j].y - out.samples[j - 1].y) > maxStep)
            return fail(kFreeLineTooFast);
    for (std::size_t j = 1; j + 1 < out.samples.size(); ++j) {
        const CurvePoint& a = out.samples[j - 1];
        const CurvePoint& b = out.samples[j];
        const CurvePoint& c = out.samples[j + 1];
        if (std::abs(c.x - 2.0 * b.x + a.x) / (dt * dt) > kMaxUnitsPerSecondSquared ||
            std::abs(c.y - 2.0 * b.y + a.y) / (dt * dt) > kMaxUnitsPerSecondSquared)
            return fail(kFreeLineAccelerationTooHigh);
    }

    out.table.assign(static_cast<std::size_t>(2 * t), 0);
    for (std::int32_t j = 0; j < t; ++j) {
        const CurvePoint& p = out.samples[static_cast<std::size_t>(j)];
        const std::int32_t word =
            FreeLineWord(static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y));
        out.table[static_cast<std::size_t>(j)] = word;
        out.table[static_cast<std::size_t>(2 * t - 1 - j)] = word;
    }
    out.state = kFreeLineValid;
    out.computed = true;
    return out;
}

} // namespace mavik::scan
