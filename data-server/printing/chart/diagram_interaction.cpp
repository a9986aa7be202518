// The diagram between two full drawings: the rubber-band zoom, the two marker lines and the
// labelled X positions.
#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_mapping_p.h>
#include <data-server/printing/chart/direct_image_target.h>

#include <platform/base/cformat.h>

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

namespace ostra {
namespace {

// Turns mouse input into shared state that the drawing methods read later: the zoom corners and
// outline, the two marker indices and the axes' display ranges. MouseMode decides where a press or
// move goes: in kMouseZoom it stretches the outline, which OnLButtonUp converts into new ranges,
// and in the marker modes TrackMarker moves the marker that the mode names. The handlers draw
// nothing themselves. They work against PlotRect, while the plot's drawing methods take the plot
// they are given. Pixel positions come from PlotMapping, which needs both axes, so each path
// checks for them first.
constexpr std::uint32_t kLeftMarkerColor = 0x0000FF;
constexpr std::uint32_t kRightMarkerColor = 0xFF0000;
constexpr int kMarkerGrabPixels = 5;
constexpr int kLabelHitPixels = 4;

// The corners may come in any order: a drag from (50, 40) to (20, 10) gives left 20, top 10, right
// 50, bottom 40.
ChartRect Normalised(const std::array<std::int32_t, 4>& p) {
    return {std::min(p[0], p[2]), std::min(p[1], p[3]), std::max(p[0], p[2]), std::max(p[1], p[3])};
}

// On a logarithmic axis zero and negative values become -100, the logarithm of the floor 1e-100,
// so no infinity gets into the pixel arithmetic.
double ToAxis(const CDiagramAxis& axis, double v) {
    return axis.Logarithmic ? std::log10(std::max(v, 1e-100)) : v;
}

double FromAxis(const CDiagramAxis& axis, double v) {
    return axis.Logarithmic ? std::pow(10.0, v) : v;
}

// The top row of the labelled positions' lines: the bottom 5 % of the plot.
int LabelTop(const ChartRect& plot) {
    // Drawing and hit test both take the row from here, so a label answers the mouse where its
    // line is. For top 10 and bottom 215 it is 0.5 + 204.25 = 204.75, cut to 204.
    return static_cast<int>(0.05 * plot.top + 0.95 * plot.bottom);
}

} // namespace

bool CDiagram::OnLButtonDown(std::int32_t x, std::int32_t y) {
    if (MouseMode == kMouseZoom) {
        ZoomPoints = {x, y, x, y};
        ZoomRect = {x, y, x, y};
        return true;
    }
    // A press passes grab as true, so it may switch MouseMode to the nearer marker before moving
    // it.
    return TrackMarker(x, y, true);
}

bool CDiagram::OnMouseMove(std::int32_t x, std::int32_t y) {
    if (MouseMode == kMouseZoom) {
        // Only the second corner follows the mouse. The first stays as pressed, and the sorting
        // goes into ZoomRect alone, because sorting ZoomPoints would lose the anchor once the drag
        // crosses it.
        ZoomPoints[2] = x;
        ZoomPoints[3] = y;
        ZoomRect = Normalised(ZoomPoints);
        return true;
    }
    // Without grab the marker chosen at the press is kept, even when the drag passes over the
    // other one.
    return TrackMarker(x, y, false);
}

bool CDiagram::OnLButtonUp(std::int32_t x, std::int32_t y) {
    if (MouseMode != kMouseZoom)
        return false;
    if (!XAxis || !YAxis) {
        ZoomRect = {};
        return false;
    }
    ZoomPoints[2] = x;
    ZoomPoints[3] = y;
    const ChartRect zoom = Normalised(ZoomPoints);
    const ChartRect& plot = PlotRect;
    // Both sides must span more than 2 pixels: 100 to 103 counts, 100 to 102 does not. A click or
    // a flat drag leaves both ranges alone but still clears the outline and returns true.
    if (zoom.left + 2 < zoom.right && zoom.top + 2 < zoom.bottom) {
        // Fractions of the plot, applied to the displayed range (in decades on a log axis).
        const auto apply = [](CDiagramAxis& axis, double low, double high) {
            // Both ends are read before either is written, since the new limits are fractions of
            // the old range. Fractions 0.25 to 0.5 turn a linear 0 to 200 into 50 to 100, and a
            // logarithmic 1 to 10000 (0 to 4 decades) into 10 to 100.
            const double lo = ToAxis(axis, axis.GetDisplayMin());
            const double hi = ToAxis(axis, axis.GetDisplayMax());
            const double span = hi - lo;
            axis.DisplayMin = FromAxis(axis, lo + low * span);
            axis.DisplayMax = FromAxis(axis, lo + high * span);
            axis.CalculateScale();
        };
        if (plot.Width() != 0)
            apply(*XAxis, double(zoom.left - plot.left) / plot.Width(),
                  double(zoom.right - plot.left) / plot.Width());
        // Rows grow downwards and values upwards, so the outline's bottom gives the low end. With
        // the plot at rows 100 to 300 and the outline at 150 to 200, low is 100 / 200 = 0.5 and
        // high is 150 / 200 = 0.75.
        if (plot.Height() != 0)
            apply(*YAxis, double(plot.bottom - zoom.bottom) / plot.Height(),
                  double(plot.bottom - zoom.top) / plot.Height());
    }
    ZoomRect = {};
    return true;
}

void CDiagram::ResetZoom() {
    for (CDiagramAxis* axis : {XAxis.get(), YAxis.get()})
        if (axis != nullptr) {
            axis->DisplayMin = axis->FullMin;
            axis->DisplayMax = axis->FullMax;
            axis->CalculateScale();
        }
}

bool CDiagram::DrawZoomRect(QPainter& painter) {
    return DrawZoomRectOnDC(ZoomRect, painter);
}

// Returns false, with nothing drawn, for an empty rectangle. The caller passes coordinates already
// shifted to the painter's drawing.
bool CDiagram::DrawZoomRectOnDC(const ChartRect& r, QPainter& painter) {
    if (r.IsEmpty())
        return false;
    painter.save();
    // On an image the outline inverts what is below it, so it shows on light and dark alike. A
    // pixel touched twice would turn back to its old colour, which is why the sides must not share
    // corners.
    if (IsMemoryImage(painter))
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(MakeChartPen(0, 1, 0));
    // Each side from its corner up to, not including, the next corner: every pixel once.
    DrawLineTo(painter, r.left, r.top, r.right, r.top);
    DrawLineTo(painter, r.right, r.top, r.right, r.bottom);
    DrawLineTo(painter, r.right, r.bottom, r.left, r.bottom);
    DrawLineTo(painter, r.left, r.bottom, r.left, r.top);
    painter.restore();
    return true;
}

// Dereferences both axes and the X data unchecked, so callers test all three first. The result is
// not cut to a whole pixel: the hit tests measure from the exact position, and DrawMarkers
// truncates it.
double CDiagram::markerX(const ChartRect& plot, std::int32_t index) const {
    const CDiagramData* x = FirstValidXData();
    const PlotMapping map(plot, *XAxis, *YAxis);
    return map.X(ToAxis(*XAxis, x->GetValue(index)));
}

bool CDiagram::TrackMarker(std::int32_t x, std::int32_t /*y*/, bool grab) {
    const ChartRect& plot = PlotRect;
    const CDiagramData* data = FirstValidXData();
    if (x < plot.left || x >= plot.right || !XAxis || !YAxis || data == nullptr ||
        (MouseMode != kMouseLeftMarker && MouseMode != kMouseRightMarker))
        return false;
    const CDiagramAxis& axis = *XAxis;
    const double perUnit = plot.Width() / (axis.ScaledMax - axis.ScaledMin);
    // Written as a negated comparison so that NaN is refused too, as from a plot of no width over
    // an empty scale (0 / 0). It also keeps the division by perUnit below from blowing up.
    if (!(std::fabs(perUnit) >= 1e-20))
        return false;
    if (grab) {
        // A marker is taken only when it is more than 2 pixels nearer than the other; otherwise
        // the mode stays. With markers at 100 and 110, a press at 103 (3 against 7) takes the left
        // one, while at 104 (4 against 6) the current mode decides. This keeps both reachable when
        // they lie on top of each other.
        const double dl = std::fabs(markerX(plot, LeftMarker) - x);
        const double dr = std::fabs(markerX(plot, RightMarker) - x);
        if (dl + 2 < dr)
            MouseMode = kMouseLeftMarker;
        else if (dl > dr + 2)
            MouseMode = kMouseRightMarker;
    }
    // The data value under x: the inverse of the mapping.
    const double label = axis.ScaledMin + (x - plot.left) / perUnit;
    // The scale factor is a product on a linear axis and a sum of exponents on a logarithmic one.
    // With ActiveScale 1000, label 5 gives 0.005 on a linear axis, and label 2 gives 10^(2 - 3) =
    // 0.1 on a logarithmic one.
    const double value =
        axis.Logarithmic ? std::pow(10.0, label - std::log10(std::max(axis.ActiveScale, 1e-100)))
                         : label / axis.ActiveScale;
    // The marker is kept as a sample index, so it snaps to the nearest data point and stays on it
    // when the zoom changes.
    const std::int32_t index = data->FindNearestIndex(value);
    (MouseMode == kMouseLeftMarker ? LeftMarker : RightMarker) = index;
    return true;
}

// Only answers whether x is less than 5 pixels from a marker and changes nothing. Hidden markers
// do not count here, whereas the grab in TrackMarker measures both.
bool CDiagram::SetCursorOverMarker(std::int32_t x, std::int32_t /*y*/) {
    const ChartRect& plot = PlotRect;
    if (x < plot.left || x >= plot.right || !XAxis || !YAxis || FirstValidXData() == nullptr ||
        (MouseMode != kMouseLeftMarker && MouseMode != kMouseRightMarker))
        return false;
    return (LeftMarkerShown && std::fabs(x - markerX(plot, LeftMarker)) < kMarkerGrabPixels) ||
           (RightMarkerShown && std::fabs(x - markerX(plot, RightMarker)) < kMarkerGrabPixels);
}

void CDiagram::ResetMarkers() {
    const CDiagramData* x = FirstValidXData();
    if (x == nullptr)
        return;
    const std::int32_t a = x->FirstIndex, b = x->LastIndex;
    // The markers go to one and two thirds of the index range: 0 to 99 gives 99 / 3 = 33 and 198 /
    // 3 = 66.
    LeftMarker = (b + 2 * a) / 3;
    RightMarker = (a + 2 * b) / 3;
}

void CDiagram::SetLeftMarker(std::int32_t index) {
    const CDiagramData* x = FirstValidXData();
    // With indices 0 to 99, 150 becomes 99 and -5 becomes 0. Without valid X data the marker is
    // set to 0.
    LeftMarker = x ? std::min(x->LastIndex, std::max(x->FirstIndex, index)) : 0;
}

void CDiagram::SetRightMarker(std::int32_t index) {
    const CDiagramData* x = FirstValidXData();
    RightMarker = x ? std::min(x->LastIndex, std::max(x->FirstIndex, index)) : 0;
}

// Moves the marker to a sample strictly inside the displayed range, walking up past the low limit
// and then down below the high one. This relies on values that rise with the index.
void CDiagram::keepMarkerInView(std::int32_t& marker) {
    const CDiagramData* x = FirstValidXData();
    if (!XAxis || x == nullptr)
        return;
    const CDiagramAxis& axis = *XAxis;
    const double lo = ToAxis(axis, axis.GetDisplayMin());
    const double hi = ToAxis(axis, axis.GetDisplayMax());
    const auto value = [&](std::int32_t i) { return ToAxis(axis, x->GetValue(i)); };
    // The inner maximum keeps the upper bound from falling below the lower one, for which
    // std::clamp is undefined.
    std::int32_t i = std::clamp(marker, x->FirstIndex, std::max(x->FirstIndex, x->LastIndex));
    while (i < x->LastIndex && !(value(i) > lo))
        ++i;
    while (i > x->FirstIndex && !(value(i) < hi))
        --i;
    // The range may lie between two samples, and then the marker stays where it was. For values 0,
    // 10, 20 and a range of 12 to 18, the walk goes up to 20, back to 10, and finds neither
    // inside.
    if (value(i) > lo && value(i) < hi)
        marker = i;
}

void CDiagram::KeepLeftMarkerInView() {
    keepMarkerInView(LeftMarker);
}

void CDiagram::KeepRightMarkerInView() {
    keepMarkerInView(RightMarker);
}

bool CDiagram::DrawMarkers(QPainter& painter, const ChartRect& plot, bool /*quiet*/) {
    if (!LeftMarkerShown && !RightMarkerShown)
        return true;
    if (FirstValidXData() == nullptr || !XAxis || !YAxis)
        return true;
    // On an image that takes direct writes a marker is its column's pixels, set as the painter
    // fills them.
    std::optional<DirectImageTarget> direct = DirectImageTarget::Of(painter);
    const auto draw = [&](std::int32_t index, std::uint32_t color) {
        int x = TruncPixel(markerX(plot, index));
        // A position one column short of the plot is moved onto its first column, so a marker at
        // the low end of a logarithmic axis is not dropped.
        if (XAxis->Logarithmic && x == plot.left - 1)
            x = plot.left;
        if (x < plot.left || x > plot.right)
            return;
        // One pixel wide whatever the line factor, from the bottom up to the top's row.
        noteDrawn(painter, QRect(x - 1, plot.top, 3, plot.Height() + 1));
        if (direct) {
            // Starts one row below the top to match the line, whose end pixel is left out: for top
            // 10 and bottom 110 both cover rows 11 to 110.
            direct->FillRect(QRect(x, plot.top + 1, 1, plot.bottom - plot.top),
                             ColorFromRef(color).rgba());
            return;
        }
        painter.setPen(MakeChartPen(0, 1, color));
        DrawLineTo(painter, x, plot.bottom, x, plot.top);
    };
    if (!direct)
        painter.save();
    if (LeftMarkerShown)
        draw(LeftMarker, kLeftMarkerColor);
    // Drawn second, so it covers the left marker when both fall on the same column.
    if (RightMarkerShown)
        draw(RightMarker, kRightMarkerColor);
    if (!direct)
        painter.restore();
    return true;
}

bool CDiagram::AddXLabel(double value, std::uint32_t color, const char* text) {
    try {
        // Keeps the list sorted by value. A new entry goes behind those of equal value, so
        // GetXLabelText lists their texts in the order they were added.
        const auto at =
            std::upper_bound(XLabels.begin(), XLabels.end(), value,
                             [](double v, const XLabelEntry& entry) { return v < entry.value; });
        XLabels.insert(at, XLabelEntry{value, color, text ? text : ""});
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, false);
    }
    return true;
}

