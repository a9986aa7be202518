// The scan mean-of-regions display: its panes, its bars, its commands and how it follows a scan.
#include <data-server/analysis/ui/scan_mean_of_roi_view.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/scan_mean_of_roi_links.h>
#include <data-server/analysis/ui/scan_mean_of_roi_panes.h>
#include <data-server/core/worker_thread.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <QCoreApplication>

#include <algorithm>

namespace ostra {

namespace {

namespace Bar = ScanMeanOfRoiBarId;

constexpr std::int32_t kTopRow = 0;
constexpr std::int32_t kTableRow = 1;
constexpr std::int32_t kDiagramCell = 0;
constexpr std::int32_t kImageCell = 1;
constexpr std::int32_t kRebuild = CScanMeanOfRoiProgress::kRebuildCommand;

bool IsAbscissaCommand(std::int32_t id) {
    return (id >= Bar::kAutomatic && id <= Bar::kTimeRangeEdit) || id == Bar::kCyclesEdit;
}

} // namespace

void RegisterScanMeanOfRoiView() {
    CRecordingViewFactory::Instance().Register(
        CScanMeanOfRoiView::kWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CScanMeanOfRoiView(parent);
        });
}

CScanMeanOfRoiView::CScanMeanOfRoiView(QWidget* parent)
    : CMultiPaneRecordingView(kWindowType, parent) {}

CScanMeanOfRoiDialogBar* CScanMeanOfRoiView::Bar() const {
    return const_cast<CScanMeanOfRoiView*>(this)->Links().Refs().scanMeanOfRoiBar;
}

CScanMeanOfRoiDiagramView* CScanMeanOfRoiView::GetDiagramPane(std::int32_t k) const {
    return k >= 0 && k < m_diagramCount && std::size_t(k) < m_diagrams.size()
               ? m_diagrams[std::size_t(k)].data()
               : nullptr;
}

CScanMeanOfRoiViewXY* CScanMeanOfRoiView::GetImagePane() const {
    return m_xy;
}

CScanMeanOfRoiTableView* CScanMeanOfRoiView::GetTablePane() const {
    return m_table;
}

CRecordingView* CScanMeanOfRoiView::GetOverlayPane() {
    return m_xy;
}

// ---- panes ----

std::int32_t CScanMeanOfRoiView::WantedDiagramCount() {
    const CScanMeanOfRoiDialogBar* bar = Bar();
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    if (!bar || !data)
        return 1;
    const std::optional<ScanMeanOfRoiData> doc = ReadScanMeanOfRoiData(Links(), 0);
    const ImageDimensions d = data->GetDimensions();
    return ScanMeanOfRoiDiagramCount(doc ? std::optional(doc->arrangement) : std::nullopt,
                                     std::int32_t(d.channels), std::int32_t(d.planes));
}

bool CScanMeanOfRoiView::BuildPanes(std::int32_t count) {
    IRecordingViewOwner* owner = m_owner;
    const auto make = [owner](CRecordingView* pane) {
        if (!pane->Create(owner))
            return false;
        pane->OnInitialUpdate();
        return true;
    };
    m_diagramCount = 0;
    if (!m_xy && ScanMeanOfRoiImageContainer(Links())) {
        m_xy = new CScanMeanOfRoiViewXY(this);
        if (!make(m_xy))
            return false;
    }
    if (!m_table) {
        m_table = new CScanMeanOfRoiTableView(this);
        if (!make(m_table))
            return false;
    }
    count = std::max(count, 1);
    while (m_diagrams.size() > std::size_t(count)) {
        delete m_diagrams.back().data();
        m_diagrams.pop_back();
    }
    while (m_diagrams.size() < std::size_t(count)) {
        auto* pane = new CScanMeanOfRoiDiagramView(this);
        pane->SetPaneIndex(static_cast<std::int32_t>(m_diagrams.size()));
        m_diagrams.emplace_back(pane);
        if (!make(pane))
            return false;
    }
    CPaneLayout& root = CreatePaneLayout();
    if (!root.SplitVertical(2, 0) || !root.SplitHorizontal(2, 1, {kTopRow}) ||
        !root.SplitVertical(count, 2, {kTopRow, kDiagramCell}))
        return false;
    for (std::int32_t k = 0; k < count; ++k)
        if (!root.SetWindow(AddPane(m_diagrams[std::size_t(k)]), 3, {kTopRow, kDiagramCell, k}))
            return false;
    if (m_xy && !root.SetWindow(AddPane(m_xy), 2, {kTopRow, kImageCell}))
        return false;
    if (!root.SetWindow(AddPane(m_table), 1, {kTableRow}))
        return false;
    (void)root.SetProportion(3, 1, {kTopRow});
    (void)root.SetProportion(1, 1, {kTableRow});
    (void)root.SetProportion(2, 2, {kTopRow, kDiagramCell});
    (void)root.SetProportion(1, 2, {kTopRow, kImageCell});
    m_diagramCount = count;
    UpdatePaneVisibility();
    return true;
}

