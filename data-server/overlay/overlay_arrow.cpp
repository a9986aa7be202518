// The arrow elements.
#include <data-server/overlay/overlay_arrow.h>

#include <data-server/overlay/overlay_errors.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// The flag and the type are set together, closed as type 6 and open as type 7. GetDistance and
// Draw choose their lines by the flag alone.
COverlayArrow::COverlayArrow(bool closedHead)
    : COverlayLine(OverlayStringId::kKindArrow), m_closedHead(closedHead) {
    SetType(closedHead ? kClosedHeadType : kOpenHeadType);
}

// Steps back 6 pixels from the tip along the shaft's unit vector, then 6 to each side. From (0, 0)
// to (10, 0) the base is (4, 0) and the wings are (4, -6) and (4, 6). On a shaft shorter than 6
// the base falls behind p0.
COverlayArrow::Head COverlayArrow::ComputeHead() const {
    const OverlayPoint p0 = m_points[0], p1 = m_points[1];
    const double d = Distance(p0, p1);
    // Keeps the division by d below away from zero.
    if (d < 1e-5)
        return {p0, p0, p0};
    const double ux = (p1.x - p0.x) / d, uy = (p1.y - p0.y) / d;
    const OverlayPoint base{p1.x - kHeadSize * ux, p1.y - kHeadSize * uy};
    const auto whole = [](double x, double y) {
        return OverlayPoint{double(TruncToInt(x)), double(TruncToInt(y))};
    };
    // The wings start from the unrounded base, so each point is truncated only once.
    return {whole(base.x, base.y), whole(base.x + kHeadSize * uy, base.y - kHeadSize * ux),
            whole(base.x - kHeadSize * uy, base.y + kHeadSize * ux)};
}

double COverlayArrow::GetDistance(OverlayPoint point) {
    const Head h = ComputeHead();
    const OverlayPoint p0 = m_points[0], p1 = m_points[1];
    double d = kNoHit;
    d = std::min(d, DistanceToSegment(h.wing1, p1, point));
    d = std::min(d, DistanceToSegment(h.wing2, p1, point));
    // The same lines as in Draw: a closed head has a back edge, and its shaft ends there instead
    // of at the tip.
    if (m_closedHead) {
        d = std::min(d, DistanceToSegment(h.wing1, h.wing2, point));
        d = std::min(d, DistanceToSegment(p0, h.base, point));
    } else {
        d = std::min(d, DistanceToSegment(p0, p1, point));
    }
    return AdjustForLabel(point, d);
}

bool COverlayArrow::GetBoundingRect(OverlayRect& rect, bool whole) {
    if (LabelShown() || m_count < 2)
        return COverlayTwoPoint::GetBoundingRect(rect, whole);
    const Head h = ComputeHead();
    // The wings can stick out beside the shaft. The base needs no entry, as it lies between them.
    const OverlayPoint points[] = {m_points[0], m_points[1], h.wing1, h.wing2};
    rect = BoxAroundAll(points);
    return true;
}

bool COverlayArrow::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                         bool selected) {
    bool drawn = DrawLabel(painter, transform);
    if (m_count == 2) {
        const Head h = ComputeHead();
        const OverlayPoint p0 = m_points[0], p1 = m_points[1];
        if (m_closedHead) {
            // The draw call stands before "&& drawn" so that it still runs after an earlier
            // failure.
            drawn = DrawSegment(painter, transform, p0, h.base) && drawn;
            drawn = DrawSegment(painter, transform, h.wing2, h.wing1) && drawn;
        } else {
            drawn = DrawSegment(painter, transform, p0, p1) && drawn;
        }
        drawn = DrawSegment(painter, transform, p1, h.wing1) && drawn;
        drawn = DrawSegment(painter, transform, p1, h.wing2) && drawn;
    }
    if (selected)
        drawn = DrawPointHandles(painter, transform) && drawn;
    return drawn;
}

} // namespace ostra
