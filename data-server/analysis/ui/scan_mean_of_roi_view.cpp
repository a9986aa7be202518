// The scan mean-of-regions display: its panes, its bars, its commands and how it follows a scan.
#include <data-server/analysis/ui/scan_mean_of_roi_view.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/scan_mean_of_roi_links.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/scan_mean_of_roi_panes.h>
#include <data-server/core/worker_thread.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <QCoreApplication>

#include <algorithm>

namespace ostra {

namespace {

// OnScanProgress posts this id to the view itself and OnCommand answers it, so both ends must go
// on using the one constant.
constexpr std::int32_t kRebuild = CScanMeanOfRoiProgress::kRebuildCommand;

// The range test needs the ids from kAutomatic to kTimeRangeEdit to stay consecutive: an id put
// between them would count as an abscissa command too. kCyclesEdit is tested by itself. OnCommand
// asks only after its switch, so an id with its own case never gets here.
bool IsAbscissaCommand(std::int32_t id) {
    return (id >= ScanMeanOfRoiBarId::kAutomatic && id <= ScanMeanOfRoiBarId::kTimeRangeEdit) ||
           id == ScanMeanOfRoiBarId::kCyclesEdit;
}

} // namespace

void RegisterScanMeanOfRoiView() {
    RegisterDisplay<CScanMeanOfRoiView>(CRecordingViewFactory::Instance());
}

CScanMeanOfRoiView::CScanMeanOfRoiView(QWidget* parent)
    : CDiagramColumnView(kWindowType, 1, parent) {}

// Looked up in the links on each call instead of being kept, and it may be null, so every user
// tests it first.
CScanMeanOfRoiDialogBar* CScanMeanOfRoiView::Bar() const {
    return const_cast<CScanMeanOfRoiView*>(this)->Links().Refs().scanMeanOfRoiBar;
}

// The cast holds because NewDiagramPane makes no other type. A null pane stays null through it,
// which UpdateLastScrollBar relies on.
CScanMeanOfRoiDiagramView* CScanMeanOfRoiView::GetDiagramPane(std::int32_t k) const {
    return static_cast<CScanMeanOfRoiDiagramView*>(DiagramPane(k));
}

CScanMeanOfRoiViewXY* CScanMeanOfRoiView::GetImagePane() const {
    return static_cast<CScanMeanOfRoiViewXY*>(ImagePane());
}

CScanMeanOfRoiTableView* CScanMeanOfRoiView::GetTablePane() const {
    return static_cast<CScanMeanOfRoiTableView*>(TablePane());
}

// ---- panes ----

std::int32_t CScanMeanOfRoiView::WantedDiagramCount() {
    // Without a bar or data there is still one diagram.
    const CScanMeanOfRoiDialogBar* bar = Bar();
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    if (!bar || !data)
        return 1;
    const std::optional<ScanMeanOfRoiData> doc = ReadScanMeanOfRoiData(Links(), 0);
    const ImageDimensions d = data->GetDimensions();
    // The dimensions of the data go in, not what is shown at the moment. Which of the diagrams can
    // be seen is settled in UpdatePaneVisibility, where pane k stands for channel k or for the
    // k-th available region.
    return ScanMeanOfRoiDiagramCount(doc ? std::optional(doc->arrangement) : std::nullopt,
                                     std::int32_t(d.channels), std::int32_t(d.planes));
}

// Null when the links give no image container; the methods here that use the image pane therefore
// test it.
CRecordingView* CScanMeanOfRoiView::NewImagePane() {
    return ScanMeanOfRoiImageContainer(Links()) ? new CScanMeanOfRoiViewXY(this) : nullptr;
}

AnalysisTableView* CScanMeanOfRoiView::NewTablePane() {
    return new CScanMeanOfRoiTableView(this);
}

CRecordingView* CScanMeanOfRoiView::NewDiagramPane(std::int32_t k) {
    auto* pane = new CScanMeanOfRoiDiagramView(this);
    pane->SetPaneIndex(k);
    return pane;
}

// Leaves everything as it stands when the layout, the bar or the data are missing. Otherwise the
// image, each diagram and the table row are switched one by one, the table last because it needs
// what the loop finds out.
void CScanMeanOfRoiView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    const CScanMeanOfRoiDialogBar* bar = Bar();
    const std::optional<ScanMeanOfRoiData> doc = ReadScanMeanOfRoiData(Links(), 0);
    if (!layout || !bar || !doc)
        return;
    // A channel colour of 0 means that the channel is not shown.
    const bool anyChannel = std::any_of(doc->channelColours.begin(), doc->channelColours.end(),
                                        [](std::uint32_t c) { return c != 0; });
    // Pane indexes may run past the colour list; such a channel counts as hidden instead of being
    // read out of range.
    const auto shown = [&](std::int32_t i) {
        return i >= 0 && std::size_t(i) < doc->channelColours.size() &&
               doc->channelColours[std::size_t(i)] != 0;
    };
    (void)layout->SetVisible(ImagePane() && bar->IsShowImage() != 0, 2, {kTopRow, kImageCell});
    // Does not depend on k, so each pass sets the same value. It stays false when there are no
    // diagrams, and the table is then hidden.
    bool data = false;
    for (std::int32_t k = 0; k < GetDiagramCount(); ++k) {
        bool visible = false;
        switch (doc->arrangement) {
        case ScanMeanOfRoiArrangement::AllInOne:
            // Diagram 0 stays visible even with nothing to plot; only the table goes.
            visible = k == 0;
            data = anyChannel && doc->rois.CountPlotted() > 0;
            break;
        case ScanMeanOfRoiArrangement::PerChannel:
            // With the colours {0x0000FF, 0, 0x008000} and at least one available region, panes 0
            // and 2 are visible and pane 1 is hidden.
            visible = doc->rois.CountAvailable() > 0 && shown(k);
            data = anyChannel && doc->rois.CountAvailable() > 0;
            break;
        case ScanMeanOfRoiArrangement::PerRegion: {
            // Turns the pane's index into the region's own index, which IsPlotted takes. A pane
            // with no region behind it gets no value and is hidden.
            const std::optional<std::int32_t> j = doc->rois.AvailableAt(k);
            visible = j && doc->rois.IsPlotted(*j);
            data = anyChannel && doc->rois.CountAvailable() > 0;
            break;
        }
        }
        (void)layout->SetVisible(visible, 3, {kTopRow, kDiagramCell, k});
    }
    (void)layout->SetVisible(bar->IsShowTable() != 0 && data, 1, {kTableRow});
}

