// The diagram's curves: the visible index range, the clipped connecting line, the point
// symbols and bars, and the legend sample of a curve.
#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_mapping_p.h>
#include <data-server/printing/chart/direct_image_target.h>
#include <data-server/printing/chart/segment_clip.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ostra {
namespace {

// A polyline is drawn once it holds this many points, so that no call gets too long.
constexpr std::size_t kPolylineChunk = 1000;
// A polyline holds at most one point more before it is drawn.
constexpr std::size_t kPolylineRoom = kPolylineChunk + 2;
// The most points whose X the curves of one X series share.
constexpr std::int32_t kMostSharedXs = 1 << 20;

double DiagramCurvesAxisValue(const CDiagramAxis& axis, double v) {
    return axis.Logarithmic ? std::log10(std::max(v, 1e-100)) : v;
}

double AxisValueOf(const CDiagramAxis& axis, const CDiagramData& data, std::int32_t i) {
    return DiagramCurvesAxisValue(axis, data.GetValue(i));
}

// An axis' mapping of data values to pixels held in plain numbers, so that loops over points
// keep it in registers while they store what they make; the arithmetic is AxisValue and then
// PlotMapping::X or Y, step for step, with the unit scale's logarithm taken once.
class AxisPixels {
public:
    AxisPixels(const ChartRect& plot, const CDiagramAxis& axis, bool vertical)
        : m_origin(vertical ? plot.bottom : plot.left),
          m_extent(vertical ? plot.Height() : plot.Width()), m_min(axis.ScaledMin),
          m_range(axis.ScaledMax - axis.ScaledMin), m_scale(axis.ActiveScale),
          m_logarithmic(axis.Logarithmic != 0),
          m_logScale(m_logarithmic ? std::log10(std::max(axis.ActiveScale, 1e-100)) : 0.0),
          m_vertical(vertical) {}
    double operator()(double value) const {
        const double t =
            m_logarithmic ? std::log10(std::max(value, 1e-100)) + m_logScale : value * m_scale;
        return m_vertical ? m_origin - (t - m_min) * m_extent / m_range
                          : m_origin + (t - m_min) * m_extent / m_range;
    }

private:
    std::int32_t m_origin;
    std::int32_t m_extent;
    double m_min;
    double m_range;
    double m_scale;
    bool m_logarithmic;
    double m_logScale; // log10 of the unit scale on a logarithmic axis
    bool m_vertical;
};

// The rows of the whole numbers lowest ... highest on a plot, kept while the plot's rows and the
// Y axis stay (`key`): a drawing of the same curves again looks its rows up. A curve whose
// values lie outside them grows the table.
struct CurveRowTable {
    using Key = std::array<double, 7>;
    static constexpr std::int64_t kMostValues = 65536;

    bool Holds(const Key& k, std::int32_t lo, std::int32_t hi) const {
        return !rows.empty() && k == key && lo >= lowest && hi <= highest;
    }
    void Make(const Key& k, std::int32_t lo, std::int32_t hi, const AxisPixels& map,
              const ChartRect& plot) {
        if (!rows.empty() && k == key &&
            std::int64_t{std::max(hi, highest)} - std::min(lo, lowest) < kMostValues) {
            lo = std::min(lo, lowest);
            hi = std::max(hi, highest);
        }
        key = k;
        lowest = lo;
        highest = hi;
        const auto n = static_cast<std::size_t>(hi - lo) + 1;
        rows.resize(n);
        pixels.resize(n);
        offBefore.resize(n + 1);
        const double top = plot.top, bottom = plot.bottom;
        offBefore[0] = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double row = map(lo + static_cast<double>(i));
            const bool onPlot = row >= top && row <= bottom;
            rows[i] = row;
            pixels[i] = onPlot ? static_cast<int>(row) : 0;
            offBefore[i + 1] = offBefore[i] + (onPlot ? 0 : 1);
        }
    }
    // Whether the `count` values from `offset` on all lie on the plot.
    bool OnPlot(std::size_t offset, std::size_t count) const {
        return offBefore[offset + count] == offBefore[offset];
    }

    Key key{};
    std::int32_t lowest = 0;
    std::int32_t highest = -1;
    std::vector<double> rows;             // by value - lowest
    std::vector<int> pixels;              // those truncated, where they lie on the plot
    std::vector<std::uint32_t> offBefore; // the values off the plot below each
};

