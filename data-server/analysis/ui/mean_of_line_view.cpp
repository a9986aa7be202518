// The mean-of-line display: its panes, its job, its bars, its commands and its refresh.
#include <data-server/analysis/ui/mean_of_line_view.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/mean_of_line_links.h>
#include <data-server/analysis/mean_of_line_panes.h>
#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/mean_of_line_diagram_view.h>
#include <data-server/analysis/ui/mean_of_line_table_view.h>
#include <data-server/analysis/ui/mean_of_line_view_xt.h>
#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <platform/ui/queued_call.h>

#include <QCoreApplication>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

namespace Bar = MeanOfLineBarId;

constexpr std::int32_t kTopRow = 0;
constexpr std::int32_t kTableRow = 1;
constexpr std::int32_t kDiagramCell = 0;
constexpr std::int32_t kImageCell = 1;

} // namespace

const CMeanOfLineView::Command CMeanOfLineView::kCommands[] = {
    {ViewCommand::kLutTablesChanged, &CMeanOfLineView::OnTablesChanged},
    {Bar::kSelect, &CMeanOfLineView::OnTool},
    {Bar::kRectangle, &CMeanOfLineView::OnTool},
    {MeanOfLineCommand::kRegionFromOverlay, &CMeanOfLineView::OnRegionCommand},
    {Bar::kRangeChanged, &CMeanOfLineView::OnRegionCommand},
    {Bar::kAllInOne, &CMeanOfLineView::OnArrangement},
    {Bar::kPerChannel, &CMeanOfLineView::OnArrangement},
    {Bar::kLength, &CMeanOfLineView::OnArrangement},
    {Bar::kMean, &CMeanOfLineView::OnArrangement},
    {RecordingViewCommand::kChannelColors, &CMeanOfLineView::OnChannelColors},
    {Bar::kMono, &CMeanOfLineView::OnChannelColors},
    {Bar::kLowEdit, &CMeanOfLineView::OnThresholds},
    {Bar::kHighEdit, &CMeanOfLineView::OnThresholds},
    {Bar::kThresholdColorsChanged, &CMeanOfLineView::OnThresholdColors},
    {Bar::kChannel, &CMeanOfLineView::OnThresholdColors},
    {Bar::kLineChanged, &CMeanOfLineView::OnRegionStyle},
    {Bar::kShowImage, &CMeanOfLineView::OnPaneButtons},
    {Bar::kShowTable, &CMeanOfLineView::OnPaneButtons},
    {Bar::kCopyTable, &CMeanOfLineView::OnCopyTable},
    {Bar::kSaveTable, &CMeanOfLineView::OnSaveTable},
    {ZoomViewCommand::kSlider, &CMeanOfLineView::OnForwardToImage},
    {ZoomViewCommand::kFit, &CMeanOfLineView::OnForwardToImage},
    {RecordingViewCommand::kAspectSlider, &CMeanOfLineView::OnForwardToImage},
    {RecordingViewCommand::kAspectField, &CMeanOfLineView::OnForwardToImage},
    {MeanOfLineCommand::kResultReady, &CMeanOfLineView::OnResult},
};

void RegisterMeanOfLineView() {
    CRecordingViewFactory::Instance().Register(
        CMeanOfLineView::kWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CMeanOfLineView(parent);
        });
}

CMeanOfLineView::CMeanOfLineView(QWidget* parent) : CMultiPaneRecordingView(kWindowType, parent) {}

CMeanOfLineView::~CMeanOfLineView() {
    if (m_job) {
        m_job->Abandon();
        m_job->Release();
    }
}

CMeanOfLineDialogBar* CMeanOfLineView::Bar() const {
    return const_cast<CMeanOfLineView*>(this)->Links().Refs().meanOfLineBar;
}

CMeanOfLineDiagramView* CMeanOfLineView::GetDiagramPane(std::int32_t k) const {
    return k >= 0 && std::size_t(k) < m_diagrams.size() ? m_diagrams[std::size_t(k)].data()
                                                        : nullptr;
}

CMeanOfLineViewXT* CMeanOfLineView::GetXtPane() const {
    return m_xt;
}

CMeanOfLineTableView* CMeanOfLineView::GetTablePane() const {
    return m_table;
}

CRecordingView* CMeanOfLineView::GetOverlayPane() {
    return m_xt;
}

// ---- panes ----