// The table buttons need a shown channel and a plotted region in every arrangement; the image
// button depends only on there being an image container.
void CScanMeanOfRoiView::UpdateBarState() {
    CScanMeanOfRoiDialogBar* bar = Bar();
    const std::optional<ScanMeanOfRoiData> doc = ReadScanMeanOfRoiData(Links(), 0);
    if (!bar || !doc)
        return;
    const bool anyChannel = std::any_of(doc->channelColours.begin(), doc->channelColours.end(),
                                        [](std::uint32_t c) { return c != 0; });
    bar->EnableTableButtons(anyChannel && doc->rois.CountPlotted() > 0);
    (void)bar->EnableShowImage(ScanMeanOfRoiImageContainer(Links()) != nullptr);
}

// Does nothing without a bar. It is called at creation, at the initial update, after the bars are
// shown and on an image change, so a bar that appears late still gets its regions.
void CScanMeanOfRoiView::PassRoisToBar() {
    if (CScanMeanOfRoiDialogBar* bar = Bar())
        bar->SetRois(ScanMeanOfRoiList(Links()).get());
}

void CScanMeanOfRoiView::Relayout() {
    RelayoutPanes();
}

// The one place that sets m_timePoints; a negative count becomes 0, so the panes are never handed
// one.
void CScanMeanOfRoiView::SetTimePointCount(std::int32_t count) {
    m_timePoints = std::max(count, 0);
}

