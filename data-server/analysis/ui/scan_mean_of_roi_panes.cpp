// The scan mean-of-regions display's panes.
#include <data-server/analysis/ui/scan_mean_of_roi_panes.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/analysis/scan_mean_of_roi_links.h>
#include <data-server/analysis/ui/scan_mean_of_roi_view.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/view_document_links.h>

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace ostra {

namespace {

constexpr std::int32_t kImageWord = 0x0100;

// The window the chart shows now, with its largest X value; none without a chart.
std::optional<ScanOldWindow> WindowOf(CDiagramWithText* chart) {
    if (!chart || !chart->XAxis)
        return std::nullopt;
    // A chart without valid X data still yields its window; only largestX stays empty then.
    ScanOldWindow old{{chart->XAxis->FullMin, chart->XAxis->FullMax}, std::nullopt};
    if (const CDiagramData* x = chart->FirstValidXData(); x && x->Count > 0)
        old.largestX = x->GetMaximum();
    return old;
}

} // namespace

// ---- diagram ----

CScanMeanOfRoiDiagramView::CScanMeanOfRoiDiagramView(QWidget* parent)
    : CMeanOfRoiChartView(CScanMeanOfRoiView::kWindowType, parent),
      m_timeBar(new QScrollBar(Qt::Horizontal, this)) {
    // Without this a click on the bar would take the keyboard focus from the pane. The bar stays
    // hidden until UpdateScrollBar has a range for it.
    m_timeBar->setFocusPolicy(Qt::NoFocus);
    m_timeBar->hide();
    // valueChanged is also emitted when code sets the value, which is why UpdateScrollBar blocks
    // the bar's signals.
    QObject::connect(m_timeBar, &QAbstractSlider::valueChanged, this, [this] { OnScrolled(); });
}

QRect CScanMeanOfRoiDiagramView::ChartClientRect() const {
    QRect client = rect();
    // isHidden tells whether the bar itself was hidden, whereas isVisible is also false while a
    // parent is not yet shown; the strip is therefore reserved before the window appears. A bar 20
    // high leaves 280 of a pane 300 high.
    if (!m_timeBar->isHidden())
        client.setBottom(client.bottom() - m_timeBar->sizeHint().height());
    return client;
}

void CScanMeanOfRoiDiagramView::resizeEvent(QResizeEvent* e) {
    const int height = m_timeBar->sizeHint().height();
    // Placed even while hidden, so that the bar is already at the bottom edge when it is shown
    // later without a resize.
    m_timeBar->setGeometry(0, this->height() - height, width(), height);
    CMeanOfRoiChartView::resizeEvent(e);
}

void CScanMeanOfRoiDiagramView::UpdateScrollBar(std::int32_t timePoints) {
    // Kept for OnScrolled, which the slider's signal calls without a time point count.
    m_timePoints = timePoints;
    CScanMeanOfRoiView* owner = Owner();
    const std::optional<ScanMeanOfRoiData> data = ReadScanMeanOfRoiData(Links(), timePoints);
    CDiagramWithText* chart = Diagram();
    const std::optional<double> start =
        chart && chart->XAxis ? std::optional(chart->XAxis->FullMin) : std::nullopt;
    // True just for the diagram with the highest index: with three diagrams, index 2.
    const bool last = owner && m_index == owner->GetDiagramCount() - 1;
    const std::optional<ScanScrollBar> bar =
        data ? ScanTimeScrollBar(data->abscissa, data->times, start, last) : std::nullopt;
    const bool wasHidden = m_timeBar->isHidden();
    if (bar) {
        // Setting the range or the value would otherwise run OnScrolled, which moves the time
        // window through the owner while the bar is only being matched to the chart. The block
        // ends with this scope.
        const QSignalBlocker quiet(m_timeBar);
        // Positions run to the maximum less a page, the page being part of the range.
        m_timeBar->setRange(bar->minimum, std::max(bar->minimum, bar->maximum - bar->page));
        m_timeBar->setPageStep(std::max(bar->page, 1));
        m_timeBar->setSingleStep(1);
        m_timeBar->setValue(bar->position);
    }
    m_timeBar->setVisible(bar.has_value());
    // ChartClientRect depends on whether the bar is hidden, so the chart has to be placed again
    // when that changed, and only then.
    if (wasHidden != m_timeBar->isHidden()) {
        PlaceDiagramWindow();
        update();
    }
}

// Changes this one chart's axis and leaves the scroll bar as it is.
void CScanMeanOfRoiDiagramView::SetTimeWindow(double start, double end) {
    CDiagramWithText* chart = Diagram();
    if (!chart || !chart->XAxis)
        return;
    (void)chart->XAxis->SetRange(start, end);
    DiagramWindow().RedrawAll();
    update();
}

void CScanMeanOfRoiDiagramView::OnScrolled() {
    CScanMeanOfRoiView* owner = Owner();
    CDiagramWithText* chart = Diagram();
    const CDiagramData* x = chart ? chart->FirstValidXData() : nullptr;
    const std::optional<ScanMeanOfRoiData> data = ReadScanMeanOfRoiData(Links(), m_timePoints);
    if (!owner || !x || x->Count <= 0 || !data)
        return;
    // Undoes the conversion in UpdateScrollBar, where the slider's maximum is the range's maximum
    // less a page. A range of 0 to 100 with a page of 20 gives a slider of 0 to 80, and 80 + 20 is
    // 100 again here.
    const ScanScrollBar bar{m_timeBar->minimum(), m_timeBar->maximum() + m_timeBar->pageStep(),
                            m_timeBar->pageStep(), m_timeBar->value()};
    // The new window goes to the owner, not straight to this chart's axis, because scrolling is
    // meant for the display's diagrams together; without a window nothing moves.
    if (const std::optional<ScanTimeWindow> window =
            ScanScrolledWindow(data->abscissa, data->times, bar, x->GetMinimum(), x->GetMaximum()))
        owner->SetTimeWindowAll(window->start, window->end);
}

CScanMeanOfRoiView* CScanMeanOfRoiDiagramView::Owner() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* owner = dynamic_cast<CScanMeanOfRoiView*>(w))
            return owner;
    return nullptr;
}

