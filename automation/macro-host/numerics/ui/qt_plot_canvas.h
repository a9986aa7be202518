// QtPlotCanvas: a plot series' drawing surface on a QPainter, so that one curve draws the same
// on a widget, an image and the print surface.
#pragma once

#include <automation/macro-host/numerics/plot_canvas.h>

class QColor;
class QPainter;

namespace kyr7vba {

class QtPlotCanvas : public PlotCanvas {
public:
    explicit QtPlotCanvas(QPainter& painter) : m_painter(painter) {}

    // Aliased, one pixel wide: a vertex lands on the pixel its device point names. The painter's
    // pen is restored afterwards.
    void DrawPolyline(std::span<const PlotPoint> points, PlotColor color) override;

    static QColor ToQColor(PlotColor color);

private:
    QPainter& m_painter;
};

} // namespace kyr7vba
