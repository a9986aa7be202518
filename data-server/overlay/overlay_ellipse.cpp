// The ellipse element.
#include <data-server/overlay/overlay_ellipse.h>

#include <data-server/overlay/outline_raster.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_record_layout.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {
namespace {

// Builds an ellipse from its centre and two axis ends and turns it into four Bezier segments for
// drawing, hit tests, boxes, lengths and outlines. Clicks come in through AddPoint, drags through
// SetKnot and stored data through ReadRecord; these refresh the mirrored ends and the radii, and
// readers compute the curve afresh from m_points. m_count is the shared stage: it goes from 0 to 3
// while clicking, but a full record loads it as 5, so code that needs a whole ellipse tests for at
// least 3.
enum Index { kC, kA, kB, kA2, kB2 };

OverlayPoint mirror(OverlayPoint c, OverlayPoint p) {
    return {2 * c.x - p.x, 2 * c.y - p.y};
}

} // namespace

COverlayEllipse::COverlayEllipse()
    : COverlayElement(OverlayFamily::kMultiClick, OverlayStringId::kKindEllipse) {
    SetType(kType);
}

// A Bezier segment stays within the hull of its control points, so their box holds the curve
// without solving for its extremes. P12 repeats P0 and is left out.
OverlayRect COverlayEllipse::CurveBox() const {
    const BezierPoints p = ComputeBezierPoints(m_points);
    return BoxAroundAll(std::span(p).first(12));
}

// Must follow a change of A or B alone, since the curve is built from the stored mirrors and would
// lose its symmetry if they lagged.
void COverlayEllipse::MirrorAxisEnds() {
    m_points[kA2] = mirror(m_points[kC], m_points[kA]);
    m_points[kB2] = mirror(m_points[kC], m_points[kB]);
}

// With c = (100, 100), A = (120, 100) and B = (100, 120), B − B' is 40 in y and 5/18 of it is
// 11.1, so P1 = (120, 111) and likewise P2 = (111, 120). The differences span a full axis, hence a
// factor half of 5/9.
COverlayEllipse::BezierPoints COverlayEllipse::ComputeBezierPoints(const Points& p) {
    constexpr double k = 5.0 / 18;
    const OverlayPoint a = p[kA], b = p[kB], a2 = p[kA2], b2 = p[kB2];
    // from + trunc(k·(to − away)), coordinate by coordinate.
    const auto offset = [](OverlayPoint from, OverlayPoint to, OverlayPoint away) {
        return OverlayPoint{from.x + TruncToInt(k * (to.x - away.x)),
                            from.y + TruncToInt(k * (to.y - away.y))};
    };
    const OverlayPoint start{double(TruncToInt(a.x)), double(TruncToInt(a.y))};
    return {start, offset(a, b, b2),  offset(b, a, a2),  b,  offset(b, a2, a),  offset(a2, b, b2),
            a2,    offset(a2, b2, b), offset(b2, a2, a), b2, offset(b2, a, a2), offset(a, b2, b),
            start};
}

// A null point asks to end the drawing, which succeeds once three knots are set. Completion goes
// out through finished, which may be null; the return value tells whether the click was accepted
// and the measurement succeeded.
bool COverlayEllipse::AddPoint(const OverlayPoint* point, bool* finished) {
    bool out = false;
    if (!point) {
        m_finished = m_count > 2;
        if (m_finished)
            --m_count;
        out = m_finished;
    } else {
        const OverlayPoint c = m_points[kC];
        switch (m_count) {
        case 0:
            m_points.fill(*point);
            m_label = *point;
            m_count = 1;
            break;
        case 1: {
            const OverlayPoint a = *point;
            m_points[kA] = a;
            // Until B is clicked it is A turned a quarter about the centre, which gives a circle:
            // c = (100, 100) and A = (130, 110) give B = (90, 130).
            m_points[kB] = {c.x - (a.y - c.y), c.y + (a.x - c.x)};
            MirrorAxisEnds();
            m_r1 = m_r2 = Distance(a, c);
            m_count = 2;
            break;
        }
        case 2: {
            const OverlayPoint b = *point;
            m_points[kB] = b;
            m_r1 = Distance(m_points[kA], c);
            m_r2 = Distance(b, c);
            // A swings to stay perpendicular to B at distance r1: c = (100, 100), r1 = 50 and B =
            // (100, 130) give A = (150, 100). A click on the centre has no direction and makes r2
            // zero, so A is kept instead of dividing by it.
            if (!(b == c))
                m_points[kA] = {c.x + m_r1 * (b.y - c.y) / m_r2, c.y + m_r1 * (c.x - b.x) / m_r2};
            MirrorAxisEnds();
            m_count = 3;
            break;
        }
        case 3:
            // This click ends the drawing; its position is not used.
            m_finished = true;
            out = true;
            break;
        default:
            return CannotSetKnot();
        }
    }
    if (finished)
        *finished = out;
    return m_measureFlags == 0 || UpdateMeasurement();
}

