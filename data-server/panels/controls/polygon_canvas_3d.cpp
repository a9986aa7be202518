// The canvas's camera, clipping and rasterisation.
#include <data-server/panels/controls/polygon_canvas_3d.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostra {

namespace {

// Below this a length, slope or divisor counts as zero; the clipping, the projection and the plane
// equation all share it.
constexpr double kTiny = 1e-10;

CanvasPoint Minus(const CanvasPoint& a, const CanvasPoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const std::array<double, 3>& row, const CanvasPoint& p) {
    return row[0] * p.x + row[1] * p.y + row[2] * p.z;
}

bool IsFinite(const CanvasPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

double Coordinate(const CanvasPoint& p, int axis) {
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

// Sutherland-Hodgman against one plane: keeps the side where sign * (coordinate - limit) <= 0.
void ClipAgainst(std::vector<CanvasPoint>& in, std::vector<CanvasPoint>& out, int axis,
                 double limit, double sign) {
    out.clear();
    const std::size_t count = in.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CanvasPoint& a = in[i];
        // The index wraps round, so the edge from the last point back to the first is clipped too.
        const CanvasPoint& b = in[(i + 1) % count];
        const double da = sign * (Coordinate(a, axis) - limit);
        const double db = sign * (Coordinate(b, axis) - limit);
        if (da <= 0.0)
            out.push_back(a);
        // Exactly one end is kept here, so da and db differ and the division is defined. For a
        // limit of 10 with a at 4 and b at 16, da = -6, db = 6 and t = 0.5.
        if ((da <= 0.0) != (db <= 0.0)) {
            const double t = da / (da - db);
            CanvasPoint c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
            // The crossing lies exactly on the plane.
            (axis == 0 ? c.x : (axis == 1 ? c.y : c.z)) = limit;
            out.push_back(c);
        }
    }
    // The clipped outline ends up in `in` again, ready for the next plane, while `out` takes over
    // the old storage. The two must therefore be different vectors.
    in.swap(out);
}

// One bit per limit the point lies beyond, with the box given as xmin, xmax, ymin, ymax, zmin,
// zmax. A point on a limit gets no bit, which matches ClipAgainst keeping a distance of 0.
unsigned Outcode(const CanvasPoint& p, const std::array<double, 6>& box) {
    unsigned code = 0;
    code |= p.x < box[0] ? 1U : 0U;
    code |= p.x > box[1] ? 2U : 0U;
    code |= p.y < box[2] ? 4U : 0U;
    code |= p.y > box[3] ? 8U : 0U;
    code |= p.z < box[4] ? 16U : 0U;
    code |= p.z > box[5] ? 32U : 0U;
    return code;
}

// Liang-Barsky: the part of a to b inside [lo, hi] in one coordinate, as parameters t0 <= t1.
bool ClipParameter(double a, double b, double lo, double hi, double& t0, double& t1) {
    const double d = b - a;
    // A segment that hardly moves in this coordinate has no usable crossing: it is wholly in or
    // out, and t0 and t1 stay as they are.
    if (std::abs(d) < kTiny)
        return a >= lo && a <= hi;
    double enter = (lo - a) / d;
    double leave = (hi - a) / d;
    if (enter > leave)
        std::swap(enter, leave);
    // t0 and t1 carry over from one coordinate to the next, so the range only narrows. From -5 to
    // 15 within 0 to 9 gives enter = 0.25 and leave = 0.7; once t0 exceeds t1 nothing is left to
    // draw.
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}

// Nearest integer of a depth limited to the depth range (a NaN counts as 0). Without branches:
// max(0, NaN) is 0, and a limited depth plus a half truncates to the same word as before.
std::uint32_t RoundDepth(double depth) {
#if defined(__SSE2__)
    // maxsd gives its second operand for a NaN.
    const __m128d limited = _mm_min_sd(_mm_max_sd(_mm_set_sd(depth), _mm_setzero_pd()),
                                       _mm_set_sd(double(CPolygonCanvas3D::kDepthMax)));
    return static_cast<std::uint32_t>(_mm_cvttsd_si32(_mm_add_sd(limited, _mm_set_sd(0.5))));
#else
    // The argument order matters: std::max returns its first argument when the comparison with a
    // NaN fails, which gives the 0.
    const double limited = std::min(std::max(0.0, depth), double(CPolygonCanvas3D::kDepthMax));
    return static_cast<std::uint32_t>(limited + 0.5);
#endif
}

} // namespace

// Identity matrices stand in until a successful Create sets the camera.
CPolygonCanvas3D::CPolygonCanvas3D() {
    for (int i = 0; i < 3; ++i) {
        m_forward[i][i] = 1.0;
        m_inverse[i][i] = 1.0;
    }
}

int CPolygonCanvas3D::Create(int width, int height, double nearZ, double farZ,
                             const CanvasPoint& target, double size, double alpha, double beta,
                             double gamma, double fieldOfView, std::uint32_t background) {
    // The old picture is dropped and the size set to 0 before the arguments are checked, so that a
    // refused call leaves an empty canvas and not the previous one.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_depth.clear();
    m_depth.shrink_to_fit();
    m_width = 0;
    m_height = 0;
    if (width <= 0 || height <= 0 || !(fieldOfView >= 0.0 && fieldOfView <= 180.0))
        return 0;
    // A camera that stands nowhere or looks nowhere projects every point to NaN.
    if (!IsFinite(target) || !std::isfinite(alpha) || !std::isfinite(beta) ||
        !std::isfinite(gamma) || !std::isfinite(nearZ) || !std::isfinite(farZ))
        return 0;
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double t = std::tan(fieldOfView / 2.0 * kRadians);
    // The negated comparisons also refuse NaN, for which each comparison is false. A field of view
    // of 0 fails here too, since its tangent is 0 and the camera would stand infinitely far away.
    if (!(std::abs(t) >= kTiny) || !(size > 0.0) || !(farZ > nearZ) || !std::isfinite(size / t) ||
        !std::isfinite(farZ - nearZ))
        return 0;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16. Pixel
    // addresses must therefore use the stride and not 3 * width.
    const int stride = (3 * width + 3) / 4 * 4;
    try {
        m_pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
        // Depth 0 is the farthest value. Greater depths are nearer to the viewer, so anything
        // within the depth range can cover the background.
        m_depth.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0U);
        m_rowLeft.assign(static_cast<std::size_t>(height), width);
        m_rowRight.assign(static_cast<std::size_t>(height), -1);
    } catch (const std::bad_alloc&) {
        m_pixels = {};
        m_depth = {};
        return 0;
    }
    // Set only after every buffer has been allocated, so a size above 0 comes with buffers to
    // match it.
    m_width = width;
    m_height = height;
    m_pixelStride = stride;
    // The colour holds red in its lowest byte, while the pixel bytes run blue, green, red.
    const auto blue = static_cast<std::uint8_t>(background >> 16);
    const auto green = static_cast<std::uint8_t>(background >> 8);
    const auto red = static_cast<std::uint8_t>(background);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = m_pixels.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = blue;
            row[3 * x + 1] = green;
            row[3 * x + 2] = red;
        }
    }

    // The camera stands so far off that, at the target's distance, a length of `size` covers half
    // the canvas diagonal: 250 pixels on a canvas of 400 x 300. nearZ and farZ are measured from
    // the target towards the camera, and subtracting the distance makes them relative to the
    // camera.
    m_distance = size / t;
    m_near = nearZ - m_distance;
    m_far = farZ - m_distance;
    const double focal = std::sqrt(double(width) * width + double(height) * height) / (2.0 * t);
    const double depthScale = double(kDepthMax) / (m_far - m_near);
    const double ca = std::cos(alpha * kRadians), sa = std::sin(alpha * kRadians);
    const double cb = std::cos(beta * kRadians), sb = std::sin(beta * kRadians);
    const double cg = std::cos(gamma * kRadians), sg = std::sin(gamma * kRadians);
    const Matrix3 r{{
        {ca * cg - sa * sg * cb, -sa * cg - ca * sg * cb, sg * sb},
        {ca * sg + sa * cg * cb, ca * cg * cb - sa * sg, -cg * sb},
        {sa * sb, ca * sb, cb},
    }};
    // The third row of the rotation is the direction from the target to the camera. With beta = 0
    // the camera looks straight down the z axis.
    m_camera = {target.x + m_distance * r[2][0], target.y + m_distance * r[2][1],
                target.z + m_distance * r[2][2]};
    m_translation = {-m_camera.x, -m_camera.y, -m_camera.z};
    // The third row yields depth units directly. The first two carry the same depthScale, which
    // cancels when Project divides by z and leaves the focal length in pixels.
    const std::array<double, 3> scales{depthScale * focal, depthScale * focal, depthScale};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m_forward[i][j] = r[i][j] * scales[i];
            // The inverse of a scaled rotation is its transpose with each column divided by that
            // column's scale, so no general matrix inversion is needed.
            m_inverse[i][j] = r[j][i] / scales[j];
        }
    m_centreX = double(width / 2);
    m_centreY = double(height / 2);
    // Shifts the depth so that nearZ maps to 0 and farZ to kDepthMax.
    m_depthOffset = -depthScale * m_near;
    return 1;
}

