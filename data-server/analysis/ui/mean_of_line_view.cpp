// The mean-of-line display: its panes, its job, its bars, its commands and its refresh.
#include <data-server/analysis/ui/mean_of_line_view.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/mean_of_line_links.h>
#include <data-server/analysis/mean_of_line_panes.h>
#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/mean_of_line_diagram_view.h>
#include <data-server/analysis/ui/mean_of_line_table_view.h>
#include <data-server/analysis/ui/mean_of_line_view_xt.h>
#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <platform/ui/queued_call.h>

#include <QCoreApplication>

#include <algorithm>
#include <new>

namespace ostra {

// Turns bar commands and image changes into a running job and up-to-date panes. The table maps
// command ids to handlers; other ids go to CDiagramColumnView. The region lives both in the bar
// and as element 0 of the xt pane's overlay, and Recompute reads it from the overlay, so a change
// in the bar has to be written there first. Recompute starts the one job the display keeps; its
// notice returns as kResultReady on the application's thread, where OnResult rebuilds the diagrams
// and the table. StopJob halts the job when the bars are hidden or the image changes.
const DisplayCommand<CMeanOfLineView> CMeanOfLineView::kCommands[] = {
    {ViewCommand::kLutTablesChanged, &CMeanOfLineView::OnTablesChanged},
    {MeanOfLineBarId::kSelect, &CMeanOfLineView::OnTool},
    {MeanOfLineBarId::kRectangle, &CMeanOfLineView::OnTool},
    {MeanOfLineCommand::kRegionFromOverlay, &CMeanOfLineView::OnRegionCommand},
    {MeanOfLineBarId::kRangeChanged, &CMeanOfLineView::OnRegionCommand},
    {MeanOfLineBarId::kAllInOne, &CMeanOfLineView::OnArrangement},
    {MeanOfLineBarId::kPerChannel, &CMeanOfLineView::OnArrangement},
    {MeanOfLineBarId::kLength, &CMeanOfLineView::OnArrangement},
    {MeanOfLineBarId::kMean, &CMeanOfLineView::OnArrangement},
    {RecordingViewCommand::kChannelColors, &CMeanOfLineView::OnChannelColors},
    {MeanOfLineBarId::kMono, &CMeanOfLineView::OnChannelColors},
    {MeanOfLineBarId::kLowEdit, &CMeanOfLineView::OnThresholds},
    {MeanOfLineBarId::kHighEdit, &CMeanOfLineView::OnThresholds},
    {MeanOfLineBarId::kThresholdColorsChanged, &CMeanOfLineView::OnThresholdColors},
    {MeanOfLineBarId::kChannel, &CMeanOfLineView::OnThresholdColors},
    {MeanOfLineBarId::kLineChanged, &CMeanOfLineView::OnRegionStyle},
    {MeanOfLineBarId::kShowImage, &CMeanOfLineView::OnPaneButtons},
    {MeanOfLineBarId::kShowTable, &CMeanOfLineView::OnPaneButtons},
    {MeanOfLineBarId::kCopyTable, &CMeanOfLineView::OnCopyTable},
    {MeanOfLineBarId::kSaveTable, &CMeanOfLineView::OnSaveTable},
    {ZoomViewCommand::kSlider, &CMeanOfLineView::OnForwardToImage},
    {ZoomViewCommand::kFit, &CMeanOfLineView::OnForwardToImage},
    {RecordingViewCommand::kAspectSlider, &CMeanOfLineView::OnForwardToImage},
    {RecordingViewCommand::kAspectField, &CMeanOfLineView::OnForwardToImage},
    {MeanOfLineCommand::kResultReady, &CMeanOfLineView::OnResult},
};

void RegisterMeanOfLineView() {
    RegisterDisplay<CMeanOfLineView>(CRecordingViewFactory::Instance());
}

CMeanOfLineView::CMeanOfLineView(QWidget* parent) : CDiagramColumnView(kWindowType, 1, parent) {}

// The job is let go with Abandon and then Release, not deleted, and m_job must not be used after
// the release. A notice still queued finds its QPointer null and does nothing.
CMeanOfLineView::~CMeanOfLineView() {
    if (m_job) {
        m_job->Abandon();
        m_job->Release();
    }
}

// The cast is needed because Links() is not const. The bar can be null, so callers test it.
CMeanOfLineDialogBar* CMeanOfLineView::Bar() const {
    return const_cast<CMeanOfLineView*>(this)->Links().Refs().meanOfLineBar;
}

// The cast is unchecked and holds because NewDiagramPane makes no other type; a null pane stays
// null. The xt and table getters rely on NewImagePane and NewTablePane in the same way.
CMeanOfLineDiagramView* CMeanOfLineView::GetDiagramPane(std::int32_t k) const {
    return static_cast<CMeanOfLineDiagramView*>(DiagramPane(k));
}

CMeanOfLineViewXT* CMeanOfLineView::GetXtPane() const {
    return static_cast<CMeanOfLineViewXT*>(ImagePane());
}

CMeanOfLineTableView* CMeanOfLineView::GetTablePane() const {
    return static_cast<CMeanOfLineTableView*>(TablePane());
}

// ---- panes ----

std::int32_t CMeanOfLineView::WantedDiagramCount() {
    const CMeanOfLineDialogBar* bar = Bar();
    return MeanOfLineDiagramCount(bar && bar->IsDiagramPerChannel(),
                                  Links().ImageInfo().GetChannels());
}

CRecordingView* CMeanOfLineView::NewImagePane() {
    return new CMeanOfLineViewXT(this);
}

AnalysisTableView* CMeanOfLineView::NewTablePane() {
    return new CMeanOfLineTableView(this);
}

// The index has to be set before the first build, as BuildDiagram takes it for the channel to read
// when each channel has its own diagram.
CRecordingView* CMeanOfLineView::NewDiagramPane(std::int32_t k) {
    auto* pane = new CMeanOfLineDiagramView(this);
    pane->SetPaneIndex(k);
    return pane;
}

// The number of diagrams is put right first, since visibility and layout work on the panes that
// exist. The contents are rebuilt after that, so new panes are filled too.
void CMeanOfLineView::RefreshPanes() {
    if (WantedDiagramCount() != GetDiagramCount())
        (void)BuildPanes(WantedDiagramCount());
    UpdatePaneVisibility();
    LayoutPanes();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
    update();
}

void CMeanOfLineView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    const CMeanOfLineDialogBar* bar = Bar();
    if (!layout || !bar)
        return;
    // The shown channels and the current number of diagrams decide here together with the bar's
    // buttons. The number passed to each SetVisible call is the length of the path after it: 2 for
    // the image, 3 for a diagram, 1 for the table.
    const MeanOfLinePanes panes = MeanOfLinePaneVisibility(
        bar->IsShowImageChecked() != 0, bar->IsShowTableChecked() != 0,
        bar->IsDiagramPerChannel() != 0, MeanOfLineShownChannels(Links()), GetDiagramCount());
    (void)layout->SetVisible(panes.image, 2, {kTopRow, kImageCell});
    for (std::size_t k = 0; k < panes.diagrams.size(); ++k)
        (void)layout->SetVisible(panes.diagrams[k], 3,
                                 {kTopRow, kDiagramCell, static_cast<std::int32_t>(k)});
    (void)layout->SetVisible(panes.table, 1, {kTableRow});
}