std::int32_t CMeanOfLineView::WantedDiagramCount() {
    const CMeanOfLineDialogBar* bar = Bar();
    return MeanOfLineDiagramCount(bar && bar->IsDiagramPerChannel(),
                                  Links().ImageInfo().GetChannels());
}

bool CMeanOfLineView::CreatePanes(std::int32_t count) {
    count = std::max(count, 1);
    IRecordingViewOwner* owner = m_owner;
    const auto make = [owner](CRecordingView* pane) {
        if (!pane->Create(owner))
            return false;
        pane->OnInitialUpdate();
        return true;
    };
    if (!m_xt) {
        m_xt = new CMeanOfLineViewXT(this);
        if (!make(m_xt))
            return false;
    }
    if (!m_table) {
        m_table = new CMeanOfLineTableView(this);
        if (!make(m_table))
            return false;
    }
    while (GetDiagramCount() > count) {
        delete m_diagrams.back().data();
        m_diagrams.pop_back();
    }
    while (GetDiagramCount() < count) {
        auto* pane = new CMeanOfLineDiagramView(this);
        pane->SetPaneIndex(GetDiagramCount());
        m_diagrams.emplace_back(pane);
        if (!make(pane))
            return false;
    }
    CPaneLayout& root = CreatePaneLayout();
    if (!root.SplitVertical(2, 0) || !root.SplitHorizontal(2, 1, {kTopRow}) ||
        !root.SplitVertical(count, 2, {kTopRow, kDiagramCell}))
        return false;
    for (std::int32_t k = 0; k < count; ++k)
        if (!root.SetWindow(AddPane(GetDiagramPane(k)), 3, {kTopRow, kDiagramCell, k}))
            return false;
    if (!root.SetWindow(AddPane(m_xt), 2, {kTopRow, kImageCell}) ||
        !root.SetWindow(AddPane(m_table), 1, {kTableRow}))
        return false;
    (void)root.SetProportion(3, 1, {kTopRow});
    (void)root.SetProportion(1, 1, {kTableRow});
    (void)root.SetProportion(2, 2, {kTopRow, kDiagramCell});
    (void)root.SetProportion(1, 2, {kTopRow, kImageCell});
    UpdatePaneVisibility();
    return true;
}

bool CMeanOfLineView::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    m_owner = owner;
    return CreatePanes(WantedDiagramCount());
}

void CMeanOfLineView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    const CMeanOfLineDialogBar* bar = Bar();
    if (!layout || !bar)
        return;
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
        bar->EnableTable(std::find(shown.begin(), shown.end(), true) != shown.end());
    }
}

void CMeanOfLineView::RebuildDiagrams() {
    for (const QPointer<CMeanOfLineDiagramView>& pane : m_diagrams)
        if (pane)
            pane->Rebuild(m_job);
}

void CMeanOfLineView::RebuildTable() {
    if (m_table)
        m_table->Rebuild(m_job);
}

void CMeanOfLineView::SetZoomAll(double minimum, double maximum) {
    for (const QPointer<CMeanOfLineDiagramView>& pane : m_diagrams)
        if (pane)
            pane->SetZoom(minimum, maximum);
}

void CMeanOfLineView::ResetZoomAll() {
    for (const QPointer<CMeanOfLineDiagramView>& pane : m_diagrams)
        if (pane)
            pane->ResetZoom();
}

// ---- the job ----

void CMeanOfLineView::StopJob() {
    if (m_job)
        (void)m_job->StopAndExit(CMeanOfLineWorker::kStopTimeoutMs);
}

void CMeanOfLineView::Recompute(bool force) {
    const CMeanOfLineDialogBar* bar = Bar();
    CImageContainer* container = Links().GetImageContainer();
    if (!bar || !m_xt || !container || !m_xt->Links().Painter())
        return;
    if (!m_job) {
        m_job = new (std::nothrow) CMeanOfLineWorker;
        if (!m_job) {
            ReportError(AnalysisError::kLowMemory);
            return;
        }
    }
    const IPainterOverlay& overlay = m_xt->Links().Overlay();
    OverlayPoint a, b;
    MeanOfLineSource source;
    source.container = container;
    source.format = &m_xt->Links().Painter()->GetFormat();
    if (overlay.GetKnot(0, 0, a) && overlay.GetKnot(0, 1, b))
        source.knots = MeanOfLineKnots{a.x, a.y, b.x, b.y};
    source.view = this;
    source.lengthMode = bar->IsLengthMode() != 0;
    // Posted from the job's thread to the application, which outlives the display; the display
    // is looked for on this thread.
    source.notify = [display = QPointer<CMeanOfLineView>(this)] {
        platform::postQueued(QCoreApplication::instance(), [display] {
            if (display)
                (void)display->OnCommand(MeanOfLineCommand::kResultReady, 0);
        });
    };
    if (!m_job->Start(source, force))
        return;
    (void)QueueDocumentOperation(m_job);
    if (WantedDiagramCount() != GetDiagramCount())
        (void)CreatePanes(WantedDiagramCount());
    UpdatePaneVisibility();
    LayoutPanes();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
    update();
}