void CScanMeanOfRoiView::TakeTimePointsOfData() {
    // While the data are being scanned their stacks are not all filled: the scan's reports
    // tell how many are.
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    COleRecording* recording = data ? RecordingOf(data->GetAcquisitionParameters().get()) : nullptr;
    CSharedObjectThread* operation = GetCurrentOperation();
    // Two signs of a scan are asked for: the recording's own hardware flag, and a current
    // operation whose progress has a kind other than 0. Data with 40 stacks thus give 0 while
    // either holds and 40 afterwards.
    const bool scanning = (recording && recording->IsHardwareScanning()) ||
                          (operation && ReadScanProgress(operation).kind != 0);
    if (!data || scanning)
        SetTimePointCount(0);
    else
        SetTimePointCount(std::int32_t(data->GetDimensions().stacks));
}

void CScanMeanOfRoiView::RebuildDiagrams() {
    ForEachDiagram<CScanMeanOfRoiDiagramView>(
        [this](CScanMeanOfRoiDiagramView& pane) { (void)pane.Rebuild(m_timePoints, true); });
}

void CScanMeanOfRoiView::RebuildTable() {
    if (CScanMeanOfRoiTableView* table = GetTablePane())
        (void)table->Rebuild(m_timePoints, true);
}

void CScanMeanOfRoiView::UpdateLastScrollBar() {
    if (CScanMeanOfRoiDiagramView* last = GetDiagramPane(GetDiagramCount() - 1))
        last->UpdateScrollBar(m_timePoints);
}

// A zoom in one pane comes here through CSharedZoomChartView::OnZoomed. The scroll bar is set
// last, once all diagrams have the new window.
void CScanMeanOfRoiView::SetZoomAll(double minimum, double maximum) {
    ForEachDiagram<CScanMeanOfRoiDiagramView>(
        [=](CScanMeanOfRoiDiagramView& pane) { pane.SetXZoom(minimum, maximum); });
    UpdateLastScrollBar();
}

void CScanMeanOfRoiView::SetTimeWindowAll(double start, double end) {
    ForEachDiagram<CScanMeanOfRoiDiagramView>(
        [=](CScanMeanOfRoiDiagramView& pane) { pane.SetTimeWindow(start, end); });
    UpdateLastScrollBar();
}

void CScanMeanOfRoiView::ResetZoomAll() {
    ForEachDiagram<CScanMeanOfRoiDiagramView>(
        [](CScanMeanOfRoiDiagramView& pane) { pane.ResetXZoom(); });
    UpdateLastScrollBar();
}

// ---- the view family ----

bool CScanMeanOfRoiView::Create(IRecordingViewOwner* owner) {
    if (!CDiagramColumnView::Create(owner))
        return false;
    PassRoisToBar();
    // The panes are built only in OnInitialUpdate, so the count is ready before any of them can
    // ask for it.
    TakeTimePointsOfData();
    return true;
}

void CScanMeanOfRoiView::OnInitialUpdate() {
    CDiagramColumnView::OnInitialUpdate();
    PassRoisToBar();
    (void)BuildPanes(WantedDiagramCount());
}

void CScanMeanOfRoiView::RefreshDisplayState() {
    CDiagramColumnView::RefreshDisplayState();
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    // Data of another scan kind leave the panes and the bar as they are.
    if (!data || data->m_scanType != ImageScanKind::kMeanOfRois)
        return;
    Relayout();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
    if (CRecordingView* image = ImagePane())
        image->update();
}

void CScanMeanOfRoiView::AfterBarsShown() {
    PassRoisToBar();
}

void CScanMeanOfRoiView::OnImageChanged() {
    CDiagramColumnView::OnImageChanged();
    // Must come before the rebuilds, which pass m_timePoints on to the panes.
    TakeTimePointsOfData();
    PassRoisToBar();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
}

// The image pane gets every report first, the null one included. A report then changes the count
// at once, while the drawing is left to a posted command.
void CScanMeanOfRoiView::OnScanProgress(const void* scanJob) {
    if (CRecordingView* image = ImagePane())
        image->OnScanProgress(scanJob);
    // Without a job only the progress object is told; the time points shown stay as they are.
    if (!scanJob) {
        (void)m_progress.OnSnapshot(nullptr);
        return;
    }
    const ScanProgressSnapshot snapshot =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    if (snapshot.kind == 0)
        return;
    // The count and the post are separate results. If reports of 10, 11 and 12 time points each
    // set the count before the queue runs, the one waiting rebuild reads m_timePoints when it is
    // handled and draws 12.
    const CScanMeanOfRoiProgress::Outcome outcome = m_progress.OnSnapshot(&snapshot);
    if (outcome.timePoints)
        SetTimePointCount(std::int32_t(*outcome.timePoints));
    // Posted, not called, so the report returns without waiting for the charts. The event queue
    // owns the event and deletes it.
    if (outcome.post)
        QCoreApplication::postEvent(this, new CFrameCommandEvent(kRebuild));
}

