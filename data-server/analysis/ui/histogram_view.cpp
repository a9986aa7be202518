// The histogram display: its panes, commands, bars and scan following.
#include <data-server/analysis/ui/histogram_view.h>

#include <data-server/analysis/colocalisation_tools.h>
#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/histogram_panes.h>
#include <data-server/analysis/histogram_print_layout.h>
#include <data-server/analysis/histogram_scatter_statistics.h>
#include <data-server/analysis/histogram_source.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/histo_scaling_dialog.h>
#include <data-server/analysis/ui/histogram_area_measure_view.h>
#include <data-server/analysis/ui/histogram_diagram_view.h>
#include <data-server/analysis/ui/histogram_scatter_view.h>
#include <data-server/analysis/ui/histogram_table_view.h>
#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/analysis/colocalisation.h>
#include <data-server/display/analysis/region_masks.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/ui/pane_widget.h>
#include <data-server/views/ui/recording_view_xy.h>
#include <data-server/views/zoom_step.h>

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace ostra {

namespace {

using namespace HistogramBarId;

// The layout's places: column 0 holds the diagrams and, below them, the table.
constexpr std::int32_t kDiagramColumn = 0;
constexpr std::int32_t kScatterColumn = 1;
constexpr std::int32_t kAreaColumn = 2;
constexpr std::int32_t kColumns = 3;

// A 12-bit sample has 4096 values, so a step of 16 gives 4096 / 16 = 256 bins. OnInitialUpdate
// puts this step into the bar for such images and 1 for the others.
constexpr std::int32_t kTwelveBitStep = 16;

// The commands of the area measurement's and the scatter diagram's tools.
constexpr std::int32_t kImagePaneCommands[] = {kSelection,
                                               kRectangle,
                                               kClosedPolyline,
                                               kCircle,
                                               kClosedFreeShape,
                                               kEllipse,
                                               kFloodFill,
                                               kDelete,
                                               kClearMask,
                                               kMaskMode,
                                               kLowEdit,
                                               kHighEdit,
                                               kColor,
                                               kLineWidth,
                                               kCopyValues,
                                               kSource1List,
                                               kSource2List,
                                               kMaskDisplayList,
                                               kInverseMask,
                                               kSource1Color,
                                               kSource2Color,
                                               kMaskColor,
                                               ZoomViewCommand::kMouseZoom};

constexpr std::int32_t kScalingCommand = 1511;
constexpr std::int32_t kScatterStatisticsCommand = 1246;
// Routed to OnOptionChanged like the bar's options, so a finished measurement recounts the
// histograms and resets the diagrams' zoom.
constexpr std::int32_t kMeasurementDone = 1408;

// Decides whether OnCommand passes an id to OnImagePaneCommand. kChannel is handled there too but
// is not in the list: its entry in kCommands leads to OnAreaChannel, which calls
// OnImagePaneCommand itself and then recounts.
bool IsImagePaneCommand(std::int32_t id) {
    return std::find(std::begin(kImagePaneCommands), std::end(kImagePaneCommands), id) !=
           std::end(kImagePaneCommands);
}

} // namespace

// OnCommand looks here first, so an id in this table reaches neither the image panes' list nor the
// base class by itself. A handler that needs the base class's part calls it explicitly, as
// OnTablesChanged and OnChannelColors do. Handlers receive the id because several ids share one
// method and some pass it on to the panes.
const DisplayCommand<CHistogramView> CHistogramView::kCommands[] = {
    {SliceBarControl::kTimeSlider, &CHistogramView::OnSlice},
    {SliceBarControl::kPlaneSlider, &CHistogramView::OnSlice},
    {ViewCommand::kLutTablesChanged, &CHistogramView::OnTablesChanged},
    {RecordingViewCommand::kChannelColors, &CHistogramView::OnChannelColors},
    {kShowTable, &CHistogramView::OnShowTable},
    {kArea, &CHistogramView::OnAreaMeasure},
    {kScatter, &CHistogramView::OnScatterMode},
    {kSkipBlack, &CHistogramView::OnOptionChanged},
    {kSkip4Percent, &CHistogramView::OnOptionChanged},
    {kSkipWhite, &CHistogramView::OnOptionChanged},
    {kStepEdit, &CHistogramView::OnOptionChanged},
    {kMeasurementDone, &CHistogramView::OnOptionChanged},
    {kCopyTable, &CHistogramView::OnCopyTable},
    {kSaveTable, &CHistogramView::OnSaveTable},
    {RecordingViewCommand::kAspectSlider, &CHistogramView::OnAspectRatio},
    {RecordingViewCommand::kAspectField, &CHistogramView::OnAspectRatio},
    {ZoomViewCommand::kSlider, &CHistogramView::OnFitToWindow},
    {ZoomViewCommand::kFit, &CHistogramView::OnFitToWindow},
    {kChannel, &CHistogramView::OnAreaChannel},
    {kScalingCommand, &CHistogramView::OnScalingCommand},
    {kScatterStatisticsCommand, &CHistogramView::OnScatterStatistics},
};

void RegisterHistogramView() {
    RegisterDisplay<CHistogramView>(CRecordingViewFactory::Instance(),
                                    RecordingWindowType::kHistogram);
}

// The scaling is read once for each display; OnScaling changes the copy and writes it back when
// its dialog is accepted.
CHistogramView::CHistogramView(QWidget* parent)
    : CMultiPaneRecordingView(RecordingWindowType::kHistogram, parent),
      m_scaling(ReadHistogramScaling()) {}

CHistogramView::~CHistogramView() = default;

bool CHistogramView::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    // The panes depend on the number of channels, which is known only after the base class has
    // been created with its owner. An image without channels makes the creation fail.
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    return channels > 0 && CreatePanes(channels);
}

// ---- panes ----

CRecordingView* CHistogramView::MakeScatterPane() {
    return new CHistogramScatterView(this);
}

