// The polyline element.
#include <data-server/overlay/overlay_polyline.h>

#include <data-server/overlay/outline_raster.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

// Holds a list of image points that grows by clicks and derives from it the drawing, hit distance,
// measurement, mask and record. AddPoint appends points until it ends the element and sets
// m_finished; SetPoints supplies many at once and still needs that ending call. A finished closed
// element does not store the edge from its last point back to the first: drawing, length and
// outline add it when ClosedAndFinished holds. A derived kind can override virtual steps, such as
// ComputeArrowHead, that the shared code calls.
COverlayPolyline::COverlayPolyline(std::int32_t type)
    : COverlayPolyline(type, type == kClosedType, type == kArrowType,
                       OverlayStringId::kKindPolyline) {}

COverlayPolyline::COverlayPolyline(std::int32_t type, bool closed, bool arrowEnd,
                                   std::uint32_t kindNameId)
    : COverlayElement(OverlayFamily::kMultiClick, kindNameId), m_closed(closed),
      m_arrowEnd(arrowEnd) {
    SetType(type);
}

// The range must not lie inside m_points itself, which insert does not allow.
bool COverlayPolyline::AppendPoints(const OverlayPoint* points, std::size_t n) {
    try {
        m_points.insert(m_points.end(), points, points + n);
    } catch (const std::bad_alloc&) {
        return ReportOverlayError(OverlayError::kLowMemory);
    }
    return true;
}

bool COverlayPolyline::SetPoints(const OverlayPoint* points, std::int32_t n) {
    if (n <= 0)
        return true;
    if (m_points.empty())
        m_label = points[0];
    const std::size_t before = m_points.size();
    if (!AppendPoints(points, std::size_t(n)))
        return false;
    // The copy takes the place of the point that AddPoint drops on ending. A triangle is stored as
    // four points, and a closing click sees 4 > 3, finishes and leaves three. If the copy cannot
    // be added, the new points are taken out again too.
    if (m_closed && !AppendPoints(&points[0], 1)) {
        m_points.resize(before);
        return false;
    }
    return true;
}

bool COverlayPolyline::AddPoint(const OverlayPoint* point, bool* finished) {
    const std::size_t least = m_closed ? 3 : 2;
    const auto end = [&](bool out) {
        // The newest point is dropped, so one more than the least count is needed: an open line
        // with 3 points finishes with 2, while one with 2 points stays unfinished and keeps both.
        m_finished = m_points.size() > least;
        if (m_finished)
            m_points.pop_back();
        if (finished)
            *finished = out;
        return m_measureFlags == 0 || UpdateMeasurement();
    };
    if (!point)
        return end(m_points.size() > least);
    if (m_points.empty())
        m_label = *point;
    // Only from two points on can a click close the shape; before that, a second click on the
    // first point is appended like any other.
    if (m_closed && m_points.size() >= 2 && std::abs(point->x - m_points[0].x) <= m_hitTolerance &&
        std::abs(point->y - m_points[0].y) <= m_hitTolerance)
        return end(m_points.size() >= least);
    if (!AppendPoints(point, 1))
        return false;
    if (finished)
        *finished = false;
    return true;
}

// Knots count from 1 here, and 0 stands for the last point, so with 4 points knot 0 moves
// m_points[3]. A single point stays where it is, yet the call succeeds.
bool COverlayPolyline::SetKnot(std::int32_t knot, OverlayPoint point) {
    const auto count = std::int32_t(m_points.size());
    if (count == 0)
        return CannotMoveKnot();
    if (count == 1)
        return true;
    const std::int32_t k = knot == 0 ? count : knot;
    if (k < 1 || k > count)
        return CannotMoveKnot();
    m_points[std::size_t(k - 1)] = point;
    return m_measureFlags == 0 || UpdateMeasurement();
}

bool COverlayPolyline::Move(double dx, double dy) {
    m_label.x += dx;
    m_label.y += dy;
    // A grabbed label moves alone; otherwise it travels with the points.
    if (!m_labelGrabbed)
        for (OverlayPoint& p : m_points)
            p = {p.x + dx, p.y + dy};
    return true;
}

std::int32_t COverlayPolyline::HitPart(OverlayPoint point, double* distance) {
    return NearestKnot(point, m_points, distance);
}