void CMeanOfLineView::UpdateBarState() {
    if (CMeanOfLineDialogBar* bar = Bar()) {
        const std::vector<bool> shown = MeanOfLineShownChannels(Links());
        // With no channel shown the table would have no values to list, so its button is disabled.
        bar->EnableTable(std::find(shown.begin(), shown.end(), true) != shown.end());
    }
}

// m_job may still be null here; the panes then show an empty diagram, and RebuildTable likewise
// leaves the table without columns.
void CMeanOfLineView::RebuildDiagrams() {
    ForEachDiagram<CMeanOfLineDiagramView>(
        [this](CMeanOfLineDiagramView& pane) { pane.Rebuild(m_job); });
}

void CMeanOfLineView::RebuildTable() {
    if (CMeanOfLineTableView* table = GetTablePane())
        table->Rebuild(m_job);
}

void CMeanOfLineView::SetZoomAll(double minimum, double maximum) {
    ForEachDiagram<CMeanOfLineDiagramView>(
        [=](CMeanOfLineDiagramView& pane) { pane.SetXZoom(minimum, maximum); });
}

void CMeanOfLineView::ResetZoomAll() {
    ForEachDiagram<CMeanOfLineDiagramView>([](CMeanOfLineDiagramView& pane) { pane.ResetXZoom(); });
}

