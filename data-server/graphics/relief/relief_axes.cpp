// The relief's axes on the projected box: where each lies, its ticks and their labels (kept
// apart from every label drawn before in the draw), its title and its red marker.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/relief_axes_p.h>

#include <data-server/core/error_report.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace relief_internal {

namespace {

// Two screen values closer than this count as level.
constexpr double kLevel = 1e-10;

} // namespace

// Screen y grows downwards, so the larger ScreenY is the lower point. Where only one data
// coordinate decides, the two ends are compared with the other coordinates held at 0.
ReliefAxisPlace PlaceReliefAxis(const CReliefProjection& p, int kind) {
    const double x0 = p.RangeMin(0), x1 = p.RangeMax(0);
    const double y0 = p.RangeMin(1), y1 = p.RangeMax(1);
    const double z0 = p.RangeMin(2), z1 = p.RangeMax(2);
    ReliefAxisPlace place;
    if (kind == ReliefAxis::kX + 1) {
        // The y end lower on the screen; when level, the one further left.
        const double sy0 = p.ScreenY(0, y0, 0), sy1 = p.ScreenY(0, y1, 0);
        // With sy0 = 300 and sy1 = 120 the y0 edge is lower and is taken. The tolerance keeps
        // rounding noise from deciding between two edges that are practically level.
        place.edgeY = std::fabs(sy0 - sy1) < kLevel
                          ? (p.ScreenX(0, y0, 0) <= p.ScreenX(0, y1, 0) ? y0 : y1)
                          : (sy0 > sy1 ? y0 : y1);
        place.from = {x0, place.edgeY, z0};
        place.to = {x1, place.edgeY, z0};
        // If the middle of the box projects to the left of the chosen edge, the free space is on
        // the right, and the labels go there.
        place.labelsRight = p.ScreenX(0, (y0 + y1) / 2, 0) < p.ScreenX(0, place.edgeY, 0);
        return place;
    }
    if (kind == ReliefAxis::kY + 1) {
        const double sy0 = p.ScreenY(x0, 0, 0), sy1 = p.ScreenY(x1, 0, 0);
        place.edgeX = std::fabs(sy0 - sy1) < kLevel
                          ? (p.ScreenX(x0, 0, 0) <= p.ScreenX(x1, 0, 0) ? x0 : x1)
                          : (sy0 > sy1 ? x0 : x1);
        place.from = {place.edgeX, y0, z0};
        place.to = {place.edgeX, y1, z0};
        place.labelsRight = p.ScreenX((x0 + x1) / 2, 0, 0) < p.ScreenX(place.edgeX, 0, 0);
        return place;
    }
    // Despite the names, both tests compare screen x: yLevel means that the two y ends fall on the
    // same screen column, xLevel the same for the x ends. In these cases that direction has no
    // left or right end to choose from.
    const bool yLevel = std::fabs(p.ScreenX(0, y0, 0) - p.ScreenX(0, y1, 0)) < kLevel;
    const bool xLevel = std::fabs(p.ScreenX(x0, 0, 0) - p.ScreenX(x1, 0, 0)) < kLevel;
    if (yLevel) {
        // The y ends share a column, so the lower one is taken, and of the x ends the one further
        // right. The labels then have the box on their left.
        place.edgeY = p.ScreenY(0, y0, 0) > p.ScreenY(0, y1, 0) ? y0 : y1;
        place.edgeX = p.ScreenX(x0, 0, 0) > p.ScreenX(x1, 0, 0) ? x0 : x1;
        place.labelsRight = true;
    } else if (xLevel) {
        place.edgeX = p.ScreenY(x0, 0, 0) > p.ScreenY(x1, 0, 0) ? x0 : x1;
        place.edgeY = p.ScreenX(0, y0, 0) > p.ScreenX(0, y1, 0) ? y0 : y1;
        place.labelsRight = true;
    } else {
        // The leftmost corner, unless it lies higher than the rightmost one.
        const bool x0Left = p.ScreenX(x0, 0, 0) < p.ScreenX(x1, 0, 0);
        const bool y0Left = p.ScreenX(0, y0, 0) < p.ScreenX(0, y1, 0);
        // Choosing the left end in each direction separately gives the leftmost corner of the
        // base; the two other ends together give the rightmost corner.
        const double xL = x0Left ? x0 : x1, xR = x0Left ? x1 : x0;
        const double yL = y0Left ? y0 : y1, yR = y0Left ? y1 : y0;
        // With the left corner at screen y 200 and the right one at 260, the left one lies higher,
        // so the axis moves to the right corner and its labels go right. At equal height the left
        // corner is kept.
        place.labelsRight = p.ScreenY(xL, yL, 0) < p.ScreenY(xR, yR, 0);
        place.edgeX = place.labelsRight ? xR : xL;
        place.edgeY = place.labelsRight ? yR : yL;
    }
    place.from = {place.edgeX, place.edgeY, z0};
    place.to = {place.edgeX, place.edgeY, z1};
    return place;
}

