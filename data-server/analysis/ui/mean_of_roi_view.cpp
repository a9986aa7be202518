// The mean-of-ROIs display: its panes, its job, its bars, its commands and its refresh.
#include <data-server/analysis/ui/mean_of_roi_view.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/mean_of_roi_source.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/mean_of_roi_diagram_view.h>
#include <data-server/analysis/ui/mean_of_roi_table_view.h>
#include <data-server/analysis/ui/mean_of_roi_view_xy.h>
#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <platform/ui/queued_call.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

// Runs the display that measures regions over time: it owns the job, builds the panes and answers
// the bars' commands. Most changes end in RestartJob, which gathers the image, the region masks
// and the plane, starts the job and redraws the panes. The job's notice comes back through a
// queued call to OnResult, which refills only the diagrams and the table. m_scannedTimePoints
// limits what is read during a scan: -1 stands for all time points, 0 or more for the number
// completed. It and m_slice have to be current before RestartJob, which reads both.
constexpr std::int64_t kStopTimeoutMs = 5000;

} // namespace

// Ids listed here are taken before the base class sees them. Handlers receive the id, so one
// handler can serve several controls and pass the id on to the image pane.
const DisplayCommand<CMeanOfRoiView> CMeanOfRoiView::kCommands[] = {
    {MeanOfRoiCommand::kResultReady, &CMeanOfRoiView::OnResult},
    {MeanOfRoiCommand::kRestart, &CMeanOfRoiView::OnRestart},
    {MeanOfRoiBarId::kAllInOne, &CMeanOfRoiView::OnArrangement},
    {MeanOfRoiBarId::kPerChannel, &CMeanOfRoiView::OnArrangement},
    {MeanOfRoiBarId::kPerRoi, &CMeanOfRoiView::OnArrangement},
    {MeanOfRoiBarId::kArea, &CMeanOfRoiView::OnArrangement},
    {MeanOfRoiBarId::kMean, &CMeanOfRoiView::OnArrangement},
    {MeanOfRoiBarId::kLowEdit, &CMeanOfRoiView::OnThresholds},
    {MeanOfRoiBarId::kHighEdit, &CMeanOfRoiView::OnThresholds},
    {MeanOfRoiBarId::kThresholdColorsChanged, &CMeanOfRoiView::OnThresholdColors},
    {MeanOfRoiBarId::kChannel, &CMeanOfRoiView::OnThresholdColors},
    {MeanOfRoiBarId::kMono, &CMeanOfRoiView::OnRedrawOnly},
    {MeanOfRoiBarId::kRecompute, &CMeanOfRoiView::OnRedrawOnly},
    {RecordingViewCommand::kChannelColors, &CMeanOfRoiView::OnChannelColors},
    {MeanOfRoiBarId::kShowTable, &CMeanOfRoiView::OnPaneButtons},
    {MeanOfRoiBarId::kCopyTable, &CMeanOfRoiView::OnCopyTable},
    {MeanOfRoiBarId::kSaveTable, &CMeanOfRoiView::OnSaveTable},
    {SliceBarControl::kTimeSlider, &CMeanOfRoiView::OnSlice},
    {SliceBarControl::kPlaneSlider, &CMeanOfRoiView::OnSlice},
    {ViewCommand::kLutTablesChanged, &CMeanOfRoiView::OnTablesChanged},
    {MeanOfRoiBarId::kSelect, &CMeanOfRoiView::OnTool},
    {MeanOfRoiBarId::kRectangle, &CMeanOfRoiView::OnTool},
    {MeanOfRoiBarId::kClosedPolyline, &CMeanOfRoiView::OnTool},
    {MeanOfRoiBarId::kCircle, &CMeanOfRoiView::OnTool},
    {MeanOfRoiBarId::kClosedFreeShape, &CMeanOfRoiView::OnTool},
    {MeanOfRoiBarId::kEllipse, &CMeanOfRoiView::OnTool},
    {MeanOfRoiBarId::kDelete, &CMeanOfRoiView::OnDelete},
    {MeanOfRoiBarId::kListBox, &CMeanOfRoiView::OnRegionList},
    {MeanOfRoiBarId::kRedrawRois, &CMeanOfRoiView::OnRegionList},
    {RecordingViewCommand::kAspectSlider, &CMeanOfRoiView::OnForwardToImage},
    {RecordingViewCommand::kAspectField, &CMeanOfRoiView::OnForwardToImage},
    {ZoomViewCommand::kSlider, &CMeanOfRoiView::OnForwardToImage},
    {ZoomViewCommand::kFit, &CMeanOfRoiView::OnForwardToImage},
};