// The pixel rows of a curve's values. A series of whole numbers with fewer distinct values than
// points (an 8- or 12-bit line of thousands of samples) takes each value's row from a table,
// made once for the plot's rows and the axis and kept from one drawing to the next.
class CurveYs {
public:
    CurveYs(const PlotMapping& map, const CDiagramAxis& axis, const CDiagramData& y, std::int32_t u,
            std::int32_t v, CurveRowTable& kept)
        : m_y(y), m_map(map.Plot(), axis, true) {
        if (y.Values != nullptr && y.ValueType == kValueDoubles)
            m_doubles = static_cast<const double*>(y.Values);
        if (y.IsImplicit() || y.ValueType == kValueDoubles || v - u < kLeastPoints)
            return;
        const auto [lo, hi] = y.ValueType == kValueBytes
                                  ? Extremes(static_cast<const std::uint8_t*>(y.Values), u, v)
                                  : Extremes(static_cast<const std::int32_t*>(y.Values), u, v);
        if (hi - lo >= (v - u + 1) / 2 || hi - lo >= kMostValues)
            return;
        const auto lowest = static_cast<std::int32_t>(lo), highest = static_cast<std::int32_t>(hi);
        const CurveRowTable::Key key = RowKey(map.Plot(), axis);
        if (!kept.Holds(key, lowest, highest))
            kept.Make(key, lowest, highest, m_map, map.Plot());
        m_lowest = lowest;
        m_count = static_cast<std::size_t>(highest - lowest) + 1;
        m_offset = static_cast<std::size_t>(lowest - kept.lowest);
        m_kept = &kept;
    }
    // The rows of the points u ... v into `rows` (by index - u): in a loop of their own, so that
    // the divisions of many points overlap.
    void Rows(std::int32_t u, std::int32_t v, std::vector<double>& rows) const {
        rows.resize(static_cast<std::size_t>(v - u) + 1);
        double* out = rows.data();
        if (m_doubles != nullptr) {
            const AxisPixels map = m_map;
            for (std::int32_t i = u; i <= v; ++i)
                out[i - u] = map(m_doubles[i]);
            return;
        }
        // The table of the values' rows is looked up straight from the stored samples.
        if (m_kept != nullptr) {
            const double* table = m_kept->rows.data() + m_offset;
            const std::int32_t lowest = m_lowest;
            if (m_y.ValueType == kValueBytes) {
                const auto* values = static_cast<const std::uint8_t*>(m_y.Values);
                for (std::int32_t i = u; i <= v; ++i)
                    out[i - u] = table[values[i] - lowest];
            } else {
                const auto* values = static_cast<const std::int32_t*>(m_y.Values);
                for (std::int32_t i = u; i <= v; ++i)
                    out[i - u] = table[values[i] - lowest];
            }
            return;
        }
        for (std::int32_t i = u; i <= v; ++i)
            out[i - u] = (*this)(i);
    }
    // The rows of the values from Lowest() up as whole pixels when they come from a table and
    // every one of them lies on the plot: the rows a point on the plot truncates to. Null
    // otherwise.
    const int* PlotRows() const {
        if (m_kept == nullptr || !m_kept->OnPlot(m_offset, m_count))
            return nullptr;
        return m_kept->pixels.data() + m_offset;
    }
    std::int32_t Lowest() const { return m_lowest; }
    double operator()(std::int32_t i) const {
        if (m_doubles != nullptr)
            return m_map(m_doubles[i]);
        if (m_kept == nullptr)
            return m_map(m_y.GetValue(i));
        return m_kept->rows[m_offset + static_cast<std::size_t>(
                                           static_cast<std::int32_t>(m_y.GetValue(i)) - m_lowest)];
    }

private:
    template <class T>
    static std::pair<double, double> Extremes(const T* values, std::int32_t u, std::int32_t v) {
        // A plain loop: the compiler makes it vector instructions without a branch a value.
        T lo = values[u], hi = values[u];
        for (std::int32_t i = u + 1; i <= v; ++i) {
            lo = std::min(lo, values[i]);
            hi = std::max(hi, values[i]);
        }
        return {static_cast<double>(lo), static_cast<double>(hi)};
    }
    // Everything a value's row depends on besides the value.
    static CurveRowTable::Key RowKey(const ChartRect& plot, const CDiagramAxis& axis) {
        return {static_cast<double>(plot.top),
                static_cast<double>(plot.bottom),
                static_cast<double>(plot.Height()),
                axis.ScaledMin,
                axis.ScaledMax,
                axis.ActiveScale,
                static_cast<double>(axis.Logarithmic)};
    }

