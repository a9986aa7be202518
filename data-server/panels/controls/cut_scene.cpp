// The cut plane's orientation picture.
#include <data-server/panels/controls/cut_scene.h>

#include <cmath>
#include <numbers>

namespace ostra {

namespace {

using Segment = std::array<CanvasPoint, 2>;

// Turns plane coordinates by the plane's angles and moves them to its position.
class PlanePlacement {
public:
    explicit PlanePlacement(const CutScene& s) {
        constexpr double kRadians = std::numbers::pi / 180.0;
        const double ca = std::cos(s.tilt * kRadians), sa = std::sin(s.tilt * kRadians);
        const double cb = std::cos(s.rotation * kRadians), sb = std::sin(s.rotation * kRadians);
        // The tilt turns about the x axis first, then the rotation about the z axis. The third
        // column is where the plane's normal goes: with a tilt of 90 and no rotation it is (0, 1,
        // 0), along y.
        m_rows = {{{cb, -sb * ca, -sb * sa}, {sb, cb * ca, cb * sa}, {0.0, -sa, ca}}};
        // The centre is mirrored in x within the box, y and z are taken as they are: in a box from
        // 0 to 100 a centreX of 30 is drawn at 70.
        m_offset = {double(s.x0) + double(s.x1) - s.centreX, s.centreY, s.centreZ};
    }
    CanvasPoint operator()(const CanvasPoint& p) const {
        const auto row = [&](int i) {
            return m_rows[i][0] * p.x + m_rows[i][1] * p.y + m_rows[i][2] * p.z;
        };
        return {row(0) + m_offset.x, row(1) + m_offset.y, row(2) + m_offset.z};
    }

private:
    CPolygonCanvas3D::Matrix3 m_rows{};
    CanvasPoint m_offset;
};

void DrawSegments(CPolygonCanvas3D& canvas, std::span<const Segment> segments,
                  std::uint32_t color) {
    for (const Segment& s : segments)
        (void)canvas.DrawPolyline(s, color);
}

void DrawBox(CPolygonCanvas3D& canvas, const CutScene& s) {
    const double x0 = s.x0, x1 = s.x1, y0 = s.y0, y1 = s.y1, z0 = s.z0, z1 = s.z1;
    const std::array<std::array<CanvasPoint, 4>, 6> faces{{
        {{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}},
        {{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
        {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
        {{{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}},
        {{{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}},
        {{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
    }};
    // Neighbouring faces share their edges, so each of the twelve box edges is drawn twice in the
    // same colour.
    for (const auto& face : faces)
        (void)canvas.DrawPolygonOutline(face, CutSceneColor::kOutline);
}

void DrawAxisMarks(CPolygonCanvas3D& canvas, const CutScene& s) {
    const double x0 = s.x0, x1 = s.x1, y0 = s.y0, y1 = s.y1, z0 = s.z0, z1 = s.z1;
    // One mark unit is 5 % of the larger of the x and y extents, so arrows and letters grow with
    // the volume. The z extent has no influence, not even on the z arrow.
    const double u = 0.05 * std::max(x1 - x0, y1 - y0);
    const std::array<Segment, 17> marks{{
        // x arrow and letter X
        {{{x0, y0, z1}, {x0 - 3 * u, y0, z1}}},
        {{{x0 - 2 * u, y0 - u, z1}, {x0 - 3 * u, y0, z1}}},
        {{{x0 - 2 * u, y0 + u, z1}, {x0 - 3 * u, y0, z1}}},
        {{{x0 - 5.8 * u, y0 - u, z1}, {x0 - 4.2 * u, y0 + u, z1}}},
        {{{x0 - 5.8 * u, y0 + u, z1}, {x0 - 4.2 * u, y0 - u, z1}}},
        // y arrow and letter Y
        {{{x1, y1, z1}, {x1, y1 + 5 * u, z1}}},
        {{{x1 - u, y1 + 4 * u, z1}, {x1, y1 + 5 * u, z1}}},
        {{{x1 + u, y1 + 4 * u, z1}, {x1, y1 + 5 * u, z1}}},
        {{{x1, y1 + 9 * u, z1}, {x1 + 0.5 * u, y1 + 10 * u, z1}}},
        {{{x1, y1 + 9 * u, z1}, {x1 + 0.8 * u, y1 + 8 * u, z1}}},
        {{{x1, y1 + 9 * u, z1}, {x1 - 0.8 * u, y1 + 8 * u, z1}}},
        // z arrow and letter Z
        {{{x1, y0, z0}, {x1, y0, z0 - 5 * u}}},
        {{{x1 - u, y0, z0 - 4 * u}, {x1, y0, z0 - 5 * u}}},
        {{{x1 + u, y0, z0 - 4 * u}, {x1, y0, z0 - 5 * u}}},
        {{{x1 + 0.8 * u, y0, z0 - 6 * u}, {x1 - 0.8 * u, y0, z0 - 6 * u}}},
        {{{x1 + 0.8 * u, y0, z0 - 8 * u}, {x1 - 0.8 * u, y0, z0 - 6 * u}}},
        {{{x1 + 0.8 * u, y0, z0 - 8 * u}, {x1 - 0.8 * u, y0, z0 - 8 * u}}},
    }};
    DrawSegments(canvas, marks, CutSceneColor::kOutline);
}

} // namespace

bool DrawCutScene(CPolygonCanvas3D& canvas, const CutScene& s, int width, int height,
                  std::uint32_t background) {
    const double dx = double(s.x1) - s.x0, dy = double(s.y1) - s.y0, dz = double(s.z1) - s.z0;
    const CanvasPoint target{(double(s.x0) + s.x1) / 2, (double(s.y0) + s.y1) / 2,
                             (double(s.z0) + s.z1) / 2};
    const double diag = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Depth range and view size are multiples of the diagonal, which frames volumes of any scale
    // alike. A box without extent has diag = 0, and Create refuses a size of 0.
    if (canvas.Create(width, height, -10 * diag, 10 * diag, target, 0.8 * diag, 25.0, 55.0, 0.0,
                      15.0, background) == 0)
        return false;

    // The square's side is the larger of the x and y extents. With l = 100 the corners lie at 50,
    // arrowheads measure e = 10 and the in-plane arrows float m = 5 above the plane, which gives
    // them a depth of their own instead of that of the fill.
    const double l = std::max(dx, dy);
    const double f = l / 2, e = 0.1 * l, m = 0.05 * l;
    const PlanePlacement place(s);
    const std::array<CanvasPoint, 4> square{place({f, f, 0}), place({-f, f, 0}), place({-f, -f, 0}),
                                            place({f, -f, 0})};
    (void)canvas.FillPolygon(square, CutSceneColor::kPlane, CutSceneColor::kPlane);
    // The square is already in volume coordinates here, so the box limits apply directly. When the
    // plane misses the volume, fewer than three points remain and just the dark square is shown.
    const std::vector<CanvasPoint> inside =
        CPolygonCanvas3D::ClipPolygon(square, s.x0, s.x1, s.y0, s.y1, s.z0, s.z1);
    // Clipping can leave the inside polygon with different leading vertices. Handing over the
    // square's own corners derives both fills from one plane; drawn second, the inside wins where
    // the depths are equal.
    const std::array<CanvasPoint, 3> plane{square[0], square[1], square[2]};
    if (inside.size() >= 3)
        (void)canvas.FillPolygon(inside, CutSceneColor::kInside, CutSceneColor::kInside, &plane);

    // Plane coordinates, with z along the normal. The first three segments are the normal's arrow,
    // whose head sits at the end near the plane; the other two arrows leave the corner (f - e, f -
    // e) towards negative x and negative y.
    const std::array<Segment, 9> local{{
        {{{0, 0, e}, {0, 0, l}}},
        {{{0, 0, e}, {0, e, 2 * e}}},
        {{{0, 0, e}, {0, -e, 2 * e}}},
        {{{f - e, f - e, m}, {-f + e, f - e, m}}},
        {{{-f + e, f - e, m}, {-f + 2 * e, f - 2 * e, m}}},
        {{{-f + e, f - e, m}, {-f + 2 * e, f, m}}},
        {{{f - e, f - e, m}, {f - e, -f + e, m}}},
        {{{f - e, -f + e, m}, {f, -f + 2 * e, m}}},
        {{{f - e, -f + e, m}, {f - 2 * e, -f + 2 * e, m}}},
    }};
    std::array<Segment, 9> arrows{};
    for (std::size_t i = 0; i < local.size(); ++i)
        arrows[i] = {place(local[i][0]), place(local[i][1])};
    DrawSegments(canvas, arrows, CutSceneColor::kArrow);
    // Box and marks come last but are still depth-tested, so nearer parts of the plane keep
    // covering them.
    DrawBox(canvas, s);
    DrawAxisMarks(canvas, s);
    return true;
}

} // namespace ostra
