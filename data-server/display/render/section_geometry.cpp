// Section transform, polygon clipping against the volume and scan conversion.
#include <data-server/display/render/section_geometry.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr ErrorCodeWord kInvalidPolygonClip = 0x1200702A;

// Matrix times point plus offset; an offset of {} leaves the pure linear part, which
// BuildSectionTransform uses to derive the origins.
SectionPoint Apply(const std::array<std::array<double, 3>, 3>& a, const SectionPoint& p,
                   const SectionPoint& offset) {
    return {a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z + offset.x,
            a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z + offset.y,
            a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z + offset.z};
}

double Coordinate(const SectionPoint& p, std::size_t axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// Returns a reference so that ClipToPlane can overwrite the coordinate on the clipped axis.
double& Coordinate(SectionPoint& p, std::size_t axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// Keeps the part of the polygon on the inner side of one plane: coordinate `axis` at most
// `bound` (upper) or at least `bound` (lower).
void ClipToPlane(std::vector<SectionPoint>& polygon, std::size_t axis, double bound, bool upper) {
    const auto inside = [&](const SectionPoint& p) {
        return upper ? Coordinate(p, axis) <= bound : Coordinate(p, axis) >= bound;
    };
    std::vector<SectionPoint> out;
    // A convex polygon gains at most one vertex per plane, so this room avoids a reallocation.
    out.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SectionPoint& a = polygon[i];
        // The modulo closes the polygon: the last vertex is joined to the first.
        const SectionPoint& b = polygon[(i + 1) % polygon.size()];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia)
            out.push_back(a);
        // The ends lie on different sides, so their coordinates differ and the division is
        // defined. From 2 to 10 with bound 4, t = 2 / 8 = 0.25.
        if (ia != ib) {
            const double t =
                (bound - Coordinate(a, axis)) / (Coordinate(b, axis) - Coordinate(a, axis));
            SectionPoint c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
            // Interpolation may miss the bound by a rounding error; storing it exactly keeps the
            // new vertex on the plane.
            Coordinate(c, axis) = bound;
            out.push_back(c);
        }
    }
    polygon.swap(out);
}

} // namespace

SectionPoint SectionTransform::ToVoxel(const SectionPoint& p) const {
    return Apply(m, p, oM);
}

SectionPoint SectionTransform::ToScreen(const SectionPoint& p) const {
    return Apply(n, p, oN);
}

void BuildSectionTransform(SectionTransform& out, bool reverseX, bool reverseY, bool reverseZ,
                           std::int32_t x0, std::int32_t y0, double column, double line,
                           double plane, double tilt, double rotation, double scaleX, double scaleY,
                           double scaleZ) {
    // With no reversal and both angles 0 the rotation is the identity: the y row already carries a
    // minus, which sy = -1 cancels.
    const double sx = reverseX ? -1.0 : 1.0;
    const double sy = reverseY ? 1.0 : -1.0;
    const double sz = reverseZ ? -1.0 : 1.0;
    // The arc cosine of 0 is a quarter turn, so this is the number of radians in one degree.
    const double degree = std::acos(0.0) / 90.0;
    const double r = rotation * degree;
    const double t = tilt * degree;
    // cos 90 degrees comes out near 1e-17, not 0: such dust would tip truncated voxel
    // positions below whole lines and planes.
    const auto clean = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    const double cr = clean(std::cos(r)), sr = clean(std::sin(r));
    const double ct = clean(std::cos(t)), st = clean(std::sin(t));
    std::array<std::array<double, 3>, 3> rot{{
        {sx * cr, sx * sr * ct, sx * sr * st},
        {sy * sr, -sy * cr * ct, -sy * cr * st},
        {0.0, -sz * st, sz * ct},
    }};
    // The rotation with its sign flips is orthogonal, so its transpose is its inverse: rot leads
    // from screen to voxel and n back.
    std::array<std::array<double, 3>, 3> n{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            n[i][j] = rot[j][i];
    const std::array<double, 3> scales{scaleX, scaleY, scaleZ};
    // Scaling is all or nothing: one scale near zero or negative leaves all three axes unscaled.
    // Dividing the rows of rot and multiplying the matching columns of n keeps the two inverse to
    // each other.
    if (scaleX > 1e-20 && scaleY > 1e-20 && scaleZ > 1e-20) {
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t j = 0; j < 3; ++j) {
                rot[a][j] /= scales[a];
                n[j][a] *= scales[a];
            }
    }
    out.m = rot;
    out.n = n;
    const SectionPoint centre{column, line, plane};
    const SectionPoint nc = Apply(n, centre, {});
    // Chosen so that the voxel (column, line, plane) lands on screen point (x0, y0) at depth 0.
    out.oN = {x0 - nc.x, y0 - nc.y, -nc.z};
    // The voxel offset undoes the screen offset, so ToVoxel(ToScreen(p)) gives p back up to
    // rounding.
    const SectionPoint mo = Apply(rot, out.oN, {});
    out.oM = {-mo.x, -mo.y, -mo.z};
}