    static constexpr std::int32_t kLeastPoints = 64;
    static constexpr double kMostValues = 65536;
    const CDiagramData& m_y;
    const double* m_doubles = nullptr; // stored doubles, read directly
    const AxisPixels m_map;
    const CurveRowTable* m_kept = nullptr; // holds the rows of m_lowest ... + m_count - 1
    std::int32_t m_lowest = 0;
    std::size_t m_count = 0;
    std::size_t m_offset = 0; // of m_lowest in the table
};

std::int32_t ClampToIndex(double v) {
    constexpr double kLimit = 2147483647.0;
    if (!(v == v))
        return 0;
    return static_cast<std::int32_t>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

// Bar insides and bar edges gathered, then each filled in one call, the insides first; on an
// image that takes direct writes the pixels are set directly.
class BarRectangles {
public:
    BarRectangles(QPainter& painter, QColor fill, QColor edge, WrittenRects* written)
        : m_painter(painter), m_fill(fill), m_edge(edge), m_written(written) {}
    // Whether the last Flush wrote directly (and listed its writes when asked).
    bool WroteDirectly() const { return m_wroteDirectly; }
    void Inside(const QRect& r) { m_insides.push_back(r); }
    void Edge(const QRect& r) { m_edges.push_back(r); }
    void Flush() {
        if (m_insides.empty() && m_edges.empty())
            return;
        m_wroteDirectly = fillDirectly();
        if (m_wroteDirectly) {
            m_insides.clear();
            m_edges.clear();
            return;
        }
        const QPen pen = m_painter.pen();
        const QBrush brush = m_painter.brush();
        m_painter.setPen(Qt::NoPen);
        fill(m_insides, m_fill);
        fill(m_edges, m_edge);
        m_painter.setPen(pen);
        m_painter.setBrush(brush);
    }

private:
    void fill(std::vector<QRect>& rectangles, const QColor& colour) {
        if (rectangles.empty())
            return;
        m_painter.setBrush(colour);
        m_painter.drawRects(rectangles.data(), static_cast<int>(rectangles.size()));
        rectangles.clear();
    }

    bool fillDirectly() {
        if (m_fill.alpha() != 255 || m_edge.alpha() != 255)
            return false;
        std::optional<DirectImageTarget> target = DirectImageTarget::Of(m_painter);
        if (!target)
            return false;
        target->RecordWritesInto(m_written);
        for (const QRect& r : m_insides)
            target->FillRect(r, m_fill.rgba());
        for (const QRect& r : m_edges)
            target->FillRect(r, m_edge.rgba());
        return true;
    }

    QPainter& m_painter;
    QColor m_fill;
    QColor m_edge;
    std::vector<QRect> m_insides;
    std::vector<QRect> m_edges;
    WrittenRects* m_written;
    bool m_wroteDirectly = true;
};

// The sizes of a curve's symbols: half-size e of the common shapes, and the star's diagonal
// half-size d (its upright arms reach d x sqrt 2).
struct SymbolSize {
    int e = 3;
    int d = 3;
};

SymbolSize SymbolSizeOf(int lineWidth, double lineScale) {
    SymbolSize s;
    s.e = lineWidth < 2 ? 3 : lineWidth / 2 + 2;
    s.d = (lineWidth < 2 ? 1 : lineWidth) + 2;
    if (lineScale > 0) {
        s.e = TruncPixel(lineScale * s.e);
        s.d = TruncPixel(lineScale * s.d);
    }
    return s;
}

void DrawDiagonalCross(QPainter& p, int x, int y, int e) {
    DrawLineTo(p, x - e, y - e, x + e + 1, y + e + 1);
    DrawLineTo(p, x + e, y - e, x - e - 1, y + e + 1);
}

void DrawUprightCross(QPainter& p, int x, int y, int e) {
    DrawLineTo(p, x - e, y, x + e + 1, y);
    DrawLineTo(p, x, y - e, x, y + e + 1);
}

void DrawFilledSquare(QPainter& p, int x, int y, int e, const QColor& fill) {
    p.fillRect(QRect(x - e, y - e, 2 * e, 2 * e), fill);
    DrawLineTo(p, x - e, y - e, x - e, y + e);
    DrawLineTo(p, x - e, y + e, x + e, y + e);
    DrawLineTo(p, x + e, y + e, x + e, y - e);
    DrawLineTo(p, x + e, y - e, x - e, y - e);
}

void DrawTriangle(QPainter& p, int x, int y, int e, bool up) {
    const int base = up ? y + e : y - e;
    const QPoint corners[3] = {{x - e, base}, {x + e, base}, {x, up ? y - e : y + e}};
    p.drawPolygon(corners, 3);
}

// One symbol of the table around (x, y); bars are drawn by the curve, dots take the pen's
// colour. The painter holds the curve's pen and, for filled shapes, its brush.
void DrawSymbol(QPainter& p, std::int32_t kind, int x, int y, const SymbolSize& s,
                const QColor& fill) {
    const int e = s.e;
    switch (kind) {
    case kSymbolDots:
        p.fillRect(QRect(x, y, 1, 1), p.pen().color());
        break;
    case kSymbolDiagonalCross:
        DrawDiagonalCross(p, x, y, e);
        break;
    case kSymbolUprightCross:
        DrawUprightCross(p, x, y, e);
        break;
    case kSymbolFilledSquare:
        DrawFilledSquare(p, x, y, e, fill);
        break;
    case kSymbolStar:
        DrawUprightCross(p, x, y, TruncPixel(s.d * std::sqrt(2.0)));
        DrawDiagonalCross(p, x, y, s.d);
        break;
    case kSymbolTriangleUp:
    case kSymbolTriangleDown:
        DrawTriangle(p, x, y, e, kind == kSymbolTriangleUp);
        break;
    case kSymbolIBeam:
        DrawLineTo(p, x - e, y - e, x + e + 1, y - e);
        DrawLineTo(p, x - e, y + e, x + e + 1, y + e);
        DrawLineTo(p, x, y - e, x, y + e + 1);
        break;
    case kSymbolH:
        DrawLineTo(p, x - e, y - e, x - e, y + e + 1);
        DrawLineTo(p, x + e, y - e, x + e, y + e + 1);
        DrawLineTo(p, x - e, y, x + e + 1, y);
        break;
    default:
        break;
    }
}

// Collects the clipped segments of a curve into polylines and draws them. A thin, solid,
// opaque and aliased pen on an image that takes direct writes sets the pixels itself.
class PolylineBuilder {
public:
    // `points` is room for the polyline that the curves of one drawing share; `target` the
    // painter's direct target, looked for at the first curve that can use it.
    // The painter draws with `pen`.
    PolylineBuilder(QPainter& painter, const QPen& pen, WrittenRects* written,
                    std::vector<QPoint>& points,
                    std::optional<std::optional<DirectImageTarget>>& target)
        : m_painter(painter), m_points(points) {
        // Room for the longest polyline before it is drawn, made once for all curves; the
        // points in use are the first m_count.
        if (m_points.size() < kPolylineRoom)
            m_points.resize(kPolylineRoom);
        if (pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 &&
            pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
            !painter.testRenderHint(QPainter::Antialiasing)) {
            if (!target)
                target = DirectImageTarget::Of(painter);
            m_direct = *target;
        }
        if (m_direct)
            m_direct->RecordWritesInto(written);
        m_pixel = pen.color().rgba();
    }
    bool Direct() const { return m_direct.has_value(); }

    // A direct target's curve of whole-number samples u ... v wholly on the plot (at least two),
    // in the chunks the loop over its points draws: their columns by index - u, their rows by
    // value - lowest.
    void DrawTable(const int* columns, const CDiagramData& y, std::int32_t u, std::int32_t v,
                   std::int32_t lowest, const int* rows) {
        for (std::int64_t first = u; first < v;
             first += static_cast<std::int64_t>(kPolylineChunk)) {
            const std::int64_t last =
                std::min(first + static_cast<std::int64_t>(kPolylineChunk), std::int64_t{v});
            const auto count = static_cast<std::size_t>(last - first + 1);
            const int* at = columns + (first - u);
            if (y.ValueType == kValueBytes)
                m_direct->TablePolyline(at, static_cast<const std::uint8_t*>(y.Values) + first,
                                        lowest, rows, count, m_pixel);
            else
                m_direct->TablePolyline(at, static_cast<const std::int32_t*>(y.Values) + first,
                                        lowest, rows, count, m_pixel);
        }
    }

    void Add(const ChartSegment& s, bool endClipped, bool last) {
        const QPoint start(TruncPixel(s.x0), TruncPixel(s.y0));
        if (m_count > 0 && m_points[m_count - 1] != start)
            Flush();
        if (m_count == 0)
            m_points[m_count++] = start;
        m_points[m_count++] = QPoint(TruncPixel(s.x1), TruncPixel(s.y1));
        if (endClipped || last || m_count > kPolylineChunk)
            Flush();
    }
    // A segment wholly on the plot that goes on from the last one drawn: its start is the
    // polyline's last point already.
    bool Continues() const { return m_count > 0; }
    void Extend(QPoint end) {
        m_points[m_count++] = end;
        if (m_count > kPolylineChunk)
            Flush();
    }
    // Extend by the points (columns xs, rows ys) for as long as they lie on the plot, at most
    // count of them and up to the end of the polyline's chunk: how many were taken.
    std::size_t ExtendOnPlot(const double* xs, const double* ys, std::size_t count,
                             const ChartRect& plot) {
        const std::size_t room = kPolylineChunk + 1 - std::min(m_count, kPolylineChunk);
        const std::size_t most = std::min(count, room);
        const double left = plot.left, right = plot.right, top = plot.top, bottom = plot.bottom;
        // Not short-circuited: a block's test has no branch a point.
        const auto onPlot = [=](double x, double y) {
            return (x >= left) & (x <= right) & (y >= top) & (y <= bottom);
        };
        // Blocks of points all on the plot are taken without a test a point.
        constexpr std::size_t kBlock = 8;
        std::size_t taken = 0;
        while (taken + kBlock <= most) {
            int on = 0;
            for (std::size_t k = taken; k < taken + kBlock; ++k)
                on += onPlot(xs[k], ys[k]) ? 1 : 0;
            if (on != static_cast<int>(kBlock))
                break;
            taken += kBlock;
        }
        while (taken < most && onPlot(xs[taken], ys[taken]))
            ++taken;
        QPoint* out = m_points.data() + m_count;
        for (std::size_t k = 0; k < taken; ++k)
            out[k] = QPoint(static_cast<int>(xs[k]), static_cast<int>(ys[k]));
        m_count += taken;
        if (m_count > kPolylineChunk)
            Flush();
        return taken;
    }
    void Flush() {
        if (m_count >= 2) {
            if (m_direct)
                m_direct->Polyline(m_points.data(), m_count, m_pixel);
            else
                m_painter.drawPolyline(m_points.data(), static_cast<int>(m_count));
        }
        m_count = 0;
    }

private:
    QPainter& m_painter;
    std::vector<QPoint>& m_points;
    std::size_t m_count = 0;
    std::optional<DirectImageTarget> m_direct;
    QRgb m_pixel = 0;
};

} // namespace