void RegisterMeanOfRoiView() {
    RegisterDisplay<CMeanOfRoiView>(CRecordingViewFactory::Instance());
}

CMeanOfRoiView::CMeanOfRoiView(QWidget* parent) : CDiagramColumnView(kWindowType, 0, parent) {}

// The job is asked to stop but not waited for. A notice already queued then finds its QPointer
// empty and does nothing.
CMeanOfRoiView::~CMeanOfRoiView() {
    ReleaseBarRegions();
    if (m_job) {
        (void)m_job->RequestStop();
        m_job->Release();
    }
}

void CMeanOfRoiView::ReleaseBarRegions() {
    CMeanOfRoiDialogBar* bar = Bar();
    // The bar is cleared only if it still holds this document's regions; a model set for another
    // one stays.
    if (bar && bar->GetRoiModel() && bar->GetRoiModel() == MeanOfRoiRegions(Links(), false))
        bar->SetRoiModel(nullptr);
}

void CMeanOfRoiView::ReleaseResources() {
    CDiagramColumnView::ReleaseResources();
    ReleaseBarRegions();
}

// An image without a recording behind it counts as not being scanned.
bool CMeanOfRoiView::IsScanRunning() {
    CImageContainer* container = Links().GetImageContainer();
    COleRecording* recording =
        container ? RecordingOf(container->GetAcquisitionParameters().get()) : nullptr;
    return recording && recording->IsHardwareScanning();
}

CMeanOfRoiDialogBar* CMeanOfRoiView::Bar() const {
    return const_cast<CMeanOfRoiView*>(this)->Links().Refs().meanOfRoiBar;
}

// The cast relies on NewDiagramPane creating no other type of pane.
CMeanOfRoiDiagramView* CMeanOfRoiView::GetDiagramPane(std::int32_t k) const {
    return static_cast<CMeanOfRoiDiagramView*>(DiagramPane(k));
}

CMeanOfRoiViewXY* CMeanOfRoiView::GetImagePane() const {
    return static_cast<CMeanOfRoiViewXY*>(ImagePane());
}

CMeanOfRoiTableView* CMeanOfRoiView::GetTablePane() const {
    return static_cast<CMeanOfRoiTableView*>(TablePane());
}

// ---- panes ----

std::int32_t CMeanOfRoiView::WantedDiagramCount() {
    const std::optional<MeanOfRoiDocument> doc = ReadMeanOfRoiDocument(Links());
    return doc ? MeanOfRoiWantedDiagrams(doc->selection) : 0;
}

CRecordingView* CMeanOfRoiView::NewImagePane() {
    return new CMeanOfRoiViewXY(this);
}

AnalysisTableView* CMeanOfRoiView::NewTablePane() {
    return new CMeanOfRoiTableView(this);
}

CRecordingView* CMeanOfRoiView::NewDiagramPane(std::int32_t k) {
    auto* pane = new CMeanOfRoiDiagramView(this);
    pane->SetPaneIndex(k);
    return pane;
}

void CMeanOfRoiView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    const CMeanOfRoiDialogBar* bar = Bar();
    const std::optional<MeanOfRoiDocument> doc = ReadMeanOfRoiDocument(Links());
    if (!layout || !bar || !doc)
        return;
    // The loop runs at least once, so that with no diagrams cell 0 is still visited and hidden (k
    // = 0, 0 < 0 is false). The number in front of each path is the length of that path.
    const std::int32_t diagrams = GetDiagramCount();
    (void)layout->SetVisible(true, 2, {kTopRow, kImageCell});
    for (std::int32_t k = 0; k < std::max(diagrams, 1); ++k)
        (void)layout->SetVisible(k < diagrams && MeanOfRoiDiagramVisible(doc->selection, k), 3,
                                 {kTopRow, kDiagramCell, k});
    (void)layout->SetVisible(MeanOfRoiTableVisible(doc->selection, bar->IsShowTableChecked() != 0),
                             1, {kTableRow});
}

