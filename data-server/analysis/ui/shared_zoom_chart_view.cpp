// The shared zoom of the diagram panes over time, and their events' popup.
#include <data-server/analysis/ui/shared_zoom_chart_view.h>

#include <data-server/analysis/ui/diagram_column_view.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <QMouseEvent>

namespace ostra {

CSharedZoomChartView::CSharedZoomChartView(std::int32_t windowType, QWidget* parent)
    : CCurveChartView(windowType, parent) {
    connect(&DiagramWindow(), &CDiagramPane::zoomed, this, [this] { OnZoomed(); });
    // Qt sends moves without a pressed button only to widgets that track the mouse, and the
    // events' popup needs them.
    DiagramWindow().setMouseTracking(true);
    DiagramWindow().installEventFilter(this);
}

// Climbs the parents to the nearest display, so a pane may lie several widgets deep.
CDiagramColumnView* CSharedZoomChartView::Display() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* display = dynamic_cast<CDiagramColumnView*>(w))
            return display;
    return nullptr;
}

// The zoomed diagram already holds the new range; it is read back from its X axis and handed to
// all panes, this one included. Outside a display the pane only draws itself again.
void CSharedZoomChartView::OnZoomed() {
    CDiagramWithText* diagram = Diagram();
    if (!diagram || !diagram->XAxis || !diagram->YAxis)
        return;
    if (CDiagramColumnView* display = Display())
        display->SetZoomAll(diagram->XAxis->DisplayMin, diagram->XAxis->DisplayMax);
    else
        update();
}

// The right button ends here and is not passed to the base class. Without a display or complete
// axes only this pane is reset.
void CSharedZoomChartView::mousePressEvent(QMouseEvent* e) {
    // The diagram window keeps the left button for its zoom and passes the others on.
    if (e->button() == Qt::RightButton) {
        CDiagramWithText* diagram = Diagram();
        CDiagramColumnView* display = Display();
        if (display && diagram && diagram->XAxis && diagram->YAxis)
            display->ResetZoomAll();
        else
            ResetXZoom();
        return;
    }
    CCurveChartView::mousePressEvent(e);
}

// Watches the moves without consuming them: the popup's result is dropped and the base class
// decides.
bool CSharedZoomChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &DiagramWindow() && event->type() == QEvent::MouseMove)
        if (CDiagramWithText* diagram = Diagram()) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const QPoint at = move->position().toPoint();
            (void)m_events.ShowDiagramAnnotation(&DiagramWindow(), diagram, move->buttons(), at.x(),
                                                 at.y());
        }
    return CCurveChartView::eventFilter(watched, event);
}

} // namespace ostra