CRecordingView* CHistogramView::MakeAreaMeasurePane() {
    return new CHistogramAreaMeasureView(this);
}

// The type tests belong to the Make methods above. GetScatterPane and GetAreaMeasurePane hand out
// a pane only if its test accepts it, so a Make method that returns another type needs a test that
// knows this type. A null pane gives false.
bool CHistogramView::IsScatterPane(const QWidget* pane) const {
    return dynamic_cast<const CHistogramScatterView*>(pane) != nullptr;
}

bool CHistogramView::IsAreaMeasurePane(const QWidget* pane) const {
    return dynamic_cast<const CHistogramAreaMeasureView*>(pane) != nullptr;
}

// Gives the concrete type for calls that CRecordingView does not offer. The result is null while
// the layout has no such pane, so callers test it.
CHistogramScatterView* CHistogramView::ScatterPane() const {
    return dynamic_cast<CHistogramScatterView*>(GetScatterPane());
}

CHistogramAreaMeasureView* CHistogramView::AreaMeasurePane() const {
    return dynamic_cast<CHistogramAreaMeasureView*>(GetAreaMeasurePane());
}

// Replaces the whole set of panes by one for n channels. Column 0 gets n + 1 rows, the diagrams
// first and the table last: with n = 3 the diagrams are in rows 0 to 2 and the table is in row 3.
// Columns 1 and 2 hold the scatter diagram and the area measurement undivided. On failure no pane
// of the new set remains, the layout is empty and m_channels is 0.
bool CHistogramView::CreatePanes(std::int32_t n) {
    if (CPaneLayout* old = PaneLayout())
        old->DestroyWindows();
    // The count stays 0 until every pane is in place. Code that runs during the construction
    // therefore finds no diagram through GetDiagramPane, and loops over m_channels do nothing.
    m_channels = 0;
    m_colours.assign(static_cast<std::size_t>(n), 0);
    IRecordingViewOwner* owner = Links().Owner();
    // A QPointer turns null when its widget is destroyed, so the clean-up below cannot delete a
    // pane a second time.
    std::vector<QPointer<QWidget>> made;
    CPaneLayout& root = CreatePaneLayout();
    const auto place = [&](CRecordingView* pane, std::int32_t depth,
                           std::initializer_list<std::int32_t> path) {
        // The pane is noted before Create and SetWindow are tried, so one that fails in either
        // step is deleted with the others.
        made.emplace_back(pane);
        return pane && pane->Create(owner) && root.SetWindow(AddPane(pane), depth, path);
    };
    // The column must exist before it can be split into rows: the first call makes the three
    // columns at the top level, the second divides column 0 one level deeper.
    bool ok = root.SplitHorizontal(kColumns, 0) && root.SplitVertical(n + 1, 1, {kDiagramColumn});
    if (ok) {
        auto* table = new CHistogramTableView(this);
        ok = place(table, 2, {kDiagramColumn, n});
        if (ok)
            table->OnInitialUpdate();
    }
    if (ok) {
        CRecordingView* area = MakeAreaMeasurePane();
        ok = place(area, 1, {kAreaColumn});
        if (ok)
            area->OnInitialUpdate();
    }
    // The condition on ok ends the loop at the first diagram that cannot be placed. Each diagram
    // is told its channel, which equals its row.
    for (std::int32_t i = 0; ok && i < n; ++i) {
        auto* diagram = new CHistogramDiagramView(this);
        ok = place(diagram, 2, {kDiagramColumn, i});
        if (ok)
            diagram->SetChannel(i);
    }
    if (ok) {
        CRecordingView* scatter = MakeScatterPane();
        ok = place(scatter, 1, {kScatterColumn});
        if (ok)
            scatter->OnInitialUpdate();
    }
    if (!ok) {
        for (const QPointer<QWidget>& pane : made)
            delete pane.data();
        // A fresh layout takes the place of the half-filled one, so no place in it leads to a pane
        // that has just been deleted.
        CreatePaneLayout();
        return false;
    }
    m_channels = n;
    UpdatePaneVisibility();
    return true;
}

QWidget* CHistogramView::PaneAt(std::int32_t depth,
                                std::initializer_list<std::int32_t> path) const {
    // The layout knows its windows only as IPaneWindow, so the widget is reached by a cast to
    // CPaneWidget. The result is null without a layout, for a path that does not exist, for an
    // empty place and for a window of another kind.
    CPaneLayout* layout = PaneLayout();
    IPaneWindow* window = nullptr;
    if (!layout || !layout->GetWindow(window, depth, path) || !window)
        return nullptr;
    const auto* pane = dynamic_cast<const CPaneWidget*>(window);
    return pane ? pane->Widget() : nullptr;
}

CHistogramDiagramView* CHistogramView::GetDiagramPane(std::int32_t channel) const {
    // The test against m_channels matters because the row after the last diagram exists as well
    // and holds the table.
    if (channel < 0 || channel >= m_channels)
        return nullptr;
    return dynamic_cast<CHistogramDiagramView*>(PaneAt(2, {kDiagramColumn, channel}));
}

// The table's row number equals the number of channels, so m_channels must match the layout that
// CreatePanes built.
CHistogramTableView* CHistogramView::GetTablePane() const {
    return dynamic_cast<CHistogramTableView*>(PaneAt(2, {kDiagramColumn, m_channels}));
}

CRecordingView* CHistogramView::GetScatterPane() const {
    QWidget* pane = PaneAt(1, {kScatterColumn});
    // The static_cast relies on the type test before it, which also turns away a null pane.
    return IsScatterPane(pane) ? static_cast<CRecordingView*>(pane) : nullptr;
}

CRecordingView* CHistogramView::GetAreaMeasurePane() const {
    QWidget* pane = PaneAt(1, {kAreaColumn});
    return IsAreaMeasurePane(pane) ? static_cast<CRecordingView*>(pane) : nullptr;
}

