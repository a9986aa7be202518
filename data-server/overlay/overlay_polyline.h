// COverlayPolyline: a polyline drawn click by click, open (optionally ending in an arrow head)
// or closed, a region once it is finished; the base of the Bezier curve, which runs a smooth
// curve through the same knots.
#pragma once

#include <data-server/overlay/overlay_element.h>

#include <vector>

namespace ostra {

class COverlayPolyline : public COverlayElement {
public:
    static constexpr std::int32_t kClosedType = 2;
    static constexpr std::int32_t kOpenType = 3;
    static constexpr std::int32_t kArrowType = 17;
    static constexpr double kArrowHeadSize = 10;

    // Type 2, 3 or 17.
    explicit COverlayPolyline(std::int32_t type);

    bool DrawOutline(OutlineRaster& raster, double scaleX, double scaleY, double offsetX,
                     double offsetY, std::int32_t& seedX, std::int32_t& seedY) override;
    bool GetMaskRect(OverlayRect& rect) override;
    bool UpdateMeasurement() override;
    // All points at once; a closed element gets one more copy of the first, which the closing
    // click on the first point then takes away again.
    bool SetPoints(const OverlayPoint* points, std::int32_t n) override;
    // A null point ends the element; on a closed one a click on the first point closes it.
    // Ending drops the point that followed the pointer.
    bool AddPoint(const OverlayPoint* point, bool* finished) override;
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
    // The head at `tip` coming from `from`, in image coordinates.
    virtual bool DrawArrowHead(OverlayPainter& painter, const COverlayTransform* transform,
                               OverlayPoint from, OverlayPoint tip);
    // The barbs 10 pixels back from the tip and 10 to each side, truncated; both are `from` for
    // a head shorter than 1e-5.
    virtual void ComputeArrowHead(OverlayPoint from, OverlayPoint tip, OverlayPoint& barb1,
                                  OverlayPoint& barb2);

    std::int32_t PointCount() const { return std::int32_t(m_points.size()); }
    bool Closed() const { return m_closed; }
    bool ArrowEnd() const { return m_arrowEnd; }

protected:
    // For the kinds built on the polyline: their own type code, shape and kind name.
    COverlayPolyline(std::int32_t type, bool closed, bool arrowEnd, std::uint32_t kindNameId);

    bool ClosedAndFinished() const { return m_closed && m_finished; }
    // The ± 1 box of the two barbs at the open end, for kinds with an arrow.
    OverlayRect BarbsBox(OverlayPoint from, OverlayPoint tip);
    // Appends the points, keeping the old ones when memory runs out.
    bool AppendPoints(const OverlayPoint* points, std::size_t n);

    std::vector<OverlayPoint> m_points;
    bool m_closed;
    bool m_arrowEnd;
};

} // namespace ostra