bool COverlayEllipse::SetKnot(std::int32_t knot, OverlayPoint point) {
    if (m_count == 0 || knot < 0 || knot > 5)
        return CannotMoveKnot();
    // Knot 0 stands for the last counted one, so the end just clicked can be dragged on. Knot 1
    // matches neither branch below and leaves the points alone.
    const std::int32_t k = knot == 0 ? m_count : knot;
    const OverlayPoint c = m_points[kC];
    if (k == 3 || k == 5) {
        const OverlayPoint b = point;
        m_points[kB] = b;
        // Only the dragged axis gets a new radius. The other end is placed from its stored radius,
        // not from its truncated position, so rounding does not add up over many drags: c = (100,
        // 100), r1 = 21 and B = (130, 140) put A at (116, 87) while r1 stays 21.
        m_r2 = Distance(b, c);
        if (!(b == c))
            m_points[kA] = {double(TruncToInt(c.x + m_r1 * (b.y - c.y) / m_r2)),
                            double(TruncToInt(c.y + m_r1 * (c.x - b.x) / m_r2))};
        MirrorAxisEnds();
    } else if (k == 2 || k == 4) {
        const OverlayPoint a = point;
        m_points[kA] = a;
        m_r1 = Distance(a, c);
        // The signs are the reverse of the turn above, so the ellipse keeps its orientation
        // whichever axis is dragged.
        if (!(a == c))
            m_points[kB] = {double(TruncToInt(c.x - m_r2 * (a.y - c.y) / m_r1)),
                            double(TruncToInt(c.y + m_r2 * (a.x - c.x) / m_r1))};
        MirrorAxisEnds();
    }
    return m_measureFlags == 0 || UpdateMeasurement();
}

bool COverlayEllipse::Move(double dx, double dy) {
    m_label.x += dx;
    m_label.y += dy;
    // A grabbed label moves alone. Shifting the five points by the same amount keeps mirrors and
    // radii valid, so neither is recomputed.
    if (m_count > 1 && !m_labelGrabbed)
        for (OverlayPoint& p : m_points)
            p = {p.x + dx, p.y + dy};
    return true;
}

std::int32_t COverlayEllipse::HitPart(OverlayPoint point, double* distance) {
    // The centre is no knot to grab: a click there moves the whole ellipse.
    const std::size_t knots = m_count >= 3 ? 4 : m_count == 2 ? 1 : 0;
    const std::int32_t hit = NearestKnot(point, std::span(m_points).subspan(1, knots), distance);
    // The span began at A, so a hit is shifted by one to the knot numbers of SetKnot, where A is
    // 2.
    return hit == 0 ? 0 : hit + 1;
}

double COverlayEllipse::GetDistance(OverlayPoint point) {
    double d = kNoHit;
    if (m_count > 1) {
        const BezierPoints p = ComputeBezierPoints(m_points);
        for (std::size_t s = 0; s < 4; ++s)
            d = std::min(d, DistanceToBezierSegment(point, &p[3 * s]));
    }
    return AdjustForLabel(point, d);
}

bool COverlayEllipse::GetBoundingRect(OverlayRect& rect, bool) {
    if (LabelShown())
        rect = kWholeRange;
    else if (m_count == 0)
        rect = {};
    else if (m_count == 1)
        rect = BoxAround(m_points[kC]);
    else
        rect = CurveBox();
    return true;
}

bool COverlayEllipse::GetKnot(std::int32_t index, OverlayPoint& point) {
    if (index < 0 || index >= m_count || index > 4)
        return false;
    point = m_points[std::size_t(index)];
    return true;
}

bool COverlayEllipse::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                           bool selected) {
    bool drawn = DrawLabel(painter, transform);
    if (m_count < 1)
        return drawn;
    Points window;
    std::transform(m_points.begin(), m_points.end(), window.begin(),
                   [&](OverlayPoint p) { return MapToWindow(transform, p); });
    // The points are mapped before the curve is built, so the offsets are truncated in window
    // pixels here, whereas DrawOutline truncates them in image pixels and then scales.
    const BezierPoints curve = ComputeBezierPoints(window);
    std::array<IntPoint, 13> points;
    std::transform(curve.begin(), curve.end(), points.begin(), TruncPoint);
    // The painter is called before drawn is tested, so a failed part does not stop the parts after
    // it.
    drawn = painter.DrawPolyBezier(points, m_color, m_penWidth) && drawn;
    if (selected && m_count > 1)
        for (const std::size_t i : {0, 3, 6, 9})
            drawn = painter.DrawHandle(points[i], m_handleSize, m_color) && drawn;
    return drawn;
}