// Without a histogram bar the display counts as not being in scatter mode.
bool CHistogramView::IsScatterMode() const {
    const CHistogramDialogBar* bar = Links().Refs().histogramBar;
    return bar && bar->IsScatterMode() != 0;
}

// Brings the panes' visibility and the curves' colours in line with the channel colours and the
// bar's three switches. It does not arrange the panes; ShowPanesAgain does that afterwards. If the
// layout, the painter or the bar is absent, everything stays as it was.
void CHistogramView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    CImagePainter* painter = Links().Painter();
    const CHistogramDialogBar* bar = Links().Refs().histogramBar;
    if (!layout || !painter || !bar)
        return;
    // One value per diagram row; 0 stands for a channel without a colour, as in
    // RecomputeHistograms.
    std::vector<std::int32_t> values(static_cast<std::size_t>(m_channels));
    for (std::int32_t i = 0; i < m_channels; ++i)
        values[static_cast<std::size_t>(i)] = painter->GetFormat().GetChannelValue(i);
    const HistogramPaneVisibility v = DecideHistogramPanes(
        values, {bar->IsTableShown() != 0, IsScatterMode(), bar->IsAreaMode() != 0});
    m_colours = v.colours;
    for (std::int32_t i = 0; i < m_channels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        (void)layout->SetVisible(v.diagrams[index], 2, {kDiagramColumn, i});
        if (CHistogramDiagramView* diagram = GetDiagramPane(i))
            diagram->SetCurveColour(v.colours[index]);
    }
    (void)layout->SetVisible(v.table, 2, {kDiagramColumn, m_channels});
    (void)layout->SetVisible(v.scatter, 1, {kScatterColumn});
    (void)layout->SetVisible(v.area, 1, {kAreaColumn});
}

// The visibility is settled before LayoutPanes, so that the panes are arranged by their new state
// and not by the previous one.
void CHistogramView::ShowPanesAgain() {
    UpdatePaneVisibility();
    LayoutPanes();
    update();
}

// ---- histograms ----

void CHistogramView::RecomputeHistograms(bool resetZoom, std::int32_t plane, std::int32_t time) {
    CViewDocumentLinks& links = Links();
    CImagePainter* painter = links.Painter();
    CImageContainer* container = links.GetImageContainer();
    // A scan of region means (floating-point means over time) has no histogram: the display
    // the window showed before keeps what it counted, and says nothing.
    if (!painter || !container || !links.Refs().histogramBar || links.ImageInfo().IsMeanOfRois())
        return;
    // The lock is held from here through the counting and the hand-over to the panes. No path
    // leaves the method before UnlockDocument at the end; a return added in between would keep the
    // document locked.
    LockDocument();
    // A plane or time of -1 stands for the slice bar's position. It is resolved once, so the
    // diagrams and the table get the same indices even if the bar moves later.
    const HistogramSlice slice = ResolveHistogramSlice(links, plane, time);
    SetHistogramIndices(links, slice);
    const HistogramBinOptions options = HistogramBarOptions(links);
    const bool maskMode = HistogramMaskMode(links);
    // The panes and the image can disagree until Relayout has rebuilt the panes. With 4 diagrams
    // and an image that now has 2 channels, only channels 0 and 1 are counted.
    const std::int32_t n = std::min(m_channels, links.ImageInfo().GetChannels());
    // The channels the diagrams show: those with a colour, channel 0 (in grey) when none has.
    std::vector<bool> shown(static_cast<std::size_t>(std::max(n, 0)), false);
    for (std::int32_t i = 0; i < n; ++i)
        shown[static_cast<std::size_t>(i)] = painter->GetFormat().GetChannelValue(i) != 0;
    if (n > 0 && std::find(shown.begin(), shown.end(), true) == shown.end())
        shown[0] = true;
    // One slot per channel, empty unless the channel was counted. With colours on channels 0 and 2
    // of 3, slots 0 and 2 are filled and slot 1 stays empty. After a failed count the later slots
    // stay empty too.
    CHistogramTableView::ChannelBins bins(static_cast<std::size_t>(std::max(n, 0)));
    for (std::int32_t i = 0; i < n; ++i) {
        if (!shown[static_cast<std::size_t>(i)])
            continue;
        std::vector<std::int32_t> counted;
        // The kernel reports its failure; the diagrams after it keep what they show.
        if (!ComputeDisplayedHistogram(counted, *painter, *container, i, options.step, maskMode,
                                       false))
            break;
        bins[static_cast<std::size_t>(i)] = std::move(counted);
    }
    // The diagrams are served before the table because the table takes the bins over by move;
    // afterwards they can no longer be read here.
    for (std::int32_t i = 0; i < n; ++i)
        if (const auto& counted = bins[static_cast<std::size_t>(i)])
            if (CHistogramDiagramView* diagram = GetDiagramPane(i))
                (void)diagram->SetHistogram(resetZoom, *counted, slice.plane, slice.time);
    if (CHistogramTableView* table = GetTablePane())
        (void)table->SetHistograms(std::move(bins), slice.plane, slice.time);
    UnlockDocument();
}

// Hands m_follow the position the slice bar shows. OnScanProgress later asks m_follow whether a
// report calls for a new count and at which position, so this has to run after the bar's ranges or
// position have changed.
void CHistogramView::TakeSlicePosition() {
    const HistogramSlice slice = ResolveHistogramSlice(Links(), -1, -1);
    m_follow.SetPosition(slice.plane, slice.time);
}

// ---- the view family ----

void CHistogramView::OnInitialUpdate() {
    // The initial update is skipped altogether when the thread check fails.
    if (!CheckThread())
        return;
    CMultiPaneRecordingView::OnInitialUpdate();
    if (CHistogramDialogBar* bar = Links().Refs().histogramBar)
        bar->SetStep(
            Links().ImageInfo().GetWidestSampleType() == SampleType::k12Bit ? kTwelveBitStep : 1);
}

