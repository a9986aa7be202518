// The diagram's layout, its two axes with their tick labels and titles, and the grid.
#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_mapping_p.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostra {
namespace {

// Divides a rectangle between the plot, the tick labels and the titles, then draws the axes and
// the grid into that division. Layout repeats LayoutOnce, thinning ticks between passes, until the
// labels fit or no axis can be thinned further. LayoutOnce leaves the label sizes in XLabelSize
// and YLabelSize, and DrawXAxis and DrawYAxis place labels, ticks and titles by them, so a layout
// has to come before the axes are drawn. The positions from gridLines serve both DrawGrid and the
// key that tells the fast redraw whether its kept background still holds.
struct AxisMeasure {
    QSize labels;        // widest and highest tick label
    double ratio = 0;    // label slots at the smallest spacing
    int titleHeight = 0; // 0 without a visible title
};

bool HasTitle(const CDiagramAxis& axis) {
    return axis.Visible && !axis.Title.IsEmpty();
}

// A hidden axis comes back as zeros, so the sums in LayoutOnce need no special case for its sizes.
AxisMeasure MeasureAxis(CDiagramAxis& axis, const QFont& labelFont, const QFont& titleFont) {
    AxisMeasure m;
    if (!axis.Visible)
        return m;
    m.labels = axis.MeasureTickLabels(labelFont, &m.ratio);
    if (HasTitle(axis)) {
        const std::optional<std::string> title = axis.GetTitleWithUnit(false);
        m.titleHeight =
            platform::MeasureTextExtent(titleFont, title ? title->c_str() : "").height();
    }
    return m;
}

// The last tick whose label shows, or -1.
std::int32_t LastVisibleTick(const CDiagramAxis& axis) {
    // Ticks count as visible only in an unbroken run from 0, the same run that the grid loops
    // walk.
    std::int32_t k = -1;
    while (k + 1 < CDiagramAxis::kMaxTickLabels && axis.IsTickVisible(k + 1))
        ++k;
    return k;
}

} // namespace

