// DirectImageTarget: the pixels of the 32-bit image a painter draws on, written without the
// paint engine. The chart's bars (columns a pixel or two wide) and thin curves (thousands of
// segments of a pixel or so) are what the engine draws one short span at a time; written
// directly they cost a store a pixel.
//
// A painter qualifies when it draws on an image of 32-bit pixels (RGB32, ARGB32 or its
// premultiplied form), without a transform beyond a shift by whole pixels, in source-over at full
// opacity, clipped to one rectangle at most. A widget's painter qualifies when its window's
// backing store is such an image: a pane then draws the same pixels on the window as on its
// picture. Printers, PDF and SVG writers, recorded pictures,
// pixmaps and everything else keep the painter. The colours written must be opaque.
//
// Thin lines follow the raster engine's rule for aliased one-pixel lines as closely as a simple
// rule can: each segment steps one pixel a unit along its longer axis, from its left (or, for a
// steep one, upper) end up to but not including the other, the shorter coordinate rounded down;
// the inner corners of a polyline are set as well. Where the engine rounds a tie otherwise, a
// pixel lies one step aside along the shorter axis.
//
// A polyline whose points never step left (a curve over an ascending X axis) sets one unbroken
// run of pixels in each column: when more points than columns crowd it, it is written as those
// runs, computed a column at a time, with the very pixels its segments would set. Where every
// point lies no column or one right of the one before (a line of thousands of samples on a plot
// of hundreds of columns), a column's run comes from consecutive points: it is gathered in
// registers and written as soon as its last point is passed.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace ostra {

// The rectangles a drawing may have changed, listed while they cover at most `budget` pixels.
// Beyond, restoring them one by one would cost more than copying the whole area again, so the
// list is dropped and stays `overflowed` until cleared: every later write costs a test only.
class WrittenRects {
public:
    explicit WrittenRects(std::int64_t budget = INT64_MAX) : m_budget(budget) {}
    void Add(const QRect& rect) {
        if (m_overflowed || rect.isEmpty())
            return;
        m_pixels += static_cast<std::int64_t>(rect.width()) * rect.height();
        if (m_pixels > m_budget) {
            m_overflowed = true;
            m_rects.clear();
            return;
        }
        m_rects.push_back(rect);
    }
    // Empty again, taking at most `budget` pixels.
    void Clear(std::int64_t budget) {
        m_rects.clear();
        m_pixels = 0;
        m_budget = budget;
        m_overflowed = false;
    }
    bool Overflowed() const { return m_overflowed; }
    // The pixels of the rectangles listed, overlaps counted twice.
    std::int64_t Pixels() const { return m_pixels; }
    const std::vector<QRect>& Rects() const { return m_rects; }

private:
    std::vector<QRect> m_rects;
    std::int64_t m_pixels = 0;
    std::int64_t m_budget;
    bool m_overflowed = false;
};

// For each row of a 32-bit image the first row with the same pixels, among the first `most`
// distinct rows (a row unlike those names itself).
std::vector<int> SameRows(const QImage& image, std::size_t most = 16);

class DirectImageTarget {
public:
    // The painter's image when it qualifies (see above); nothing otherwise.
    static std::optional<DirectImageTarget> Of(QPainter& painter);

    // The rectangle's pixels (painter coordinates), within the clip and the image.
    void FillRect(const QRect& rect, QRgb pixel);
    // The pixels of a 32-bit image with its top-left corner at `at` (painter coordinates).
    void CopyImage(const QImage& source, QPoint at);
    // The pixels of a 24-bit image (blue, green and red bytes, Format_BGR888), made opaque.
    void CopyImage24(const QImage& source, QPoint at);
    // The same, row r of the target's part taken from the source's row `sourceRows[r]` (rows
    // with the same pixels as an earlier one name it; see SameRows).
    void CopyImage(const QImage& source, QPoint at, const std::vector<int>& sourceRows);
    // Of those pixels only the ones inside the rectangles (image coordinates).
    void CopyImageRects(const QImage& source, QPoint at, const std::vector<QRect>& rects);
    // The polyline through the points (painter coordinates) in one-pixel width.
    void Polyline(const QPoint* points, std::size_t count, QRgb pixel);
    // The pixels of a two-point polyline from `a` to `b`.
    void Segment(QPoint a, QPoint b, QRgb pixel);
    // The same pixels, each segment stepped and written on its own.
    void PolylineBySegments(const QPoint* points, std::size_t count, QRgb pixel);
    // The same pixels a column at a time, for points whose X never decreases (the segments
    // stepped otherwise).
    void PolylineByColumns(const QPoint* points, std::size_t count, QRgb pixel);
    // What Polyline writes through the points (columns[k], rows[values[k] - lowest]), k < count,
    // without making them: a curve of whole-number samples whose rows were mapped once per value.
    // The rows of the values present are in `rows`.
    void TablePolyline(const int* columns, const std::uint8_t* values, std::int32_t lowest,
                       const int* rows, std::size_t count, QRgb pixel);
    void TablePolyline(const int* columns, const std::int32_t* values, std::int32_t lowest,
                       const int* rows, std::size_t count, QRgb pixel);
    // From here on every write adds the rectangle it may have changed (image coordinates) to
    // the list, until the list overflows; null stops that.
    void RecordWritesInto(WrittenRects* written) { m_written = written; }

private:
    DirectImageTarget(std::uint8_t* bits, std::ptrdiff_t stride, QPoint shift, QRect area)
        : m_bits(bits), m_stride(stride), m_shift(shift), m_area(area) {}
    // A segment clipped to the area a pixel at a time.
    void segment(QPoint a, QPoint b, QRgb pixel);
    // A segment whose pixels all lie inside the area: no test a pixel.
    void segmentInside(QPoint a, QPoint b, QRgb pixel);
    void columnRuns(const QPoint* points, std::size_t count, QRgb pixel);
    template <class Points>
    void tablePolyline(const Points& points, std::size_t count, QRgb pixel);
    // columnRuns for points that step right by no column or one.
    void denseColumnRuns(const QPoint* points, std::size_t count, QRgb pixel);
    // The rows y0 ... y1 of column x (image coordinates) within the area; none when y0 > y1.
    void columnRun(int x, int y0, int y1, QRgb pixel);
    bool recording() const { return m_written != nullptr && !m_written->Overflowed(); }
    void record(const QRect& rect) {
        if (recording())
            m_written->Add(rect);
    }
    void put(int x, int y, QRgb pixel) {
        if (x >= m_area.left() && x <= m_area.right() && y >= m_area.top() && y <= m_area.bottom())
            reinterpret_cast<QRgb*>(m_bits + y * m_stride)[x] = pixel;
    }

    std::uint8_t* m_bits;
    std::ptrdiff_t m_stride;
    QPoint m_shift; // painter to image coordinates
    QRect m_area;   // the pixels that may be written, image coordinates
    WrittenRects* m_written = nullptr;
};

} // namespace ostra
