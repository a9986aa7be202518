// Direct pixel writes into a painter's 32-bit image.
#include <data-server/printing/chart/direct_image_target.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace ostra {
namespace {

// The widest polyline written a column at a time.
constexpr std::int64_t kMaxColumnRunWidth = 65536;
// The fewest points written a column at a time.
constexpr std::size_t kLeastColumnRunPoints = 16;
// The longest segment stepped in fixed point (see ForEachStep).
constexpr int kMostFixedPointSteps = 65536;

// A segment as it is stepped: from its left (or, steep, upper) end a, n steps along the longer
// axis, the shorter coordinate advancing by d / n a step.
struct Stepping {
    QPoint a;
    int n = 0;
    int d = 0;
    bool lying = true;
};

inline Stepping SteppingOf(QPoint a, QPoint b) {
    const bool lying = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    if (lying ? b.x() < a.x() : b.y() < a.y())
        std::swap(a, b);
    return {a, lying ? b.x() - a.x() : b.y() - a.y(), lying ? b.y() - a.y() : b.x() - a.x(), lying};
}

// One step: the shorter coordinate's change (-1, 0 or 1), the remainder held in 0 ... n - 1
// (rounded down for either sign of d).
int StepShorter(int& remainder, int d, int n) {
    remainder += d;
    if (remainder >= n) {
        remainder -= n;
        return 1;
    }
    if (remainder < 0) {
        remainder += n;
        return -1;
    }
    return 0;
}

// The steps of a segment of n steps along its longer axis whose shorter coordinate advances by
// d / n a step (|d| <= n): visit(i, m) for i = 0 ... n - 1 with m = floor(i * d / n).
template <class Visit>
inline void ForEachStep(int n, int d, Visit&& visit) {
    if (d == 0) {
        for (int i = 0; i < n; ++i)
            visit(i, 0);
        return;
    }
    if (n > kMostFixedPointSteps) {
        int remainder = 0, m = 0;
        for (int i = 0; i < n; ++i) {
            visit(i, m);
            m += StepShorter(remainder, d, n);
        }
        return;
    }
    // With the step rounded up in 32.32 fixed point the sum stays below the next multiple of
    // 1 / n for i < n <= 65536, so its whole part is the floor exactly, without a branch a step.
    const std::int64_t scaled = static_cast<std::int64_t>(d) << 32;
    const std::int64_t step = d > 0 ? (scaled + n - 1) / n : scaled / n;
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i, sum += step)
        visit(i, static_cast<int>(sum >> 32));
}

// Per column of a polyline the topmost and lowest row it sets; a column no segment reaches keeps
// top > bottom. Kept between polylines of a thread: a curve is drawn in chunks of many points.
struct ColumnSpans {
    std::vector<int> top;
    std::vector<int> bottom;
    void Reset(std::size_t columns) {
        top.assign(columns, std::numeric_limits<int>::max());
        bottom.assign(columns, std::numeric_limits<int>::min());
    }
};

// Whether every point lies no column or one right of the one before, as when more points than
// columns crowd a curve.
bool StepsAColumnAtMost(const QPoint* points, std::size_t count) {
    int apart = 0;
    for (std::size_t i = 0; i + 1 < count; ++i)
        apart |= points[i + 1].x() - points[i].x();
    return (apart & ~1) == 0;
}

bool StepsAColumnAtMost(const int* columns, std::size_t count) {
    int apart = 0;
    for (std::size_t i = 0; i + 1 < count; ++i)
        apart |= columns[i + 1] - columns[i];
    return (apart & ~1) == 0;
}

// The points of a polyline as an array.
struct PointList {
    const QPoint* points;
    int X(std::size_t i) const { return points[i].x(); }
    int Y(std::size_t i) const { return points[i].y(); }
};

// The points (columns[k], rows[values[k] - lowest]) of a curve of whole-number samples.
template <class Value>
struct TablePoints {
    const int* columns;
    const Value* values;
    std::int32_t lowest;
    const int* rows;
    int X(std::size_t i) const { return columns[i]; }
    int Y(std::size_t i) const { return rows[static_cast<std::int32_t>(values[i]) - lowest]; }
};

