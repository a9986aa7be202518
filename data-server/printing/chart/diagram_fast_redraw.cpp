// DrawData: the fast redraw of the plot area through the back buffer, for live data, markers and
// the zoom outline while the axes stay as they are. What lies below the curves (background, grid,
// axis lines) is kept from one redraw to the next and drawn again only when something it depends
// on changed; the curves, labelled positions, markers and the outline are drawn on a copy of it.
// Labels and titles outside the plot stay as they are on the target.
#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/direct_image_target.h>

#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace ostra {
namespace {

// The back buffer covers at most this many pixels.
constexpr std::int64_t kMaxBackBufferPixels = 4194304;
// The listed pixels are restored one by one while they are at most this share (1 / n) of the
// plot's; beyond, the whole plot is copied a row at a time.
constexpr std::int64_t kListedRestoreShare = 16;

} // namespace

bool CDiagram::DrawData(QPainter& painter, const ChartRect& rect, bool quiet) {
    if (PlotRect.IsEmpty()) {
        ChartRect full = rect;
        return Draw(painter, full, quiet);
    }
    if (!painter.isActive())
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    try {
        return drawDataUnguarded(painter, rect, quiet, false);
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
}

bool CDiagram::DrawDataOverLast(QPainter& painter, const ChartRect& rect, bool quiet) {
    if (PlotRect.IsEmpty() || !painter.isActive())
        return DrawData(painter, rect, quiet);
    try {
        return drawDataUnguarded(painter, rect, quiet, true);
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
}

QRect CDiagram::LastDataChange() const {
    return BackBuffer ? BackBuffer->changed : QRect();
}

void CDiagram::noteDrawn(const QPainter& painter, const QRect& rect) {
    if (m_writtenList == nullptr)
        return;
    const QTransform& shift = painter.deviceTransform();
    m_writtenList->Add(rect.translated(static_cast<int>(shift.dx()), static_cast<int>(shift.dy())));
}

std::vector<std::int64_t> CDiagram::plotUnderKey(const ChartRect& plot) const {
    const bool curves = HasValidCurves();
    std::vector<std::int64_t> key{plot.Width(),   plot.Height(),
                                  BackgroundFill, BackgroundColor,
                                  curves,         ShowGrid,
                                  GridColor,      GridWidth,
                                  GridPenStyle,   XAxis != nullptr && YAxis != nullptr};
    if (!XAxis || !YAxis)
        return key;
    for (const CDiagramAxis* axis : {XAxis.get(), YAxis.get()}) {
        const QPen pen = axis->CreateAxisPen();
        key.push_back(pen.color().rgba());
        key.push_back(pen.width());
    }
    if (curves && ShowGrid) {
        const GridLines lines = gridLines(plot);
        key.push_back(static_cast<std::int64_t>(lines.rows.size()));
        key.insert(key.end(), lines.rows.begin(), lines.rows.end());
        key.insert(key.end(), lines.columns.begin(), lines.columns.end());
    }
    return key;
}

void CDiagram::drawPlotUnder(QImage& image, const ChartRect& plot, bool quiet) {
    image.fill(BackgroundFill ? ColorFromRef(BackgroundColor) : QColor(Qt::white));
    if (!XAxis || !YAxis)
        return;
    QPainter painter(&image);
    painter.translate(-plot.left, -plot.top);
    if (ShowGrid && HasValidCurves())
        (void)DrawGrid(painter, plot, quiet);
    painter.setPen(XAxis->CreateAxisPen());
    DrawLineTo(painter, plot.left, plot.top, plot.left, plot.bottom);
    painter.setPen(YAxis->CreateAxisPen());
    DrawLineTo(painter, plot.left, plot.bottom, plot.right + 1, plot.bottom);
}

void CDiagram::drawPlotOver(QPainter& painter, const ChartRect& plot, const ChartRect& outline,
                            bool quiet) {
    // A plot without curves is drawn empty, as a full drawing draws it.
    if (HasValidCurves() && XAxis && YAxis)
        (void)(DrawCurves(painter, plot, quiet) && DrawXLabels(painter, plot, quiet) &&
               DrawMarkers(painter, plot, quiet));
    if (!outline.IsEmpty())
        noteDrawn(painter,
                  QRect(outline.left, outline.top, outline.Width() + 1, outline.Height() + 1));
    DrawZoomRectOnDC(outline, painter);
}

bool CDiagram::drawDataUnguarded(QPainter& painter, const ChartRect& rect, bool quiet,
                                 bool overLast) {
    const ChartRect target = PlotRect.Moved(rect.left, rect.top);
    const int w = PlotRect.Width(), h = PlotRect.Height();
    if (w < 0 || h < 0 || static_cast<std::int64_t>(w + 1) * (h + 1) > kMaxBackBufferPixels)
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    if (!BackBuffer)
        BackBuffer = std::make_unique<PlotBackBuffer>();
    PlotBackBuffer& buffer = *BackBuffer;
    const QSize size(w + 1, h + 1);
    // Drawn at the place a full drawing into `rect` puts the plot, so that the values round to
    // the same pixels; the buffers hold the plot's pixels from its top-left corner.
    const ChartRect& plot = target;
    const ChartRect outline = ZoomRect.Moved(rect.left, rect.top);
    std::vector<std::int64_t> key = plotUnderKey(plot);
    const bool underDrawn = buffer.under.size() != size || key != buffer.underKey;
    if (underDrawn) {
        buffer.underKey.clear();
        buffer.under = QImage(size, QImage::Format_RGB32);
        if (buffer.under.isNull())
            return ReportChartError(ChartError::kLowMemory, quiet);
        drawPlotUnder(buffer.under, plot, quiet);
        buffer.underRows = SameRows(buffer.under);
        buffer.underKey = std::move(key);
    }
    buffer.changed = QRect(QPoint(target.left, target.top), size);
    // A target that takes direct writes gets the part below copied onto it, or after a redraw
    // that listed its writes only those pixels, and the rest drawn there, clipped to the plot
    // area; any other through the picture.
    if (std::optional<DirectImageTarget> direct = DirectImageTarget::Of(painter)) {
        const QPoint at(target.left, target.top);
        // Column by column the copy touches a row a pixel: worth it for a few pixels only.
        // The list stops where it would pay no more: beyond that share of the plot's pixels.
        const std::int64_t budget =
            std::int64_t(size.width()) * size.height() / kListedRestoreShare;
        const bool restoreListed = overLast && !underDrawn && buffer.writtenKnown &&
                                   buffer.writtenPlot == target &&
                                   buffer.written.Pixels() <= budget;
        if (restoreListed)
            direct->CopyImageRects(buffer.under, at, buffer.written.Rects());
        else
            direct->CopyImage(buffer.under, at, buffer.underRows);
        QRect before;
        if (restoreListed)
            for (const QRect& r : buffer.written.Rects())
                before |= r;
        buffer.written.Clear(budget);
        buffer.writtenKnown = false;
        {
            // Listed while this drawing lasts, whichever way it ends.
            struct Listing {
                CDiagram& diagram;
                ~Listing() { diagram.m_writtenList = nullptr; }
            } listing{*this};
            m_writtenList = &buffer.written;
            m_writtenKnown = true;
            painter.save();
            painter.setClipRect(QRect(at, size), Qt::IntersectClip);
            drawPlotOver(painter, plot, outline, quiet);
            painter.restore();
        }
        buffer.writtenKnown = m_writtenKnown && !buffer.written.Overflowed();
        buffer.writtenPlot = target;
        if (restoreListed) {
            // The pixels restored and those drawn, in the painter's coordinates.
            QRect now;
            for (const QRect& r : buffer.written.Rects())
                now |= r;
            const QTransform& shift = painter.deviceTransform();
            buffer.changed =
                (before | now)
                    .translated(-static_cast<int>(shift.dx()), -static_cast<int>(shift.dy())) &
                buffer.changed;
        }
        return true;
    }
    buffer.writtenKnown = false;
    if (buffer.picture.size() != size) {
        buffer.picture = QImage(size, QImage::Format_RGB32);
        if (buffer.picture.isNull())
            return ReportChartError(ChartError::kLowMemory, quiet);
    }
    std::memcpy(buffer.picture.bits(), buffer.under.constBits(),
                static_cast<std::size_t>(buffer.under.sizeInBytes()));
    {
        QPainter picture(&buffer.picture);
        picture.translate(-target.left, -target.top);
        drawPlotOver(picture, plot, outline, quiet);
    }
    painter.drawImage(target.left, target.top, buffer.picture);
    return true;
}

} // namespace ostra