// Follows a running scan and brings the panes up to date. A null scanJob reports the end of the
// scan, which m_follow answers through OnEnd instead of OnReport.
void CHistogramView::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !FollowsScans())
        return;
    CMultiPaneRecordingView::OnScanProgress(scanJob);
    // Hidden behind the window's other display, it counts again once it is shown.
    if (!isVisible())
        return;
    LockDocument();
    // Stays empty when nothing has to be counted for this report.
    std::optional<HistogramRecompute> at;
    if (!scanJob) {
        at = m_follow.OnEnd();
    } else {
        // The cast from void gives a valid pointer only if the caller passed the address of a
        // CSharedObjectThread, not that of a derived or an embedding object that lies elsewhere.
        const ScanProgressSnapshot progress =
            ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
        // Work that is no scan has no position to follow.
        if (progress.kind != 0)
            at = m_follow.OnReport({static_cast<std::int32_t>(progress.plane),
                                    static_cast<std::int32_t>(progress.time), progress.pass});
    }
    if (at) {
        // Only one of the two results is computed per report: the statistics in scatter mode, the
        // histograms otherwise. The histograms are counted at the position m_follow gave and
        // without a zoom reset, so a zoomed diagram stays zoomed during the scan.
        if (IsScatterMode())
            ComputeScatterStatistics();
        else
            RecomputeHistograms(false, at->plane, at->time);
    }
    // The area measurement hears of each report that gets this far, also when nothing was
    // recounted, and still under the lock.
    if (CRecordingView* area = GetAreaMeasurePane())
        area->OnScanProgress(scanJob);
    UnlockDocument();
}

void CHistogramView::OnSwitchComplete() {
    // The base class completes the switch first; the refresh then works on the display as it is
    // now.
    CMultiPaneRecordingView::OnSwitchComplete();
    ResetMouseModeAndRefresh();
}

// The orthogonal point and the profile tools are switched off here, while zoom is set again. Modes
// that are not named keep their state. The refresh follows in each case.
void CHistogramView::ResetMouseModeAndRefresh() {
    const std::int32_t mode = GetMouseMode();
    if (mode == MouseMode::kNone || mode == MouseMode::kOrthoPoint ||
        mode == MouseMode::kProfileTools)
        SetMouseMode(MouseMode::kNone);
    else if (mode == MouseMode::kZoom)
        SetMouseMode(MouseMode::kZoom);
    RefreshDisplayState();
}

// Brings everything the display shows in line with the image and the bars. The order counts: slice
// ranges, then the position read from them, then the panes' channels and colours, then visibility,
// and only after that the counting. For a scan of region means only the base class's part runs.
void CHistogramView::RefreshDisplayState() {
    CMultiPaneRecordingView::RefreshDisplayState();
    IViewImageInfo& info = Links().ImageInfo();
    if (info.IsMeanOfRois())
        return;
    if (CSliceDialogBar* slice = Links().Refs().sliceBar) {
        // The bar counts from 1, and the upper end is kept at 1 or more: a count of 0 gives the
        // range 1 to 1 instead of an inverted one.
        slice->SetTimeRange(1, std::max(GetTimeCount(), 1));
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
    }
    TakeSlicePosition();
    CHistogramAreaMeasureView* area = AreaMeasurePane();
    CHistogramScatterView* scatter = ScatterPane();
    if (area) {
        area->ApplyScatterChannels();
        area->ApplyChannelColours();
    }
    if (scatter)
        scatter->ApplyScatterChannels();
    State().CopyChannelColors();
    ShowPanesAgain();
    RecomputeHistograms(true);
    // These commands are replayed to carry the bar's present colours and line width to the panes.
    // The order matters when both sources name the same channel: source 2 comes first and
    // overwrites source 1's colour, so the step for source 1 finds and applies the colour of
    // source 2.
    for (const std::int32_t id : {kMaskColor, kSource2Color, kSource1Color, kColor, kLineWidth})
        (void)OnImagePaneCommand(id, 0);
    // The statistics are needed only while the scatter diagram is in use, and they follow the
    // source channels and colours set above.
    if (IsScatterMode())
        ComputeScatterStatistics();
    // Last the image pane's own refresh: its pen, its slice and a measurement, after which the
    // display counts the histograms again.
    if (area)
        area->RefreshDisplayState();
}

void CHistogramView::AfterBarsShown() {
    // The channel count is set only while the bar has none, so a bar that is already filled is
    // left alone.
    if (CHistogramDialogBar* bar = Links().Refs().histogramBar; bar && bar->ChannelCount() == 0)
        (void)bar->SetChannelCount(Links().ImageInfo().GetChannels());
}

void CHistogramView::ReleaseResources() {
    CMultiPaneRecordingView::ReleaseResources();
    // A scan of region means has no histogram: the panes stay as they are until an image that
    // has one comes.
    if (Links().ImageInfo().IsMeanOfRois())
        return;
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    // The panes are rebuilt even if the number of channels is the same, unlike in Relayout. If
    // that fails, nothing is arranged or refreshed, since there is no pane left.
    if (channels <= 0 || !CreatePanes(channels))
        return;
    LayoutPanes();
    RefreshDisplayState();
}

void CHistogramView::Relayout() {
    CMultiPaneRecordingView::Relayout();
    // The image may have changed its channels while the display was shown.
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    // An unchanged number of channels keeps the existing panes and whatever they show. Only a
    // different, positive number leads to new ones.
    if (channels <= 0 || channels == m_channels || !CreatePanes(channels))
        return;
    if (CHistogramDialogBar* bar = Links().Refs().histogramBar) {
        // The bar is reset before RefreshDisplayState, because the refresh applies the bar's
        // channels and colours to the new panes.
        bar->DeselectTools();
        (void)bar->SetChannelCount(channels);
    }
    LayoutPanes();
    RefreshDisplayState();
}