void CScanMeanOfRoiView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    const CScanMeanOfRoiDialogBar* bar = Bar();
    const std::optional<ScanMeanOfRoiData> doc = ReadScanMeanOfRoiData(Links(), 0);
    if (!layout || !bar || !doc)
        return;
    const bool anyChannel = std::any_of(doc->channelColours.begin(), doc->channelColours.end(),
                                        [](std::uint32_t c) { return c != 0; });
    const auto shown = [&](std::int32_t i) {
        return i >= 0 && std::size_t(i) < doc->channelColours.size() &&
               doc->channelColours[std::size_t(i)] != 0;
    };
    (void)layout->SetVisible(m_xy && bar->IsShowImage() != 0, 2, {kTopRow, kImageCell});
    bool data = false;
    for (std::int32_t k = 0; k < m_diagramCount; ++k) {
        bool visible = false;
        switch (doc->arrangement) {
        case ScanMeanOfRoiArrangement::AllInOne:
            visible = k == 0;
            data = anyChannel && doc->rois.CountPlotted() > 0;
            break;
        case ScanMeanOfRoiArrangement::PerChannel:
            visible = doc->rois.CountAvailable() > 0 && shown(k);
            data = anyChannel && doc->rois.CountAvailable() > 0;
            break;
        case ScanMeanOfRoiArrangement::PerRegion: {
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

void CScanMeanOfRoiView::PassRoisToBar() {
    if (CScanMeanOfRoiDialogBar* bar = Bar())
        bar->SetRois(ScanMeanOfRoiList(Links()).get());
}

void CScanMeanOfRoiView::Relayout() {
    UpdatePaneVisibility();
    LayoutPanes();
    update();
}

void CScanMeanOfRoiView::SetTimePointCount(std::int32_t count) {
    m_timePoints = std::max(count, 0);
}

void CScanMeanOfRoiView::TakeTimePointsOfData() {
    // While the data are being scanned their stacks are not all filled: the scan's reports
    // tell how many are.
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    COleRecording* recording = data ? RecordingOf(data->GetAcquisitionParameters().get()) : nullptr;
    CSharedObjectThread* operation = GetCurrentOperation();
    const bool scanning = (recording && recording->IsHardwareScanning()) ||
                          (operation && ReadScanProgress(operation).kind != 0);
    if (!data || scanning)
        SetTimePointCount(0);
    else
        SetTimePointCount(std::int32_t(data->GetDimensions().stacks));
}

void CScanMeanOfRoiView::RebuildDiagrams() {
    for (std::int32_t k = 0; k < m_diagramCount; ++k)
        if (CScanMeanOfRoiDiagramView* pane = GetDiagramPane(k))
            (void)pane->Rebuild(m_timePoints, true);
}

void CScanMeanOfRoiView::RebuildTable() {
    if (m_table)
        (void)m_table->Rebuild(m_timePoints, true);
}

void CScanMeanOfRoiView::SetZoomAll(double minimum, double maximum) {
    for (std::int32_t k = 0; k < m_diagramCount; ++k)
        if (CScanMeanOfRoiDiagramView* pane = GetDiagramPane(k))
            pane->SetXZoom(minimum, maximum);
    if (CScanMeanOfRoiDiagramView* last = GetDiagramPane(m_diagramCount - 1))
        last->UpdateScrollBar(m_timePoints);
}

void CScanMeanOfRoiView::SetTimeWindowAll(double start, double end) {
    for (std::int32_t k = 0; k < m_diagramCount; ++k)
        if (CScanMeanOfRoiDiagramView* pane = GetDiagramPane(k))
            pane->SetTimeWindow(start, end);
    if (CScanMeanOfRoiDiagramView* last = GetDiagramPane(m_diagramCount - 1))
        last->UpdateScrollBar(m_timePoints);
}

void CScanMeanOfRoiView::ResetZoomAll() {
    for (std::int32_t k = 0; k < m_diagramCount; ++k)
        if (CScanMeanOfRoiDiagramView* pane = GetDiagramPane(k))
            pane->ResetXZoom();
    if (CScanMeanOfRoiDiagramView* last = GetDiagramPane(m_diagramCount - 1))
        last->UpdateScrollBar(m_timePoints);
}

// ---- the view family ----

bool CScanMeanOfRoiView::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    m_owner = owner;
    if (!BuildPanes(WantedDiagramCount()))
        return false;
    PassRoisToBar();
    TakeTimePointsOfData();
    return true;
}

void CScanMeanOfRoiView::OnInitialUpdate() {
    CMultiPaneRecordingView::OnInitialUpdate();
    PassRoisToBar();
    (void)BuildPanes(WantedDiagramCount());
}

void CScanMeanOfRoiView::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    RefreshDisplayState();
}

void CScanMeanOfRoiView::RefreshDisplayState() {
    CMultiPaneRecordingView::RefreshDisplayState();
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    if (!data || data->m_scanType != ImageScanKind::kMeanOfRois)
        return;
    Relayout();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
    if (m_xy)
        m_xy->update();
}

void CScanMeanOfRoiView::AfterBarsShown() {
    PassRoisToBar();
}

void CScanMeanOfRoiView::OnImageChanged() {
    CMultiPaneRecordingView::OnImageChanged();
    TakeTimePointsOfData();
    PassRoisToBar();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
}

void CScanMeanOfRoiView::OnScanProgress(const void* scanJob) {
    if (m_xy)
        m_xy->OnScanProgress(scanJob);
    if (!scanJob) {
        (void)m_progress.OnSnapshot(nullptr);
        return;
    }
    const ScanProgressSnapshot snapshot =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    if (snapshot.kind == 0)
        return;
    const CScanMeanOfRoiProgress::Outcome outcome = m_progress.OnSnapshot(&snapshot);
    if (outcome.timePoints)
        SetTimePointCount(std::int32_t(*outcome.timePoints));
    if (outcome.post)
        QCoreApplication::postEvent(this, new CFrameCommandEvent(kRebuild));
}

// ---- commands ----

bool CScanMeanOfRoiView::OnCommand(std::int32_t id, std::int32_t notification) {
    switch (id) {
    case kRebuild:
        ++m_rebuilds;
        RebuildDiagrams();
        RebuildTable();
        m_progress.RebuildDone();
        return true;
    case Bar::kAllInOne:
    case Bar::kPerChannel:
    case Bar::kPerRoi:
    case Bar::kRedrawRois:
    case RecordingViewCommand::kChannelColors:
        if (m_xy && id == RecordingViewCommand::kChannelColors)
            (void)m_xy->OnCommand(id, 0);
        (void)BuildPanes(WantedDiagramCount());
        Relayout();
        RebuildDiagrams();
        RebuildTable();
        UpdateBarState();
        return true;
    case Bar::kMono:
        RebuildDiagrams();
        return true;
    case Bar::kShowImage:
    case Bar::kShowTable:
        Relayout();
        return true;
    case Bar::kCopyTable:
        if (m_table)
            CopyTableToClipboard(*m_table);
        return true;
    case Bar::kSaveTable:
        if (m_table)
            m_table->SaveAnalysisTable();
        return true;
    case ViewCommand::kLutTablesChanged:
        (void)CMultiPaneRecordingView::OnCommand(id, notification);
        RebuildDiagrams();
        RebuildTable();
        return true;
    case ZoomViewCommand::kSlider:
    case ZoomViewCommand::kFit:
    case RecordingViewCommand::kAspectSlider:
    case RecordingViewCommand::kAspectField:
        if (m_xy)
            (void)m_xy->OnCommand(id, notification);
        return true;
    default:
        break;
    }
    if (IsAbscissaCommand(id)) {
        for (std::int32_t k = 0; k < m_diagramCount; ++k)
            if (CScanMeanOfRoiDiagramView* pane = GetDiagramPane(k))
                pane->ApplyAbscissaMode(m_timePoints);
        return true;
    }
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

std::vector<CRecordingView*> CScanMeanOfRoiView::PrintPanes() const {
    std::vector<CRecordingView*> panes;
    if (m_xy && m_xy->isVisible())
        panes.push_back(m_xy);
    for (std::int32_t k = 0; k < m_diagramCount; ++k)
        if (CScanMeanOfRoiDiagramView* pane = GetDiagramPane(k); pane && pane->isVisible())
            panes.push_back(pane);
    return panes;
}

std::optional<PrintTileInfo> CScanMeanOfRoiView::GetPrintTile(std::int32_t tile,
                                                              const ClipRect& page) {
    const std::vector<CRecordingView*> panes = PrintPanes();
    const bool image = !panes.empty() && m_xy && panes.front() == m_xy.data();
    const auto diagrams = static_cast<std::int32_t>(panes.size()) - (image ? 1 : 0);
    const std::optional<ClipRect> part = MeanOfRoiPrintPartRect(tile, page, diagrams, image);
    if (!part || tile < 0 || std::size_t(tile) >= panes.size())
        return std::nullopt;
    return panes[std::size_t(tile)]->GetPrintTile(0, *part);
}

} // namespace ostra