// What the curves' drawing maps once and keeps from one drawing to the next, and the room they
// share while one drawing lasts.
struct CDiagram::CurvePixels {
    // The plot's X of an X series' points u ... v: for `x` in drawing `drawing`, and for an
    // implicit series while `xKey` holds.
    const CDiagramData* x = nullptr;
    std::uint64_t drawing = 0;
    std::optional<std::array<double, 9>> xKey;
    std::int32_t u = 0;
    std::int32_t v = -1;
    std::vector<double> values; // by index - u
    // The columns those truncate to, when every one lies on the plot; empty otherwise.
    std::vector<int> columns;
    CurveRowTable rowTable;
    // While one drawing lasts: the drawing's number, room for a polyline and rows, and the
    // painter's direct target once looked for (its clip and transform stay while the curves are
    // drawn).
    std::uint64_t drawings = 0;
    std::vector<QPoint> points;
    std::optional<std::optional<DirectImageTarget>> target;
    std::vector<double> rows; // the current curve's rows, by index - u

    // Whether the X values of u ... v of `x` are mapped for this drawing.
    bool HoldsX(const CDiagramData& series, std::int32_t first, std::int32_t last,
                const std::optional<std::array<double, 9>>& key) const {
        if (series.IsImplicit())
            return key && xKey && *key == *xKey && u == first && v == last;
        return x == &series && drawing == drawings && u == first && v == last;
    }
};