// Computes the natural size of the display from the sizes and the visibility of its panes. It also
// sets the proportions of the rows and columns in the layout, and OnAreaMeasure and OnScatterMode
// call it for this effect alone.
QSize CHistogramView::PreferredSize() {
    CPaneLayout* layout = PaneLayout();
    if (!layout)
        return CMultiPaneRecordingView::PreferredSize();
    HistogramSizeInput in;
    // A place the layout cannot find counts as not shown.
    const auto visible = [&](std::int32_t depth, std::initializer_list<std::int32_t> path) {
        bool shown = false;
        return layout->GetVisible(shown, depth, path) && shown;
    };
    for (std::int32_t i = 0; i < m_channels; ++i) {
        PaneExtent extent;
        if (CHistogramDiagramView* diagram = GetDiagramPane(i))
            if (const std::optional<QRect> minimum = diagram->GetMinimumRect())
                extent = {minimum->width(), minimum->height()};
        // An extent is added for each channel, a default one if the diagram has no minimum size,
        // so that index i means channel i in both lists.
        in.diagrams.push_back(extent);
        in.diagramShown.push_back(visible(2, {kDiagramColumn, i}));
    }
    // The table adds a size only once its renderer exists and can tell its extent; otherwise the
    // default of the input stays.
    if (CHistogramTableView* table = GetTablePane(); table && table->Table()) {
        QRect extent;
        if (table->Table()->GetExtent(extent, true))
            in.table = {extent.width(), extent.height()};
    }
    in.tableShown = visible(2, {kDiagramColumn, m_channels});
    if (CRecordingView* scatter = GetScatterPane()) {
        const QSize size = scatter->PreferredSize();
        in.scatter = {size.width(), size.height()};
    }
    in.scatterShown = visible(1, {kScatterColumn});
    if (CRecordingView* area = GetAreaMeasurePane()) {
        const QSize size = area->PreferredSize();
        in.area = {size.width(), size.height()};
    }
    in.areaShown = visible(1, {kAreaColumn});
    // The default is kept when the layout cannot give the size of its bar.
    std::int32_t bar = CPaneLayout::kDefaultBarSize;
    (void)layout->GetBarSize(bar, 1, {kDiagramColumn});
    in.splitter = bar;
    const HistogramSize size = PreferredHistogramSize(in);
    // A pane without a size of its own still gets a share.
    for (std::size_t i = 0; i < size.rowWeights.size(); ++i)
        (void)layout->SetProportion(std::max(size.rowWeights[i], 1.0), 2,
                                    {kDiagramColumn, static_cast<std::int32_t>(i)});
    for (std::int32_t c = 0; c < kColumns; ++c)
        (void)layout->SetProportion(std::max(size.columnWeights[c], 1.0), 1, {c});
    // The proportions have been set by now; only the returned size falls back to the base class's.
    if (size.client.width <= 0 || size.client.height <= 0)
        return CMultiPaneRecordingView::PreferredSize();
    return {size.client.width, size.client.height};
}

// The content is the preferred size placed at the origin. Asking for it therefore also sets the
// layout's proportions. The result is false if either side is not positive.
bool CHistogramView::GetContentRect(ClipRect& content) {
    const QSize size = PreferredSize();
    content = {0, 0, size.width(), size.height()};
    return !size.isEmpty();
}

// ---- printing ----

bool CHistogramView::IsShownPane(const QWidget* pane) {
    // In Qt, isHidden tells only whether the widget itself was hidden, while isVisible is also
    // false when a parent is not shown. With isHidden the panes of a display that is itself out of
    // sight still count as shown and can be printed.
    return pane && !pane->isHidden() && !pane->geometry().isEmpty();
}

// The position in the result is the print row, not the channel: if channels 0 and 2 are shown, row
// 1 is the diagram of channel 2.
std::vector<CHistogramDiagramView*> CHistogramView::ShownDiagrams() const {
    std::vector<CHistogramDiagramView*> shown;
    for (std::int32_t i = 0; i < m_channels; ++i)
        if (CHistogramDiagramView* diagram = GetDiagramPane(i); IsShownPane(diagram))
            shown.push_back(diagram);
    return shown;
}

// Translates a tile number of the whole display into a pane, the tile number within this pane and
// the pane's share of the page. The other printing methods go through it, so they agree on the
// numbering as long as the shown panes do not change between the calls.
std::optional<CHistogramView::PrintPart> CHistogramView::FindPrintPart(std::int32_t tile,
                                                                       const ClipRect& page) const {
    const std::vector<CHistogramDiagramView*> diagrams = ShownDiagrams();
    CRecordingView* scatter = GetScatterPane();
    CRecordingView* area = GetAreaMeasurePane();
    // The same description goes to the tile lookup and to the page layout. The rectangles read
    // below without a test depend on this: a part is found only for a pane that the layout was
    // also told about.
    const HistogramPrintPanes panes{static_cast<std::int32_t>(diagrams.size()),
                                    IsShownPane(scatter), IsShownPane(area)};
    const std::optional<HistogramPrintPart> part = HistogramPrintPartAt(tile, panes);
    if (!part)
        return std::nullopt;
    const HistogramPrintRects rects = LayoutHistogramPrintPage(page, panes);
    switch (part->pane) {
    // A diagram has a single tile, so its own tile number is 0 and the index selects the row. For
    // the area pane the index is passed on as its own tile number.
    case HistogramPrintPart::Pane::Diagram: {
        const auto row = static_cast<std::size_t>(part->index);
        return PrintPart{diagrams[row], 0, rects.diagrams[row]};
    }
    case HistogramPrintPart::Pane::Scatter:
        return PrintPart{scatter, 0, *rects.scatter};
    case HistogramPrintPart::Pane::Area:
        return PrintPart{area, part->index, *rects.area};
    }
    return std::nullopt;
}