// The column runs of a polyline whose points step right by no column or one (at least two of
// them), each passed to run(x, top, bottom) in image coordinates as soon as its column is done:
// a column's pixels come from consecutive points, so each column's run is gathered in registers
// and written once its last point is passed. What a segment stepped on its own sets, case by case
// (the far end excluded): a segment within its column sets the rows from its upper end to above
// its lower one; one a column right that moves a row at most sets its left end; a steep one a
// column right going down sets the left column from its left end to above its right end; going
// up, the right end and the left column from below the right end to above the left one. Every
// inner point (a corner) is set too; so is the last point where it ends a rising steep segment
// a column right.
template <class Points, class Run>
void GatherDenseColumnRuns(const Points& points, std::size_t count, QPoint shift, Run&& run) {
    constexpr int kNone = std::numeric_limits<int>::max();
    constexpr int kNoneBelow = std::numeric_limits<int>::min();
    const int sx = shift.x(), sy = shift.y();
    int column = points.X(0);
    int top = kNone, bottom = kNoneBelow;
    int y0 = points.Y(0) + sy;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const int x = points.X(i);
        if (x != column) {
            run(column + sx, top, bottom);
            column = x;
            top = kNone;
            bottom = kNoneBelow;
        }
        const int y1 = points.Y(i + 1) + sy;
        const int dy = y1 - y0;
        const bool right = points.X(i + 1) != x;
        const bool fall = dy >= 2, rise = dy <= -2;
        int lo = right ? (rise ? y1 + 1 : y0) : std::min(y0, y1);
        int hi = right ? (fall ? y1 - 1 : (rise ? y0 - 1 : y0)) : std::max(y0, y1) - 1;
        // A point repeated sets nothing; a corner sets its own pixel.
        const bool sets = right || dy != 0;
        lo = sets ? lo : kNone;
        hi = sets ? hi : kNoneBelow;
        if (i > 0) {
            lo = std::min(lo, y0);
            hi = std::max(hi, y0);
        }
        top = std::min(top, lo);
        bottom = std::max(bottom, hi);
        y0 = y1;
    }
    const int ax = points.X(count - 2), ay = points.Y(count - 2);
    const int bx = points.X(count - 1), by = points.Y(count - 1);
    if (bx != column) {
        run(column + sx, top, bottom);
        column = bx;
        top = kNone;
        bottom = kNoneBelow;
    }
    if (bx != ax && by - ay <= -2) {
        top = std::min(top, by + sy);
        bottom = std::max(bottom, by + sy);
    }
    run(column + sx, top, bottom);
}

} // namespace

std::optional<DirectImageTarget> DirectImageTarget::Of(QPainter& painter) {
    QPaintDevice* device = painter.device();
    // A widget painted on its window's backing store: the engine draws on that image, the
    // painter's transform holds the widget's place in it.
    if (device != nullptr && device->devType() == QInternal::Widget &&
        painter.paintEngine() != nullptr)
        device = painter.paintEngine()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const QTransform& transform = painter.deviceTransform();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::trunc(transform.dx()) ||
        transform.dy() != std::trunc(transform.dy()) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return std::nullopt;
    const QPoint shift(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    QRect area = image->rect();
    // The engine's own clip (a widget rendered into the image) is in device coordinates.
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion system = engine->systemClip();
        if (system.rectCount() > 1)
            return std::nullopt;
        if (!system.isEmpty())
            area &= system.boundingRect();
    }
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1)
            return std::nullopt;
        area &= clip.boundingRect().translated(shift);
    }
    return DirectImageTarget(image->bits(), image->bytesPerLine(), shift, area);
}

void DirectImageTarget::FillRect(const QRect& rect, QRgb pixel) {
    const QRect shown = rect.translated(m_shift) & m_area;
    record(shown);
    for (int row = shown.top(); row <= shown.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(m_bits + row * m_stride);
        std::fill(line + shown.left(), line + shown.right() + 1, pixel);
    }
}