// One pass with the ticks as they are. It dereferences both axes, which Layout has checked, and
// may enlarge rect; grew tells in which direction, so that Layout can thin ticks instead of
// accepting the growth.
bool CDiagram::LayoutOnce(QPainter& painter, ChartRect& rect, ChartRect& plot, LayoutGrowth& grew) {
    grew = {};
    CDiagramAxis& xAxis = *XAxis;
    CDiagramAxis& yAxis = *YAxis;
    const QFont dcFont = painter.font();
    const auto labelFont = [&](const CDiagramAxis& a) {
        return UseAxisFonts ? a.CreateLabelFont() : dcFont;
    };
    const auto titleFont = [&](const CDiagramAxis& a) {
        return UseAxisFonts ? a.CreateTitleFont() : dcFont;
    };
    const QFont xLabelFont = labelFont(xAxis);
    const AxisMeasure xm = MeasureAxis(xAxis, xLabelFont, titleFont(xAxis));
    const AxisMeasure ym = MeasureAxis(yAxis, labelFont(yAxis), titleFont(yAxis));
    XLabelSize = xm.labels;
    YLabelSize = ym.labels;
    const int xw = xm.labels.width(), xh = xm.labels.height();
    const int yw = ym.labels.width(), yh = ym.labels.height();

    plot = rect;
    if (HasTitle(xAxis))
        plot.bottom -= xm.titleHeight + xh / 2;
    if (HasTitle(yAxis))
        plot.top += ym.titleHeight + yh / 2;
    const bool xVisible = xAxis.Visible != 0;
    const bool yVisible = yAxis.Visible != 0;
    // The margins mirror what the axis methods draw. With 12-pixel label heights and yw 30, the
    // left margin is 18 + 30 = 48: DrawYAxis ends its labels 12 pixels left of the plot, so the
    // widest one starts at 6. Below, 2 * xh holds the tick marks and the labels.
    if (xVisible && yVisible) {
        plot.top += xh / 2;
        plot.bottom -= 2 * xh;
        plot.right -= yh / 2;
        plot.left += 3 * yh / 2 + yw;
    } else if (xVisible) {
        plot.top += 3;
        plot.bottom -= 2 * xh;
        plot.right -= xh / 2;
    } else if (yVisible) {
        plot.top += yh / 2;
        plot.bottom -= yh;
        plot.right -= 3;
        plot.left += 3 * yh / 2 + yw;
    } else {
        plot.left += 3;
        plot.top += 3;
        plot.right -= 3;
        plot.bottom -= 3;
    }

    // The last X label's right half ends at the old right edge.
    if (const std::int32_t k = LastVisibleTick(xAxis); xVisible && k >= 0) {
        const int w = xAxis.MeasureTickLabel(&xLabelFont, k).width();
        const double v = xAxis.GetTickValue(k);
        const double c = xAxis.ScaledMin, d = xAxis.ScaledMax;
        // A last tick at zero is treated apart and simply gives up half a label. A tick at the
        // scale's start would divide by zero in the other branch, so it changes nothing.
        if (std::fabs(v) < 1e-20) {
            plot.right -= w / 2;
        } else if (v - c != 0) {
            // Solves the tick mapping for the right edge that puts the tick half a label before
            // the old one. With plot 50 to 450, label width 40 and scale 0 to 10, a last tick at
            // 10 gives 380 + 50 = 430, so the label ends at 450. A last tick at 8 gives 1.25 * 380
            // + 50 = 525, and the plot keeps its width because the edge only ever moves left.
            const int r =
                TruncPixel((d - c) / (v - c) * (plot.right - w / 2 - plot.left) + plot.left);
            if (r < plot.right)
                plot.right = r;
        }
    }
    // Room for the labels at their smallest spacing.
    if (const int g = TruncPixel(yh * ym.ratio); g > plot.Height()) {
        // The rectangle grows by just what the plot lacks, which keeps the margins: 12-pixel
        // labels in 10 slots need 120 rows, so a plot 90 high adds 30.
        rect.bottom += g - plot.Height();
        plot.bottom = plot.top + g;
        grew.down = true;
    }
    // The factor 1.5 leaves half a label's width between neighbours: 40-pixel labels in 6 slots
    // need 360 columns.
    if (const int g = TruncPixel(1.5 * (xw * xm.ratio)); g > plot.Width()) {
        rect.right += g - plot.Width();
        plot.right = plot.left + g;
        grew.right = true;
    }

    // Makes a unit equally long on both axes by shrinking one side and centring it. This comes
    // last because it needs the final plot size. For ranges of 10 by 5 in a plot of 400 by 300,
    // the height becomes 5 * 400 / 10 = 200, at rows 50 to 250 if the plot started at 0.
    if (EqualScale) {
        const double rx = xAxis.ScaledMax - xAxis.ScaledMin;
        const double ry = yAxis.ScaledMax - yAxis.ScaledMin;
        if (rx > 0 && ry != 0) {
            if (ry * plot.Width() > rx * plot.Height()) {
                const int w = TruncPixel(rx * plot.Height() / ry);
                // The left edge is computed from the old right edge, so it has to be set before
                // the right one is overwritten.
                plot.left = TruncPixel((plot.left + plot.right - w) / 2.0);
                plot.right = plot.left + w;
            } else {
                const int h = TruncPixel(ry * plot.Width() / rx);
                plot.top = TruncPixel((plot.top + plot.bottom - h) / 2.0);
                plot.bottom = plot.top + h;
            }
        }
    }
    return true;
}

namespace {

// Halves the ticks of a linear axis, down to two and then one; false when it has one left, or
// is logarithmic.
bool ThinTicks(CDiagramAxis& axis) {
    const std::int32_t ticks = axis.ScaleTickCount();
    if (axis.Logarithmic || ticks <= 1)
        return false;
    // Starting from 9, the requested counts are 4, 2 and 1. Each request is lower than the count
    // before, which is what brings the loop in Layout to an end.
    return axis.CalculateScaleWithTicks(ticks > 2 ? std::max(2, ticks / 2) : 1);
}

} // namespace

