// COverlayEllipse: an ellipse drawn by three clicks (centre c, axis end A, then the other axis
// end B, kept perpendicular), held as its centre, both axis ends and their mirrors
// A' = 2c − A and B' = 2c − B, and drawn as four cubic Bezier segments. Its record holds the five
// points and counts five, or one or two for an ellipse of that many knots.
#pragma once

#include <data-server/overlay/overlay_element.h>

#include <array>

namespace ostra {

class COverlayEllipse : public COverlayElement {
public:
    static constexpr std::int32_t kType = 8;

    COverlayEllipse();

    bool DrawOutline(OutlineRaster& raster, double scaleX, double scaleY, double offsetX,
                     double offsetY, std::int32_t& seedX, std::int32_t& seedY) override;
    bool GetMaskRect(OverlayRect& rect) override;
    bool UpdateMeasurement() override;
    bool AddPoint(const OverlayPoint* point, bool* finished) override;
    // Knots: 1 = c (does not move), 2 = A, 3 = B, 4 = A', 5 = B'; moving a mirror sets its axis
    // end to the point, the other axis turning with it.
    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    bool Move(double dx, double dy) override;
    std::int32_t HitPart(OverlayPoint point, double* distance) override;
    double GetDistance(OverlayPoint point) override;
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool GetKnot(std::int32_t index, OverlayPoint& point) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
    std::uint32_t GetRecordSize() override;
    bool WriteRecord(std::span<std::byte> buffer) override;
    bool ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) override;
    bool GetCenterAndSize(double& cx, double& cy, double& width, double& height) override;
    bool SetCenterAndSize(double cx, double cy, double width, double height) override;
    bool EnclosesArea() override;

    using Points = std::array<OverlayPoint, 5>;
    using BezierPoints = std::array<OverlayPoint, 13>;
    // P0 … P12 of the four segments through A, B, A', B' and back to A; each control point lies
    // 5/9 of the other semi-axis from its axis end, every offset truncated.
    static BezierPoints ComputeBezierPoints(const Points& points);

    std::int32_t PointCount() const { return m_count; }
    double Radius1() const { return m_r1; }
    double Radius2() const { return m_r2; }
    double Perimeter() const;

private:
    void MirrorAxisEnds();
    // The ± 1 boxes around P0 … P11.
    OverlayRect CurveBox() const;

    // c, A, B, A', B'.
    Points m_points{};
    double m_r1 = 0;
    double m_r2 = 0;
    std::int32_t m_count = 0;
};

} // namespace ostra