std::optional<PrintTileInfo> CHistogramView::GetPrintTile(std::int32_t tile, const ClipRect& page) {
    // This is the one caller that needs the share of the page. The methods below pass an empty
    // page because they use only the pane and its tile number.
    const std::optional<PrintPart> found = FindPrintPart(tile, page);
    return found ? found->pane->GetPrintTile(found->part, found->share) : std::nullopt;
}

std::optional<ClipRect> CHistogramView::GetBitmapTile(std::int32_t tile) {
    const std::optional<PrintPart> found = FindPrintPart(tile, {});
    return found ? found->pane->GetBitmapTile(found->part) : std::nullopt;
}

bool CHistogramView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                               double scaleX, double scaleY) {
    const std::optional<PrintPart> found = FindPrintPart(tile, {});
    return found && found->pane->PrintTile(painter, found->part, origin, scaleX, scaleY);
}

bool CHistogramView::ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner,
                                             std::int32_t screenX, std::int32_t screenY) {
    const std::optional<PrintPart> found = FindPrintPart(tile, {});
    return found && found->pane->ShowPrintPropertiesMenu(found->part, owner, screenX, screenY);
}

bool CHistogramView::GetClipboardText(std::string& text, std::int32_t index) {
    // The display's text comes from the area measurement alone; the result is false if this pane
    // is absent.
    CRecordingView* area = GetAreaMeasurePane();
    return area && area->GetClipboardText(text, index);
}

// ---- commands ----