void CDiagram::RemoveXLabels() {
    XLabels.clear();
}

bool CDiagram::DrawXLabels(QPainter& painter, const ChartRect& plot, bool /*quiet*/) {
    // False here also ends the chain in drawPlotOver, so the markers are not drawn either.
    if (FirstValidXData() == nullptr || !XAxis || !YAxis)
        return false;
    if (XLabels.empty())
        return true;
    const PlotMapping map(plot, *XAxis, *YAxis);
    const int width = LineScale >= 0 ? TruncPixel(3 * LineScale) : 3;
    const int top = LabelTop(plot);
    painter.save();
    for (const XLabelEntry& entry : XLabels) {
        // On a logarithmic axis the value is taken as the decade exponent.
        int x = TruncPixel(map.X(entry.value));
        // A label exactly on either edge moves one column inwards instead of being skipped by the
        // test below: in a plot from 50 to 450, 50 becomes 51 and 450 becomes 449.
        if (x == plot.left)
            x = plot.left + 1;
        else if (x == plot.right)
            x = plot.right - 1;
        if (x <= plot.left || x >= plot.right)
            continue;
        painter.setPen(MakeChartPen(0, width, entry.color));
        // Noted with a margin for the pen's thickness, because the next fast redraw may restore
        // only noted pixels. At width 3 this covers x - 4 to x + 4, and 4 rows beyond each end.
        noteDrawn(painter, QRect(x - width - 1, top - width - 1, 2 * width + 3,
                                 plot.bottom - top + 2 * width + 3));
        DrawLineTo(painter, x, plot.bottom, x, top);
    }
    painter.restore();
    return true;
}

