// The diagram's window: its picture, its repaints and its mouse.
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ostra {
namespace {

// The pane draws often: failures are not shown in boxes.
constexpr bool kQuiet = true;

} // namespace

CDiagramPane::CDiagramPane(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

ChartRect CDiagramPane::drawingRect() const {
    return {0, 0, width(), height()};
}

bool CDiagramPane::zooming() const {
    return m_diagram.MouseMode == CDiagram::kMouseZoom;
}

QRect CDiagramPane::PlotArea() const {
    const ChartRect& plot = m_diagram.PlotRect;
    if (m_diagram.DiagramRect.IsEmpty() || plot.IsEmpty())
        return {};
    // The fast redraw covers one pixel more in each direction: the axis lines.
    return QRect(plot.left, plot.top, plot.Width() + 1, plot.Height() + 1);
}

QRect CDiagramPane::OutlinePixels(const ChartRect& outline) {
    return QRect(outline.left, outline.top, outline.Width() + 1, outline.Height() + 1);
}

void CDiagramPane::ensureSurface() {
    if (m_surface.size() == size() && !m_diagram.DiagramRect.IsEmpty())
        return;
    RedrawAll();
}

void CDiagramPane::RedrawAll() {
    if (width() <= 0 || height() <= 0)
        return;
    if (m_surface.size() != size())
        m_surface = QImage(size(), QImage::Format_RGB32);
    m_dataDrawnLast = false;
    m_dataPending = false;
    m_plotBehind = false;
    // The drawing covers the whole picture, white below.
    {
        QPainter painter(&m_surface);
        (void)m_diagram.DrawBuffered(painter, drawingRect(), kQuiet);
        // A drag in progress keeps its outline.
        m_outline = m_diagram.ZoomRect;
        (void)m_diagram.DrawZoomRect(painter);
    }
    update();
}

void CDiagramPane::RedrawData() {
    if (m_surface.size() != size() || m_diagram.DiagramRect.IsEmpty()) {
        RedrawAll();
        return;
    }
    drawDataOnPicture();
    update(m_dataChanged);
}

void CDiagramPane::drawDataOnPicture() {
    // The picture's plot area is what this drawing replaces.
    m_dataPending = false;
    m_plotBehind = false;
    {
        QPainter painter(&m_surface);
        const bool plotOnly = !m_diagram.PlotRect.IsEmpty();
        m_dataDrawnLast =
            m_diagram.Redraw(painter, drawingRect(), kQuiet, m_dataDrawnLast) && plotOnly;
    }
    // The plot's part of an outline was drawn with it; the rest stays on the picture.
    m_dataChanged = m_dataDrawnLast ? m_diagram.LastDataChange() & PlotArea() : PlotArea();
}

void CDiagramPane::RedrawDataOnWindow() {
    if (m_surface.size() != size() || m_diagram.DiagramRect.IsEmpty()) {
        RedrawAll();
        return;
    }
    m_dataPending = true;
    update(PlotArea());
}

void CDiagramPane::bringPictureUpToDate() {
    // The window shows, or is about to show, what this draws: nothing to repaint.
    if ((m_dataPending || m_plotBehind) && m_surface.size() == size() &&
        !m_diagram.DiagramRect.IsEmpty()) {
        m_dataDrawnLast = false;
        drawDataOnPicture();
    }
}

const QImage& CDiagramPane::Surface() {
    bringPictureUpToDate();
    return m_surface;
}

void CDiagramPane::RedrawDataNow() {
    RedrawDataOnWindow();
    repaint(PlotArea());
}

void CDiagramPane::moveOutline() {
    bringPictureUpToDate();
    m_dataDrawnLast = false;
    const ChartRect before = m_outline;
    {
        QPainter painter(&m_surface);
        (void)m_diagram.DrawZoomRectOnDC(before, painter);
        (void)m_diagram.DrawZoomRect(painter);
    }
    m_outline = m_diagram.ZoomRect;
    update(OutlinePixels(before).united(OutlinePixels(m_outline)));
}

void CDiagramPane::paintEvent(QPaintEvent* event) {
    ensureSurface();
    QPainter painter(this);
    if (m_dataPending || m_plotBehind) {
        // New data over the plot alone is drawn straight onto the window, which saves copying
        // the plot through the picture; the picture catches up when it is next needed.
        if (PlotArea().contains(event->rect())) {
            m_dataPending = false;
            m_plotBehind = true;
            m_dataDrawnLast = false;
            (void)m_diagram.Redraw(painter, drawingRect(), kQuiet, false);
            return;
        }
        bringPictureUpToDate();
    }
    painter.drawImage(event->rect(), m_surface, event->rect());
}

void CDiagramPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RedrawAll();
}

void CDiagramPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    ensureSurface();
    const QPoint at = event->position().toPoint();
    if (!m_diagram.OnLButtonDown(at.x(), at.y()))
        return;
    m_dragging = true;
    if (zooming()) {
        moveOutline();
        return;
    }
    setCursor(Qt::SizeHorCursor);
    RedrawData();
    emit markerMoved();
}

void CDiagramPane::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!m_dragging) {
        if (m_diagram.SetCursorOverMarker(at.x(), at.y()))
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
        return;
    }
    if (zooming()) {
        if (m_diagram.OnMouseMove(at.x(), at.y()))
            moveOutline();
        return;
    }
    const std::int32_t left = m_diagram.LeftMarker, right = m_diagram.RightMarker;
    if (m_diagram.OnMouseMove(at.x(), at.y()) &&
        (m_diagram.LeftMarker != left || m_diagram.RightMarker != right)) {
        RedrawData();
        emit markerMoved();
    }
}

void CDiagramPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    if (!zooming())
        return;
    const QPoint at = event->position().toPoint();
    const auto range = [this] {
        const CDiagramAxis* x = m_diagram.XAxis.get();
        const CDiagramAxis* y = m_diagram.YAxis.get();
        return std::array<double, 4>{x ? x->DisplayMin : 0, x ? x->DisplayMax : 0,
                                     y ? y->DisplayMin : 0, y ? y->DisplayMax : 0};
    };
    const std::array<double, 4> before = range();
    (void)m_diagram.OnLButtonUp(at.x(), at.y());
    if (range() != before) {
        RedrawAll();
        emit zoomed();
        return;
    }
    // Only the drag ended: its outline goes.
    moveOutline();
}

} // namespace ostra
