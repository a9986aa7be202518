// The mean-of-line display's diagram panes.
#include <data-server/analysis/ui/mean_of_line_diagram_view.h>

#include <data-server/analysis/mean_of_line_links.h>
#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/mean_of_line_view.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/views/view_document_links.h>

#include <QMouseEvent>

namespace ostra {

CMeanOfLineDiagramView::CMeanOfLineDiagramView(QWidget* parent)
    : CCurveChartView(CMeanOfLineView::kWindowType, parent) {
    connect(&DiagramWindow(), &CDiagramPane::zoomed, this, [this] { OnZoomed(); });
    DiagramWindow().setMouseTracking(true);
    DiagramWindow().installEventFilter(this);
}

CMeanOfLineView* CMeanOfLineDiagramView::Owner() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* owner = dynamic_cast<CMeanOfLineView*>(w))
            return owner;
    return nullptr;
}

bool CMeanOfLineDiagramView::BuildDiagram(CMeanOfLineWorker* job, bool quiet) {
    CDiagramWithText& diagram = DiagramWindow().Diagram();
    if (!job) {
        diagram.Clear();
        SetBuilt(false, {}, 0);
        PlaceDiagramWindow();
        return false;
    }
    CViewDocumentLinks& links = Links();
    const CMeanOfLineDialogBar* bar = links.Refs().meanOfLineBar;
    const bool perChannel = bar && bar->IsDiagramPerChannel();
    LockDocument();
    job->Lock();
    const std::optional<MeanOfLineSeries> series =
        ReadMeanOfLineSeries(links, *job, perChannel ? m_index : -1);
    job->Unlock();
    const bool built =
        series && BuildMeanOfLineDiagram(diagram, *series, links.GetImageContainer(), quiet);
    UnlockDocument();
    std::vector<ProfileCurve> curves;
    if (series)
        for (const MeanOfLineCurve& curve : series->curves)
            curves.push_back({{}, curve.channelColour, curve.name});
    const bool legend = !perChannel && MeanOfLineLegendShown(true, MeanOfLineShownChannels(links));
    SetBuilt(built, std::move(curves), legend ? 2 : 1);
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    return built;
}

void CMeanOfLineDiagramView::SetZoom(double minimum, double maximum) {
    CDiagramWithText* diagram = Diagram();
    if (!diagram || !diagram->XAxis)
        return;
    diagram->XAxis->DisplayMin = minimum;
    diagram->XAxis->DisplayMax = maximum;
    (void)diagram->XAxis->CalculateScale();
    DiagramWindow().RedrawAll();
    update();
}

void CMeanOfLineDiagramView::ResetZoom() {
    if (CDiagramWithText* diagram = Diagram()) {
        diagram->ResetZoom();
        DiagramWindow().RedrawAll();
    }
    update();
}

void CMeanOfLineDiagramView::OnZoomed() {
    CDiagramWithText* diagram = Diagram();
    if (!diagram || !diagram->XAxis || !diagram->YAxis)
        return;
    if (CMeanOfLineView* owner = Owner())
        owner->SetZoomAll(diagram->XAxis->DisplayMin, diagram->XAxis->DisplayMax);
    else
        update();
}

void CMeanOfLineDiagramView::mousePressEvent(QMouseEvent* e) {
    // The diagram window keeps the left button for its zoom and passes the others on.
    if (e->button() == Qt::RightButton) {
        CDiagramWithText* diagram = Diagram();
        CMeanOfLineView* owner = Owner();
        if (owner && diagram && diagram->XAxis && diagram->YAxis)
            owner->ResetZoomAll();
        else
            ResetZoom();
        return;
    }
    CCurveChartView::mousePressEvent(e);
}

bool CMeanOfLineDiagramView::eventFilter(QObject* watched, QEvent* event) {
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
