// The scale bar element.
#include <data-server/overlay/overlay_scale_bar.h>

#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <cmath>

namespace ostra {

COverlayScaleBar::COverlayScaleBar() {
    SetType(kType);
}

COverlayScaleBar::ScaleLength COverlayScaleBar::ChooseScaleLength() const {
    const OverlayPoint p0 = m_points[0], p1 = m_points[1];
    const double ly = std::abs(p1.y - p0.y) * m_pixelSizeY;
    const double lx = std::abs(p1.x - p0.x) * m_pixelSizeX;
    ScaleLength result;
    if (m_pixelSizeX < 1e-40)
        result.alongY = true;
    else if (m_pixelSizeY < 1e-40)
        result.alongY = false;
    else
        result.alongY = ly > lx;
    const double dragged = result.alongY ? ly : lx;
    // Decades as literals, so that every candidate is the double nearest its value.
    constexpr double kDecades[] = {0.1, 0.01, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
    double best = 0, bestDifference = INFINITY;
    for (const double f : kDecades)
        for (const double candidate : {5 * f, 2 * f, f})
            if (std::abs(dragged - candidate) < bestDifference) {
                best = candidate;
                bestDifference = std::abs(dragged - candidate);
            }
    const bool against = result.alongY ? p1.y < p0.y : p1.x < p0.x;
    result.metres = against ? -best : best;
    return result;
}

bool COverlayScaleBar::PlaceOnAxis(std::int32_t knot) {
    const ScaleLength length = ChooseScaleLength();
    const double e = AxisPixelSize(length);
    if (std::abs(e) < 1e-20)
        return false;
    const std::size_t moved = std::size_t(knot - 1), other = 1 - moved;
    // The candidates are whole numbers of pixels at the usual pixel sizes, but their quotient
    // carries the rounding of both (0.002 / 1e-6 = 2000.0000000000002), which the truncation
    // below would turn into a pixel too many or too few away from the origin.
    double pixels = length.metres / e;
    const double whole = std::round(pixels);
    if (std::abs(pixels - whole) <= 1e-9 * std::max(1.0, std::abs(pixels)))
        pixels = whole;
    const double step = knot == 2 ? pixels : -pixels;
    OverlayPoint& p = m_points[moved];
    const OverlayPoint o = m_points[other];
    if (length.alongY)
        p = {o.x, double(TruncToInt(o.y + step))};
    else
        p = {double(TruncToInt(o.x + step)), o.y};
    return true;
}

bool COverlayScaleBar::AddPoint(const OverlayPoint* point, bool* finished) {
    if (!COverlayTwoPoint::AddPoint(point, finished))
        return false;
    return m_count < 2 || PlaceOnAxis(2);
}

bool COverlayScaleBar::SetKnot(std::int32_t knot, OverlayPoint point) {
    const std::int32_t k = KnotToMove(knot, 2);
    if (k == 0)
        return false;
    m_points[std::size_t(k - 1)] = point;
    if (!PlaceOnAxis(k))
        return false;
    return Remeasure();
}

bool COverlayScaleBar::UpdateMeasurement() {
    m_measureText.Empty();
    return true;
}

bool COverlayScaleBar::GetBoundingRect(OverlayRect& rect, bool) {
    rect = kWholeRange;
    return true;
}

bool COverlayScaleBar::FormatLength(double metres, CSafeString& text) {
    const double m = std::abs(metres);
    if (m >= 0.001)
        return text.Format("%.0lf mm", m * 1000);
    if (m >= 1e-6)
        return text.Format("%.0lf µm", m * 1e6);
    if (m >= 1e-7)
        return text.Format("%.1lf µm", m * 1e6);
    return text.Format("%.2lf µm", m * 1e6);
}

bool COverlayScaleBar::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                            bool selected) {
    const OverlayFont font = LabelFont(transform);
    const ScaleLength length = ChooseScaleLength();
    const double e = AxisPixelSize(length);
    if (std::abs(e) < 1e-20)
        return false;
    const double n = length.metres / e;
    CSafeString text;
    if (!FormatLength(length.metres, text))
        return false;
    const OverlayPoint p0 = m_points[0];
    const OverlayPoint start = MapToWindow(transform, p0);
    const OverlayPoint end = MapToWindow(transform, length.alongY ? OverlayPoint{p0.x, p0.y + n}
                                                                  : OverlayPoint{p0.x + n, p0.y});
    bool drawn = true;
    if (m_count == 2) {
        drawn = painter.DrawLine(TruncPoint(start), TruncPoint(end), m_color, m_penWidth);
        for (const OverlayPoint& at : {start, end}) {
            const OverlayPoint a =
                length.alongY ? OverlayPoint{at.x - 5, at.y} : OverlayPoint{at.x, at.y - 5};
            const OverlayPoint b =
                length.alongY ? OverlayPoint{at.x + 5, at.y} : OverlayPoint{at.x, at.y + 5};
            drawn = painter.DrawLine(TruncPoint(a), TruncPoint(b), m_color, m_penWidth) && drawn;
        }
    }
    OverlayRect measured;
    if (!painter.MeasureText(text.View(), font, kTextSingleLine, measured))
        return false;
    if (selected)
        drawn = DrawPointHandles(painter, transform) && drawn;
    const std::int32_t width = measured.right - measured.left;
    const std::int32_t height = measured.bottom - measured.top;
    OverlayRect placed;
    if (length.alongY) {
        placed.left = TruncToInt(start.x + 10);
        placed.top = TruncToInt((start.y + end.y - height) * 0.5);
    } else {
        placed.left = TruncToInt((start.x + end.x - width) * 0.5);
        placed.top = TruncToInt(start.y + 10);
    }
    placed.right = SaturatingAdd(placed.left, width);
    placed.bottom = SaturatingAdd(placed.top, height);
    return painter.DrawText(text.View(), font, placed, kTextSingleLine | kTextVCenter, m_color) &&
           drawn;
}

} // namespace ostra