bool CScanMeanOfRoiDiagramView::Rebuild(std::int32_t timePoints, bool quiet) {
    CViewDocumentLinks& links = Links();
    LockDocument();
    // Read before the build, which works on this same diagram and is given the old window as an
    // input; afterwards the axis would no longer show it.
    const std::optional<ScanOldWindow> old = WindowOf(Diagram());
    const std::optional<ScanMeanOfRoiData> data = ReadScanMeanOfRoiData(links, timePoints);
    CDiagramWithText& diagram = DiagramWindow().Diagram();
    const bool built =
        data && BuildScanMeanOfRoiDiagram(diagram, *data, m_index,
                                          ScanMeanOfRoiDataContainer(links), old, quiet);
    // A failed build sets an empty legend, so entries of an earlier chart do not stay. The data is
    // dereferenced only when built is true, which implies that it was read.
    SetLegend(built ? ScanMeanOfRoiLegend(*data, m_index) : std::vector<MeanOfRoiLegendEntry>{});
    UnlockDocument();
    SetBuilt(built, {}, 1);
    // Comes after the build because it reads the start of the new X axis, and before the placing
    // because it may show or hide the bar. It places the chart only when the bar's visibility
    // changed, so the call below is still needed.
    UpdateScrollBar(timePoints);
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    update();
    return built;
}

void CScanMeanOfRoiDiagramView::ApplyAbscissaMode(std::int32_t timePoints) {
    CDiagramWithText* chart = Diagram();
    const std::optional<ScanOldWindow> current = WindowOf(chart);
    const std::optional<ScanMeanOfRoiData> data = ReadScanMeanOfRoiData(Links(), timePoints);
    // A current window exists only when the chart and its X axis do, so this check also covers the
    // use of the axis below.
    if (!current || !data || data->times.empty())
        return;
    const ScanTimeWindow window = ScanAppliedWindow(data->abscissa, data->times, *current);
    (void)chart->XAxis->SetRange(window.start, window.end);
    // Follows SetRange, since the bar's position is worked out from the axis start just set.
    UpdateScrollBar(timePoints);
    DiagramWindow().RedrawAll();
    update();
}

// ---- table ----

CScanMeanOfRoiTableView::CScanMeanOfRoiTableView(QWidget* parent)
    : AnalysisTableView(CScanMeanOfRoiView::kWindowType, parent) {}

bool CScanMeanOfRoiTableView::Rebuild(std::int32_t timePoints, bool quiet) {
    // Stored before the table is rebuilt, as BuildColumns has no parameter for the count and reads
    // it from the member.
    m_timePoints = timePoints;
    const bool built = RebuildTable(quiet);
    update();
    return built;
}

bool CScanMeanOfRoiTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    const std::optional<ScanMeanOfRoiData> data = ReadScanMeanOfRoiData(Links(), m_timePoints);
    // Without data no column is added and the result is false.
    return data &&
           AddScanMeanOfRoiColumns(table, *data, ScanMeanOfRoiDataContainer(Links()), quiet);
}

// ---- image ----

CScanMeanOfRoiViewXY::CScanMeanOfRoiViewXY(QWidget* parent)
    : CRecordingViewXY(CScanMeanOfRoiView::kWindowType, parent) {}

void CScanMeanOfRoiViewXY::ApplyDisplayKind() {
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kImageWord));
    Links().Overlay().ShowOverlays(true);
}

void CScanMeanOfRoiViewXY::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    ApplyDisplayKind();
}

// The index is ignored, as there is one kind of image here; the display indices are applied again
// after the kind.
bool CScanMeanOfRoiViewXY::SelectTile(std::uint32_t) {
    ApplyDisplayKind();
    ApplyDisplayIndices();
    return true;
}

void CScanMeanOfRoiViewXY::AddScanRegions() {
    const platform::ComPtr<CVectorOverlayModel> list = ScanMeanOfRoiList(Links());
    CImageContainer* data = ScanMeanOfRoiDataContainer(Links());
    COleRecording* recording = data ? RecordingOf(data->GetAcquisitionParameters().get()) : nullptr;
    CVectorOverlayModel* shown = Links().Overlay().GetTemporaryModel();
    // Without the list, the recording or the temporary model nothing is copied, and the image is
    // drawn without these regions.
    if (!list || !recording || !shown)
        return;
    (void)shown->CopyFrom(list.get());
    // The elements are shifted from the recording's frame to the image, whose origin is the
    // frame's left top corner. With a left of 100 and a top of 40 each element moves by -100 and
    // -40. Only the copy is moved, so repeated draws do not add up shifts in the source list.
    const std::int32_t left = recording->GetRoiFrameLeft(), top = recording->GetRoiFrameTop();
    for (std::int32_t i = 0; i < shown->GetNumberElements(); ++i)
        (void)shown->MoveElement(i, -left, -top);
}

void CScanMeanOfRoiViewXY::OnDraw(QPainter& painter) {
    // The lock covers the whole sequence: the regions are added before the base class draws,
    // because it is that drawing which shows them, and the clearing follows it.
    LockDocument();
    ApplyDisplayKind();
    AddScanRegions();
    CRecordingViewXY::OnDraw(painter);
    // Emptied after each draw, as the next one adds the regions anew from the list.
    Links().Regions().RemoveAll();
    UnlockDocument();
}

} // namespace ostra