void DirectImageTarget::CopyImage(const QImage& source, QPoint at) {
    const QPoint origin = at + m_shift;
    const QRect shown = QRect(origin, source.size()) & m_area;
    if (shown.isEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
    for (int row = shown.top(); row <= shown.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(m_bits + row * m_stride) + shown.left(),
                    reinterpret_cast<const QRgb*>(source.constScanLine(row - origin.y())) +
                        (shown.left() - origin.x()),
                    bytes);
}

void DirectImageTarget::CopyImage24(const QImage& source, QPoint at) {
    const QPoint origin = at + m_shift;
    const QRect shown = QRect(origin, source.size()) & m_area;
    if (shown.isEmpty())
        return;
    record(shown);
    const int width = shown.width();
    for (int row = shown.top(); row <= shown.bottom(); ++row) {
        QRgb* to = reinterpret_cast<QRgb*>(m_bits + row * m_stride) + shown.left();
        const std::uint8_t* from = source.constScanLine(row - origin.y()) +
                                   std::ptrdiff_t{3} * (shown.left() - origin.x());
        // Blue, green and red read little-endian are the pixel less its alpha: four pixels from
        // three words.
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            std::uint32_t w[3];
            std::memcpy(w, from + std::ptrdiff_t{3} * x, sizeof w);
            to[x] = 0xFF000000u | (w[0] & 0xFFFFFFu);
            to[x + 1] = 0xFF000000u | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
            to[x + 2] = 0xFF000000u | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
            to[x + 3] = 0xFF000000u | (w[2] >> 8);
        }
        for (; x < width; ++x) {
            const std::uint8_t* p = from + std::ptrdiff_t{3} * x;
            to[x] = 0xFF000000u | (QRgb{p[2]} << 16) | (QRgb{p[1]} << 8) | p[0];
        }
    }
}

