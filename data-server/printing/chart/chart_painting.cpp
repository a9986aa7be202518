// Pens, lines, text placement and device kinds of the chart engine.
#include <data-server/printing/chart/chart_painting.h>

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. The top byte is
// ignored and the colour is opaque.
QColor ColorFromRef(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

Qt::PenStyle PenStyleFromCode(std::int32_t style) {
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    // Zero, negative and unknown codes all draw solid.
    default:
        return Qt::SolidLine;
    }
}

QPen MakeChartPen(std::int32_t style, std::int32_t width, std::uint32_t color) {
    QPen pen(ColorFromRef(color));
    pen.setStyle(PenStyleFromCode(style));
    // Widths of zero or less become 1, since Qt treats a width of 0 as a cosmetic pen that ignores
    // scaling.
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool IsRecordedPicture(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr)
        return false;
    if (device->devType() == QInternal::Picture)
        return true;
    // An SVG generator is recognised by its paint engine, as its device type does not name a
    // picture.
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr &&
           (engine->type() == QPaintEngine::SVG || engine->type() == QPaintEngine::Picture);
}

bool IsMemoryImage(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr &&
           (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap);
}

void DrawLineTo(QPainter& painter, int x0, int y0, int x1, int y1) {
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen)
        return;
    const bool thinSolid = pen.style() == Qt::SolidLine && pen.width() <= 1;
    if (thinSolid && (x0 == x1 || y0 == y1)) {
        if (x0 == x1 && y0 == y1)
            return;
        // The pixels from the start up to, not including, the end.
        const int left = x0 == x1 ? x0 : (x1 > x0 ? x0 : x1 + 1);
        // From x 5 to 9 this fills pixels 5 to 8; from 9 to 5 it fills 6 to 9. The start is drawn
        // and the end left out in both directions, so joined segments do not paint a shared point
        // twice.
        const int right = x0 == x1 ? x0 + 1 : (x1 > x0 ? x1 : x0 + 1);
        const int top = y0 == y1 ? y0 : (y1 > y0 ? y0 : y1 + 1);
        const int bottom = y0 == y1 ? y0 + 1 : (y1 > y0 ? y1 : y0 + 1);
        painter.fillRect(QRect(left, top, right - left, bottom - top), pen.color());
        return;
    }
    // Wide, patterned and slanted lines go to Qt, without the end-pixel rule above.
    painter.drawLine(x0, y0, x1, y1);
}

void DrawTextAt(QPainter& painter, int x, int y, std::string_view text) {
    const QFontMetrics metrics(painter.font());
    // Qt places text by its baseline, while y here is the top: with an ascent of 12, y 100 gives
    // baseline 112.
    painter.drawText(QPoint(x, y + metrics.ascent()),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ostra