// ---- the job ----

void CMeanOfLineView::StopJob() {
    // m_job stays set after the stop, and Recompute starts the same object again instead of making
    // another.
    if (m_job)
        (void)m_job->StopAndExit(CMeanOfLineWorker::kStopTimeoutMs);
}

// Collects the image, format, region and mode into a source and starts the job with it. The bar,
// the xt pane, the image and the pane's painter must all exist, as the source is filled from them;
// otherwise nothing happens. The job is made on first use, and low memory is reported instead of
// thrown.
void CMeanOfLineView::Recompute(bool force) {
    const CMeanOfLineDialogBar* bar = Bar();
    CImageContainer* container = Links().GetImageContainer();
    CMeanOfLineViewXT* xt = GetXtPane();
    if (!bar || !xt || !container || !xt->Links().Painter())
        return;
    if (!m_job) {
        m_job = new (std::nothrow) CMeanOfLineWorker;
        if (!m_job) {
            ReportError(AnalysisError::kLowMemory);
            return;
        }
    }
    const IPainterOverlay& overlay = xt->Links().Overlay();
    OverlayPoint a, b;
    MeanOfLineSource source;
    source.container = container;
    source.format = &xt->Links().Painter()->GetFormat();
    // Both knots of element 0 are needed; with one missing, the source keeps its default for the
    // region.
    if (overlay.GetKnot(0, 0, a) && overlay.GetKnot(0, 1, b))
        source.knots = MeanOfLineKnots{a.x, a.y, b.x, b.y};
    source.view = this;
    source.lengthMode = bar->IsLengthMode() != 0;
    // Posted from the job's thread to the application, which outlives the display; the display
    // is looked for on this thread.
    source.notify = [display = QPointer<CMeanOfLineView>(this)] {
        // The pointer is tested when the queued call runs, not when it is posted, because the
        // display may be destroyed in between.
        platform::postQueued(QCoreApplication::instance(), [display] {
            if (display)
                (void)display->OnCommand(MeanOfLineCommand::kResultReady, 0);
        });
    };
    // If Start returns false, no operation is queued and the panes stay as they are. Otherwise
    // they are refreshed at once, and again by OnResult when the result arrives.
    if (!m_job->Start(source, force))
        return;
    (void)QueueDocumentOperation(m_job);
    RefreshPanes();
}

void CMeanOfLineView::OnResult(std::int32_t) {
    // The computation count is noted before the rebuild. Pane count and visibility are left alone,
    // since a new result changes neither.
    if (m_job)
        m_shownComputation = m_job->Computations();
    RebuildDiagrams();
    RebuildTable();
}

// ---- the region ----

void CMeanOfLineView::OnRegionFromOverlay() {
    CMeanOfLineDialogBar* bar = Bar();
    CMeanOfLineViewXT* xt = GetXtPane();
    if (!bar || !xt)
        return;
    const IPainterOverlay& overlay = xt->Links().Overlay();
    OverlayPoint a, b;
    if (overlay.GetKnot(0, 0, a) && overlay.GetKnot(0, 1, b)) {
        const MeanOfLineBarRange range = MeanOfLineBarRangeOfKnots({a.x, a.y, b.x, b.y});
        bar->SetLineStart(range.lineStart - 1);
        bar->SetLineEnd(range.lineEnd);
        bar->SetFirstTime(range.firstTime - 1);
        bar->SetLastTime(range.lastTime);
    }
    Recompute(false);
}

bool CMeanOfLineView::PutBarRegionInOverlay() {
    const CMeanOfLineDialogBar* bar = Bar();
    CMeanOfLineViewXT* xt = GetXtPane();
    if (!bar || !xt)
        return false;
    IPainterOverlay& overlay = xt->Links().Overlay();
    const MeanOfLineKnots knots =
        MeanOfLineKnotsOfBar({bar->LineStart(), bar->LineEnd(), bar->FirstTime(), bar->LastTime()});
    const OverlayPoint points[2] = {{knots.x0, knots.y0}, {knots.x1, knots.y1}};
    // Clearing first makes the new region element 0, the one Recompute and OnRegionFromOverlay
    // read.
    overlay.RemoveAll();
    (void)overlay.AddElement(kMeanOfLineRegionKind, 2, points);
    xt->RedrawOverlay();
    return true;
}

