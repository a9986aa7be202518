// COverlayBezier: the smooth spline curve through the knots of a polyline, open (optionally
// ending in an arrow head along its last tangent) or closed. The curve is computed from the
// knots at every use; where it cannot be, the element behaves as its polyline.
#pragma once

#include <data-server/overlay/overlay_polyline.h>

#include <vector>

namespace ostra {

class COverlayBezier : public COverlayPolyline {
public:
    static constexpr std::int32_t kClosedType = 4;
    static constexpr std::int32_t kOpenType = 5;
    static constexpr std::int32_t kArrowType = 18;

    // Type 4, 5 or 18.
    explicit COverlayBezier(std::int32_t type);

    bool DrawOutline(OutlineRaster& raster, double scaleX, double scaleY, double offsetX,
                     double offsetY, std::int32_t& seedX, std::int32_t& seedY) override;
    bool GetMaskRect(OverlayRect& rect) override;
    bool UpdateMeasurement() override;
    double GetDistance(OverlayPoint point) override;
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
    bool GetCenterAndSize(double& cx, double& cy, double& width, double& height) override;

    // The Bezier points of the curve through the knots: closed (3n + 1 points) when `closed`,
    // else open (3n − 2); segment i is points 3i … 3i + 3. Empty when it cannot be computed.
    static std::vector<OverlayPoint> CurvePoints(const std::vector<OverlayPoint>& knots,
                                                 bool closed);
    // The curve this element shows: closed once a closed element is finished.
    std::vector<OverlayPoint> Curve() const { return CurvePoints(m_points, ClosedAndFinished()); }
};

} // namespace ostra