void CMeanOfRoiView::UpdateTableButton() {
    CMeanOfRoiDialogBar* bar = Bar();
    if (!bar)
        return;
    const std::optional<MeanOfRoiDocument> doc = ReadMeanOfRoiDocument(Links());
    const bool on = doc && doc->selection.Computable();
    // Only a change is handed on: every change redraws the bar's buttons.
    const bool tableButtons = on && bar->IsShowTableChecked() != 0;
    // Both buttons are compared because the copy button also depends on the check mark: when the
    // table is switched off while regions are computable, the show button stays as it was but the
    // copy button has to change.
    if ((bar->IsEnabled(MeanOfRoiBarId::kShowTable) != 0) != on ||
        (bar->IsEnabled(MeanOfRoiBarId::kCopyTable) != 0) != tableButtons)
        bar->EnableTable(on);
}

void CMeanOfRoiView::RebuildDiagrams() {
    ForEachDiagram<CMeanOfRoiDiagramView>(
        [this](CMeanOfRoiDiagramView& pane) { pane.Refresh(m_job, m_scannedTimePoints); });
}

void CMeanOfRoiView::RebuildTable() {
    if (CMeanOfRoiTableView* table = GetTablePane())
        table->Refresh(m_job, m_scannedTimePoints);
}

void CMeanOfRoiView::RedrawAll() {
    // The table shows only while its bar button is checked and enabled: the first region enables
    // the button, so it goes first.
    UpdateTableButton();
    UpdatePaneVisibility();
    LayoutPanes();
    update();
    RebuildDiagrams();
    RebuildTable();
}

void CMeanOfRoiView::SetZoomAll(double minimum, double maximum) {
    ForEachDiagram<CMeanOfRoiDiagramView>(
        [=](CMeanOfRoiDiagramView& pane) { pane.SetXZoom(minimum, maximum); });
}

void CMeanOfRoiView::ResetZoomAll() {
    ForEachDiagram<CMeanOfRoiDiagramView>([](CMeanOfRoiDiagramView& pane) { pane.ResetXZoom(); });
}

// ---- the job ----

void CMeanOfRoiView::StopJob() {
    // Blocks this thread for up to kStopTimeoutMs. The job object is kept, and the next RestartJob
    // starts it again.
    if (m_job)
        (void)m_job->StopAndExit(kStopTimeoutMs);
}

// With `all` set, every region is measured again and the panes are made anew; otherwise the job is
// left to find what changed. Without bar, image, regions or painter nothing happens, not even a
// redraw.
void CMeanOfRoiView::RestartJob(bool all) {
    const CMeanOfRoiDialogBar* bar = Bar();
    CImageContainer* container = Links().GetImageContainer();
    CVectorOverlayModel* regions = MeanOfRoiRegions(Links(), true);
    CMeanOfRoiViewXY* xy = GetImagePane();
    CImagePainter* painter = xy ? xy->Links().Painter() : nullptr;
    if (!bar || !container || !regions || !painter)
        return;
    // Made on first use and reused for later passes. When memory runs out the error is reported
    // and the panes stay as they are.
    if (!m_job) {
        m_job = new (std::nothrow) CMeanOfRoiJob;
        if (!m_job) {
            ReportError(AnalysisError::kLowMemory);
            return;
        }
    }
    const std::optional<MeanOfRoiDocument> doc = ReadMeanOfRoiDocument(Links());
    // With nothing to compute no pass is started, but the panes below are still adjusted and
    // redrawn, so they follow a selection that has become empty.
    if (doc && doc->selection.Computable()) {
        MeanOfRoiStart start;
        start.source = MakeMeanOfRoiSource(container, painter->GetFormat(), m_scannedTimePoints);
        start.masks = MakeMeanOfRoiMasks(*regions, MeanOfRoiRasterOf(Links()));
        start.recomputeAll = all;
        start.area = bar->IsAreaMode() != 0;
        start.plane = static_cast<std::int32_t>(m_slice.plane);
        // Posted from the job's thread to the application, which outlives the display; the
        // display is looked for on this thread.
        const std::int32_t pass = m_passesStarted + 1;
        start.notify = [display = QPointer<CMeanOfRoiView>(this), pass] {
            platform::postQueued(QCoreApplication::instance(), [display, pass] {
                if (!display)
                    return;
                // The maximum keeps the number from falling when notices arrive out of order:
                // after pass 5, a late notice of pass 4 leaves it at 5.
                display->m_passShown = std::max(display->m_passShown, pass);
                (void)display->OnCommand(MeanOfRoiCommand::kResultReady, 0);
            });
        };
        if (m_job->Start(std::move(start))) {
            // The number is used up only if the job accepted the start. With 4 passes started this
            // one is 5; if it is refused the count stays 4 and the next attempt is 5 again.
            m_passesStarted = pass;
            (void)QueueDocumentOperation(m_job);
        }
    }
    // Counted afresh because the regions may have changed the arrangement, for instance a third
    // region where each has its own diagram. The panes have to exist before RedrawAll lays them
    // out and fills them.
    const std::int32_t wanted = WantedDiagramCount();
    if (all || wanted != GetDiagramCount())
        (void)BuildPanes(wanted);
    RedrawAll();
}