// The region goes to the overlay and is then read back, so the bar ends up with the range as
// derived from the knots, and the recompute uses that same region.
void CMeanOfLineView::OnRegionFromBar() {
    if (PutBarRegionInOverlay())
        OnRegionFromOverlay();
}

// Width and colour do not affect the values, so this redraws the overlay and starts no job.
void CMeanOfLineView::ApplyRegionStyle() {
    const CMeanOfLineDialogBar* bar = Bar();
    CMeanOfLineViewXT* xt = GetXtPane();
    if (!bar || !xt)
        return;
    IPainterOverlay& overlay = xt->Links().Overlay();
    overlay.SetLineWidth(bar->LineWidth(), true);
    overlay.SetColor(bar->LineColor(), true);
    xt->RedrawOverlay();
}

// Copies the bar's thresholds for each channel into the xt pane's painter options, then repaints
// the image and recomputes.
void CMeanOfLineView::ApplyThresholds() {
    const CMeanOfLineDialogBar* bar = Bar();
    CMeanOfLineViewXT* xt = GetXtPane();
    if (!bar || !xt)
        return;
    IPainterOptionsC& options = xt->Links().OptionsC();
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    for (std::int32_t c = 0; c < channels; ++c) {
        (void)options.SetChannelLowerThreshold(c, bar->GetLowThreshold(std::uint32_t(c)));
        (void)options.SetChannelUpperThreshold(c, bar->GetHighThreshold(std::uint32_t(c)));
    }
    // The surfaces are invalidated before the update so that the repaint does not reuse ones drawn
    // with the former thresholds.
    xt->Links().Draw().InvalidateSurfaces();
    xt->update();
    // Forced, because the region and the mode may be the same as in the last run although the
    // thresholds differ.
    Recompute(true);
}

// ---- commands ----

void CMeanOfLineView::OnTablesChanged(std::int32_t id) {
    (void)CDiagramColumnView::OnCommand(id, 0);
    // The base call above is qualified because this class's OnCommand would find the same id in
    // the table and come back here. The table is rebuilt at the end even if the recompute in
    // OnRegionFromOverlay starts no job.
    OnForwardToImage(id);
    OnRegionFromOverlay();
    RebuildTable();
}

void CMeanOfLineView::OnTool(std::int32_t) {
    if (CMeanOfLineViewXT* xt = GetXtPane())
        xt->ApplyTool();
}

void CMeanOfLineView::OnRegionCommand(std::int32_t id) {
    // Both ids lead to Recompute; a range typed in the bar is first written to the overlay.
    if (id == MeanOfLineBarId::kRangeChanged)
        OnRegionFromBar();
    else
        OnRegionFromOverlay();
}

// The id is not needed: Recompute reads the length mode from the bar, and RefreshPanes reads the
// arrangement.
void CMeanOfLineView::OnArrangement(std::int32_t) {
    Recompute(false);
}

void CMeanOfLineView::OnChannelColors(std::int32_t id) {
    // The image pane handles the command before RefreshPanes, whose pane visibility and table
    // button depend on which channels are shown.
    if (CMeanOfLineViewXT* xt = GetXtPane())
        (void)xt->OnCommand(id, 0);
    RefreshPanes();
}

void CMeanOfLineView::OnThresholds(std::int32_t) {
    ApplyThresholds();
}

void CMeanOfLineView::OnThresholdColors(std::int32_t) {
    if (CMeanOfLineViewXT* xt = GetXtPane())
        xt->ApplyThresholdColors();
}

void CMeanOfLineView::OnRegionStyle(std::int32_t) {
    ApplyRegionStyle();
}

bool CMeanOfLineView::OnCommand(std::int32_t id, std::int32_t notification) {
    // Handlers receive just the id; the notification is passed on only to the base class.
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CDiagramColumnView::OnCommand(id, notification);
}

