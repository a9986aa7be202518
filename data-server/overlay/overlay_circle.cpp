// The circle element.
#include <data-server/overlay/overlay_circle.h>

#include <data-server/overlay/outline_raster.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_transform.h>

#include <cmath>
#include <numbers>

namespace ostra {

COverlayCircle::COverlayCircle()
    : COverlayTwoPoint(OverlayFamily::kTwoPoint, OverlayStringId::kKindCircle) {
    SetType(kType);
}

// Whole-pixel box around the circle. The radius is rounded up and given one more pixel to make up
// for truncating the centre: centre (10.7, 20.2) and radius 3.2 give r = 5 and the box (5, 15, 15,
// 25).
OverlayRect COverlayCircle::CircleBox() const {
    if (m_count < 2)
        return PointsBox();
    // The 64-bit one keeps the addition from overflowing at the largest 32-bit radius;
    // SaturatingAdd then limits the edges.
    const std::int64_t r = TruncToInt(std::ceil(Radius())) + std::int64_t{1};
    const std::int32_t x = TruncToInt(m_points[0].x), y = TruncToInt(m_points[0].y);
    return {SaturatingAdd(x, -r), SaturatingAdd(y, -r), SaturatingAdd(x, r), SaturatingAdd(y, r)};
}

bool COverlayCircle::DrawOutline(OutlineRaster& raster, double scaleX, double scaleY,
                                 double offsetX, double offsetY, std::int32_t& seedX,
                                 std::int32_t& seedY) {
    if (!m_finished || m_count < 2)
        return false;
    const OverlayPoint c = m_points[0];
    const double r = Radius();
    // Both corners are scaled separately, so unequal scales turn the circle into an ellipse in the
    // raster.
    const OverlayRect box{
        TruncToInt((c.x - r) * scaleX + offsetX), TruncToInt(offsetY + scaleY * (c.y - r)),
        TruncToInt(offsetX + scaleX * (c.x + r)), TruncToInt(offsetY + scaleY * (c.y + r))};
    // The leftmost pixel of the middle row, which DrawEllipse promises to put on the rim. Centre
    // (10, 10) and radius 4 at scale 1 without offset give the box (6, 6, 14, 14) and the seed (6,
    // 10).
    seedX = box.left;
    // Added as doubles because the sum of two 32-bit edges can overflow.
    seedY = TruncToInt((double(box.top) + box.bottom) / 2);
    raster.DrawEllipse(box);
    return true;
}

bool COverlayCircle::GetMaskRect(OverlayRect& rect) {
    if (m_count < 2)
        return false;
    rect = CircleBox();
    return true;
}

// Pixels may be wider than high, so the circle is measured as an ellipse with half axes a and b.
// An unfinished circle, or pixels that cannot be measured, succeeds with nothing appended.
bool COverlayCircle::UpdateMeasurement() {
    const std::int32_t flags = BeginMeasurement(MeasureFlag::kLength | MeasureFlag::kArea);
    if (!m_finished || !PixelAreaMeasurable())
        return true;
    const double r = Radius();
    const double a = r * m_pixelSizeX, b = r * m_pixelSizeY;
    // Ramanujan's perimeter of the physical ellipse; the radius is perimeter / 2π.
    const double halfPerimeterOverPi = 1.5 * (a + b) - std::sqrt(a * b);
    bool written = true;
    if (flags & MeasureFlag::kLength)
        written = AppendMeasurement(kLengthFormat, std::numbers::pi * halfPerimeterOverPi * 1e6) &&
                  written;
    if (flags & MeasureFlag::kArea)
        written = AppendMeasurement(
                      kAreaFormat,
                      std::abs(std::numbers::pi * r * r * m_pixelSizeX * m_pixelSizeY) * 1e12) &&
                  written;
    if (flags & MeasureFlag::kRadius)
        written = AppendMeasurement(kRadiusFormat, halfPerimeterOverPi / 2 * 1e6) && written;
    return written;
}

bool COverlayCircle::SetKnot(std::int32_t knot, OverlayPoint point) {
    const std::int32_t k = KnotToMove(knot, 2);
    // KnotToMove gives 0 when there is no knot to move; otherwise the number counts from 1, hence
    // k - 1 below.
    if (k == 0)
        return false;
    // While only one point is set, it is the one moved, whatever the knot number.
    m_points[m_count < 2 ? 0 : std::size_t(k - 1)] = point;
    return Remeasure();
}

std::int32_t COverlayCircle::HitPart(OverlayPoint point, double* distance) {
    return NearestKnot(point, std::span(m_points).first(std::size_t(m_count)), distance);
}

double COverlayCircle::GetDistance(OverlayPoint point) {
    // Measured to the rim from either side: with radius 10, a point 7 from the centre is 3 away,
    // and the centre itself is 10 away.
    return AdjustForLabel(point, std::abs(Distance(point, m_points[0]) - Radius()));
}

bool COverlayCircle::GetBoundingRect(OverlayRect& rect, bool) {
    rect = LabelShown() ? kWholeRange : CircleBox();
    return true;
}

bool COverlayCircle::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                          bool selected) {
    bool drawn = DrawLabel(painter, transform);
    if (m_count == 2) {
        const OverlayPoint c = m_points[0];
        const double r = Radius();
        // Maps two opposite corners of the enclosing square and truncates only afterwards, so the
        // ellipse follows the transform's scale on each axis.
        const IntPoint a = TruncPoint(MapToWindow(transform, {c.x - r, c.y - r}));
        const IntPoint b = TruncPoint(MapToWindow(transform, {c.x + r, c.y + r}));
        drawn = painter.DrawHollowEllipse({a.x, a.y, b.x, b.y}, m_color, m_penWidth) && drawn;
    }
    if (selected)
        drawn = DrawHandles(painter, transform, std::span(m_points).first(std::size_t(m_count))) &&
                drawn;
    return drawn;
}

bool COverlayCircle::GetCenterAndSize(double& cx, double& cy, double& width, double& height) {
    if (m_count < 2)
        return false;
    cx = m_points[0].x;
    cy = m_points[0].y;
    // The size is the diameter in both directions, taken from the exact radius without the extra
    // pixel of CircleBox.
    width = height = 2 * Radius();
    return true;
}

bool COverlayCircle::SetCenterAndSize(double cx, double cy, double width, double height) {
    double ox = 0, oy = 0, ow = 0, oh = 0;
    if (!GetCenterAndSize(ox, oy, ow, oh))
        return false;
    // Both points are carried from the old box to the new one, so the old box has to be read
    // first; with fewer than two points there is none and the call fails.
    FitPointsToBox(m_points, ox, oy, ow, oh, cx, cy, width, height);
    return true;
}

bool COverlayCircle::EnclosesArea() {
    return m_finished;
}

bool COverlayCircle::HasEqualSides() {
    return true;
}

} // namespace ostra
