// The line-scan display's diagram pane: building and refilling the chart, its modes and mouse.
#include <data-server/analysis/ui/linescan_diagram_view.h>

#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/linescan_diagram.h>
#include <data-server/analysis/linescan_links.h>
#include <data-server/analysis/profile_links.h>
#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/scan_progress_snapshot.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// Turns the samples of one scanned line into curves, and keeps the chart current in two ways.
// BuildDiagram makes curves, axes and markers anew from the slice bar's time point, while
// UpdateCurves puts new samples into curves that exist. A scan notice passes through the follower,
// which names a time point to draw or none, then through UpdateCurves to a narrow repaint. The
// marker mode in m_viewMode ties the bar, the mouse and the build together, and m_time remembers
// which line the curves were last asked to show.
constexpr double kLinescanEnlargement = 1.5;
constexpr std::int32_t kLeastDiagramWidth = 400;

} // namespace

CLinescanDiagramView::CLinescanDiagramView(QWidget* parent) : CCurveChartView(kWindowType, parent) {
    connect(&DiagramWindow(), &CDiagramPane::markerMoved, this, [this] { OnMarkerMoved(); });
    connect(&DiagramWindow(), &CDiagramPane::zoomed, this, [this] { update(); });
}

CLinescanDiagramView::~CLinescanDiagramView() = default;

CLinscanDiagramDialogBar* CLinescanDiagramView::Bar() {
    return Links().Refs().linscanDiagramBar;
}

// Without a bar the answer is false, so a chart built then has no markers.
bool CLinescanDiagramView::MarkersShown() {
    const CLinscanDiagramDialogBar* bar = Bar();
    return bar && bar->IsMarkerMode() != 0;
}

std::optional<MarkerTableTexts> CLinescanDiagramView::MarkerTexts(const CDiagramWithText& chart) {
    return LinescanMarkerTableTexts(chart, CurveNames(), Links().ImageInfo().GetVoxelSizeX());
}

void CLinescanDiagramView::OnInitialUpdate() {
    CCurveChartView::OnInitialUpdate();
    (void)BuildDiagram(true, true, false);
}

bool CLinescanDiagramView::BuildDiagram(bool freshAxes, bool freshMarkers, bool quiet) {
    // Both links are tested before the lock is taken and before the chart is touched, so this
    // failure needs no unlock and leaves the former chart alone.
    CViewDocumentLinks& links = Links();
    if (!links.GetImageContainer() || !links.Refs().channelsBar) {
        ReportError(QuietIf(quiet, kProfilePaneUnbound));
        return false;
    }
    LockDocument();
    const LinescanImage image = ReadLinescanImage(links);
    // The slice bar may stand beyond the image's lines, hence the clamp. The index is kept because
    // the end of a scan refills the curves at m_time.
    m_time = ClampLinescanTime(image, SliceBarPosition(links).time);
    CDiagramWithText& chart = DiagramWindow().Diagram();
    LinescanDiagramInput in;
    // The old chart's state has to be taken now, since the build below fills the same chart
    // object. On a first build there is nothing to remember and the memory keeps its default.
    if (Diagram())
        in.memory = RememberLinescanDiagram(chart, freshAxes, freshMarkers);
    ShownLines lines = ReadShownLines(links, m_time);
    in.curves = lines.curves;
    in.samples = image.samples;
    in.twelveBit = image.twelveBit;
    in.markersShown = MarkersShown();
    in.markerMode = m_viewMode;
    // The curves are read here before they are moved away below. The chart counts as built even
    // when this is false, so the return value alone carries the failure.
    const bool built = BuildLinescanDiagram(chart, in, quiet);
    // A line that could not be read ends the build with the curves before it.
    SetBuilt(true, std::move(lines.curves), image.channels);
    UnlockDocument();
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    return built && lines.complete;
}

// The mode is stored even without a chart or a bar, so that the next build takes it over as its
// marker mode.
void CLinescanDiagramView::SetViewMode(std::int32_t mode) {
    m_viewMode = mode;
    if (CDiagramWithText* chart = Diagram(); chart && Bar()) {
        ApplyProfileMarkerMode(*chart, MarkersShown(), mode);
        if (mode == ProfileMarkerMode::kMarker1)
            chart->KeepLeftMarkerInView();
        else if (mode == ProfileMarkerMode::kMarker2)
            chart->KeepRightMarkerInView();
    }
    // The marker table comes or goes with the mode and changes the room left for the chart, so the
    // window is placed before it is redrawn.
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    update();
}

