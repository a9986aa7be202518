// COverlayRectangle: an axis-parallel rectangle between the corners p0 and p1, a closed region;
// the base of the palette bar and the crop rectangle.
#pragma once

#include <data-server/overlay/overlay_two_point.h>

#include <array>

namespace ostra {

class COverlayRectangle : public COverlayTwoPoint {
public:
    static constexpr std::int32_t kType = 10;

    COverlayRectangle();

    bool DrawOutline(OutlineRaster& raster, double scaleX, double scaleY, double offsetX,
                     double offsetY, std::int32_t& seedX, std::int32_t& seedY) override;
    bool GetMaskRect(OverlayRect& rect) override;
    bool UpdateMeasurement() override;
    // Knots 1 … 4 go round the corners: p0, (p1.x, p0.y), p1, (p0.x, p1.y).
    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    std::int32_t HitPart(OverlayPoint point, double* distance) override;
    // Distance to the outline; the inside is no hit.
    double GetDistance(OverlayPoint point) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
    bool GetCenterAndSize(double& cx, double& cy, double& width, double& height) override;
    bool SetCenterAndSize(double cx, double cy, double width, double height) override;
    bool EnclosesArea() override;

protected:
    std::array<OverlayPoint, 4> Corners() const;
    double OutlineDistance(OverlayPoint point) const;
    // The label, the four sides and, when selected, the handles.
    bool DrawRectangle(OverlayPainter& painter, const COverlayTransform* transform, bool selected);
};

} // namespace ostra