bool CDiagram::Layout(QPainter& painter, ChartRect& rect, ChartRect& plot, bool /*quiet*/) {
    if (!XAxis || !YAxis)
        return false;
    // A drawing into a rectangle fits it: labels that need more room than the plot has are
    // thinned (fewer ticks) until they fit, and only a single tick's label grows the rectangle.
    // The measure of the smallest rectangle (all zero) keeps the wanted ticks.
    const bool drawing = rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0;
    if (drawing) {
        // The scale is calculated anew first, so that thinning starts over for this rectangle
        // instead of adding to that of an earlier drawing.
        for (CDiagramAxis* axis : {XAxis.get(), YAxis.get()})
            if (axis->DrawnTickCount > 0)
                (void)axis->CalculateScale();
    }
    for (;;) {
        // Each pass works on a copy, so the growth of a pass that is thrown away does not add up
        // in the caller's rectangle.
        ChartRect laidOut = rect;
        LayoutGrowth grew;
        if (!LayoutOnce(painter, laidOut, plot, grew))
            return false;
        // At most one axis is thinned per pass, X before Y, and everything is measured again,
        // since fewer ticks can change the label sizes that both directions depend on. When
        // neither can be thinned, the grown rectangle is accepted.
        const bool thinned =
            drawing && ((grew.right && ThinTicks(*XAxis)) || (grew.down && ThinTicks(*YAxis)));
        if (!thinned) {
            rect = laidOut;
            return true;
        }
    }
}

bool CDiagram::DrawXAxis(QPainter& painter, const ChartRect& plot, const QColor& textColor,
                         bool /*quiet*/) {
    CDiagramAxis& axis = *XAxis;
    const PlotMapping map(plot, axis, *YAxis);
    const int xh = XLabelSize.height();
    painter.save();
    // A hidden axis still gets its line below, drawn with the pen the painter came with.
    if (axis.Visible) {
        const QPen pen = axis.CreateAxisPen();
        if (UseAxisFonts)
            painter.setFont(axis.CreateLabelFont());
        for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels; ++i) {
            const std::optional<std::string> label = axis.GetTickLabel(i);
            if (!label)
                break;
            const double x = map.TickX(axis.GetTickValue(i));
            // Measured with the painter's own font, whichever of the two was chosen above, so the
            // centring fits the text drawn.
            const int cx = platform::MeasureTextExtent(painter.font(), label->c_str()).width();
            painter.setPen(textColor);
            DrawTextAt(painter, TruncPixel(x - cx / 2), plot.bottom + xh, *label);
            painter.setPen(pen);
            DrawLineTo(painter, TruncPixel(x), plot.bottom, TruncPixel(x), plot.bottom + xh / 2);
        }
        // Set again after the loop, because without a first label the loop ends before it has
        // chosen the axis pen.
        painter.setPen(pen);
    }
    // The end pixel of a line is left out, so the extra 1 brings in the plot's last column.
    DrawLineTo(painter, plot.left, plot.bottom, plot.right + 1, plot.bottom);
    if (HasTitle(axis)) {
        if (UseAxisFonts)
            painter.setFont(axis.CreateTitleFont());
        const std::optional<std::string> title = axis.GetTitleWithUnit(false);
        if (!title) {
            // The early exit restores too, to keep the painter's save and restore calls paired.
            painter.restore();
            return ReportChartError(ChartError::kLowMemory, false);
        }
        const int w = platform::MeasureTextExtent(painter.font(), title->c_str()).width();
        painter.setPen(textColor);
        DrawTextAt(painter, (plot.left + plot.right - w) / 2, plot.bottom + 2 * xh, *title);
    }
    painter.restore();
    return true;
}

