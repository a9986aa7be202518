// COverlayTwoPoint: the part that the elements defined by at most two points share (line,
// scale bar, arrows, rectangle kinds, circle): the point rule, moving, the bounds of their
// points and their record, a point list of two.
#pragma once

#include <data-server/overlay/overlay_element.h>

#include <array>

namespace ostra {

class COverlayTwoPoint : public COverlayElement {
public:
    using COverlayElement::COverlayElement;

    // The first point also becomes the label position; a null point or a third one fails with
    // "Can not set knot ..."; the element is finished by its second point.
    bool AddPoint(const OverlayPoint* point, bool* finished) override;
    bool Move(double dx, double dy) override;
    // The whole range with a shown label; else the ± 1 box of the points there are.
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool GetKnot(std::int32_t index, OverlayPoint& point) override;
    std::uint32_t GetRecordSize() override;
    bool WriteRecord(std::span<std::byte> buffer) override;
    bool ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) override;

    std::int32_t PointCount() const { return m_count; }
    OverlayPoint Point(std::int32_t i) const { return m_points[std::size_t(i)]; }

protected:
    // The box of the points alone (no label rule).
    OverlayRect PointsBox() const;
    // The knot number a SetKnot call means (0 = the point count), or 0 after reporting a knot
    // the element does not have.
    std::int32_t KnotToMove(std::int32_t knot, std::int32_t knots) const;
    // Rebuilds the text after a change when there are measurement flags.
    bool Remeasure();

    std::int32_t m_count = 0;
    std::array<OverlayPoint, 2> m_points{};
};

} // namespace ostra
