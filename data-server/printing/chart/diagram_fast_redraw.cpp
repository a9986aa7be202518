// DrawData: the fast redraw of the plot area through the back buffer, for live data and the
// zoom outline while the axes stay as they are. Labels and titles outside the plot stay as they
// are on the target.
#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>

#include <QPainter>

#include <cstring>
#include <new>

namespace ostra {

bool CDiagram::DrawData(QPainter& painter, const ChartRect& rect, bool quiet) {
    if (PlotRect.IsEmpty()) {
        ChartRect full = rect;
        return Draw(painter, full, quiet);
    }
    if (!painter.isActive())
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    try {
        return drawDataUnguarded(painter, rect, quiet);
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
}

bool CDiagram::drawDataUnguarded(QPainter& painter, const ChartRect& rect, bool quiet) {
    const ChartRect target = PlotRect.Moved(rect.left, rect.top);
    const int w = PlotRect.Width(), h = PlotRect.Height();
    if (!BackBuffer)
        BackBuffer = std::make_unique<CDibBuffer>();
    if (!BackBuffer->Create(QRect(0, 0, w + 1, h + 1), quiet, true))
        return false;
    QImage& image = BackBuffer->Image();
    if (BackgroundFill)
        std::memset(image.bits(), 0xFF, static_cast<std::size_t>(image.sizeInBytes()));
    const ChartRect plot{0, 0, w, h};
    {
        QPainter buffer(&image);
        const bool drawn = HasValidCurves() && XAxis && YAxis &&
                           (!ShowGrid || DrawGrid(buffer, plot, quiet)) &&
                           DrawCurves(buffer, plot, quiet) && DrawXLabels(buffer, plot, quiet) &&
                           DrawMarkers(buffer, plot, quiet);
        (void)drawn; // a plot without curves is drawn empty, as a full drawing draws it
        if (XAxis && YAxis) {
            buffer.setPen(XAxis->CreateAxisPen());
            DrawLineTo(buffer, 0, 0, 0, h);
            buffer.setPen(YAxis->CreateAxisPen());
            DrawLineTo(buffer, 0, h, w + 1, h);
        }
        DrawZoomRectOnDC(ZoomRect.Moved(-PlotRect.left, -PlotRect.top), buffer);
    }
    painter.drawImage(target.left, target.top, image, 0, 0, w + 1, h + 1);
    return true;
}

} // namespace ostra
