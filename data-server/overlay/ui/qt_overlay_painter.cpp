// Overlay drawing with QPainter.
#include <data-server/overlay/ui/qt_overlay_painter.h>

#include <data-server/panels/controls/ui/overlay_font.h>

#include <platform/ui/gdi_drawing.h>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ostra {
namespace {

// Turns overlay drawing requests, given in 32-bit pixel coordinates and packed colours, into calls
// on a borrowed QPainter. Outline figures go through PenScope, which holds pen, brush and hint
// changes to one call, and figures with box edges go through edgesRect, which works in 64 bits
// before narrowing. Filled handles, plain frames and texts are handed to the platform helpers.
// Those helpers decide the result of DrawHandle, FrameRect and DrawText, while the other drawing
// calls report true. Colours carry red in the low byte, so 0x0000FF is pure red.
QColor qtColor(OverlayColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Saves the painter's state and sets an aliased pen of the colour and width, no brush.
class PenScope {
public:
    PenScope(QPainter& painter, OverlayColor color, std::int32_t width) : m_painter(painter) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(qtColor(color));
        // Negative widths become 0, which Qt treats as a cosmetic pen: one pixel wide whatever the
        // painter's scale.
        pen.setWidth(std::max(width, 0));
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
    }
    // Pairs with the save in the constructor on each way out of a drawing method. QPainter keeps
    // its states on a stack, so scopes must end in reverse order of creation.
    ~PenScope() { m_painter.restore(); }
    // A copy would restore a second time and pop a state that belongs to the caller.
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    QPainter& m_painter;
};

QPolygon polygonOf(std::span<const IntPoint> points) {
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const IntPoint& p : points)
        polygon.append(QPoint(p.x, p.y));
    return polygon;
}

// Edges of a figure as Qt holds them. A stored figure can lie anywhere in the 32-bit plane,
// so the edges (summed in 64 bits) are kept within a range where Qt's own edge arithmetic
// cannot overflow; what lies beyond it is far outside any window.
QRect edgesRect(long long left, long long top, long long right, long long bottom) {
    // With edges within ±268435456 a width or height is at most 2^29, which fits an int with room
    // to spare.
    static constexpr long long kLimit = 1LL << 28;
    const auto edge = [](long long v) { return static_cast<int>(std::clamp(v, -kLimit, kLimit)); };
    return platform::rectFromEdges(edge(left), edge(top), edge(right), edge(bottom));
}

QRect qtRect(const OverlayRect& r) {
    return edgesRect(r.left, r.top, r.right, r.bottom);
}

// 8 × 8 pixels of 4 × 4 black and white squares.
QBrush dottedBrush() {
    QImage pattern(8, 8, QImage::Format_RGB32);
    // Integer division picks the square: (0,0) gives 0 and black, (4,0) gives 1 and white, (4,4)
    // gives 2 and black again.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, ((x / 4) + (y / 4)) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    return QBrush(pattern);
}

} // namespace

bool QtOverlayPainter::DrawLine(IntPoint from, IntPoint to, OverlayColor color,
                                std::int32_t penWidth) {
    const PenScope scope(m_painter, color, penWidth);
    m_painter.drawLine(from.x, from.y, to.x, to.y);
    return true;
}

bool QtOverlayPainter::DrawPolyline(std::span<const IntPoint> points, OverlayColor color,
                                    std::int32_t penWidth) {
    if (points.empty())
        return true;
    const PenScope scope(m_painter, color, penWidth);
    m_painter.drawPolyline(polygonOf(points));
    return true;
}

bool QtOverlayPainter::DrawPolyBezier(std::span<const IntPoint> points, OverlayColor color,
                                      std::int32_t penWidth) {
    if (points.empty())
        return true;
    QPainterPath path(QPointF(points[0].x, points[0].y));
    // The first point starts the path and each further three are two control points and an end
    // point. Seven points give curves at i = 1 and 4; with eight or nine the incomplete last group
    // is ignored.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                     points[i + 2].y);
    const PenScope scope(m_painter, color, penWidth);
    m_painter.drawPath(path);
    return true;
}

bool QtOverlayPainter::DrawHollowEllipse(const OverlayRect& box, OverlayColor color,
                                         std::int32_t penWidth) {
    // The box's right and bottom edges lie outside the figure, as for every rectangle here.
    const PenScope scope(m_painter, color, penWidth);
    // Qt's outline reaches one pixel past the rectangle's width, so the far edges are pulled in by
    // one. The 1LL makes the subtraction 64-bit, so the lowest int does not overflow.
    m_painter.drawEllipse(edgesRect(box.left, box.top, box.right - 1LL, box.bottom - 1LL));
    return true;
}

bool QtOverlayPainter::DrawHandle(IntPoint center, std::int32_t halfSize, OverlayColor color) {
    // Centre 10 with half size 3 fills from 7 up to 13. Multiplying by 1LL keeps sums near the int
    // limits from overflowing before edgesRect clamps them.
    return platform::FillRectColor(m_painter,
                                   edgesRect(center.x - 1LL * halfSize, center.y - 1LL * halfSize,
                                             center.x + 1LL * halfSize, center.y + 1LL * halfSize),
                                   qtColor(color));
}

bool QtOverlayPainter::DrawDottedFrame(IntPoint corner1, IntPoint corner2, std::int32_t width) {
    const int left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const int top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    // At least one pixel, and 64-bit so that the strip edges below cannot overflow.
    const long long w = std::max(width, 1);
    const QBrush brush = dottedBrush();
    m_painter.save();
    // One fixed origin lets the four strips share a single pattern grid, so the squares match
    // where strips overlap at the corners. The restore below gives the caller's origin back.
    m_painter.setBrushOrigin(0, 0);
    m_painter.fillRect(edgesRect(left, top, right, top + w), brush);
    m_painter.fillRect(edgesRect(left, bottom - w, right, bottom), brush);
    m_painter.fillRect(edgesRect(left, top, left + w, bottom), brush);
    m_painter.fillRect(edgesRect(right - w, top, right, bottom), brush);
    m_painter.restore();
    return true;
}

bool QtOverlayPainter::FrameRect(const OverlayRect& rect, OverlayColor color) {
    return platform::FrameRectColor(m_painter, qtRect(rect), qtColor(color));
}

QFont QtOverlayPainter::ToQFont(const OverlayFont& font) {
    if (font.standard)
        return platform::CreateStandardFont(font.standardFace.c_str(), font.standardSize);
    return FontOfLogFont(font.logical);
}

bool QtOverlayPainter::MeasureText(std::string_view text, const OverlayFont& font, int format,
                                   OverlayRect& rect) {
    QRect measured;
    platform::MeasureTextRect(ToQFont(font), std::string(text).c_str(), format, measured);
    // Only the size is returned, placed at the origin; what the caller had in rect is overwritten.
    // The text is copied first because a string_view need not end in a null character.
    rect = {0, 0, measured.width(), measured.height()};
    return true;
}

bool QtOverlayPainter::DrawText(std::string_view text, const OverlayFont& font,
                                const OverlayRect& rect, int format, OverlayColor color) {
    const QFont qfont = ToQFont(font);
    return platform::DrawTextInRect(m_painter, nullptr, std::string(text).c_str(), qtRect(rect),
                                    &qfont, format, qtColor(color), std::nullopt,
                                    platform::TRANSPARENT);
}

} // namespace ostra
