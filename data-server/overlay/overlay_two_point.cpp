// Points, moves, bounds and records of the two-point elements.
#include <data-server/overlay/overlay_two_point.h>

#include <algorithm>

namespace ostra {

// The bound is tested before the count is used as an index, so a third point can never land beyond
// the two-slot array, and a refused call changes nothing.
bool COverlayTwoPoint::AddPoint(const OverlayPoint* point, bool* finished) {
    if (!point || m_count >= 2)
        return CannotSetKnot();
    if (m_count == 0)
        m_label = *point;
    m_points[std::size_t(m_count++)] = *point;
    m_finished = m_count == 2;
    if (finished)
        *finished = m_finished;
    return true;
}

bool COverlayTwoPoint::Move(double dx, double dy) {
    m_label.x += dx;
    m_label.y += dy;
    // The label has moved by now. While it is grabbed the points stay put, so only the text is
    // dragged; otherwise both shift by the same amount.
    if (m_labelGrabbed)
        return true;
    for (std::int32_t i = 0; i < m_count; ++i) {
        m_points[std::size_t(i)].x += dx;
        m_points[std::size_t(i)].y += dy;
    }
    return true;
}

OverlayRect COverlayTwoPoint::PointsBox() const {
    if (m_count == 0)
        return {};
    // Only the slots filled so far count. With one point set, the box must not stretch to the
    // unused second slot.
    return BoxAroundAll(std::span(m_points).first(std::size_t(m_count)));
}

bool COverlayTwoPoint::GetBoundingRect(OverlayRect& rect, bool) {
    rect = LabelShown() ? kWholeRange : PointsBox();
    return true;
}

bool COverlayTwoPoint::GetKnot(std::int32_t index, OverlayPoint& point) {
    if (index < 0 || index > 1)
        return false;
    point = m_points[std::size_t(index)];
    return true;
}

std::int32_t COverlayTwoPoint::KnotToMove(std::int32_t knot, std::int32_t knots) const {
    if (m_count == 0 || knot > knots || knot < 0) {
        CannotMoveKnot();
        return 0;
    }
    // Knots count from 1 here and 0 means the last one: with two points, 0 gives 2 and 1 stays 1.
    return knot == 0 ? m_count : knot;
}

bool COverlayTwoPoint::Remeasure() {
    return m_measureFlags == 0 || UpdateMeasurement();
}

std::uint32_t COverlayTwoPoint::GetRecordSize() {
    return kTwoPointRecordSize;
}

bool COverlayTwoPoint::WriteRecord(std::span<std::byte> buffer) {
    return WritePoints(buffer, CurrentKindCode(), m_points);
}

bool COverlayTwoPoint::ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) {
    const ElementKindCodes* codes = KindCodesOfType(m_type);
    if (!codes)
        return false;
    std::vector<OverlayPoint> points;
    // Reading goes into a local list, so a refused record leaves the count and points as they
    // were.
    if (!ReadPoints(record, codes->olderKind, codes->currentKind, scaleX, scaleY, 2, points))
        return false;
    m_count = std::int32_t(points.size());
    std::copy(points.begin(), points.end(), m_points.begin());
    return true;
}

} // namespace ostra
