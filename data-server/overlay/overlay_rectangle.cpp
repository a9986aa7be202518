// The rectangle element.
#include <data-server/overlay/overlay_rectangle.h>

#include <data-server/overlay/outline_raster.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <cmath>

namespace ostra {

COverlayRectangle::COverlayRectangle()
    : COverlayTwoPoint(OverlayFamily::kTwoPoint, OverlayStringId::kKindRectangle) {
    SetType(kType);
}

std::array<OverlayPoint, 4> COverlayRectangle::Corners() const {
    const OverlayPoint p0 = m_points[0], p1 = m_points[1];
    return {p0, OverlayPoint{p1.x, p0.y}, p1, OverlayPoint{p0.x, p1.y}};
}

bool COverlayRectangle::DrawOutline(OutlineRaster& raster, double scaleX, double scaleY,
                                    double offsetX, double offsetY, std::int32_t& seedX,
                                    std::int32_t& seedY) {
    if (!m_finished || m_count < 1)
        return false;
    IntPoint outline[5];
    const auto corners = Corners();
    for (std::size_t i = 0; i < 5; ++i) {
        const OverlayPoint c = corners[i % 4];
        outline[i] = ScaledPoint(c, scaleX, scaleY, offsetX, offsetY);
    }
    raster.DrawPolyline(outline);
    seedX = outline[0].x;
    seedY = outline[0].y;
    return true;
}

bool COverlayRectangle::GetMaskRect(OverlayRect& rect) {
    if (!m_finished || m_count < 2)
        return false;
    rect = PointsBox();
    return true;
}

bool COverlayRectangle::UpdateMeasurement() {
    const std::int32_t flags = BeginMeasurement(MeasureFlag::kLength | MeasureFlag::kArea);
    if (!m_finished || !PixelAreaMeasurable())
        return true;
    const double dx = m_points[1].x - m_points[0].x, dy = m_points[1].y - m_points[0].y;
    bool written = true;
    if (flags & MeasureFlag::kLength)
        written = AppendMeasurement(
                      kLengthFormat,
                      2 * (std::abs(dx * m_pixelSizeX) + std::abs(dy * m_pixelSizeY)) * 1e6) &&
                  written;
    if (flags & MeasureFlag::kArea)
        written = AppendMeasurement(kAreaFormat,
                                    std::abs(dx * dy * m_pixelSizeX * m_pixelSizeY) * 1e12) &&
                  written;
    written = AppendWidthAndHeight(flags, dx, dy) && written;
    return written;
}

bool COverlayRectangle::SetKnot(std::int32_t knot, OverlayPoint point) {
    const std::int32_t k = KnotToMove(knot, 4);
    if (k == 0)
        return false;
    OverlayPoint& p0 = m_points[0];
    OverlayPoint& p1 = m_points[1];
    if (m_count < 2) {
        p0 = point;
    } else {
        switch (k) {
        case 1:
            p0 = point;
            break;
        case 2:
            p1.x = point.x;
            p0.y = point.y;
            break;
        case 3:
            p1 = point;
            break;
        case 4:
            p0.x = point.x;
            p1.y = point.y;
            break;
        }
    }
    return Remeasure();
}

std::int32_t COverlayRectangle::HitPart(OverlayPoint point, double* distance) {
    const auto corners = Corners();
    return NearestKnot(point, std::span(corners).first(m_count == 2 ? 4 : std::size_t(m_count)),
                       distance);
}

double COverlayRectangle::OutlineDistance(OverlayPoint p) const {
    const double xmin = std::min(m_points[0].x, m_points[1].x);
    const double xmax = std::max(m_points[0].x, m_points[1].x);
    const double ymin = std::min(m_points[0].y, m_points[1].y);
    const double ymax = std::max(m_points[0].y, m_points[1].y);
    const bool beyondX = p.x < xmin || p.x > xmax, beyondY = p.y < ymin || p.y > ymax;
    const double cornerX = p.x < xmin ? xmin : xmax, cornerY = p.y < ymin ? ymin : ymax;
    if (beyondX && beyondY)
        return Distance(p, {cornerX, cornerY});
    if (beyondX)
        return std::abs(p.x - cornerX);
    if (beyondY)
        return std::abs(p.y - cornerY);
    return std::min(
        {std::abs(p.x - xmax), std::abs(p.x - xmin), std::abs(ymax - p.y), std::abs(p.y - ymin)});
}

double COverlayRectangle::GetDistance(OverlayPoint point) {
    return AdjustForLabel(point, OutlineDistance(point));
}

bool COverlayRectangle::DrawRectangle(OverlayPainter& painter, const COverlayTransform* transform,
                                      bool selected) {
    bool drawn = DrawLabel(painter, transform);
    const OverlayPoint w0 = MapToWindow(transform, m_points[0]);
    const OverlayPoint w1 = MapToWindow(transform, m_points[1]);
    if (m_count == 2) {
        const IntPoint sides[] = {TruncPoint(w0), TruncPoint({w1.x, w0.y}), TruncPoint(w1),
                                  TruncPoint({w0.x, w1.y}), TruncPoint(w0)};
        drawn = painter.DrawPolyline(sides, m_color, m_penWidth) && drawn;
    }
    if (selected) {
        const auto corners = Corners();
        drawn = DrawHandles(painter, transform, std::span(corners).first(m_count == 2 ? 4 : 1)) &&
                drawn;
    }
    return drawn;
}

bool COverlayRectangle::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                             bool selected) {
    return DrawRectangle(painter, transform, selected);
}

bool COverlayRectangle::GetCenterAndSize(double& cx, double& cy, double& width, double& height) {
    if (m_count < 2)
        return false;
    cx = (m_points[0].x + m_points[1].x) / 2;
    cy = (m_points[0].y + m_points[1].y) / 2;
    width = std::abs(m_points[1].x - m_points[0].x);
    height = std::abs(m_points[1].y - m_points[0].y);
    return true;
}

bool COverlayRectangle::SetCenterAndSize(double cx, double cy, double width, double height) {
    if (m_count < 2)
        return false;
    m_points[0] = {cx - width / 2, cy - height / 2};
    m_points[1] = {m_points[0].x + width, m_points[0].y + height};
    return true;
}

bool COverlayRectangle::EnclosesArea() {
    return m_finished;
}

} // namespace ostra