QRect ReliefLabelRect(const ScreenPoint& s, const ScreenPoint& e, int cx, int cy) {
    // Compares the tick's slope with the label's own proportions, multiplied out so that an
    // upright tick needs no division by zero. For a 40 by 10 label and a tick from (100, 100) to
    // (100, 110), 400 > 0 holds: the centre is at y 115 and the rectangle starts at (80, 110),
    // touching the end of the tick.
    if (std::fabs(s.y - e.y) * cx > std::fabs(e.x - s.x) * cy) {
        const double centreY = s.y < e.y ? e.y + cy / 2 : e.y - cy / 2;
        const double lineX = s.x + (centreY - s.y) * (e.x - s.x) / (e.y - s.y);
        return {TruncPixel(lineX - cx / 2), TruncPixel(centreY - cy / 2), cx, cy};
    }
    // The flatter case: for the same label and a tick from (100, 50) to (110, 50) the centre is at
    // (130, 50) and the rectangle starts at (110, 45).
    const double centreX = e.x > s.x ? e.x + cx / 2 : e.x - cx / 2;
    // A tick of no length has no slope; the label is then centred on the height of s instead of
    // dividing by zero.
    const double lineY = e.x == s.x ? s.y : s.y + (centreX - s.x) * (e.y - s.y) / (e.x - s.x);
    return {TruncPixel(centreX - cx / 2), TruncPixel(lineY - cy / 2), cx, cy};
}

QRect ReliefTitleRect(const CLine2d& line, const ScreenPoint& from, const ScreenPoint& to,
                      const ScreenPoint& middle, QSize size, double farthestLabel, bool labelsRight,
                      const ReliefRect& work) {
    const int cx = size.width(), cy = size.height();
    double nx = 0, ny = 0;
    // Half the title's extent plus the farthest label's distance: an extent of 20 and a label
    // reaching 35 move the title's centre 45 away from the line, so that it clears the labels.
    line.Normal(line.Extent({0, 0, cx, cy}) / 2 + farthestLabel, &nx, &ny);
    if (std::fabs(ny) > 1e-9) {
        // Below the axis on the screen.
        if (ny < 0) {
            nx = -nx;
            ny = -ny;
        }
    } else {
        // For an upright line the sign of the normal says nothing about the free side, so
        // labelsRight decides.
        ny = 0;
        nx = labelsRight ? std::fabs(nx) : -std::fabs(nx);
    }
    QRect title(TruncPixel(middle.x + nx - cx / 2.0), TruncPixel(middle.y + ny - cy / 2.0), cx, cy);
    const QRect workRect(work.left, work.top, work.right - work.left, work.bottom - work.top);
    if (!workRect.contains(title)) {
        const ScreenPoint& higher = from.y < to.y ? from : to;
        // With the higher end at (200, 100) and a 60 by 12 title, the left edge goes to 212 on the
        // right side or to 128 on the left, a gap of 12 either way, and the top to 76.
        title.moveTo(TruncPixel(labelsRight ? higher.x + cy : higher.x - cy - cx),
                     TruncPixel(higher.y - 2.0 * cy));
    }
    return title;
}

} // namespace relief_internal

using namespace relief_internal;