// ---- the view family ----

void CMeanOfLineView::RefreshDisplayState() {
    CDiagramColumnView::RefreshDisplayState();
    const IViewImageInfo& info = Links().ImageInfo();
    // For a mean-of-ROIs image only the base refresh is done; the bar, the overlay and the job are
    // left alone.
    if (info.IsMeanOfRois())
        return;
    // The bar learns its channels before ApplyThresholds reads a threshold for each. The count is
    // clamped at 0 because -1 converted to unsigned would become 4294967295.
    if (CMeanOfLineDialogBar* bar = Bar()) {
        (void)bar->SetChannels(std::uint32_t(std::max(0, info.GetChannels())),
                               Links().GetImageContainer());
        bar->SetLineLength(info.GetSamples());
        bar->SetTimeCount(info.GetTimePoints());
    }
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kMeanOfLineDisplayKind));
    Links().Draw().InvalidateSurfaces();
    if (CMeanOfLineViewXT* xt = GetXtPane())
        xt->ApplyThresholdColors();
    UpdatePaneVisibility();
    LayoutPanes();
    // The bar's region into the overlay; the thresholds then recompute with force.
    (void)PutBarRegionInOverlay();
    UpdateBarState();
    // This comes last because its recompute reads the region just written to the overlay. Calling
    // OnRegionFromBar above instead would have run a further, unforced recompute before this one.
    ApplyThresholds();
    update();
}

void CMeanOfLineView::HideDisplayBars() {
    StopJob();
    CDiagramColumnView::HideDisplayBars();
}

// The new image is not computed here; the next Recompute asks Links() for the container again.
void CMeanOfLineView::OnImageChanged() {
    CDiagramColumnView::OnImageChanged();
    StopJob();
}

// ---- size and printing ----

QSize CMeanOfLineView::PreferredSize() {
    CMeanOfLineViewXT* xt = GetXtPane();
    if (!PaneLayout() || !xt)
        return CDiagramColumnView::PreferredSize();
    const QSize image = xt->PreferredSize();
    const std::int32_t g = CPaneLayout::kDefaultBarSize;
    std::int32_t diagramsHeight = 0, diagramsWidth = 0;
    ForEachDiagram<CMeanOfLineDiagramView>([&](CMeanOfLineDiagramView& pane) {
        // A chart without a minimum size counts as 400 by 180. Each diagram adds its height and
        // one gap, while the width is one and a half times the widest minimum, capped at 400: 200
        // gives 300, and 300 gives 400 instead of 450.
        const QSize least = pane.GetMinimumChartSize().value_or(QSize(400, 180));
        diagramsHeight += least.height() + g;
        diagramsWidth = std::max(diagramsWidth, std::min(400, least.width() * 3 / 2));
    });
    const QSize table = AnalysisTableExtent(GetTablePane(), QSize(400, 80));
    // Diagrams stand beside the image and the table below both. Two diagrams of height 180 next to
    // an image of height 300 give a top of 360 plus two gaps, and the table adds one gap and its
    // own height.
    const std::int32_t top = std::max(diagramsHeight, image.height());
    const std::int32_t width = std::max(diagramsWidth + image.width() + g, table.width());
    return {width, top + g + table.height()};
}

std::optional<PrintTileInfo> CMeanOfLineView::GetPrintTile(std::int32_t tile,
                                                           const ClipRect& page) {
    const std::vector<CRecordingView*> panes = PrintPanes();
    const CMeanOfLineViewXT* xt = GetXtPane();
    const bool image = xt && xt->isVisible();
    // The visible image takes one of the printed panes: four panes with the image leave three
    // diagrams.
    const auto diagrams = static_cast<std::int32_t>(panes.size()) - (image ? 1 : 0);
    const std::vector<ClipRect> parts = MeanOfLinePrintParts(page, image, diagrams);
    // Parts and panes are paired by position, so their numbers must match; otherwise there is no
    // tile. Each pane is then asked for its own tile 0 within its part of the page.
    if (tile < 0 || std::size_t(tile) >= parts.size() || parts.size() != panes.size())
        return std::nullopt;
    return panes[std::size_t(tile)]->GetPrintTile(0, parts[std::size_t(tile)]);
}

} // namespace ostra
