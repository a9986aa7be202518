// The Bezier curve element.
#include <data-server/overlay/overlay_bezier.h>

#include <data-server/overlay/outline_raster.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>

namespace ostra {

// Type 4 is closed, type 18 is open with an arrow head, and type 5 is open without one.
COverlayBezier::COverlayBezier(std::int32_t type)
    : COverlayPolyline(type, type == kClosedType, type == kArrowType,
                       OverlayStringId::kKindBezier) {}

// Works only on the knots passed in, so Draw can use window coordinates and the other methods
// image coordinates. Three knots give 10 points closed and 7 open.
std::vector<OverlayPoint> COverlayBezier::CurvePoints(const std::vector<OverlayPoint>& knots,
                                                      bool closed) {
    const auto n = std::int32_t(knots.size());
    return closed ? ComputeClosedSplineBezierPoints(n, knots.data())
                  : ComputeSplineBezierPoints(n, knots.data());
}

double COverlayBezier::GetDistance(OverlayPoint point) {
    if (m_points.empty())
        return kNoHit;
    // A closed element is hit along its closed curve while it is still being drawn too.
    const std::vector<OverlayPoint> curve = CurvePoints(m_points, m_closed);
    double d = kNoHit;
    // Neighbouring segments share an end point, hence the step of 3: 7 points give segments at 0
    // and 3. Writing the test as i + 3 keeps it from wrapping below zero for an empty curve.
    for (std::size_t i = 0; i + 3 < curve.size(); i += 3)
        d = std::min(d, DistanceToBezierSegment(point, &curve[i]));
    return AdjustForLabel(point, d);
}

bool COverlayBezier::GetBoundingRect(OverlayRect& rect, bool) {
    // The box below covers only the curve and its arrow head, so a shown label asks for the whole
    // range instead.
    if (LabelShown()) {
        rect = kWholeRange;
        return true;
    }
    if (m_points.empty()) {
        rect = {};
        return true;
    }
    const std::vector<OverlayPoint> curve = Curve();
    if (curve.empty()) {
        rect = {0, 0, 32000, 32000};
        return true;
    }
    // A Bezier segment stays within the hull of its four points, so a box around all points,
    // control points included, holds the curve, though it may be larger.
    rect = BoxAroundAll(curve);
    const std::size_t n = m_points.size();
    // An open curve has 3n - 2 points, so the tip is at 3n - 3 and the tangent point two before
    // it. For n = 2 these are points 3 and 1. With one knot the index 3n - 5 would wrap.
    if (!m_closed && m_arrowEnd && n >= 2)
        rect = UnionRect(rect, BarbsBox(curve[3 * n - 5], curve[3 * n - 3]));
    return true;
}

bool COverlayBezier::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                          bool selected) {
    std::vector<OverlayPoint> knots;
    knots.reserve(m_points.size());
    for (const OverlayPoint& p : m_points)
        knots.push_back(MapToWindow(transform, p));
    // The spline is computed from the mapped knots, so its points are already window coordinates.
    const std::vector<OverlayPoint> curve = CurvePoints(knots, ClosedAndFinished());
    // Tested before anything is drawn here, because the polyline then takes over the whole
    // drawing.
    if (curve.empty())
        return COverlayPolyline::Draw(painter, transform, selected);
    bool drawn = DrawLabel(painter, transform);
    std::vector<IntPoint> points;
    points.reserve(curve.size());
    std::transform(curve.begin(), curve.end(), std::back_inserter(points), TruncPoint);
    drawn = painter.DrawPolyBezier(points, m_color, m_penWidth) && drawn;
    const std::size_t n = m_points.size();
    if (!m_closed && m_arrowEnd && n >= 2) {
        // The last control point lies on the end knot, so the head follows the tangent from
        // the one before; the head is built in image coordinates.
        OverlayPoint from = curve[3 * n - 5], tip = curve[3 * n - 3];
        // DrawArrowHead gets the transform as well, so the window points are taken back first.
        // Without a transform the two coordinate systems are the same.
        if (transform) {
            transform->WindowToImage(from.x, from.y, from.x, from.y);
            transform->WindowToImage(tip.x, tip.y, tip.x, tip.y);
        }
        drawn = DrawArrowHead(painter, transform, from, tip) && drawn;
    }
    if (selected)
        drawn = DrawHandles(painter, transform, m_points) && drawn;
    return drawn;
}

// Appends length first, then area, each only if its flag is set and the value exists. Pixels that
// cannot be measured count as success with nothing appended; having neither a length nor an area
// returns false.
bool COverlayBezier::UpdateMeasurement() {
    const std::int32_t flags = BeginMeasurement(MeasureFlag::kLength | MeasureFlag::kArea);
    if (!PixelAreaMeasurable())
        return true;
    double area = 0;
    const bool hasArea = ClosedAndFinished() && ComputeArea(area);
    bool hasLength = m_points.size() >= 2;
    double length = 0;
    // Two knots are measured as the straight distance between them, without a curve.
    if (m_points.size() == 2) {
        length = PhysicalDistance(m_points[0], m_points[1]);
    } else if (hasLength) {
        const std::vector<OverlayPoint> curve = Curve();
        hasLength = !curve.empty();
        // Segments whose ends coincide add nothing and are not sampled.
        for (std::size_t i = 0; i + 3 < curve.size(); i += 3)
            if (Distance(curve[i], curve[i + 3]) >= 1e-20)
                length += SampledBezierLength(&curve[i], m_pixelSizeX, m_pixelSizeY);
    }
    bool written = true;
    if ((flags & MeasureFlag::kLength) && hasLength)
        written = AppendMeasurement(kLengthFormat, length * 1e6) && written;
    // The area factor 1e12 is the square of the length factor 1e6.
    if ((flags & MeasureFlag::kArea) && hasArea)
        written =
            AppendMeasurement(kAreaFormat, area * m_pixelSizeX * m_pixelSizeY * 1e12) && written;
    return written && (hasLength || hasArea);
}

bool COverlayBezier::GetCenterAndSize(double& cx, double& cy, double& width, double& height) {
    if (!ClosedAndFinished() || m_points.size() <= 2)
        return false;
    return CenterAndSizeOf(Curve(), cx, cy, width, height);
}

// Scales the curve's image points into the raster and draws them. It refuses an element that is
// open or unfinished, since only a closed outline can bound a fill.
bool COverlayBezier::DrawOutline(OutlineRaster& raster, double scaleX, double scaleY,
                                 double offsetX, double offsetY, std::int32_t& seedX,
                                 std::int32_t& seedY) {
    if (!ClosedAndFinished())
        return false;
    const std::vector<OverlayPoint> curve = Curve();
    if (curve.empty())
        return false;
    std::vector<IntPoint> points;
    points.reserve(curve.size());
    for (const OverlayPoint& p : curve)
        points.push_back(ScaledPoint(p, scaleX, scaleY, offsetX, offsetY));
    raster.DrawPolyBezier(points);
    // The first curve point starts the first segment, so the seed handed back lies on the outline
    // itself, not inside it.
    seedX = points[0].x;
    seedY = points[0].y;
    return true;
}

bool COverlayBezier::GetMaskRect(OverlayRect& rect) {
    if (!ClosedAndFinished() || m_points.size() <= 2)
        return false;
    const std::vector<OverlayPoint> curve = Curve();
    if (curve.empty())
        return false;
    // Boxes the control points too, so the mask rectangle can be larger than the curve but does
    // not cut it.
    rect = BoxAroundAll(curve);
    return true;
}

} // namespace ostra