namespace {

// The same value as kReliefLowMemory in pseudo3d_renderer_draw_p.h; the two have to change
// together.
constexpr ErrorCodeWord kAxisLowMemory = 0x13007005;
constexpr double kMarkerWidth = 3.0;

// Gives exclusive right and bottom edges, one more than QRect::right() and QRect::bottom() return.
ReliefRect RectOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// The ends are cut to whole pixels once, before both strokes, so that the way back covers the same
// line as the way there.
void CPseudo3dRenderer::TickLine(QPainter& painter, double sx, double sy, double ex, double ey) {
    const int x0 = TruncPixel(sx), y0 = TruncPixel(sy);
    const int x1 = TruncPixel(ex), y1 = TruncPixel(ey);
    // There and back, as the pen leaves each line's last pixel out.
    StrokeLine(painter, x0, y0, x1, y1);
    StrokeLine(painter, x1, y1, x0, y0);
}

// A label that meets one drawn earlier is skipped without an error. The caller can tell only by
// the counter, which then stays the same. A null region turns the test off. With a region shared
// between axes, the axis drawn first keeps its labels.
bool CPseudo3dRenderer::DrawLabel(QPainter& painter, QRegion* region, const QRect& rect,
                                  const std::string& text, std::int32_t& counter) {
    if (region) {
        if (region->intersects(rect))
            return true;
        *region += rect;
    }
    DrawTextAt(painter, rect.left(), rect.top(), text);
    ++counter;
    return true;
}

// kind counts from 1 and m_axes from 0. An axis that does not exist, or a missing projection,
// means there is nothing to draw and is no failure. The order inside matters: the labels come
// first, because the title is placed beyond the farthest of them.
bool CPseudo3dRenderer::DrawAxis(QPainter& painter, std::int32_t kind, const ReliefRect& work,
                                 QRegion* region, double tickLength, bool quiet,
                                 ReliefAxisDrawn* drawn) {
    if (kind < 1 || kind > kAxisCount || !m_axes[std::size_t(kind - 1)] || !m_projection)
        return true;
    const CReliefProjection& p = *m_projection;
    CDiagramAxis& axis = *m_axes[std::size_t(kind - 1)];
    const ReliefAxisPlace place = PlaceReliefAxis(p, kind);
    const double xE = place.edgeX, yE = place.edgeY;
    const double z0 = p.RangeMin(2), z1 = p.RangeMax(2);
    const auto screen = [&](double x, double y, double z) {
        return ScreenPoint{p.ScreenX(x, y, z), p.ScreenY(x, y, z)};
    };
    const ScreenPoint from = screen(place.from[0], place.from[1], place.from[2]);
    const ScreenPoint to = screen(place.to[0], place.to[1], place.to[2]);
    const CLine2d line(from.x, from.y, to.x, to.y);
    // The lower bound keeps the divisions of tickLength below finite when an axis direction is
    // seen almost end on.
    const double lengthX = std::max(p.UnitLengthX(), 1e-9);
    const double lengthY = std::max(p.UnitLengthY(), 1e-9);
    // Ticks and markers point away from the middle of the box.
    const double outY = (p.RangeMin(1) + p.RangeMax(1)) / 2 >= yE ? -1.0 : 1.0;
    // For a box from 0 to 100 with the edge at 0, the middle 50 is not below the edge, so the sign
    // is -1 and the ticks run towards negative x, out of the box.
    const double outX = (p.RangeMin(0) + p.RangeMax(0)) / 2 >= xE ? -1.0 : 1.0;
    const double side = place.labelsRight ? 1.0 : -1.0;

    const QFont labelFont = axis.CreateLabelFont();
    const QFont titleFont = axis.CreateTitleFont();
    painter.save();
    painter.setFont(labelFont);
    // A scale of 0 counts as 1, since the tick values are divided by it.
    const double f = axis.ActiveScale != 0.0 ? axis.ActiveScale : 1.0;
    std::int32_t count = 0;
    std::int32_t lastTick = -1;
    double farthest = 0.0;
    const auto label = [&](const ScreenPoint& s, const ScreenPoint& e, std::int32_t i,
                           const std::string& text) {
        const QSize size = axis.MeasureTickLabel(&labelFont, i);
        const QRect rect = ReliefLabelRect(s, e, size.width(), size.height());
        // Measured before the overlap test, so a skipped label still pushes the title outwards and
        // the title's place does not depend on which labels were drawn.
        farthest = std::max(farthest, line.MaxDistance(RectOf(rect)));
        const std::int32_t before = count;
        (void)DrawLabel(painter, region, rect, text, count);
        // Only a grown counter shows that the label was really drawn; skipped ones are not
        // reported.
        if (drawn && count > before)
            drawn->labels.push_back(rect);
    };
    // The first index without a text ends the ticks; kMaxTickLabels bounds the loop in any case.
    for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels; ++i) {
        const std::optional<std::string> text = axis.GetTickLabel(i);
        if (!text)
            break;
        const double v = axis.GetTickValue(i);
        ScreenPoint s, e;
        if (kind == ReliefAxis::kX + 1) {
            // Takes the displayed value back to a data column: v = 10 with f = 1e6 and a unit of
            // 2e-6 gives 10 / 2 = 5.
            const double x = v / (f * m_unitX);
            s = screen(x, yE, z0);
            // Dividing by the unit length turns the tick's screen length into data units: a length
            // of 6 at 0.5 per row is 12 rows.
            e = screen(x, yE + outY * tickLength / lengthY, z0);
        } else if (kind == ReliefAxis::kY + 1) {
            const double y = v / (f * m_unitY);
            s = screen(xE, y, z0);
            e = screen(xE + outX * tickLength / lengthX, y, z0);
        } else {
            // Undoes scale and offset in reverse order: v = 30, f = 10, an offset of 1 and a scale
            // of 0.5 give (3 - 1) / 0.5 = 4.
            const double z = (v / f - m_intensityOffset) / m_intensityScale;
            s = screen(xE, yE, z);
            // Ticks of the intensity axis run level on the screen and are as long as their label
            // is high; tickLength is not used for them.
            e = {s.x + side * axis.MeasureTickLabel(&labelFont, i).height(), s.y};
        }
        // The tick is drawn even when its label is then skipped for lack of room.
        TickLine(painter, s.x, s.y, e.x, e.y);
        label(s, e, i, *text);
        lastTick = i;
    }
    // An intensity axis that drew one label shows its last tick's label at its top as well.
    if (kind == ReliefAxis::kIntensity + 1 && count == 1 && lastTick >= 0)
        if (const std::optional<std::string> text = axis.GetTickLabel(lastTick)) {
            const ScreenPoint s = screen(xE, yE, z1);
            const ScreenPoint e{s.x + side * axis.MeasureTickLabel(&labelFont, lastTick).height(),
                                s.y};
            // Goes through the same overlap test, so the repeated label may still be left out. No
            // second tick line is drawn for it.
            label(s, e, lastTick, *text);
        }