std::optional<std::string> CDiagram::GetXLabelText(std::int32_t x, std::int32_t y,
                                                   std::int32_t width,
                                                   std::int32_t precision) const {
    const ChartRect& plot = PlotRect;
    if (!XAxis || !YAxis || XLabels.empty() || x < plot.left || x > plot.right ||
        y < LabelTop(plot) || y > plot.bottom)
        return std::nullopt;
    const PlotMapping map(plot, *XAxis, *YAxis);
    const auto pixel = [&](const XLabelEntry& e) { return TruncPixel(map.X(e.value)); };
    const XLabelEntry* nearest = nullptr;
    // Compares pixels, not values. On a tie the first entry wins, the one with the smaller value.
    for (const XLabelEntry& e : XLabels)
        if (nearest == nullptr || std::abs(pixel(e) - x) < std::abs(pixel(*nearest) - x))
            nearest = &e;
    if (std::abs(pixel(*nearest) - x) > kLabelHitPixels)
        return std::nullopt;
    const std::string unit = XAxis->GetUnitName(true).value_or("");
    std::string text;
    for (const XLabelEntry& e : XLabels) {
        // Labels sharing the nearest one's column each add a line, and those without text are
        // skipped. The result can therefore be an empty string, unlike nullopt, which means no
        // label was hit.
        if (pixel(e) != pixel(*nearest) || e.text.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += platform::formatC("%*.*lf %s : %s", width, precision, e.value * XAxis->ActiveScale,
                                  unit.c_str(), e.text.c_str());
    }
    // The limit counts bytes, so the cut can fall inside a line.
    if (text.size() > 1024)
        text.resize(1024);
    return text;
}

} // namespace ostra
