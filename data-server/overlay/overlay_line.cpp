// The line element.
#include <data-server/overlay/overlay_line.h>

#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_transform.h>

#include <cmath>
#include <numbers>

namespace ostra {

// Measures, hit-tests and draws one straight segment whose two points and their count live in the
// two-point base. SetKnot changes a point and then remeasures, so the measured values follow the
// geometry. Drawing goes through DrawSegment and DrawPointHandles, which kinds built on the line
// can also call.
COverlayLine::COverlayLine() : COverlayLine(OverlayStringId::kKindLine) {}

// Derived kinds pass through here and start with type 11; their own constructor body runs
// afterwards.
COverlayLine::COverlayLine(std::uint32_t kindNameId)
    : COverlayTwoPoint(OverlayFamily::kTwoPoint, kindNameId) {
    SetType(kType);
}

bool COverlayLine::UpdateMeasurement() {
    const std::int32_t flags = BeginMeasurement(MeasureFlag::kLength | MeasureFlag::kAngle);
    const OverlayPoint p0 = m_points[0], p1 = m_points[1];
    // The angle drops the signs of both differences, so it lies between 0 and 90 degrees whichever
    // end came first: dx = −30, dy = 30 gives 45. Equal points have no direction and get no angle
    // text.
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    bool written = true;
    if (flags & MeasureFlag::kLength)
        written = AppendMeasurement(kLengthFormat, PhysicalDistance(p0, p1) * 1e6) && written;
    // The angle is taken from the pixel differences, not from the physical lengths.
    if ((flags & MeasureFlag::kAngle) && PixelAreaMeasurable() && !(p0 == p1))
        written = AppendMeasurement(kAngleFormat, std::atan2(std::abs(dy), std::abs(dx)) * 180 /
                                                      std::numbers::pi) &&
                  written;
    written = AppendWidthAndHeight(flags, dx, dy) && written;
    return written;
}

bool COverlayLine::SetKnot(std::int32_t knot, OverlayPoint point) {
    // k counts from 1, with 0 meaning that no point is to move, hence the index k − 1 below.
    const std::int32_t k = KnotToMove(knot, 2);
    if (k == 0)
        return false;
    m_points[std::size_t(k - 1)] = point;
    return Remeasure();
}

std::int32_t COverlayLine::HitPart(OverlayPoint point, double* distance) {
    // Limited to the points set so far, so an unset second point cannot be hit.
    return NearestKnot(point, std::span(m_points).first(std::size_t(m_count)), distance);
}

double COverlayLine::GetDistance(OverlayPoint point) {
    return AdjustForLabel(point, DistanceToSegment(m_points[0], m_points[1], point));
}

bool COverlayLine::DrawSegment(OverlayPainter& painter, const COverlayTransform* transform,
                               OverlayPoint a, OverlayPoint b) {
    return painter.DrawLine(TruncPoint(MapToWindow(transform, a)),
                            TruncPoint(MapToWindow(transform, b)), m_color, m_penWidth);
}

bool COverlayLine::DrawPointHandles(OverlayPainter& painter, const COverlayTransform* transform) {
    return DrawHandles(painter, transform, std::span(m_points).first(std::size_t(m_count)));
}

bool COverlayLine::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                        bool selected) {
    bool drawn = DrawLabel(painter, transform);
    // The segment needs both points, while a selected line shows a handle even for a single one.
    if (m_count == 2)
        drawn = DrawSegment(painter, transform, m_points[0], m_points[1]) && drawn;
    if (selected)
        drawn = DrawPointHandles(painter, transform) && drawn;
    return drawn;
}

} // namespace ostra