double COverlayPolyline::GetDistance(OverlayPoint point) {
    if (m_points.empty())
        return kNoHit;
    double d = kNoHit;
    if (m_points.size() == 1)
        d = Distance(point, m_points[0]);
    for (std::size_t i = 1; i < m_points.size(); ++i)
        d = std::min(d, DistanceToSegment(m_points[i - 1], m_points[i], point));
    if (m_closed && m_points.size() > 1)
        d = std::min(d, DistanceToSegment(m_points.back(), m_points.front(), point));
    return AdjustForLabel(point, d);
}

void COverlayPolyline::ComputeArrowHead(OverlayPoint from, OverlayPoint tip, OverlayPoint& barb1,
                                        OverlayPoint& barb2) {
    const double d = Distance(from, tip);
    // Too short a head has no usable direction, and dividing by d could give infinities.
    if (d < 1e-5) {
        barb1 = barb2 = from;
        return;
    }
    const double ux = (tip.x - from.x) / d, uy = (tip.y - from.y) / d;
    // Step back along the shaft, then sideways: from (0, 0) to a tip at (100, 0) the base is (90,
    // 0) and the barbs are (90, -10) and (90, 10).
    const double bx = tip.x - kArrowHeadSize * ux, by = tip.y - kArrowHeadSize * uy;
    barb1 = {double(TruncToInt(bx + kArrowHeadSize * uy)),
             double(TruncToInt(by - kArrowHeadSize * ux))};
    barb2 = {double(TruncToInt(bx - kArrowHeadSize * uy)),
             double(TruncToInt(by + kArrowHeadSize * ux))};
}

bool COverlayPolyline::DrawArrowHead(OverlayPainter& painter, const COverlayTransform* transform,
                                     OverlayPoint from, OverlayPoint tip) {
    if (m_points.size() < 2)
        return true;
    OverlayPoint barb1, barb2;
    ComputeArrowHead(from, tip, barb1, barb2);
    const IntPoint t = TruncPoint(MapToWindow(transform, tip));
    // Kept apart so that the second barb is drawn even when the first fails.
    const bool first =
        painter.DrawLine(t, TruncPoint(MapToWindow(transform, barb1)), m_color, m_penWidth);
    return painter.DrawLine(t, TruncPoint(MapToWindow(transform, barb2)), m_color, m_penWidth) &&
           first;
}

OverlayRect COverlayPolyline::BarbsBox(OverlayPoint from, OverlayPoint tip) {
    OverlayPoint barbs[2];
    ComputeArrowHead(from, tip, barbs[0], barbs[1]);
    return BoxAroundAll(barbs);
}

bool COverlayPolyline::GetBoundingRect(OverlayRect& rect, bool whole) {
    const std::size_t n = m_points.size();
    if (LabelShown()) {
        rect = kWholeRange;
        return true;
    }
    const auto segmentBox = [&](std::size_t a, std::size_t b) {
        const OverlayPoint ends[] = {m_points[a], m_points[b]};
        return BoxAroundAll(ends);
    };
    if (whole && n >= 1) {
        rect = BoxAroundAll(m_points);
    } else if (n == 0) {
        rect = {};
    } else if (n == 1) {
        const IntPoint p = TruncPoint(m_points[0]);
        rect = {p.x, p.y, p.x, p.y};
    } else if (n == 2) {
        rect = segmentBox(0, 1);
    } else {
        // Only the two segments at the knot being dragged change.
        const auto k = std::size_t(m_activeKnot);
        // Knot 0 means the last point; a negative number becomes huge in the cast and lands here
        // as well.
        if (k == 0 || k > n) {
            rect = segmentBox(n - 2, n - 1);
            if (m_finished)
                rect = UnionRect(rect, segmentBox(n - 1, 0));
        } else {
            // With 4 points, knot 2 touches segments 0-1 and 1-2, knot 1 touches 3-0 and 0-1, and
            // knot 4 touches 2-3 and 3-0; the second of each pair counts only once the element is
            // finished.
            rect = k == 1 ? segmentBox(n - 1, 0) : segmentBox(k - 2, k - 1);
            if (m_finished)
                rect = UnionRect(rect, k == n ? segmentBox(n - 1, 0) : segmentBox(k - 1, k));
        }
    }
    // The barbs stick out beside the last segment, so its box alone would miss them.
    if (!m_closed && m_arrowEnd && n >= 2)
        rect = UnionRect(rect, BarbsBox(m_points[n - 2], m_points[n - 1]));
    return true;
}

// Indexes count from 0 here, unlike the knot numbers of SetKnot.
bool COverlayPolyline::GetKnot(std::int32_t index, OverlayPoint& point) {
    if (index < 0 || std::size_t(index) >= m_points.size())
        return false;
    point = m_points[std::size_t(index)];
    return true;
}