double COverlayEllipse::Perimeter() const {
    const BezierPoints p = ComputeBezierPoints(m_points);
    double perimeter = 0;
    for (std::size_t s = 0; s < 4; ++s) {
        const double chord = Distance(p[3 * s], p[3 * s + 3]);
        // Segments collapsed to a point, extremely long ones and NaN chords fail this test and add
        // nothing.
        if (chord >= 1e-20 && chord <= 1e10)
            perimeter += SampledBezierLength(&p[3 * s], m_pixelSizeX, m_pixelSizeY);
    }
    return perimeter;
}

bool COverlayEllipse::UpdateMeasurement() {
    const std::int32_t flags = BeginMeasurement(MeasureFlag::kLength | MeasureFlag::kArea);
    if (!PixelAreaMeasurable())
        return true;
    if (m_count < 2)
        return false;
    const double perimeter = Perimeter();
    bool written = true;
    if (flags & MeasureFlag::kLength)
        written = AppendMeasurement(kLengthFormat, perimeter * 1e6) && written;
    // The area comes from the stored radii, not from the curve: r1 = 30 and r2 = 20 at pixels of
    // 1e-6 m give 600π, about 1885 square micrometres.
    if (flags & MeasureFlag::kArea)
        written = AppendMeasurement(kAreaFormat, std::abs(std::numbers::pi * m_r1 * m_r2 *
                                                          m_pixelSizeX * m_pixelSizeY) *
                                                     1e12) &&
                  written;
    return written;
}

bool COverlayEllipse::GetCenterAndSize(double& cx, double& cy, double& width, double& height) {
    if (m_count < 3)
        return false;
    const BezierPoints p = ComputeBezierPoints(m_points);
    return CenterAndSizeOf(std::span(p).first(12), cx, cy, width, height);
}

bool COverlayEllipse::SetCenterAndSize(double cx, double cy, double width, double height) {
    double ox = 0, oy = 0, ow = 0, oh = 0;
    if (!GetCenterAndSize(ox, oy, ow, oh))
        return false;
    // The stored radii stay: the area text and later knot moves go on using them.
    FitPointsToBox(m_points, ox, oy, ow, oh, cx, cy, width, height);
    return true;
}

bool COverlayEllipse::DrawOutline(OutlineRaster& raster, double scaleX, double scaleY,
                                  double offsetX, double offsetY, std::int32_t& seedX,
                                  std::int32_t& seedY) {
    if (!m_finished || m_count < 3)
        return false;
    const BezierPoints curve = ComputeBezierPoints(m_points);
    std::array<IntPoint, 13> points;
    std::transform(curve.begin(), curve.end(), points.begin(), [&](OverlayPoint p) {
        return ScaledPoint(p, scaleX, scaleY, offsetX, offsetY);
    });
    raster.DrawPolyBezier(points);
    // The seed is the first curve point, so it lies on the outline itself.
    seedX = points[0].x;
    seedY = points[0].y;
    return true;
}

bool COverlayEllipse::GetMaskRect(OverlayRect& rect) {
    if (m_count < 3)
        return false;
    rect = CurveBox();
    return true;
}

std::uint32_t COverlayEllipse::GetRecordSize() {
    return kEllipseRecordSize;
}

bool COverlayEllipse::WriteRecord(std::span<std::byte> buffer) {
    // Has to run first, so that the smaller count stored below is the one that stands.
    if (!WritePoints(buffer, CurrentKindCode(), m_points))
        return false;
    // The five points always stand in the record; an ellipse of fewer knots (its centre alone, or
    // its centre and one axis end) lists only those, so that it reads back as it was.
    if (m_count == 1 || m_count == 2)
        RecordWriter(buffer).Store(kCurrentRecordLayout.data, m_count);
    return true;
}

bool COverlayEllipse::ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) {
    const ElementKindCodes* codes = KindCodesOfType(kType);
    std::vector<OverlayPoint> points;
    if (!ReadPoints(record, codes->olderKind, codes->currentKind, scaleX, scaleY, 5, points))
        return false;
    std::copy(points.begin(), points.end(), m_points.begin());
    m_count = std::int32_t(points.size());
    // Fewer knots: the points not listed follow from them as the clicks that made them set them.
    const OverlayPoint c = m_points[kC];
    if (m_count == 1)
        m_points.fill(c);
    else if (m_count == 2)
        m_points[kB] = {c.x - (m_points[kA].y - c.y), c.y + (m_points[kA].x - c.x)};
    // Mirrors and radii are worked out from c, A and B whatever the record lists, so a reload
    // after SetCenterAndSize yields radii that match the resized points.
    MirrorAxisEnds();
    m_r1 = Distance(m_points[kA], m_points[kC]);
    m_r2 = Distance(m_points[kB], m_points[kC]);
    return true;
}

bool COverlayEllipse::EnclosesArea() {
    return m_finished;
}

} // namespace ostra