void DirectImageTarget::CopyImage(const QImage& source, QPoint at,
                                  const std::vector<int>& sourceRows) {
    if (sourceRows.size() != static_cast<std::size_t>(source.height())) {
        CopyImage(source, at);
        return;
    }
    const QPoint origin = at + m_shift;
    const QRect shown = QRect(origin, source.size()) & m_area;
    if (shown.isEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
    for (int row = shown.top(); row <= shown.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(m_bits + row * m_stride) + shown.left(),
                    reinterpret_cast<const QRgb*>(source.constScanLine(
                        sourceRows[static_cast<std::size_t>(row - origin.y())])) +
                        (shown.left() - origin.x()),
                    bytes);
}

std::vector<int> SameRows(const QImage& image, std::size_t most) {
    std::vector<int> rows(static_cast<std::size_t>(std::max(image.height(), 0)));
    std::vector<int> distinct;
    const auto bytes = static_cast<std::size_t>(image.width()) * sizeof(QRgb);
    for (int y = 0; y < image.height(); ++y) {
        rows[static_cast<std::size_t>(y)] = y;
        const uchar* line = image.constScanLine(y);
        const auto same = std::find_if(distinct.begin(), distinct.end(), [&](int d) {
            return std::memcmp(image.constScanLine(d), line, bytes) == 0;
        });
        if (same != distinct.end())
            rows[static_cast<std::size_t>(y)] = *same;
        else if (distinct.size() < most)
            distinct.push_back(y);
    }
    return rows;
}

void DirectImageTarget::CopyImageRects(const QImage& source, QPoint at,
                                       const std::vector<QRect>& rects) {
    const QPoint origin = at + m_shift;
    const QRect placed = QRect(origin, source.size()) & m_area;
    for (const QRect& rect : rects) {
        const QRect shown = rect & placed;
        if (shown.isEmpty())
            continue;
        const auto bytes = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
        std::uint8_t* to = m_bits + shown.top() * m_stride + shown.left() * sizeof(QRgb);
        const std::uint8_t* from = source.constScanLine(shown.top() - origin.y()) +
                                   (shown.left() - origin.x()) * sizeof(QRgb);
        const std::ptrdiff_t fromStride = source.bytesPerLine();
        // Most are a column of a curve: a pixel a row.
        for (int row = shown.top(); row <= shown.bottom();
             ++row, to += m_stride, from += fromStride) {
            if (bytes == sizeof(QRgb))
                *reinterpret_cast<QRgb*>(to) = *reinterpret_cast<const QRgb*>(from);
            else
                std::memcpy(to, from, bytes);
        }
    }
}

void DirectImageTarget::Polyline(const QPoint* points, std::size_t count, QRgb pixel) {
    // Column by column pays where many points crowd the columns.
    if (count >= kLeastColumnRunPoints &&
        static_cast<std::int64_t>(points[count - 1].x()) - points[0].x() <
            static_cast<std::int64_t>(count))
        PolylineByColumns(points, count, pixel);
    else
        PolylineBySegments(points, count, pixel);
}

void DirectImageTarget::TablePolyline(const int* columns, const std::uint8_t* values,
                                      std::int32_t lowest, const int* rows, std::size_t count,
                                      QRgb pixel) {
    tablePolyline(TablePoints<std::uint8_t>{columns, values, lowest, rows}, count, pixel);
}

void DirectImageTarget::TablePolyline(const int* columns, const std::int32_t* values,
                                      std::int32_t lowest, const int* rows, std::size_t count,
                                      QRgb pixel) {
    tablePolyline(TablePoints<std::int32_t>{columns, values, lowest, rows}, count, pixel);
}

template <class Points>
void DirectImageTarget::tablePolyline(const Points& points, std::size_t count, QRgb pixel) {
    // Polyline's choice, made on the columns alone: the points that step a column at most are
    // written as their runs straight from the samples; any other curve is made into points.
    const int* columns = points.columns;
    if (count >= kLeastColumnRunPoints &&
        static_cast<std::int64_t>(columns[count - 1]) - columns[0] <= kMaxColumnRunWidth &&
        StepsAColumnAtMost(columns, count)) {
        GatherDenseColumnRuns(points, count, m_shift,
                              [&](int x, int y0, int y1) { columnRun(x, y0, y1, pixel); });
        return;
    }
    thread_local std::vector<QPoint> made;
    made.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        made[k] = QPoint(points.X(k), points.Y(k));
    Polyline(made.data(), count, pixel);
}

void DirectImageTarget::PolylineByColumns(const QPoint* points, std::size_t count, QRgb pixel) {
    if (count < 2)
        return;
    // The bookkeeping spans the polyline's width: a very wide one steps its segments.
    const std::int64_t width = static_cast<std::int64_t>(points[count - 1].x()) - points[0].x();
    if (width <= kMaxColumnRunWidth && StepsAColumnAtMost(points, count)) {
        denseColumnRuns(points, count, pixel);
        return;
    }
    bool rightward = width >= 0 && width <= kMaxColumnRunWidth;
    for (std::size_t i = 0; i + 1 < count && rightward; ++i)
        rightward = points[i + 1].x() >= points[i].x();
    if (rightward)
        columnRuns(points, count, pixel);
    else
        PolylineBySegments(points, count, pixel);
}

void DirectImageTarget::Segment(QPoint a, QPoint b, QRgb pixel) {
    const QPoint points[2] = {a, b};
    PolylineBySegments(points, 2, pixel);
}

void DirectImageTarget::segmentInside(QPoint from, QPoint to, QRgb pixel) {
    const Stepping s = SteppingOf(from, to);
    // One step along each axis is a fixed pointer offset.
    const std::ptrdiff_t row = m_stride / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    const std::ptrdiff_t majorStep = s.lying ? 1 : row;
    const std::ptrdiff_t minorStep = s.lying ? row : 1;
    QRgb* p = reinterpret_cast<QRgb*>(m_bits + s.a.y() * m_stride) + s.a.x();
    ForEachStep(s.n, s.d, [&](int i, int minor) { p[i * majorStep + minor * minorStep] = pixel; });
}

void DirectImageTarget::PolylineBySegments(const QPoint* points, std::size_t count, QRgb pixel) {
    if (count < 2)
        return;
    // A polyline wholly inside the area that lists nothing (a curve on its plot drawn in full)
    // steps its segments and sets its corners without a test.
    if (!recording()) {
        int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (std::size_t i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        if (left + m_shift.x() >= m_area.left() && right + m_shift.x() <= m_area.right() &&
            top + m_shift.y() >= m_area.top() && bottom + m_shift.y() <= m_area.bottom()) {
            for (std::size_t i = 0; i + 1 < count; ++i)
                segmentInside(points[i] + m_shift, points[i + 1] + m_shift, pixel);
            for (std::size_t i = 1; i + 1 < count; ++i) {
                const QPoint corner = points[i] + m_shift;
                reinterpret_cast<QRgb*>(m_bits + corner.y() * m_stride)[corner.x()] = pixel;
            }
            return;
        }
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const QPoint a = points[i] + m_shift, b = points[i + 1] + m_shift;
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        // Most segments of a curve lie inside the area: no test a pixel.
        const bool inside = left >= m_area.left() && right <= m_area.right() &&
                            top >= m_area.top() && bottom <= m_area.bottom();
        if (recording())
            record(
                QRect(QPoint(std::max(left, m_area.left()), std::max(top, m_area.top())),
                      QPoint(std::min(right, m_area.right()), std::min(bottom, m_area.bottom()))));
        if (inside)
            segmentInside(a, b, pixel);
        else
            segment(a, b, pixel);
    }
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const QPoint corner = points[i] + m_shift;
        put(corner.x(), corner.y(), pixel);
    }
}

void DirectImageTarget::columnRun(int x, int y0, int y1, QRgb pixel) {
    y0 = std::max(y0, m_area.top());
    y1 = std::min(y1, m_area.bottom());
    if (x < m_area.left() || x > m_area.right() || y0 > y1)
        return;
    record(QRect(x, y0, 1, y1 - y0 + 1));
    std::uint8_t* at = m_bits + y0 * m_stride + static_cast<std::ptrdiff_t>(x) * 4;
    for (int y = y0; y <= y1; ++y, at += m_stride)
        *reinterpret_cast<QRgb*>(at) = pixel;
}

void DirectImageTarget::denseColumnRuns(const QPoint* points, std::size_t count, QRgb pixel) {
    GatherDenseColumnRuns(PointList{points}, count, m_shift,
                          [&](int x, int y0, int y1) { columnRun(x, y0, y1, pixel); });
}

void DirectImageTarget::columnRuns(const QPoint* points, std::size_t count, QRgb pixel) {
    const int first = points[0].x() + m_shift.x();
    const auto columns = static_cast<std::size_t>(points[count - 1].x() - points[0].x() + 1);
    thread_local ColumnSpans spans;
    spans.Reset(columns);
    std::vector<int>& top = spans.top;
    std::vector<int>& bottom = spans.bottom;
    const auto run = [&](int x, int y0, int y1) {
        const auto c = static_cast<std::size_t>(x - first);
        top[c] = std::min(top[c], y0);
        bottom[c] = std::max(bottom[c], y1);
    };
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // As segment() steps it: from the left (or, steep, the upper) end, the other excluded.
        const Stepping s = SteppingOf(points[i] + m_shift, points[i + 1] + m_shift);
        const int n = s.n, d = s.d;
        if (n == 0)
            continue;
        if (s.lying) {
            // One pixel a column.
            ForEachStep(n, d, [&](int k, int m) { run(s.a.x() + k, s.a.y() + m, s.a.y() + m); });
            continue;
        }
        // Steep: the rows stay in a column until the remainder passes n (or 0), |d| < n. Most
        // segments of a crowded curve move a column at most: their runs need no division.
        if (d == 0 || d == 1) {
            run(s.a.x(), s.a.y(), s.a.y() + n - 1);
            continue;
        }
        if (d == -1) {
            run(s.a.x(), s.a.y(), s.a.y());
            if (n > 1)
                run(s.a.x() - 1, s.a.y() + 1, s.a.y() + n - 1);
            continue;
        }
        int x = s.a.x(), remainder = 0;
        for (int k = 0; k < n;) {
            int steps = n - k;
            if (d > 0)
                steps = std::min(steps, (n - remainder + d - 1) / d);
            else if (d < 0)
                steps = std::min(steps, remainder / -d + 1);
            run(x, s.a.y() + k, s.a.y() + k + steps - 1);
            k += steps;
            remainder += (steps - 1) * d;
            x += StepShorter(remainder, d, n);
        }
    }
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const QPoint corner = points[i] + m_shift;
        run(corner.x(), corner.y(), corner.y());
    }
    for (std::size_t c = 0; c < columns; ++c)
        columnRun(first + static_cast<int>(c), top[c], bottom[c], pixel);
}

void DirectImageTarget::segment(QPoint from, QPoint to, QRgb pixel) {
    const Stepping s = SteppingOf(from, to);
    const QPoint a = s.a;
    if (s.lying)
        ForEachStep(s.n, s.d, [&](int i, int minor) { put(a.x() + i, a.y() + minor, pixel); });
    else
        ForEachStep(s.n, s.d, [&](int i, int minor) { put(a.x() + minor, a.y() + i, pixel); });
}

} // namespace ostra