void CMeanOfLineView::OnResult(std::int32_t) {
    if (m_job)
        m_shownComputation = m_job->Computations();
    RebuildDiagrams();
    RebuildTable();
}

// ---- the region ----

void CMeanOfLineView::OnRegionFromOverlay() {
    CMeanOfLineDialogBar* bar = Bar();
    if (!bar || !m_xt)
        return;
    const IPainterOverlay& overlay = m_xt->Links().Overlay();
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
    if (!bar || !m_xt)
        return false;
    IPainterOverlay& overlay = m_xt->Links().Overlay();
    const MeanOfLineKnots knots =
        MeanOfLineKnotsOfBar({bar->LineStart(), bar->LineEnd(), bar->FirstTime(), bar->LastTime()});
    const OverlayPoint points[2] = {{knots.x0, knots.y0}, {knots.x1, knots.y1}};
    overlay.RemoveAll();
    (void)overlay.AddElement(kMeanOfLineRegionKind, 2, points);
    m_xt->RedrawOverlay();
    return true;
}

void CMeanOfLineView::OnRegionFromBar() {
    if (PutBarRegionInOverlay())
        OnRegionFromOverlay();
}

void CMeanOfLineView::ApplyRegionStyle() {
    const CMeanOfLineDialogBar* bar = Bar();
    if (!bar || !m_xt)
        return;
    IPainterOverlay& overlay = m_xt->Links().Overlay();
    overlay.SetLineWidth(bar->LineWidth(), true);
    overlay.SetColor(bar->LineColor(), true);
    m_xt->RedrawOverlay();
}

void CMeanOfLineView::ApplyThresholds() {
    const CMeanOfLineDialogBar* bar = Bar();
    if (!bar || !m_xt)
        return;
    IPainterOptionsC& options = m_xt->Links().OptionsC();
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    for (std::int32_t c = 0; c < channels; ++c) {
        (void)options.SetChannelLowerThreshold(c, bar->GetLowThreshold(std::uint32_t(c)));
        (void)options.SetChannelUpperThreshold(c, bar->GetHighThreshold(std::uint32_t(c)));
    }
    m_xt->Links().Draw().InvalidateSurfaces();
    m_xt->update();
    Recompute(true);
}

// ---- commands ----

void CMeanOfLineView::OnTablesChanged(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    if (m_xt) {
        (void)m_xt->OnCommand(id, 0);
        m_xt->update();
    }
    OnRegionFromOverlay();
    RebuildTable();
}

void CMeanOfLineView::OnTool(std::int32_t) {
    if (m_xt)
        m_xt->ApplyTool();
}

void CMeanOfLineView::OnRegionCommand(std::int32_t id) {
    if (id == Bar::kRangeChanged)
        OnRegionFromBar();
    else
        OnRegionFromOverlay();
}

void CMeanOfLineView::OnArrangement(std::int32_t) {
    Recompute(false);
}

void CMeanOfLineView::OnChannelColors(std::int32_t id) {
    if (m_xt)
        (void)m_xt->OnCommand(id, 0);
    if (WantedDiagramCount() != GetDiagramCount())
        (void)CreatePanes(WantedDiagramCount());
    UpdatePaneVisibility();
    LayoutPanes();
    RebuildDiagrams();
    RebuildTable();
    UpdateBarState();
    update();
}

void CMeanOfLineView::OnThresholds(std::int32_t) {
    ApplyThresholds();
}

void CMeanOfLineView::OnThresholdColors(std::int32_t) {
    if (m_xt)
        m_xt->ApplyThresholdColors();
}

void CMeanOfLineView::OnRegionStyle(std::int32_t) {
    ApplyRegionStyle();
}

void CMeanOfLineView::OnPaneButtons(std::int32_t) {
    UpdatePaneVisibility();
    LayoutPanes();
    update();
}

