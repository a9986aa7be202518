// COverlayCircle: a circle given by its centre and a rim point, a closed region that measures
// its perimeter, area and radius (as an ellipse when the pixels are not square).
#pragma once

#include <data-server/overlay/overlay_two_point.h>

namespace ostra {

class COverlayCircle : public COverlayTwoPoint {
public:
    static constexpr std::int32_t kType = 9;

    COverlayCircle();

    bool DrawOutline(OutlineRaster& raster, double scaleX, double scaleY, double offsetX,
                     double offsetY, std::int32_t& seedX, std::int32_t& seedY) override;
    bool GetMaskRect(OverlayRect& rect) override;
    bool UpdateMeasurement() override;
    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    std::int32_t HitPart(OverlayPoint point, double* distance) override;
    double GetDistance(OverlayPoint point) override;
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
    bool GetCenterAndSize(double& cx, double& cy, double& width, double& height) override;
    bool SetCenterAndSize(double cx, double cy, double width, double height) override;
    bool EnclosesArea() override;
    bool HasEqualSides() override;

    double Radius() const { return Distance(m_points[1], m_points[0]); }

private:
    // The centre ± (⌈r⌉ + 1), or the two-point rule with fewer points.
    OverlayRect CircleBox() const;
};

} // namespace ostra