// As this is a full build, m_time also returns to the slice bar's time point, even if a scan had
// moved it on.
void CLinescanDiagramView::Autozoom() {
    (void)BuildDiagram(true, false, false);
    update();
}

void CLinescanDiagramView::OnMarkerMoved() {
    // The bar shows the marker dragged.
    const std::int32_t grabbed = GrabbedMarkerMode(m_viewMode);
    // Dragging the marker whose button is already down changes nothing here. With Marker 1 down
    // and the other marker dragged, the mode changes and Marker 2 is selected on the bar.
    if (auto* bar = Bar(); bar && grabbed != m_viewMode) {
        m_viewMode = grabbed;
        (void)(grabbed == ProfileMarkerMode::kMarker1 ? bar->SelectMarker1()
                                                      : bar->SelectMarker2());
    }
    update();
}

void CLinescanDiagramView::mousePressEvent(QMouseEvent* e) {
    // The chart's window keeps the left button; the right one zooms out in zoom mode.
    if (e->button() == Qt::RightButton && m_viewMode == ProfileMarkerMode::kZoom) {
        Autozoom();
        return;
    }
    CCurveChartView::mousePressEvent(e);
}

// ---- following a scan ----

bool CLinescanDiagramView::UpdateCurves(std::int32_t time) {
    // Takes no lock itself: OnScanProgress holds the document lock around the call. Without a
    // chart nothing changes, not even m_time; with one, m_time moves even if the refill then
    // fails.
    CDiagramWithText* chart = Diagram();
    if (!chart)
        return false;
    m_time = time;
    ReadShownLines(Links(), time, m_lines);
    return m_lines.complete && RefillLinescanCurves(*chart, m_lines.curves);
}

void CLinescanDiagramView::DrawMarkerTableNow() {
    // The plot's changed pixels wait for the table's: one repaint shows both.
    const QRegion table = UpdateMarkerTable();
    // An empty region means the table has nothing to redraw, so the plot need not wait for it.
    if (table.isEmpty()) {
        DiagramWindow().RedrawDataNow();
        return;
    }
    DiagramWindow().RedrawDataOnWindow();
    RepaintWithMarkerTableAsIs(table);
}

void CLinescanDiagramView::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !FollowsScans())
        return;
    // A refill shows the marker table and the plot area at once and nothing else; every other
    // notice repaints the view.
    CountScanNotice(scanJob);
    LockDocument();
    if (!scanJob) {
        // The follower is told of the end first, then the current line is read once more, so that
        // samples stored since the last report reach the curves.
        m_follow.OnEnd();
        if (UpdateCurves(m_time))
            DiagramWindow().RedrawAll();
        update();
        UnlockDocument();
        return;
    }
    const ScanProgressSnapshot progress =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    // Stays empty when the report has no kind or the follower names no line; the view then gets an
    // ordinary repaint and the curves stay as they are.
    std::optional<std::int32_t> at;
    if (progress.kind != 0)
        at = m_follow.OnReport(progress.pass, static_cast<std::int32_t>(progress.time));
    if (at && UpdateCurves(*at))
        DrawMarkerTableNow();
    else
        update();
    UnlockDocument();
}

// ---- size, printing, pictures ----

std::optional<QSize> CLinescanDiagramView::GetPreferredDiagramSize() {
    const std::optional<QSize> minimum = GetMinimumChartSize();
    if (!minimum)
        return std::nullopt;
    // A minimum of 200 by 100 becomes 300 by 150 and is then widened to 400 by 150; 300 by 200
    // becomes 450 by 300. The height has no lower bound.
    return QSize(
        std::max(static_cast<int>(minimum->width() * kLinescanEnlargement), kLeastDiagramWidth),
        static_cast<int>(minimum->height() * kLinescanEnlargement));
}

bool CLinescanDiagramView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                     double scaleX, double scaleY) {
    // One factor serves both directions, so text is not stretched: scales of 4 and 6 both give 2.
    const double f = std::min(scaleX, scaleY) / 2;
    return PrintChart(painter, tile, origin, f, f);
}

bool CLinescanDiagramView::DrawPicture(QPainter& painter, const QRect& rect, double factor) {
    const double f = factor / 2;
    LockDocument();
    const bool drawn = DrawParts(painter, rect, f, f);
    UnlockDocument();
    return drawn;
}

} // namespace ostra