void CMeanOfLineView::OnCopyTable(std::int32_t) {
    if (m_table)
        CopyTableToClipboard(*m_table);
}

void CMeanOfLineView::OnSaveTable(std::int32_t) {
    if (m_table)
        m_table->SaveAnalysisTable();
}

void CMeanOfLineView::OnForwardToImage(std::int32_t id) {
    if (m_xt) {
        (void)m_xt->OnCommand(id, 0);
        m_xt->update();
    }
}

bool CMeanOfLineView::OnCommand(std::int32_t id, std::int32_t notification) {
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.handler)(id);
            return true;
        }
    }
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

// ---- the view family ----

void CMeanOfLineView::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    RefreshDisplayState();
}

void CMeanOfLineView::RefreshDisplayState() {
    CMultiPaneRecordingView::RefreshDisplayState();
    const IViewImageInfo& info = Links().ImageInfo();
    if (info.IsMeanOfRois())
        return;
    if (CMeanOfLineDialogBar* bar = Bar()) {
        (void)bar->SetChannels(std::uint32_t(std::max(0, info.GetChannels())),
                               Links().GetImageContainer());
        bar->SetLineLength(info.GetSamples());
        bar->SetTimeCount(info.GetTimePoints());
    }
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kMeanOfLineDisplayKind));
    Links().Draw().InvalidateSurfaces();
    if (m_xt)
        m_xt->ApplyThresholdColors();
    UpdatePaneVisibility();
    LayoutPanes();
    // The bar's region into the overlay; the thresholds then recompute with force.
    (void)PutBarRegionInOverlay();
    UpdateBarState();
    ApplyThresholds();
    update();
}

void CMeanOfLineView::HideDisplayBars() {
    StopJob();
    CMultiPaneRecordingView::HideDisplayBars();
}

void CMeanOfLineView::OnImageChanged() {
    CMultiPaneRecordingView::OnImageChanged();
    StopJob();
}

// ---- size and printing ----

QSize CMeanOfLineView::PreferredSize() {
    if (!PaneLayout() || !m_xt)
        return CMultiPaneRecordingView::PreferredSize();
    const QSize image = m_xt->PreferredSize();
    const std::int32_t g = CPaneLayout::kDefaultBarSize;
    std::int32_t diagramsHeight = 0, diagramsWidth = 0;
    for (const QPointer<CMeanOfLineDiagramView>& pane : m_diagrams) {
        if (!pane)
            continue;
        const QSize least = pane->GetMinimumChartSize().value_or(QSize(400, 180));
        diagramsHeight += least.height() + g;
        diagramsWidth = std::max(diagramsWidth, std::min(400, least.width() * 3 / 2));
    }
    QSize table(400, 80);
    QRect extent;
    if (m_table && m_table->Table() && m_table->Table()->GetExtent(extent, true))
        table = extent.size();
    const std::int32_t top = std::max(diagramsHeight, image.height());
    const std::int32_t width = std::max(diagramsWidth + image.width() + g, table.width());
    return {width, top + g + table.height()};
}

bool CMeanOfLineView::GetContentRect(ClipRect& content) {
    const QSize size = PreferredSize();
    content = {0, 0, size.width(), size.height()};
    return !size.isEmpty();
}

std::vector<CRecordingView*> CMeanOfLineView::PrintPanes() const {
    std::vector<CRecordingView*> panes;
    if (m_xt && m_xt->isVisible())
        panes.push_back(m_xt);
    for (const QPointer<CMeanOfLineDiagramView>& pane : m_diagrams)
        if (pane && pane->isVisible())
            panes.push_back(pane);
    return panes;
}

std::optional<PrintTileInfo> CMeanOfLineView::GetPrintTile(std::int32_t tile,
                                                           const ClipRect& page) {
    const std::vector<CRecordingView*> panes = PrintPanes();
    const bool image = m_xt && m_xt->isVisible();
    const auto diagrams = static_cast<std::int32_t>(panes.size()) - (image ? 1 : 0);
    const std::vector<ClipRect> parts = MeanOfLinePrintParts(page, image, diagrams);
    if (tile < 0 || std::size_t(tile) >= parts.size() || parts.size() != panes.size())
        return std::nullopt;
    return panes[std::size_t(tile)]->GetPrintTile(0, parts[std::size_t(tile)]);
}

} // namespace ostra