// Returns pixel coordinates in x and y and the depth in z, none of them limited to the canvas; the
// callers clip.
CanvasPoint CPolygonCanvas3D::Project(const CanvasPoint& point) const {
    const CanvasPoint q{point.x + m_translation.x, point.y + m_translation.y,
                        point.z + m_translation.z};
    const double x = Dot(m_forward[0], q);
    const double y = Dot(m_forward[1], q);
    const double z = Dot(m_forward[2], q);
    double sx = 1e10;
    double sy = 1e10;
    // A point level with the camera has no finite projection. It is sent far off the canvas
    // instead, where clipping deals with it, and the division by zero is avoided.
    if (std::abs(z) >= kTiny) {
        sx = x / z;
        sy = y / z;
    }
    return {m_centreX + sx, m_centreY + sy, z + m_depthOffset};
}

// Gives the colour back as 0x00BBGGRR, as the drawing methods take it. There is no range check: x
// and y must lie on the canvas.
std::uint32_t CPolygonCanvas3D::ColorAt(int x, int y) const {
    const std::uint8_t* p =
        m_pixels.data() + static_cast<std::size_t>(y) * m_pixelStride + 3 * std::size_t(x);
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

void CPolygonCanvas3D::DrawSegment(CanvasPoint a, CanvasPoint b, std::uint32_t color, bool edge) {
    // A point that is no number lies outside every canvas.
    if (!IsFinite(a) || !IsFinite(b))
        return;
    double t0 = 0.0;
    double t1 = 1.0;
    // A polygon's edges were clipped with the polygon.
    if (!edge && (!ClipParameter(a.x, b.x, 0.0, m_width - 1.0, t0, t1) ||
                  !ClipParameter(a.y, b.y, 0.0, m_height - 1.0, t0, t1) ||
                  !ClipParameter(a.z, b.z, 0.0, double(kDepthMax), t0, t1)))
        return;
    const CanvasPoint d = Minus(b, a);
    // Both ends are computed from the original a and d, as t0 and t1 refer to the unclipped
    // segment. An edge keeps 0 and 1 and so its full length.
    const CanvasPoint from{a.x + t0 * d.x, a.y + t0 * d.y, a.z + t0 * d.z};
    const CanvasPoint to{a.x + t1 * d.x, a.y + t1 * d.y, a.z + t1 * d.z};
    if (edge)
        Walk<true>(from, to, color);
    else
        Walk<false>(from, to, color);
}

namespace {

// What a line walk writes into, as plain pointers: the byte stores could alias the canvas's
// members, which the compiler would otherwise load again at every pixel.
struct CanvasTarget {
    std::uint32_t* words;
    std::uint8_t* pixels;
    int* rowLeft;
    int* rowRight;
    std::ptrdiff_t width;
    std::ptrdiff_t stride;
};

// Bresenham from (x, y) over major + 1 pixels along x (kAlongX) or y, each pixel depth-tested
// with the depth advancing by depthStep; the word, pixel and row move by pointer steps. An edge
// marks its words and widens the run of each row it passes for the fill.
template <bool kEdge, bool kAlongX>
void WalkLine(const CanvasTarget& t, int x, int y, int sx, int sy, int major, int minor,
              double depth, double depthStep, std::uint32_t color) {
    const std::ptrdiff_t wordMajor = kAlongX ? sx : sy * t.width;
    const std::ptrdiff_t wordMinor = kAlongX ? sy * t.width : sx;
    const std::ptrdiff_t pixelMajor = kAlongX ? 3 * sx : sy * t.stride;
    const std::ptrdiff_t pixelMinor = kAlongX ? sy * t.stride : 3 * sx;
    std::uint32_t* word = t.words + (y * t.width + x);
    std::uint8_t* pixel = t.pixels + (y * t.stride + 3 * x);
    const auto blue = static_cast<std::uint8_t>(color >> 16);
    const auto green = static_cast<std::uint8_t>(color >> 8);
    const auto red = static_cast<std::uint8_t>(color);
    // The usual integer error term. With major = 4 and minor = 1 it goes -2, 0, -6, -4: the one
    // sideways step is taken after the second pixel, and the line ends on its end point.
    int error = 2 * minor - major;
    for (int i = 0;; ++i) {
        const std::uint32_t value = RoundDepth(depth);
        std::uint32_t stored = *word;
        // Equal depths pass, so of two things at the same depth the one drawn later is seen.
        if (value >= stored) {
            stored = value;
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
        // An edge pixel hidden behind nearer drawing keeps its colour and depth but is still
        // marked and counted in the row's run. Without that the fill would miss its border there.
        if constexpr (kEdge) {
            stored |= CPolygonCanvas3D::kEdgeFlag;
            t.rowLeft[y] = std::min(t.rowLeft[y], x);
            t.rowRight[y] = std::max(t.rowRight[y], x);
        }
        *word = stored;
        // Left before stepping, so the word and pixel pointers do not move on past the last pixel
        // of the line.
        if (i == major)
            return;
        const bool step = error >= 0;
        word += wordMajor + (step ? wordMinor : 0);
        pixel += pixelMajor + (step ? pixelMinor : 0);
        if constexpr (kAlongX) {
            x += sx;
            y += step ? sy : 0;
        } else {
            y += sy;
            x += step ? sx : 0;
        }
        error += 2 * minor - (step ? 2 * major : 0);
        depth += depthStep;
    }
}

} // namespace

template <bool kEdge>
void CPolygonCanvas3D::Walk(const CanvasPoint& from, const CanvasPoint& to, std::uint32_t color) {
    // Non-negative after clipping: adding a half and truncating rounds to the nearest pixel.
    const int x0 = std::clamp(int(from.x + 0.5), 0, m_width - 1);
    const int y0 = std::clamp(int(from.y + 0.5), 0, m_height - 1);
    const int x1 = std::clamp(int(to.x + 0.5), 0, m_width - 1);
    const int y1 = std::clamp(int(to.y + 0.5), 0, m_height - 1);
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    const CanvasTarget target{m_depth.data(),    m_pixels.data(), m_rowLeft.data(),
                              m_rowRight.data(), m_width,         m_pixelStride};
    // Both ends fall on one pixel: it takes the nearer of the two depths, and the divisions by dx
    // or dy below are never reached with 0.
    if (dx == 0 && dy == 0) {
        WalkLine<kEdge, true>(target, x0, y0, sx, sy, 0, 0, std::max(from.z, to.z), 0.0, color);
        return;
    }
    // The longer axis leads, so each step moves one pixel along it and the line has no holes. The
    // depth is spread over the same number of steps.
    if (dx >= dy)
        WalkLine<kEdge, true>(target, x0, y0, sx, sy, dx, dy, from.z, (to.z - from.z) / dx, color);
    else
        WalkLine<kEdge, false>(target, x0, y0, sx, sy, dy, dx, from.z, (to.z - from.z) / dy, color);
}

// Returns 1 whenever there is a canvas, even if fewer than two points were given or every segment
// was clipped away. The line stays open: n points make n - 1 segments.
int CPolygonCanvas3D::DrawPolyline(std::span<const CanvasPoint> points, std::uint32_t color) {
    if (!HasPixels())
        return 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawSegment(Project(points[i - 1]), Project(points[i]), color, false);
    return 1;
}

int CPolygonCanvas3D::DrawPolygonOutline(std::span<const CanvasPoint> points, std::uint32_t color) {
    if (!HasPixels())
        return 0;
    if (points.size() < 2)
        return DrawPolyline(points, color);
    // The wrapped index adds the closing segment from the last point to the first.
    for (std::size_t i = 0; i < points.size(); ++i)
        DrawSegment(Project(points[i]), Project(points[(i + 1) % points.size()]), color, false);
    return 1;
}

// Can return fewer than three points, for instance none for a polygon outside the box, so check
// the size before filling the result.
std::vector<CanvasPoint> CPolygonCanvas3D::ClipPolygon(std::span<const CanvasPoint> points,
                                                       double xmin, double xmax, double ymin,
                                                       double ymax, double zmin, double zmax) {
    std::vector<CanvasPoint> result;
    std::vector<CanvasPoint> scratch;
    ClipInto(points, {xmin, xmax, ymin, ymax, zmin, zmax}, result, scratch);
    return result;
}

// Works in whatever space points and box share: volume coordinates for ClipPolygon, pixels and
// depth for FillPolygon. The caller owns both vectors, which lets their storage be reused from one
// polygon to the next.
void CPolygonCanvas3D::ClipInto(std::span<const CanvasPoint> points,
                                const std::array<double, 6>& box, std::vector<CanvasPoint>& result,
                                std::vector<CanvasPoint>& scratch) {
    result.clear();
    // A point that is no number lies outside every box: the outline runs on without it.
    for (const CanvasPoint& p : points)
        if (IsFinite(p))
            result.push_back(p);
    if (result.size() < 2) {
        result.clear();
        return;
    }
    unsigned all = ~0U;
    unsigned any = 0U;
    for (const CanvasPoint& p : result) {
        const unsigned code = Outcode(p, box);
        all &= code;
        any |= code;
    }
    // A bit common to all points means they all lie beyond the same limit, so nothing can reach
    // the box. With no bit set at all, the outline is inside and stays unchanged.
    if (all != 0U) {
        result.clear();
        return;
    }
    if (any == 0U)
        return;
    const double xmin = box[0], xmax = box[1], ymin = box[2], ymax = box[3], zmin = box[4],
                 zmax = box[5];
    const struct {
        int axis;
        double limit;
        double sign;
    } planes[] = {{0, xmax, 1.0},  {0, xmin, -1.0}, {1, ymax, 1.0},
                  {1, ymin, -1.0}, {2, zmax, 1.0},  {2, zmin, -1.0}};
    // Each pass works on what the previous one left, so the order of the planes changes neither
    // the region kept nor the need to visit all six.
    for (const auto& plane : planes) {
        ClipAgainst(result, scratch, plane.axis, plane.limit, plane.sign);
        if (result.empty())
            return;
    }
}

void CPolygonCanvas3D::FillRow(int y, const CanvasPoint& normal, double constant, double slope,
                               std::uint32_t color) {
    std::uint32_t* row = m_depth.data() + Index(0, y);
    // The leftmost and rightmost edge-marked pixels, as the edges recorded them.
    const int l = m_rowLeft[std::size_t(y)];
    // An untouched row still holds the reset values, m_width on the left and -1 on the right, and
    // ends here.
    const int r = m_rowRight[std::size_t(y)];
    if (r < l)
        return;
    // Edge pixels at both ends keep their edge colour and just lose the mark. With a run from 3 to
    // 9 and marks on 3, 4, 8 and 9, a stops at 5 and b at 7, so 5 to 7 are filled. If the whole
    // row is marked, a passes r and the fill loop does not run.
    int a = l;
    while (a <= r && (row[a] & kEdgeFlag) != 0U)
        row[a++] &= ~kEdgeFlag;
    int b = r;
    while (b >= a && (row[b] & kEdgeFlag) != 0U)
        row[b--] &= ~kEdgeFlag;
    double depth = 0.0;
    // Solves the plane equation for the depth at the first pixel to fill; the loop then adds the
    // slope for each pixel. A plane seen edge-on has no such solution and keeps depth 0.
    if (std::abs(normal.z) > kTiny)
        depth = (constant - normal.x * a - normal.y * y) / normal.z;
    std::uint8_t* pixel = m_pixels.data() + static_cast<std::size_t>(y) * m_pixelStride;
    const auto blue = static_cast<std::uint8_t>(color >> 16);
    const auto green = static_cast<std::uint8_t>(color >> 8);
    const auto red = static_cast<std::uint8_t>(color);
    for (int x = a; x <= b; ++x, depth += slope) {
        // Edge marks inside the run (a concave outline) are cleared, so that no word keeps them.
        const std::uint32_t stored = row[x] & ~kEdgeFlag;
        const std::uint32_t value = RoundDepth(depth);
        // A nearer pixel stays visible; the word is written back only to drop the mark.
        if (value < stored) {
            row[x] = stored;
            continue;
        }
        row[x] = value;
        std::uint8_t* p = pixel + 3 * x;
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
}

// Edges are drawn first and marked, then each row is filled between its marks. Returns 0, with
// nothing drawn, for fewer than three points, a polygon clipped away or a plane that cannot be
// determined.
int CPolygonCanvas3D::FillPolygon(std::span<const CanvasPoint> points, std::uint32_t fillColor,
                                  std::uint32_t edgeColor,
                                  const std::array<CanvasPoint, 3>* plane) {
    if (!HasPixels() || points.size() < 3)
        return 0;
    std::vector<CanvasPoint>& projected = m_projected;
    projected.clear();
    for (const CanvasPoint& p : points)
        projected.push_back(Project(p));
    // By default the depth plane comes from the first three vertices, taken before clipping. A
    // caller whose first vertices may lie on one line passes `plane` instead, in the same
    // coordinates as the points.
    std::array<CanvasPoint, 3> planePoints{projected[0], projected[1], projected[2]};
    if (plane != nullptr)
        for (std::size_t i = 0; i < 3; ++i)
            planePoints[i] = Project((*plane)[i]);

    ClipInto(projected, {0.0, m_width - 1.0, 0.0, m_height - 1.0, 0.0, double(kDepthMax)},
             m_clipped, m_scratch);
    const std::vector<CanvasPoint>& clipped = m_clipped;
    if (clipped.size() < 3)
        return 0;

    const CanvasPoint u = Minus(planePoints[0], planePoints[1]);
    const CanvasPoint v = Minus(planePoints[0], planePoints[2]);
    CanvasPoint n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Three points on one line, or coinciding, have no normal; the negated test catches NaN as
    // well.
    if (!(length >= kTiny))
        return 0;
    // With a unit normal, the later tests of n.z against kTiny measure the plane's slant and not
    // the size of the polygon.
    n = {n.x / length, n.y / length, n.z / length};
    const double constant =
        n.x * planePoints[0].x + n.y * planePoints[0].y + n.z * planePoints[0].z;

    double minY = clipped[0].y, maxY = clipped[0].y;
    for (const CanvasPoint& p : clipped) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The edges' rows: the clipped points rounded as the segments round them (no row outside
    // can carry an edge mark).
    const int bottom = std::clamp(int(minY + 0.5), 0, m_height - 1);
    const int top = std::clamp(int(maxY + 0.5), 0, m_height - 1);

    // Must come before the edges: m_width and -1 are the neutral starts for the minimum and
    // maximum that the edge walk keeps. Rows outside bottom to top may hold old values, as they
    // are not read here.
    std::fill(m_rowLeft.begin() + bottom, m_rowLeft.begin() + top + 1, m_width);
    std::fill(m_rowRight.begin() + bottom, m_rowRight.begin() + top + 1, -1);
    for (std::size_t i = 0; i < clipped.size(); ++i)
        DrawSegment(clipped[i], clipped[(i + 1) % clipped.size()], edgeColor, true);
    // The depth's step along a row is the same for every row.
    const double slope = std::abs(n.z) > kTiny ? -n.x / n.z : 0.0;
    // Every row the edges touched has to be visited, because FillRow also removes the edge marks;
    // one left behind would be taken for a border by a later polygon.
    for (int y = bottom; y <= top; ++y)
        FillRow(y, n, constant, slope, fillColor);
    return 1;
}

} // namespace ostra