// Comes through the application's queue on the user-interface thread. Neither panes nor layout
// change here, only their contents.
void CMeanOfRoiView::OnResult(std::int32_t) {
    ++m_resultsShown;
    RebuildDiagrams();
    RebuildTable();
}

// ---- commands ----

void CMeanOfRoiView::OnRestart(std::int32_t) {
    // A hidden display skips the request; RefreshDisplayState restarts the job on its own account.
    if (isVisible())
        RestartJob(false);
}

void CMeanOfRoiView::OnArrangement(std::int32_t) {
    // The arrangement and the result kind make the panes anew; a new result kind is measured
    // everywhere by the job itself.
    if (BuildPanes(WantedDiagramCount()))
        RestartJob(false);
}

// The thresholds decide which samples count, so no earlier value of any region can be kept.
void CMeanOfRoiView::OnThresholds(std::int32_t) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        xy->ApplyThresholds();
    RestartJob(true);
}

// Colours change the image alone; the measured values stay valid and no pass is started.
void CMeanOfRoiView::OnThresholdColors(std::int32_t) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        xy->ApplyThresholdColors();
}

void CMeanOfRoiView::OnRedrawOnly(std::int32_t) {
    RedrawAll();
}

void CMeanOfRoiView::OnChannelColors(std::int32_t id) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        (void)xy->OnCommand(id, 0);
    RedrawAll();
}

// The image pane handles the slider first, and its resulting slice is then compared with the one
// last used here.
void CMeanOfRoiView::OnSlice(std::int32_t id) {
    CMeanOfRoiViewXY* xy = GetImagePane();
    if (!xy)
        return;
    (void)xy->OnCommand(id, 0);
    const XySlice shown = xy->Slice();
    // A message that leaves both plane and time point as they were ends here without a new pass.
    if (shown == m_slice)
        return;
    const bool newPlane = shown.plane != m_slice.plane;
    // Stored before the restart, because RestartJob takes the plane to measure from m_slice.
    m_slice = shown;
    // A new plane measures every region there; a new time point only shows another image.
    if (newPlane)
        RestartJob(false);
}

void CMeanOfRoiView::OnTablesChanged(std::int32_t id) {
    (void)CDiagramColumnView::OnCommand(id, 0);
    // The command table took this id away from the base class, so the base and the image pane are
    // both given it by hand before the measurement.
    OnForwardToImage(id);
    // The values are measured after the lookup tables: every region is measured again.
    RestartJob(true);
}

void CMeanOfRoiView::OnTool(std::int32_t) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        xy->ApplyTool();
}

// Serves the bar's button and the Delete key, which arrive with the same id.
void CMeanOfRoiView::OnDelete(std::int32_t id) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        (void)xy->OnCommand(id, 0);
}

void CMeanOfRoiView::OnRegionList(std::int32_t) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        (void)xy->UpdateOverlayState();
}

bool CMeanOfRoiView::OnCommand(std::int32_t id, std::int32_t notification) {
    // A command found in the table counts as handled even if its handler had no image pane to act
    // on.
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CDiagramColumnView::OnCommand(id, notification);
}

