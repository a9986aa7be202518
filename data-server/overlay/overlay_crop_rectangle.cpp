// The crop rectangle element.
#include <data-server/overlay/overlay_crop_rectangle.h>

#include <data-server/overlay/overlay_transform.h>

#include <algorithm>

namespace ostra {

// Turns the plain rectangle into a frame without knots: the hit test finds none, a knot change is
// accepted without effect, and drawing is limited to the label and a dotted frame.
COverlayCropRectangle::COverlayCropRectangle() {
    m_family = OverlayFamily::kCrop;
    SetType(kType);
}

bool COverlayCropRectangle::SetKnot(std::int32_t, OverlayPoint) {
    return true;
}

std::int32_t COverlayCropRectangle::HitPart(OverlayPoint, double* distance) {
    if (distance)
        *distance = kNoKnot;
    return 0;
}

double COverlayCropRectangle::GetDistance(OverlayPoint p) {
    const OverlayPoint a = m_points[0], b = m_points[1];
    // The comparisons are strict, so a point on the border takes the rectangle's rule. With
    // corners (10,10) and (2,2), point (5,5) gives 0, while (10,5) goes on to the base class.
    if (std::min(a.x, b.x) < p.x && p.x < std::max(a.x, b.x) && std::min(a.y, b.y) < p.y &&
        p.y < std::max(a.y, b.y))
        return 0;
    return COverlayRectangle::GetDistance(p);
}

bool COverlayCropRectangle::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                                 bool) {
    bool drawn = DrawLabel(painter, transform);
    if (m_count == 2)
        drawn = painter.DrawDottedFrame(TruncPoint(MapToWindow(transform, m_points[0])),
                                        TruncPoint(MapToWindow(transform, m_points[1])), 1) &&
                drawn;
    return drawn;
}

} // namespace ostra