bool CHistogramView::OnCommand(std::int32_t id, std::int32_t notification) {
    // The display's own table goes first, then the commands of the image panes, and the base class
    // gets what is left.
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    if (IsImagePaneCommand(id))
        return OnImagePaneCommand(id, notification);
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

// Carries a bar command to the area measurement, the scatter diagram or both. It reports the
// command as handled in each case, even if a pane is absent, so the base class does not see it.
bool CHistogramView::OnImagePaneCommand(std::int32_t id, std::int32_t) {
    CHistogramAreaMeasureView* area = AreaMeasurePane();
    CHistogramScatterView* scatter = ScatterPane();
    if (!area || !scatter)
        return true;
    const bool scatterMode = IsScatterMode();
    switch (id) {
    case kSelection:
    case kRectangle:
    case kClosedPolyline:
    case kCircle:
    case kClosedFreeShape:
    case kEllipse:
    case kFloodFill:
        // Both panes take the tool regardless of the mode, so it is already set when the user
        // changes between them.
        area->ApplyTool();
        scatter->ApplyTool();
        break;
    case kDelete:
        // Deleting, clearing the mask and copying values act on one pane only: the scatter diagram
        // in scatter mode, the area measurement otherwise.
        if (scatterMode)
            scatter->DeleteElements();
        else
            area->DeleteElements();
        break;
    case kClearMask:
        if (scatterMode)
            scatter->ClearMask();
        else
            area->ClearMask();
        break;
    case kMaskMode:
        area->OnMaskModeChanged();
        scatter->OnMaskModeChanged();
        break;
    case ZoomViewCommand::kMouseZoom:
        area->ToggleMouseZoom();
        break;
    case kLowEdit:
    case kHighEdit:
        area->SetThresholds();
        break;
    case kChannel:
        area->Remeasure();
        break;
    case kColor:
        area->ApplyColours();
        scatter->ApplyColours();
        break;
    case kLineWidth:
        area->ApplyLineWidth();
        scatter->ApplyLineWidth();
        break;
    case kCopyValues:
        if (scatterMode)
            scatter->CopyStatistics();
        else
            area->CopyResults();
        break;
    case kSource1List:
    case kSource2List:
    case kMaskDisplayList:
        // The panes must know the new source channels before the statistics are computed, since
        // the computation uses the formats of both painters.
        area->ApplyScatterChannels();
        scatter->ApplyScatterChannels();
        ComputeScatterStatistics();
        break;
    case kSource1Color:
    case kSource2Color:
        TakeSourceColour(id == kSource1Color);
        break;
    case kMaskColor:
        area->ApplyChannelColours();
        scatter->ApplyMaskColour();
        break;
    case kInverseMask:
        // Outside scatter mode the switch has no immediate effect here. In scatter mode the
        // surfaces of both panes are invalidated before ComputeScatterStatistics passes the new
        // inversion on and requests the redraw.
        if (scatterMode) {
            area->Links().Draw().InvalidateSurfaces();
            scatter->Links().Draw().InvalidateSurfaces();
            ComputeScatterStatistics();
        }
        break;
    default:
        break;
    }
    return true;
}

// Carries the colour chosen for a source to the channel bar and to both panes. The flag selects
// source 1 or source 2; the other source is looked at only to find out whether it uses the same
// channel.
void CHistogramView::TakeSourceColour(bool first) {
    CHistogramDialogBar* bar = Links().Refs().histogramBar;
    if (!bar)
        return;
    const std::int32_t channel = first ? bar->Source1Channel() : bar->Source2Channel();
    const std::int32_t other = first ? bar->Source2Channel() : bar->Source1Channel();
    const std::uint32_t colour = first ? bar->GetSource1Color() : bar->GetSource2Color();
    const CChannelsDialogBar* channels = Links().Refs().channelsBar;
    // A negative channel has no entry to colour, and the control can be absent even if its bar
    // exists. In both cases the step is skipped and the rest still runs.
    if (CChannelColorSelectModel* colours = channels ? channels->Control() : nullptr;
        colours && channel >= 0)
        (void)colours->SetChannelColor(channel, colour);
    // One channel for both sources has one colour.
    if (channel == other) {
        // If both sources are set to channel 1 and source 1 turns red, source 2 turns red too. The
        // last source changed decides.
        if (first)
            bar->SetSource2Color(colour);
        else
            bar->SetSource1Color(colour);
    }
    if (CHistogramAreaMeasureView* area = AreaMeasurePane())
        area->ApplyChannelColours();
    if (CHistogramScatterView* scatter = ScatterPane())
        scatter->ApplyMaskColour();
}

// ---- the scatter statistics ----

void CHistogramView::ComputeScatterStatistics() {
    // Computes the colocalisation of the image with the pairs selected in the scatter diagram and
    // writes the figures into the bar. It needs both panes with their painters, the bar and the
    // image; these tests come before the lock, so leaving early has nothing to undo.
    CHistogramAreaMeasureView* area = AreaMeasurePane();
    CHistogramScatterView* scatter = ScatterPane();
    CHistogramDialogBar* bar = Links().Refs().histogramBar;
    CImageContainer* container = Links().GetImageContainer();
    CImagePainter* imagePainter = area ? area->Links().Painter() : nullptr;
    CImagePainter* scatterPainter = scatter ? scatter->Links().Painter() : nullptr;
    if (!imagePainter || !scatterPainter || !bar || !container)
        return;
    LockDocument();
    const bool maskMode = bar->IsMaskMode() != 0;
    const std::int32_t inverse = bar->IsInverseMask() != 0 ? 1 : 0;
    // The image pane gets the inversion in either mode, the scatter pane only in mask mode. With
    // shapes as the selection the scatter pane is always set to 0.
    area->Links().OptionsA().SetScatterMaskInverted(inverse);
    scatter->Links().OptionsA().SetScatterMaskInverted(maskMode ? inverse : 0);
    // The formats name the panes' kinds and the plane shown.
    (void)area->SelectTile(0);
    (void)scatter->SelectTile(0);
    constexpr std::int32_t kMarkedKind = 0x50;
    constexpr std::int32_t kScatterKind = 0x90;
    constexpr std::int32_t kScatterSide = 256;
    CRowBuffer* marked = imagePainter->GetWorkBufferForKind(kMarkedKind);
    CRowBuffer region;
    // Points to the local buffer or, in mask mode, to one that the scatter painter provides. It is
    // null if no selection could be made, and the computation is then skipped. Nothing is freed
    // through this pointer.
    CRowBuffer* selection = &region;
    if (maskMode) {
        selection = scatterPainter->GetWorkBufferForKind(kScatterKind);
    } else {
        // The diagram's shapes as a mask of its 256 x 256 value pairs; none selects no pair.
        std::vector<std::uint8_t> bits;
        OverlayRect bounds;
        RoiRect rect;
        (void)scatterPainter->GetOverlayModel(container, true);
        // Both the mask and a non-empty bounding box are required. Otherwise the bits are dropped,
        // and BuildRoiMask is called with an empty mask and a default rectangle.
        if (scatterPainter->MakeOverlayMask(&bits, bounds, container, -1, true) &&
            !bounds.IsEmpty())
            rect = {bounds.left, bounds.top, bounds.right, bounds.bottom};
        else
            bits.clear();
        if (!BuildRoiMask(&region, bits, rect, {0, 0, kScatterSide, kScatterSide}, false))
            selection = nullptr;
    }
    ColocalisationStats stats;
    // The results reach the bar only after a successful computation; a failed one leaves the
    // figures that are already there. The selection is tested first, because the call would
    // otherwise get a null pointer.
    if (selection &&
        ComputeColocalisation(marked, selection, &imagePainter->GetFormat(),
                              &scatterPainter->GetFormat(), container, &stats, false)) {
        CHistogramDialogBar::ScatterResults results;
        results.area = stats.area;
        results.deviation1 = stats.sdA;
        results.deviation2 = stats.sdB;
        results.mean1 = stats.meanA;
        results.mean2 = stats.meanB;
        results.matching = stats.countedPixels;
        results.differing = stats.otherPixels;
        bar->SetScatterResults(results);
        // Marks the buffer as changed before the redraw that is requested below.
        marked->m_changed = 1;
    }
    UnlockDocument();
    // Both panes draw at the next pass of the event loop: a drag that asks for the statistics at
    // every move redraws the image once per pass, not once per request.
    if (IsMainThread()) {
        // Both panes exist here, since an absent one has no painter and the method would have
        // returned at the start. Qt allows widget calls only on the main thread; on another thread
        // the figures are set but no redraw is requested from here.
        area->update();
        scatter->update();
    }
}

// ---- keys ----

void CHistogramView::keyPressEvent(QKeyEvent* e) {
    // Keys that the panes do not take go on to the base class.
    if (!OnPaneKey(e->key()))
        CMultiPaneRecordingView::keyPressEvent(e);
}

// Handles Delete and Space; the result tells whether the key was used up. Without the bar or one
// of the panes both keys are left to the base class.
bool CHistogramView::OnPaneKey(int key) {
    CHistogramDialogBar* bar = Links().Refs().histogramBar;
    CHistogramAreaMeasureView* area = AreaMeasurePane();
    CHistogramScatterView* scatter = ScatterPane();
    if (!bar || !area || !scatter || (key != Qt::Key_Delete && key != Qt::Key_Space))
        return false;
    const bool scatterMode = IsScatterMode();
    if (key == Qt::Key_Delete) {
        // In the area measurement the key removes the selected elements, whereas the kDelete
        // command calls DeleteElements there. In the scatter diagram both do the same.
        if (scatterMode)
            scatter->DeleteElements();
        else
            area->DeleteSelectedElements();
        return true;
    }
    CRecordingView* target = scatterMode ? static_cast<CRecordingView*>(scatter) : area;
    // Space changes the tool only in mask mode. Outside it the key is still used up, so the base
    // class does not act on it.
    if (bar->IsMaskMode() == 0)
        return true;
    // The new button follows from the mouse mode of the pane in use and from which of the two
    // buttons is pressed now. Without an answer the tool stays as it is.
    const std::optional<std::int32_t> button = ColocalisationSpaceButton(
        target->GetMouseMode(), bar->IsSelectionTool() != 0, bar->IsFloodFill() != 0);
    if (!button)
        return true;
    if (*button == kFloodFill) {
        // HistogramToolFor asks the function for the state of each button. Here just one id
        // answers yes, so the tool matches the button that is pressed in the next step.
        target->SetOverlayTool(HistogramToolFor([](std::int32_t id) { return id == kFloodFill; }));
        bar->SelectFloodFill();
    } else {
        target->SetOverlayTool(HistogramToolFor([](std::int32_t id) { return id == kSelection; }));
        bar->SelectSelectionTool();
    }
    // This comes after the bar's button has changed. Both panes are told, although only the one in
    // use was given the tool directly.
    area->ApplyTool();
    scatter->ApplyTool();
    return true;
}

// The panes move to the new slice first, because the statistics are computed with their painters.
// Then the position for scan following is renewed, and the histograms are counted at the bar's
// position.
void CHistogramView::OnSlice(std::int32_t id) {
    for (CRecordingView* pane : {GetAreaMeasurePane(), GetScatterPane()})
        if (pane)
            (void)pane->OnCommand(id, 0);
    TakeSlicePosition();
    ComputeScatterStatistics();
    RecomputeHistograms(true);
}

void CHistogramView::OnTablesChanged(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    // The panes get the changed tables before the statistics are computed from their formats.
    for (CRecordingView* pane : {GetAreaMeasurePane(), GetScatterPane()})
        if (pane)
            (void)pane->OnCommand(id, 0);
    ComputeScatterStatistics();
    RecomputeHistograms(true);
}

void CHistogramView::OnChannelColors(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    // In scatter mode the bar's channel count is set anew with each colour change; outside it the
    // bar is left alone.
    if (CHistogramDialogBar* bar = Links().Refs().histogramBar; bar && IsScatterMode())
        (void)bar->SetChannelCount(Links().ImageInfo().GetChannels());
    ShowPanesAgain();
    // A channel that has just gained a colour may not have been counted yet. The zoom is kept,
    // since a colour does not alter the frequencies.
    RecomputeHistograms(false);
}

void CHistogramView::OnShowTable(std::int32_t) {
    // No new count is needed: a table that was hidden builds itself from the frequencies it kept
    // as soon as it is shown.
    ShowPanesAgain();
}

void CHistogramView::OnAreaMeasure(std::int32_t) {
    if (CRecordingView* scatter = GetScatterPane())
        scatter->update();
    // The visibility is set before PreferredSize, which takes the shares from the panes shown at
    // that moment. Without this step the shares would belong to the previous set of panes.
    // ShowPanesAgain then arranges the panes with the new shares.
    UpdatePaneVisibility();
    // The columns' shares as the shown panes ask for them: a pane shown now gets its room.
    (void)PreferredSize();
    ShowPanesAgain();
}

void CHistogramView::OnScatterMode(std::int32_t) {
    // The full refresh applies the source channels and colours, recounts the histograms and, if
    // the mode is now on, computes the scatter statistics before the frame is fitted.
    RefreshDisplayState();
    // The frame fits the panes now shown; the image keeps its zoom (the display's content is
    // the panes' natural sizes, which no zoom step changes).
    (void)ZoomFrame(true, kAutomaticZoom, Links().DisplayKind().GetZoomExponent());
    UpdatePaneVisibility();
    // The columns' shares as the shown panes ask for them: the scatter diagram gets its room.
    (void)PreferredSize();
    ShowPanesAgain();
}

void CHistogramView::OnOptionChanged(std::int32_t) {
    RecomputeHistograms(true);
}

void CHistogramView::OnCopyTable(std::int32_t) {
    if (CHistogramTableView* table = GetTablePane())
        table->CopyTable();
}

void CHistogramView::OnSaveTable(std::int32_t) {
    if (CHistogramTableView* table = GetTablePane())
        table->SaveTable();
}

void CHistogramView::OnAspectRatio(std::int32_t id) {
    // The aspect ratio concerns the image only, so the diagrams, the table and the scatter diagram
    // are not told.
    if (CRecordingView* area = GetAreaMeasurePane())
        (void)area->OnCommand(id, 0);
}

void CHistogramView::OnFitToWindow(std::int32_t id) {
    // The scatter diagram is just redrawn; the zoom command itself goes to the image of the area
    // measurement.
    if (CRecordingView* scatter = GetScatterPane())
        scatter->update();
    if (CRecordingView* area = GetAreaMeasurePane())
        (void)area->OnCommand(id, 0);
}

// The area pane measures again first, then the histograms are counted with the diagrams' zoom
// kept.
void CHistogramView::OnAreaChannel(std::int32_t id) {
    (void)OnImagePaneCommand(id, 0);
    RecomputeHistograms(false);
}

void CHistogramView::OnScalingCommand(std::int32_t) {
    OnScaling();
}

void CHistogramView::OnScatterStatistics(std::int32_t) {
    ComputeScatterStatistics();
}

void CHistogramView::OnScaling() {
    CHistoScalingDialog dialog(this);
    // The dialog works on copies, so leaving it without OK changes neither this display nor the
    // stored setting.
    dialog.m_mode = m_scaling.mode;
    dialog.m_maximum = m_scaling.maximum;
    if (dialog.DoModal() != int(kIdOk))
        return;
    m_scaling.maximum = dialog.m_maximum;
    // A mode outside the range from kAuto to kFixed is ignored and the previous one stays, while
    // the maximum entered is taken over all the same.
    if (dialog.m_mode >= HistogramScalingMode::kAuto &&
        dialog.m_mode <= HistogramScalingMode::kFixed)
        m_scaling.mode = dialog.m_mode;
    (void)WriteHistogramScaling(m_scaling);
    // The diagrams get the scaling before the recount, so they receive the new frequencies with it
    // in place. This happens even if the setting could not be written.
    for (std::int32_t i = 0; i < m_channels; ++i)
        if (CHistogramDiagramView* diagram = GetDiagramPane(i))
            diagram->SetScaling(m_scaling);
    RecomputeHistograms(true);
}

} // namespace ostra