// ---- commands ----

bool CScanMeanOfRoiView::OnCommand(std::int32_t id, std::int32_t notification) {
    switch (id) {
    case kRebuild:
        // Counts the rebuilds asked for by scan reports, not those started by other commands.
        ++m_rebuilds;
        RebuildDiagrams();
        RebuildTable();
        // Comes last: it tells the progress object that no rebuild is waiting any more, so that a
        // later report can post the next one.
        m_progress.RebuildDone();
        return true;
    case ScanMeanOfRoiBarId::kAllInOne:
    case ScanMeanOfRoiBarId::kPerChannel:
    case ScanMeanOfRoiBarId::kPerRoi:
    case ScanMeanOfRoiBarId::kRedrawRois:
    case RecordingViewCommand::kChannelColors:
        // Of the commands that share this branch only the channel colours concern the image pane.
        if (CRecordingView* image = ImagePane();
            image && id == RecordingViewCommand::kChannelColors)
            (void)image->OnCommand(id, 0);
        (void)BuildPanes(WantedDiagramCount());
        // The panes are built before this because the arrangement can change their number, and the
        // rebuilds reach only panes that exist.
        Relayout();
        RebuildDiagrams();
        RebuildTable();
        UpdateBarState();
        return true;
    // Only the diagrams are drawn anew; the table is left as it is.
    case ScanMeanOfRoiBarId::kMono:
        RebuildDiagrams();
        return true;
    case ScanMeanOfRoiBarId::kShowImage:
    case ScanMeanOfRoiBarId::kShowTable:
        Relayout();
        return true;
    case ScanMeanOfRoiBarId::kCopyTable:
        OnCopyTable(id);
        return true;
    case ScanMeanOfRoiBarId::kSaveTable:
        OnSaveTable(id);
        return true;
    // The base class handles the change first, then the curves and columns are built again.
    case ViewCommand::kLutTablesChanged:
        (void)CDiagramColumnView::OnCommand(id, notification);
        RebuildDiagrams();
        RebuildTable();
        return true;
    // Zoom and aspect act on the image pane alone. They count as handled even without one, so they
    // never reach the base class.
    case ZoomViewCommand::kSlider:
    case ZoomViewCommand::kFit:
    case RecordingViewCommand::kAspectSlider:
    case RecordingViewCommand::kAspectField:
        if (CRecordingView* image = ImagePane())
            (void)image->OnCommand(id, notification);
        return true;
    default:
        break;
    }
    if (IsAbscissaCommand(id)) {
        ForEachDiagram<CScanMeanOfRoiDiagramView>(
            [this](CScanMeanOfRoiDiagramView& pane) { pane.ApplyAbscissaMode(m_timePoints); });
        return true;
    }
    return CDiagramColumnView::OnCommand(id, notification);
}

// Each print pane is one part of the page. An image pane and two diagrams make three panes, so
// diagrams is 2 and tiles 0 to 2 are valid; tile 3 gives no value.
std::optional<PrintTileInfo> CScanMeanOfRoiView::GetPrintTile(std::int32_t tile,
                                                              const ClipRect& page) {
    const std::vector<CRecordingView*> panes = PrintPanes();
    const bool image = !panes.empty() && ImagePane() && panes.front() == ImagePane();
    const auto diagrams = static_cast<std::int32_t>(panes.size()) - (image ? 1 : 0);
    const std::optional<ClipRect> part = MeanOfRoiPrintPartRect(tile, page, diagrams, image);
    if (!part || tile < 0 || std::size_t(tile) >= panes.size())
        return std::nullopt;
    // The pane prints its own first tile into its part of the page.
    return panes[std::size_t(tile)]->GetPrintTile(0, *part);
}

} // namespace ostra