bool CDiagram::DrawYAxis(QPainter& painter, const ChartRect& plot, const QColor& textColor,
                         bool /*quiet*/) {
    CDiagramAxis& axis = *YAxis;
    const PlotMapping map(plot, *XAxis, axis);
    const int yw = YLabelSize.width(), yh = YLabelSize.height();
    painter.save();
    if (axis.Visible) {
        const QPen pen = axis.CreateAxisPen();
        if (UseAxisFonts)
            painter.setFont(axis.CreateLabelFont());
        for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels; ++i) {
            const std::optional<std::string> label = axis.GetTickLabel(i);
            if (!label)
                break;
            const double y = map.TickY(axis.GetTickValue(i));
            const QSize size = platform::MeasureTextExtent(painter.font(), label->c_str());
            painter.setPen(textColor);
            // Labels are aligned on the right, yh before the plot. With plot.left 48 and yh 12, a
            // label 30 wide starts at 6, and its tick mark runs from 48 towards 42.
            DrawTextAt(painter, plot.left - size.width() - yh, TruncPixel(y - size.height() / 2),
                       *label);
            painter.setPen(pen);
            DrawLineTo(painter, plot.left, TruncPixel(y), plot.left - yh / 2, TruncPixel(y));
        }
        painter.setPen(pen);
    }
    DrawLineTo(painter, plot.left, plot.top, plot.left, plot.bottom + 1);
    if (HasTitle(axis)) {
        if (UseAxisFonts)
            painter.setFont(axis.CreateTitleFont());
        const std::optional<std::string> title = axis.GetTitleWithUnit(false);
        if (!title) {
            painter.restore();
            return ReportChartError(ChartError::kLowMemory, false);
        }
        painter.setPen(textColor);
        // Starts where the widest tick label starts, and lies above the plot in the room
        // LayoutOnce took off the top.
        DrawTextAt(painter, plot.left - yw - yh, plot.top - 3 * yh / 2, *title);
    }
    painter.restore();
    return true;
}

// Needs both axes. The positions are whole pixels, so a scale change that moves no line leaves the
// fast redraw's key unchanged as far as the grid goes.
CDiagram::GridLines CDiagram::gridLines(const ChartRect& plot) const {
    const PlotMapping map(plot, *XAxis, *YAxis);
    GridLines lines;
    for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels && YAxis->IsTickVisible(i); ++i)
        lines.rows.push_back(TruncPixel(map.TickY(YAxis->GetTickValue(i))));
    for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels && XAxis->IsTickVisible(i); ++i)
        lines.columns.push_back(TruncPixel(map.TickX(XAxis->GetTickValue(i))));
    return lines;
}

bool CDiagram::DrawGrid(QPainter& painter, const ChartRect& plot, bool /*quiet*/) {
    const QColor color = ColorFromRef(GridColor);
    // Thin lines of pen style 0 are filled as one-pixel rectangles, except in a recorded picture,
    // where they remain lines. Both forms stop before plot.right or plot.bottom.
    const bool filled = GridPenStyle == 0 && GridWidth <= 1 && !IsRecordedPicture(painter);
    painter.save();
    painter.setPen(MakeChartPen(GridPenStyle, GridWidth, GridColor));
    const auto lying = [&](int y) {
        if (filled)
            painter.fillRect(QRect(plot.left, y, plot.Width(), 1), color);
        else
            DrawLineTo(painter, plot.left, y, plot.right, y);
    };
    const auto upright = [&](int x) {
        if (filled)
            painter.fillRect(QRect(x, plot.top, 1, plot.Height()), color);
        else
            DrawLineTo(painter, x, plot.top, x, plot.bottom);
    };
    const GridLines lines = gridLines(plot);
    for (const int y : lines.rows)
        lying(y);
    for (const int x : lines.columns)
        upright(x);
    // The top and right edges are drawn even without ticks. Together with the two axis lines they
    // close the frame around the plot.
    if (filled) {
        lying(plot.top);
    } else {
        DrawLineTo(painter, plot.left + 1, plot.top, plot.right, plot.top);
    }
    upright(plot.right);
    painter.restore();
    return true;
}

} // namespace ostra
