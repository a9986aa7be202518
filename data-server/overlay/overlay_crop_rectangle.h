// COverlayCropRectangle: the rectangle that marks the crop area, drawn as a dotted frame without
// handles; it can only be moved as a whole, and its inside is a hit. Stored as a rectangle.
#pragma once

#include <data-server/overlay/overlay_rectangle.h>

namespace ostra {

class COverlayCropRectangle : public COverlayRectangle {
public:
    static constexpr std::int32_t kType = 15;

    COverlayCropRectangle();

    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    std::int32_t HitPart(OverlayPoint point, double* distance) override;
    double GetDistance(OverlayPoint point) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
};

} // namespace ostra