bool COverlayPolyline::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                            bool selected) {
    bool drawn = DrawLabel(painter, transform);
    std::vector<IntPoint> window;
    window.reserve(m_points.size() + 1);
    for (const OverlayPoint& p : m_points)
        window.push_back(TruncPoint(MapToWindow(transform, p)));
    if (ClosedAndFinished() && !window.empty())
        window.push_back(window.front());
    drawn = painter.DrawPolyline(window, m_color, m_penWidth) && drawn;
    const std::size_t n = m_points.size();
    if (!m_closed && m_arrowEnd && n >= 2)
        drawn = DrawArrowHead(painter, transform, m_points[n - 2], m_points[n - 1]) && drawn;
    if (selected)
        drawn = DrawHandles(painter, transform, m_points) && drawn;
    return drawn;
}

bool COverlayPolyline::UpdateMeasurement() {
    const std::int32_t flags = BeginMeasurement(MeasureFlag::kLength | MeasureFlag::kArea);
    if (!PixelAreaMeasurable())
        return true;
    double length = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        length += PhysicalDistance(m_points[i - 1], m_points[i]);
    if (ClosedAndFinished() && !m_points.empty())
        length += PhysicalDistance(m_points.back(), m_points.front());
    bool written = true;
    if (flags & MeasureFlag::kLength)
        written = AppendMeasurement(kLengthFormat, length * 1e6) && written;
    double area = 0;
    // 1e12 is the square of the length's 1e6, so area and length match in unit. A failed
    // ComputeArea leaves the area out without failing the call.
    if ((flags & MeasureFlag::kArea) && ClosedAndFinished() && ComputeArea(area))
        written =
            AppendMeasurement(kAreaFormat, m_pixelSizeX * m_pixelSizeY * area * 1e12) && written;
    return written;
}

bool COverlayPolyline::GetCenterAndSize(double& cx, double& cy, double& width, double& height) {
    return m_points.size() >= 3 && CenterAndSizeOf(m_points, cx, cy, width, height);
}

// The current box is needed as the source of the fit; this class's GetCenterAndSize refuses fewer
// than three points, so two points fail here too.
bool COverlayPolyline::SetCenterAndSize(double cx, double cy, double width, double height) {
    double ox = 0, oy = 0, ow = 0, oh = 0;
    if (m_points.size() < 2 || !GetCenterAndSize(ox, oy, ow, oh))
        return false;
    FitPointsToBox(m_points, ox, oy, ow, oh, cx, cy, width, height);
    return true;
}

bool COverlayPolyline::DrawOutline(OutlineRaster& raster, double scaleX, double scaleY,
                                   double offsetX, double offsetY, std::int32_t& seedX,
                                   std::int32_t& seedY) {
    if (!ClosedAndFinished() || m_points.empty())
        return false;
    std::vector<IntPoint> outline;
    try {
        // Room for the repeated first point is reserved as well, so the push_backs below do not
        // allocate outside the try block.
        outline.reserve(m_points.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const OverlayPoint& p : m_points)
        outline.push_back(ScaledPoint(p, scaleX, scaleY, offsetX, offsetY));
    outline.push_back(outline.front());
    raster.DrawPolyline(outline);
    seedX = outline[0].x;
    seedY = outline[0].y;
    return true;
}

bool COverlayPolyline::GetMaskRect(OverlayRect& rect) {
    // Two points enclose no area, so there is no mask.
    if (!ClosedAndFinished() || m_points.size() < 3)
        return false;
    rect = BoxAroundAll(m_points);
    return true;
}

std::uint32_t COverlayPolyline::GetRecordSize() {
    // Three points give 204 + 4 + 3 * 16 = 256 bytes.
    return PointListRecordSize(std::uint32_t(m_points.size()));
}

bool COverlayPolyline::WriteRecord(std::span<std::byte> buffer) {
    return WritePoints(buffer, CurrentKindCode(), m_points);
}

bool COverlayPolyline::ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) {
    const ElementKindCodes* codes = KindCodesOfType(m_type);
    if (!codes)
        return false;
    // Reading into a local list leaves m_points untouched when the record is rejected.
    std::vector<OverlayPoint> points;
    if (!ReadPoints(record, codes->olderKind, codes->currentKind, scaleX, scaleY, -1, points))
        return false;
    m_points = std::move(points);
    return true;
}

bool COverlayPolyline::EnclosesArea() {
    return m_closed && m_finished;
}

} // namespace ostra