// False means too few vertices on entry. A polygon wholly outside the box is a success that leaves
// the vector empty, so callers must test for that themselves.
bool ClipPolygonToBox(std::vector<SectionPoint>& polygon, const VolumeBox& box, bool probing) {
    if (polygon.size() < 2) {
        ReportError(QuietIf(probing, kInvalidPolygonClip));
        return false;
    }
    const std::array<std::array<double, 2>, 3> bounds{
        {{box.x0, box.x1}, {box.y0, box.y1}, {box.z0, box.z1}}};
    // Upper bounds first, axis by axis, as the outcodes order them.
    for (std::size_t axis = 0; axis < 3 && !polygon.empty(); ++axis) {
        ClipToPlane(polygon, axis, bounds[axis][1], true);
        if (!polygon.empty())
            ClipToPlane(polygon, axis, bounds[axis][0], false);
    }
    return true;
}

// The box is aligned to the voxel axes, so clipping happens there and the result is carried back.
// When clipping refuses the input, the points remain in voxel coordinates.
bool ClipSectionPolygon(std::vector<SectionPoint>& polygon, const SectionTransform& transform,
                        const VolumeBox& box, bool probing) {
    for (SectionPoint& p : polygon)
        p = transform.ToVoxel(p);
    if (!ClipPolygonToBox(polygon, box, probing))
        return false;
    for (SectionPoint& p : polygon)
        p = transform.ToScreen(p);
    return true;
}

// Yields one span per whole row, from the leftmost to the rightmost crossing, so a notch in a
// concave polygon is filled.
void ScanConvertPolygon(RowSpans& out, const std::vector<SectionPoint>& polygon) {
    out = RowSpans{};
    if (polygon.empty())
        return;
    const auto [low, high] =
        std::minmax_element(polygon.begin(), polygon.end(),
                            [](const SectionPoint& a, const SectionPoint& b) { return a.y < b.y; });
    // Only rows within the polygon's height count: y from 1.2 to 4.7 gives rows 2..4, and 2.3 to
    // 2.6 gives first 3, last 2, which means no rows and empty span arrays.
    out.firstRow = static_cast<std::int32_t>(std::ceil(low->y));
    out.lastRow = static_cast<std::int32_t>(std::floor(high->y));
    if (out.lastRow < out.firstRow)
        return;
    const auto rows = static_cast<std::size_t>(out.lastRow - out.firstRow + 1);
    out.left.assign(rows, 0);
    // Left 0 with right -1 marks an empty span, kept for rows that no edge reaches.
    out.right.assign(rows, -1);
    for (std::size_t k = 0; k < rows; ++k) {
        const double y = out.firstRow + static_cast<double>(k);
        double lo = HUGE_VAL;
        double hi = -HUGE_VAL;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SectionPoint& a = polygon[i];
            const SectionPoint& b = polygon[(i + 1) % polygon.size()];
            if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
                continue;
            // A nearly level edge would divide by almost zero below, so both of its ends widen the
            // span instead.
            if (std::abs(b.y - a.y) < 1e-10) {
                lo = std::min({lo, a.x, b.x});
                hi = std::max({hi, a.x, b.x});
                continue;
            }
            const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (lo > hi)
            continue;
        // The half-pixel shifts keep neighbours from overlapping: crossings at 2.0 and 5.0 fill
        // pixels 2..4, and a span starting at 5.0 begins with pixel 5. A very narrow span, 2.3 to
        // 2.4, gives left 2 and right 1, thus nothing.
        out.left[k] = static_cast<std::int32_t>(std::trunc(lo + 0.5));
        out.right[k] = static_cast<std::int32_t>(std::trunc(hi - 0.5));
    }
}

} // namespace ostra
