// COverlayLine: a straight segment from p0 to p1 that measures its length, angle, width and
// height; the base of the scale bar and the arrows.
#pragma once

#include <data-server/overlay/overlay_two_point.h>

namespace ostra {

class COverlayLine : public COverlayTwoPoint {
public:
    static constexpr std::int32_t kType = 11;

    COverlayLine();

    bool UpdateMeasurement() override;
    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    std::int32_t HitPart(OverlayPoint point, double* distance) override;
    double GetDistance(OverlayPoint point) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;

protected:
    // For the kinds built on the line that show their own kind name.
    explicit COverlayLine(std::uint32_t kindNameId);

    // Knot 1 is p0, knot 2 is p1; a selected element draws the handles of the points it has.
    bool DrawPointHandles(OverlayPainter& painter, const COverlayTransform* transform);
    bool DrawSegment(OverlayPainter& painter, const COverlayTransform* transform, OverlayPoint a,
                     OverlayPoint b);
};

} // namespace ostra