void CMeanOfRoiView::keyPressEvent(QKeyEvent* e) {
    // The key is used up here and does not reach the base class.
    if (e->key() == Qt::Key_Delete) {
        OnDelete(MeanOfRoiBarId::kDelete);
        return;
    }
    CDiagramColumnView::keyPressEvent(e);
}

// ---- the view family ----

void CMeanOfRoiView::HandScanRegionsToBar() {
    CMeanOfRoiDialogBar* bar = Bar();
    CImageContainer* container = Links().GetImageContainer();
    if (!bar || !container)
        return;
    COleRecording* recording = RecordingOf(container->GetAcquisitionParameters().get());
    const platform::ComPtr<CVectorOverlayModel> scan =
        recording ? recording->GetRoiList() : platform::ComPtr<CVectorOverlayModel>();
    // Stays empty without a recording, without regions or when saving yields nothing; the bar is
    // given the empty block then, which replaces that of an earlier image.
    std::vector<std::byte> block;
    if (scan) {
        // The scan's regions lie in the frame of the scan region; the image starts at its corner.
        const std::int32_t left = recording->GetRoiFrameLeft();
        const std::int32_t top = recording->GetRoiFrameTop();
        const std::int32_t count = scan->GetNumberElements();
        // With the frame's corner at (100, 50), a region at (130, 70) is saved as (30, 20), its
        // place in the image.
        for (std::int32_t i = 0; i < count; ++i)
            (void)scan->MoveElement(i, -left, -top);
        std::int64_t size = 0;
        if (const std::unique_ptr<std::byte[]> saved = scan->SaveToMemory(size); saved && size > 0)
            block.assign(saved.get(), saved.get() + size);
        // The shift was made in the list itself, so it is undone whether or not saving worked;
        // otherwise each further call would shift the regions again.
        for (std::int32_t i = 0; i < count; ++i)
            (void)scan->MoveElement(i, left, top);
    }
    bar->SetScanRoiBlock(std::move(block));
}

void CMeanOfRoiView::RefreshDisplayState() {
    CDiagramColumnView::RefreshDisplayState();
    const IViewImageInfo& info = Links().ImageInfo();
    // The scan mean-of-regions display shows the recordings of such scans.
    if (info.IsMeanOfRois())
        return;
    // A negative channel count is raised to 0 before the cast, which would otherwise turn -1 into
    // a huge unsigned number.
    if (CMeanOfRoiDialogBar* bar = Bar()) {
        (void)bar->SetChannels(std::uint32_t(std::max(0, info.GetChannels())),
                               Links().GetImageContainer());
        bar->SetRoiModel(MeanOfRoiRegions(Links(), true));
    }
    if (CMeanOfRoiViewXY* xy = GetImagePane()) {
        // The image pane sets the slice bar's ranges and takes its positions.
        xy->RefreshDisplayState();
        // Taken over after the pane's refresh and before RestartJob, so that the job measures the
        // plane being shown.
        m_slice = xy->Slice();
        xy->ApplyThresholds();
    }
    HandScanRegionsToBar();
    // A scan's reports reach only the current view: without a running scan every stack counts,
    // during one none until its next report.
    if (!IsScanRunning())
        m_scannedTimePoints = -1;
    else if (m_scannedTimePoints < 0)
        m_scannedTimePoints = 0;
    RestartJob(false);
    // The pane is asked for again because RestartJob may have made the panes anew, which would
    // leave the earlier pointer dangling.
    if (CMeanOfRoiViewXY* shown = GetImagePane())
        shown->ApplyThresholdColors();
    UpdateTableButton();
}

void CMeanOfRoiView::HideDisplayBars() {
    // Stopped first, so that no pass keeps running for a display that is no longer current; this
    // can take as long as StopJob waits.
    StopJob();
    CDiagramColumnView::HideDisplayBars();
}

void CMeanOfRoiView::OnImageChanged() {
    CDiagramColumnView::OnImageChanged();
    RefreshDisplayState();
    update();
}