void CDiagram::CurvePixelsDeleter::operator()(CurvePixels* pixels) const {
    delete pixels;
}

bool CDiagram::DrawCurves(QPainter& painter, const ChartRect& plot, bool /*quiet*/) {
    if (!m_curvePixels)
        m_curvePixels.reset(new CurvePixels);
    CurvePixels& xs = *m_curvePixels;
    ++xs.drawings;
    xs.target.reset();
    const CDiagramData* x = FirstValidXData();
    for (std::size_t i = 0; i < YData.size(); ++i) {
        const CDiagramData& y = *YData[i];
        if (i < XData.size() && XData[i]->Valid)
            x = XData[i].get();
        if (!y.Valid || x == nullptr)
            continue;
        drawCurve(painter, plot, *x, y, xs);
    }
    xs.target.reset();
    return true;
}

void CDiagram::drawCurve(QPainter& painter, const ChartRect& plot, const CDiagramData& x,
                         const CDiagramData& y, CurvePixels& xs) {
    const CDiagramAxis& xAxis = *XAxis;
    const CDiagramAxis& yAxis = *YAxis;
    const PlotMapping map(plot, xAxis, yAxis);
    std::int32_t u = y.FirstIndex;
    std::int32_t v = y.LastIndex;
    // A long implicit series visits only the indices inside the plot width.
    if (!xAxis.Logarithmic && x.IsImplicit() && std::fabs(map.XPixelsPerUnit()) > 1e-40) {
        double left = map.LinearXValueAt(plot.left);
        double right = map.LinearXValueAt(plot.right);
        if (x.Step < -1e-40)
            std::swap(left, right);
        if (std::fabs(x.Step) > 1e-40) {
            u = ClampToIndex((left - x.Start) / x.Step);
            v = ClampToIndex((right - x.Start) / x.Step + 1);
        }
    }
    u = std::max({u, x.FirstIndex, y.FirstIndex});
    v = std::min({v, x.LastIndex, y.LastIndex});
    if (v < u)
        return;
    // The curves of one X series share its points' X (up to a million points).
    const bool shared = v - u < kMostSharedXs;
    // An implicit series' columns depend on nothing else.
    std::optional<std::array<double, 9>> xKey;
    if (x.IsImplicit())
        xKey = std::array<double, 9>{static_cast<double>(plot.left),
                                     static_cast<double>(plot.right),
                                     static_cast<double>(plot.Width()),
                                     xAxis.ScaledMin,
                                     xAxis.ScaledMax,
                                     xAxis.ActiveScale,
                                     static_cast<double>(xAxis.Logarithmic),
                                     x.Start,
                                     x.Step};
    if (shared && !xs.HoldsX(x, u, v, xKey)) {
        xs.x = &x;
        xs.drawing = xs.drawings;
        xs.xKey = xKey;
        xs.u = u;
        xs.v = v;
        xs.values.resize(static_cast<std::size_t>(v - u) + 1);
        const AxisPixels column(plot, xAxis, false);
        bool onPlot = true;
        const double left = plot.left, right = plot.right;
        for (std::int32_t i = u; i <= v; ++i) {
            const double at = column(x.GetValue(i));
            xs.values[static_cast<std::size_t>(i - u)] = at;
            onPlot &= at >= left && at <= right;
        }
        xs.columns.clear();
        if (onPlot) {
            xs.columns.resize(xs.values.size());
            for (std::size_t k = 0; k < xs.values.size(); ++k)
                xs.columns[k] = static_cast<int>(xs.values[k]);
        }
    }
    const auto px = [&](std::int32_t i) {
        return shared ? xs.values[static_cast<std::size_t>(i - u)]
                      : map.X(AxisValueOf(xAxis, x, i));
    };
    const CurveYs rows(map, yAxis, y, u, v, xs.rowTable);
    const int width = y.GetEffectiveLineWidth();
    const QPen pen = MakeChartPen(y.PenStyle, width, y.Color);
    std::optional<PolylineBuilder> builder;
    if (y.ConnectLine && v > u) {
        builder.emplace(painter, pen, writtenList(), xs.points, xs.target);
        if (!builder->Direct())
            noteUnlisted();
    }
    // A line of whole-number samples wholly on the plot, with nothing drawn at its points, goes
    // from the samples through their rows' table straight into the image: no points are made.
    const int* tableRows =
        builder && builder->Direct() && shared && !xs.columns.empty() && y.SymbolKind == kSymbolNone
            ? rows.PlotRows()
            : nullptr;
    // Otherwise the rows too are mapped ahead, within the same bound.
    if (shared && tableRows == nullptr)
        rows.Rows(u, v, xs.rows);
    const auto py = [&](std::int32_t i) {
        return shared ? xs.rows[static_cast<std::size_t>(i - u)] : rows(i);
    };
    // Written from its samples alone, the curve leaves the painter as it is.
    if (builder && tableRows != nullptr) {
        builder->DrawTable(xs.columns.data(), y, u, v, rows.Lowest(), tableRows);
        return;
    }

    // Only the pen and the brush change while a curve is drawn: kept and set back, which is
    // cheaper than a saved painter state for each of many curves.
    const QPen previousPen = painter.pen();
    const QBrush previousBrush = painter.brush();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (builder) {
        PolylineBuilder& line = *builder;
        const auto onPlot = [&plot](double px0, double py0) {
            return px0 >= plot.left && px0 <= plot.right && py0 >= plot.top && py0 <= plot.bottom;
        };
        double x0 = px(u), y0 = py(u);
        bool inside0 = onPlot(x0, y0);
        for (std::int32_t i = u + 1; i <= v; ++i) {
            // A run of points on the plot, their columns and rows mapped ahead, goes on the
            // polyline in a loop of its own.
            if (shared && inside0 && line.Continues()) {
                const auto k = static_cast<std::size_t>(i - u);
                const std::size_t taken =
                    line.ExtendOnPlot(xs.values.data() + k, xs.rows.data() + k,
                                      static_cast<std::size_t>(v - i) + 1, plot);
                if (taken > 0) {
                    i += static_cast<std::int32_t>(taken) - 1;
                    x0 = px(i);
                    y0 = py(i);
                    continue;
                }
            }
            const double x1 = px(i), y1 = py(i);
            const bool inside1 = onPlot(x1, y1);
            // Most segments lie on the plot: nothing to clip, and on the plot a truncation is a
            // conversion.
            if (inside0 && inside1 && line.Continues()) {
                line.Extend(QPoint(static_cast<int>(x1), static_cast<int>(y1)));
                x0 = x1;
                y0 = y1;
                continue;
            }
            inside0 = inside1;
            ChartSegment s{x0, y0, x1, y1};
            const SegmentClip clip = ClipSegment(s, plot);
            if (clip == SegmentClip::Rejected)
                line.Flush();
            else
                line.Add(s, clip == SegmentClip::EndClipped, i == v);
            x0 = x1;
            y0 = y1;
        }
        line.Flush();
    }

    const QColor fill = ColorFromRef(y.FillColor);
    if (y.SymbolKind == kSymbolBars) {
        painter.setPen(MakeChartPen(0, width, y.Color));
        const int zero = TruncPixel(map.Y(0.0));
        // The bars of an implicit series follow each other along X, so that none covers
        // another's pixels: their insides and edges may go out in batches.
        const bool batched = width <= 1 && !IsRecordedPicture(painter);
        BarRectangles rectangles(painter, fill, ColorFromRef(y.Color), writtenList());
        if (!batched)
            noteUnlisted();
        for (std::int32_t i = u; i <= v; ++i) {
            // A stored X vector must hold the right edge of the last bar.
            if (!x.IsImplicit() && i + 1 >= x.Count)
                break;
            const int left = TruncPixel(px(i));
            const int right = TruncPixel(map.X(AxisValueOf(xAxis, x, i + 1)));
            if ((left < plot.left && right < plot.left) ||
                (left > plot.right && right > plot.right))
                continue;
            const int value = TruncPixel(py(i));
            const int top = std::min(value, zero), bottom = std::max(value, zero);
            const int l = std::min(left, right), r = std::max(left, right);
            const QRect inside =
                QRect(l + 1, top + 1, r - l - 1, bottom - top - 1).intersected(plot.ToQRect());
            if (!inside.isEmpty()) {
                if (batched)
                    rectangles.Inside(inside);
                else
                    painter.fillRect(inside, fill);
            }
            const int t = std::clamp(top, plot.top, plot.bottom);
            const int b = std::clamp(bottom, plot.top, plot.bottom);
            const int cl = std::clamp(l, plot.left, plot.right);
            const int cr = std::clamp(r, plot.left, plot.right);
            // The edges' pixels from the first corner up to, not including, the second.
            for (const int edge : {l, r})
                if (edge >= plot.left && edge <= plot.right && t != b) {
                    if (batched)
                        rectangles.Edge(QRect(edge, t, 1, b + 1 - t));
                    else
                        DrawLineTo(painter, edge, t, edge, b + 1);
                }
            for (const int edge : {top, bottom})
                if (edge >= plot.top && edge <= plot.bottom && cl != cr) {
                    if (batched)
                        rectangles.Edge(QRect(cl, edge, cr + 1 - cl, 1));
                    else
                        DrawLineTo(painter, cl, edge, cr + 1, edge);
                }
            if (!x.IsImplicit())
                rectangles.Flush();
            if (!rectangles.WroteDirectly())
                noteUnlisted();
        }
        rectangles.Flush();
        if (!rectangles.WroteDirectly())
            noteUnlisted();
    } else if (y.SymbolKind != kSymbolNone) {
        painter.setBrush(fill);
        noteUnlisted();
        const SymbolSize size = SymbolSizeOf(width, LineScale);
        for (std::int32_t i = u; i <= v; ++i) {
            const double cx = px(i), cy = py(i);
            if (cx < plot.left || cx > plot.right || cy < plot.top || cy > plot.bottom)
                continue;
            DrawSymbol(painter, y.SymbolKind, TruncPixel(cx), TruncPixel(cy), size, fill);
        }
    }
    painter.setPen(previousPen);
    painter.setBrush(previousBrush);
}