    painter.setFont(titleFont);
    const std::optional<std::string> title = axis.GetTitleWithUnit(false);
    // Without a title text the marker is left out too. The ticks and labels already drawn stay,
    // and the painter's state has to be restored on this path as well.
    if (!title) {
        (void)ReportError(QuietIf(quiet, kAxisLowMemory));
        painter.restore();
        return true;
    }
    const QSize titleSize = platform::MeasureTextExtent(titleFont, title->c_str());
    const ScreenPoint middle =
        kind == ReliefAxis::kX + 1   ? screen((place.from[0] + place.to[0]) / 2, yE, z0)
        : kind == ReliefAxis::kY + 1 ? screen(xE, (place.from[1] + place.to[1]) / 2, z0)
                                     : screen(xE, yE, (z0 + z1) / 2);
    const QRect titleRect =
        ReliefTitleRect(line, from, to, middle, titleSize, farthest, place.labelsRight, work);
    DrawTextAt(painter, titleRect.left(), titleRect.top(), *title);

    // The marker: a red line from one to three and a half ticks beyond the axis.
    if (MarkerEnabled(kind - 1)) {
        // Already a data coordinate, unlike the tick values, so no unit or scale is applied.
        const double m = MarkerPosition(kind - 1);
        ScreenPoint s, e;
        if (kind == ReliefAxis::kX + 1) {
            // Starts where the ticks end: with a tick length of 6 the marker runs from 6 to 21
            // beyond the axis and does not cover them.
            s = screen(m, yE + outY * tickLength / lengthY, z0);
            e = screen(m, yE + outY * 3.5 * tickLength / lengthY, z0);
        } else if (kind == ReliefAxis::kY + 1) {
            s = screen(xE + outX * tickLength / lengthX, m, z0);
            e = screen(xE + outX * 3.5 * tickLength / lengthX, m, z0);
        } else {
            s = screen(xE, yE, m);
            // The intensity marker differs: it starts on the axis itself and runs level for one
            // title height towards the labels.
            e = {s.x + side * titleSize.height(), s.y};
        }
        // The red pen is dropped by the restore() below, so it does not reach the next thing
        // drawn.
        painter.setPen(QPen(QColor(255, 0, 0), kMarkerWidth));
        TickLine(painter, s.x, s.y, e.x, e.y);
    }
    painter.restore();
    if (drawn) {
        drawn->title = titleRect;
        drawn->count = count;
    }
    return true;
}

} // namespace ostra