// A null pointer reports the end of the scan. Any other has to point to a CSharedObjectThread, as
// the cast below takes it on trust.
void CMeanOfRoiView::OnScanProgress(const void* scanJob) {
    if (CMeanOfRoiViewXY* xy = GetImagePane())
        xy->OnScanProgress(scanJob);
    if (!scanJob) {
        // The scan ended: what it kept is the series.
        m_scannedTimePoints = -1;
        RestartJob(false);
        return;
    }
    const ScanProgressSnapshot progress =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    // A snapshot of kind 0 leaves the count and the running pass alone.
    if (progress.kind == 0)
        return;
    // The stack being scanned is not complete yet; those before it are.
    const auto complete = static_cast<std::int32_t>(progress.time);
    // The index of the stack in progress equals the number completed: at time 3, stacks 0, 1 and 2
    // are done. Further reports from the same stack find the count unchanged and start nothing.
    if (complete != m_scannedTimePoints) {
        m_scannedTimePoints = complete;
        RestartJob(false);
    }
}

// ---- size and printing ----

QSize CMeanOfRoiView::PreferredSize() {
    // Besides returning a size, this sets the layout's proportions, so calling it changes how the
    // panes share the space.
    CMeanOfRoiViewXY* xy = GetImagePane();
    if (!PaneLayout() || !xy)
        return CDiagramColumnView::PreferredSize();
    CPaneLayout& layout = *PaneLayout();
    const std::int32_t s = CPaneLayout::kDefaultBarSize;
    const std::int32_t diagrams = GetDiagramCount();
    std::int32_t widest = 0, heights = 0, diagramsHeight = 0;
    std::vector<std::int32_t> each;
    for (std::int32_t k = 0; k < diagrams; ++k) {
        CMeanOfRoiDiagramView* pane = GetDiagramPane(k);
        const QSize least =
            pane ? pane->MinimumPaneSize()
                 : QSize(CMeanOfRoiDiagramView::kEmptyWidth, CMeanOfRoiDiagramView::kEmptyHeight);
        widest = std::max(widest, least.width());
        heights += least.height();
        // One bar's width is added per diagram, for the divider below it; `heights` leaves the
        // bars out because it serves the proportions.
        diagramsHeight += least.height() + s;
        each.push_back(least.height());
    }
    // The shares average 1: diagrams 100 and 200 high get 100 * 2 / 300 = 0.67 and 1.33. The test
    // avoids a division by zero when there are no diagrams.
    if (heights > 0)
        for (std::int32_t k = 0; k < diagrams; ++k)
            (void)layout.SetProportion(double(each[std::size_t(k)]) * diagrams / heights, 3,
                                       {kTopRow, kDiagramCell, k});
    const QSize table = AnalysisTableExtent(GetTablePane(), QSize(400, 80));
    (void)layout.SetProportion(table.height(), 1, {kTableRow});
    const QSize image = xy->PreferredSize();
    // Diagrams and image stand side by side, so the taller of the two sets the row's height.
    const std::int32_t top = std::max(diagramsHeight, image.height());
    (void)layout.SetProportion(top, 1, {kTopRow});
    if (diagrams > 0) {
        (void)layout.SetProportion(widest, 2, {kTopRow, kDiagramCell});
        (void)layout.SetProportion(image.width(), 2, {kTopRow, kImageCell});
    }
    // With diagrams 300 wide, an image 512 wide and a bar of 4, the width is 816; without diagrams
    // twice the image's width is asked for, 1028. A wider table overrides either.
    const std::int32_t width = diagrams > 0 ? widest + image.width() + s : s + 2 * image.width();
    return {std::max(width, table.width()), top + s + table.height()};
}

std::optional<PrintTileInfo> CMeanOfRoiView::GetPrintTile(std::int32_t tile, const ClipRect& page) {
    const std::vector<CRecordingView*> panes = PrintPanes();
    // The image pane has to come first, since tile 0 is the image and the count of diagrams below
    // is the number of panes less one.
    if (panes.empty() || panes.front() != ImagePane())
        return std::nullopt;
    const auto diagrams = static_cast<std::int32_t>(panes.size()) - 1;
    const std::optional<ClipRect> part = MeanOfRoiPrintPartRect(tile, page, diagrams);
    // Tiles run from 0 to the number of panes less one; with four panes, tile 4 ends here before
    // it can index past the list.
    if (!part || tile < 0 || std::size_t(tile) >= panes.size())
        return std::nullopt;
    // Each pane prints as a single part, its own tile 0, inside the rectangle cut out of the page
    // for it.
    return panes[std::size_t(tile)]->GetPrintTile(0, *part);
}

} // namespace ostra