bool CDiagram::GetCurveSymbolSize(ChartRect& out, double factor, std::int32_t /*n*/) const {
    out = {0, 0, TruncPixel(26 * factor), TruncPixel(12 * factor)};
    return true;
}

bool CDiagram::DrawCurveSymbol(QPainter& painter, double factor, const ChartRect& rect,
                               std::int32_t n, bool quiet) {
    const CDiagramData* curve = nullptr;
    std::int32_t valid = 0;
    for (const auto& y : YData)
        if (y->Valid && valid++ == n) {
            curve = y.get();
            break;
        }
    if (!painter.isActive() || curve == nullptr)
        return ReportChartError(ChartError::kInvalidParameter, quiet);

    const auto drawSample = [&](QPainter& p, int cx, int cy) {
        const int w = curve->GetEffectiveLineWidth();
        p.save();
        p.setPen(MakeChartPen(curve->PenStyle, w, curve->Color));
        p.setBrush(ColorFromRef(curve->FillColor));
        if (curve->ConnectLine) {
            const int left = TruncPixel(cx - 10 * factor);
            const int right = TruncPixel(cx + 10 * factor + 1);
            if (curve->PenStyle == 0)
                p.fillRect(QRect(left, cy - w / 2, right - left, w + 1),
                           ColorFromRef(curve->Color));
            else
                DrawLineTo(p, left, cy, right, cy);
        }
        p.setPen(MakeChartPen(curve->PenStyle, w, curve->Color));
        const SymbolSize size = SymbolSizeOf(w, LineScale);
        const QColor fill = ColorFromRef(curve->FillColor);
        if (curve->SymbolKind == kSymbolDots) {
            for (const int dx : {-5, 0, 5})
                p.fillRect(QRect(cx + dx, cy, 1, 1), ColorFromRef(curve->Color));
        } else {
            const std::int32_t kind =
                curve->SymbolKind == kSymbolBars ? kSymbolFilledSquare : curve->SymbolKind;
            DrawSymbol(p, kind, cx, cy, size, fill);
        }
        p.restore();
    };

    if (IsRecordedPicture(painter) || IsMemoryImage(painter)) {
        drawSample(painter, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        return true;
    }
    if (rect.IsEmpty())
        return true;
    QImage sample(rect.Width(), rect.Height(), QImage::Format_RGB32);
    if (sample.isNull())
        return ReportChartError(ChartError::kLowMemory, quiet);
    sample.fill(ColorFromRef(BackgroundColor));
    {
        QPainter p(&sample);
        drawSample(p, rect.Width() / 2, rect.Height() / 2);
    }
    painter.drawImage(rect.left, rect.top, sample);
    return true;
}

} // namespace ostra
