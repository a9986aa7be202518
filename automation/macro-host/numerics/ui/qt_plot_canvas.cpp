// QtPlotCanvas: polylines of device points drawn with a one-pixel cosmetic pen.
#include <automation/macro-host/numerics/ui/qt_plot_canvas.h>

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QVarLengthArray>

namespace kyr7vba {

// Draws device points as a thin line through a QPainter, after unpacking the colour, whose lowest
// byte is red: 0xFF0000 is blue.
QColor QtPlotCanvas::ToQColor(PlotColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

void QtPlotCanvas::DrawPolyline(std::span<const PlotPoint> points, PlotColor color) {
    if (points.size() < 2)
        return;
    // Up to 512 points stay in the array's inline storage; longer lines go to the heap.
    QVarLengthArray<QPoint, 512> device;
    device.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& p : points)
        device.append(QPoint(p.x, p.y));
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(color));
    pen.setWidth(1);
    // A cosmetic pen keeps its width under any scaling set on the painter.
    pen.setCosmetic(true);
    pen.setStyle(Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.drawPolyline(device.constData(), static_cast<int>(device.size()));
    m_painter.restore();
}

} // namespace kyr7vba
