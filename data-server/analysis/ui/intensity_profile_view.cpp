// The intensity profile display: its panes, its bars, its commands and its refresh.
#include <data-server/analysis/ui/intensity_profile_view.h>

#include <data-server/analysis/intensity_profile_diagram.h>
#include <data-server/analysis/pseudo3d_view_rules.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/intensity_profile_diagram_view.h>
#include <data-server/analysis/ui/intensity_profile_pseudo3d_view.h>
#include <data-server/analysis/ui/intensity_profile_table_view.h>
#include <data-server/analysis/ui/intensity_profile_view_xt.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/painter_display_kind.h>

#include <algorithm>

namespace ostra {

namespace {

constexpr std::int32_t kReliefColumn = 0;
constexpr std::int32_t kImageColumn = 1;
constexpr std::int32_t kReliefRow = 0;
constexpr std::int32_t kIntensityProfileViewDiagramRow = 1;
constexpr std::int32_t kIntensityProfileViewTableRow = 2;

} // namespace

const DisplayCommand<CIntensityProfileView> CIntensityProfileView::kCommands[] = {
    {ZoomViewCommand::kFit, &CIntensityProfileView::OnForwardToImage},
    {ZoomViewCommand::kSlider, &CIntensityProfileView::OnForwardToImage},
    {IntensityProfileBarId::kSelect, &CIntensityProfileView::OnTool},
    {IntensityProfileBarId::kRectangle, &CIntensityProfileView::OnTool},
    {IntensityProfileBarId::kProfileStyle, &CIntensityProfileView::OnStyle},
    {IntensityProfileBarId::kGridStyle, &CIntensityProfileView::OnStyle},
    {IntensityProfileBarId::kFilledStyle, &CIntensityProfileView::OnStyle},
    {IntensityProfileBarId::kShowImage, &CIntensityProfileView::OnPaneButtons},
    {IntensityProfileBarId::kTimeSlice, &CIntensityProfileView::OnPaneButtons},
    {IntensityProfileBarId::kSpotSlice, &CIntensityProfileView::OnPaneButtons},
    {IntensityProfileBarId::kShowTable, &CIntensityProfileView::OnPaneButtons},
    {IntensityProfileBarId::kFillLevelEdit, &CIntensityProfileView::OnFillLevel},
    {IntensityProfileBarId::kRangeChanged, &CIntensityProfileView::OnRegionCommand},
    {IntensityProfileBarId::kLineChanged, &CIntensityProfileView::OnRegionCommand},
    {IntensityProfileCommand::kRegionFromOverlay, &CIntensityProfileView::OnRegionCommand},
    {IntensityProfileBarId::kChannel, &CIntensityProfileView::OnChannel},
    {IntensityProfileBarId::kSliceEdit, &CIntensityProfileView::OnSlice},
    {IntensityProfileBarId::kCopyTable, &CIntensityProfileView::OnCopyTable},
    {IntensityProfileBarId::kSaveTable, &CIntensityProfileView::OnSaveTable},
    {RecordingViewCommand::kAspectSlider, &CIntensityProfileView::OnAspect},
    {RecordingViewCommand::kAspectField, &CIntensityProfileView::OnAspect},
    {IntensityProfileBarId::kDistanceEdit, &CIntensityProfileView::OnDistance},
    {IntensityProfileBarId::kMonoPalette, &CIntensityProfileView::OnPalette},
    {IntensityProfileBarId::kRainbowPalette, &CIntensityProfileView::OnPalette},
    {IntensityProfileBarId::kSixStepPalette, &CIntensityProfileView::OnPalette},
    {ViewCommand::kLutTablesChanged, &CIntensityProfileView::OnTablesChanged},
};

void RegisterIntensityProfileView() {
    RegisterDisplay<CIntensityProfileView>(CRecordingViewFactory::Instance());
}

CIntensityProfileView::CIntensityProfileView(QWidget* parent)
    : CAnalysisDisplayView(kWindowType, parent) {}

CIntensityProfileView::~CIntensityProfileView() = default;

CIntensityProfileDialogBar* CIntensityProfileView::Bar() const {
    return const_cast<CIntensityProfileView*>(this)->Links().Refs().intensityProfileBar;
}

CIntensityProfileViewXT* CIntensityProfileView::GetXtPane() const {
    return m_xt;
}

CIntensityProfilePseudo3dView* CIntensityProfileView::GetPseudo3dPane() const {
    return m_relief;
}

CIntensityProfileDiagramView* CIntensityProfileView::GetDiagramPane() const {
    return m_diagram;
}

CIntensityProfileTableView* CIntensityProfileView::GetTablePane() const {
    return m_table;
}

CRecordingView* CIntensityProfileView::ImagePane() const {
    return m_xt;
}

AnalysisTableView* CIntensityProfileView::TablePane() const {
    return m_table;
}

// ---- creation ----

void CIntensityProfileView::DestroyPanes() {
    for (QWidget* pane :
         {static_cast<QWidget*>(m_xt.data()), static_cast<QWidget*>(m_relief.data()),
          static_cast<QWidget*>(m_diagram.data()), static_cast<QWidget*>(m_table.data())})
        delete pane;
    CreatePaneLayout();
}

bool CIntensityProfileView::CreatePanes(IRecordingViewOwner* owner) {
    CPaneLayout& root = CreatePaneLayout();
    if (!root.SplitHorizontal(2, 0) || !root.SplitVertical(3, 1, {kReliefColumn}))
        return false;
    const auto place = [&](CRecordingView* pane, std::int32_t depth,
                           std::initializer_list<std::int32_t> path) {
        if (!pane->Create(owner))
            return false;
        pane->OnInitialUpdate();
        return root.SetWindow(AddPane(pane), depth, path);
    };
    m_xt = new CIntensityProfileViewXT(this);
    if (!place(m_xt, 1, {kImageColumn}))
        return false;
    m_relief = new CIntensityProfilePseudo3dView(this);
    if (!place(m_relief, 2, {kReliefColumn, kReliefRow}))
        return false;
    m_diagram = new CIntensityProfileDiagramView(this);
    if (!place(m_diagram, 2, {kReliefColumn, kIntensityProfileViewDiagramRow}))
        return false;
    m_table = new CIntensityProfileTableView(this);
    if (!place(m_table, 2, {kReliefColumn, kIntensityProfileViewTableRow}))
        return false;
    // Shares until the first wanted size: the rows as the display wants them, the image a third.
    for (std::int32_t row = 0; row < 3; ++row)
        (void)root.SetProportion(kIntensityProfileRowShares[std::size_t(row)], 2,
                                 {kReliefColumn, row});
    (void)root.SetProportion(2, 1, {kReliefColumn});
    (void)root.SetProportion(1, 1, {kImageColumn});
    UpdatePaneVisibility();
    return true;
}

bool CIntensityProfileView::Create(IRecordingViewOwner* owner) {
    if (!CAnalysisDisplayView::Create(owner))
        return false;
    if (CreatePanes(owner))
        return true;
    DestroyPanes();
    return false;
}

void CIntensityProfileView::OnInitialUpdate() {
    CAnalysisDisplayView::OnInitialUpdate();
    const IViewImageInfo& info = Links().ImageInfo();
    if (CIntensityProfileDialogBar* bar = Bar()) {
        const ProfileDistanceLimits limits =
            ProfileDistanceLimitsFor(info.GetSamples(), info.GetTimePoints());
        bar->SetProfileDistanceMax(limits.maximum);
        bar->SetProfileDistance(limits.value);
    }
}

// ---- panes ----

IntensityProfilePanes CIntensityProfileView::PaneVisibility() const {
    const CIntensityProfileDialogBar* bar = Bar();
    if (!bar)
        return {};
    return IntensityProfilePaneVisibility(bar->IsShowImage() != 0, bar->IsTimeSlice() != 0,
                                          bar->IsSpotSlice() != 0, bar->IsShowTable() != 0);
}

void CIntensityProfileView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    if (!layout || !Bar())
        return;
    const IntensityProfilePanes shown = PaneVisibility();
    (void)layout->SetVisible(shown.image, 1, {kImageColumn});
    (void)layout->SetVisible(shown.relief, 2, {kReliefColumn, kReliefRow});
    (void)layout->SetVisible(shown.diagram, 2, {kReliefColumn, kIntensityProfileViewDiagramRow});
    (void)layout->SetVisible(shown.table, 2, {kReliefColumn, kIntensityProfileViewTableRow});
}

std::vector<CRecordingView*> CIntensityProfileView::PrintPanes() const {
    std::vector<CRecordingView*> panes;
    for (CRecordingView* pane : ViewPanes(true))
        if (pane != m_table.data())
            panes.push_back(pane);
    // Print-index order: the x-t image, the relief, the diagram.
    const auto rank = [this](const CRecordingView* pane) {
        return pane == m_xt.data() ? 0 : pane == m_relief.data() ? 1 : 2;
    };
    std::stable_sort(
        panes.begin(), panes.end(),
        [&](const CRecordingView* a, const CRecordingView* b) { return rank(a) < rank(b); });
    return panes;
}

std::optional<PrintTileInfo> CIntensityProfileView::GetPrintTile(std::int32_t tile,
                                                                 const ClipRect& page) {
    if (!m_relief || !m_relief->isVisible())
        return std::nullopt;
    IntensityProfilePanes shown = PaneVisibility();
    shown.image = shown.image && m_xt && m_xt->isVisible();
    shown.diagram = shown.diagram && m_diagram && m_diagram->isVisible();
    const std::optional<IntensityProfilePrintPart> part = IntensityProfilePrintPartAt(tile, shown);
    if (!part)
        return std::nullopt;
    const IntensityProfilePrintRects rects = IntensityProfilePrintSplit(page, shown);
    switch (*part) {
    case IntensityProfilePrintPart::kImage:
        return m_xt->GetPrintTile(0, rects.image);
    case IntensityProfilePrintPart::kRelief:
        return m_relief->GetPrintTile(0, rects.relief);
    case IntensityProfilePrintPart::kDiagram:
        return m_diagram->GetPrintTile(0, rects.diagram);
    }
    return std::nullopt;
}

void CIntensityProfileView::RefreshProfilePanes(bool regionOnly) {
    if (m_relief) {
        if (regionOnly)
            m_relief->UpdateReliefForRegion();
        else
            m_relief->UpdateRelief();
    }
    // One profile for the diagram and the table.
    CRecordingView* source =
        m_diagram ? static_cast<CRecordingView*>(m_diagram) : static_cast<CRecordingView*>(m_table);
    if (!source)
        return;
    source->LockDocument();
    const std::optional<IntensityProfileSeries> series = BarIntensityProfile(source->Links(), true);
    source->UnlockDocument();
    if (m_diagram) {
        (void)m_diagram->BuildDiagram(series, true);
        m_diagram->update();
    }
    if (m_table)
        (void)m_table->BuildTable(series, true);
}

void CIntensityProfileView::UpdateSliceLines() {
    const CIntensityProfileDialogBar* bar = Bar();
    if (!bar || !m_relief)
        return;
    const std::int32_t spot = bar->IsSpotSlice() ? bar->Slice() : bar->SpotSliceIndex();
    const std::int32_t time = bar->IsTimeSlice() ? bar->Slice() : bar->TimeSliceIndex();
    m_relief->SetSliceLines(spot - 1, bar->IsSpotSlice() != 0, time - 1, bar->IsTimeSlice() != 0);
}

// ---- the region ----

void CIntensityProfileView::OnRegionFromBar() {
    const CIntensityProfileDialogBar* bar = Bar();
    if (!bar || !m_xt)
        return;
    const ClipRect edges =
        RegionEdges({bar->LineStart(), bar->LineEnd(), bar->TimeStart(), bar->TimeEnd()});
    const OverlayPoint knots[2] = {{double(edges.left), double(edges.top)},
                                   {double(edges.right), double(edges.bottom)}};
    m_xt->PlaceRegion(knots);
    UpdateSliceLines();
    RefreshProfilePanes(true);
}

void CIntensityProfileView::OnRegionFromOverlay() {
    CIntensityProfileDialogBar* bar = Bar();
    if (!bar || !m_xt)
        return;
    const IPainterOverlay& overlay = m_xt->Links().Overlay();
    OverlayPoint a, b;
    if (overlay.GetKnot(0, 0, a) && overlay.GetKnot(0, 1, b)) {
        const IntensityProfileBarRange range = BarRangeFromKnots(a.x, a.y, b.x, b.y);
        bar->SetLineStart(range.lineStart);
        bar->SetLineEnd(range.lineEnd);
        bar->SetTimeStart(range.timeStart);
        bar->SetTimeEnd(range.timeEnd);
    }
    UpdateSliceLines();
    RefreshProfilePanes(true);
}

void CIntensityProfileView::OnRegionStyle() {
    const CIntensityProfileDialogBar* bar = Bar();
    if (!bar || !m_xt)
        return;
    IPainterOverlay& overlay = m_xt->Links().Overlay();
    overlay.SetLineWidth(bar->LineWidth(), true);
    overlay.SetColor(bar->LineColor(), true);
    m_xt->RedrawOverlay();
}

void CIntensityProfileView::OnRegionCommand(std::int32_t id) {
    if (id == IntensityProfileBarId::kRangeChanged)
        OnRegionFromBar();
    else if (id == IntensityProfileBarId::kLineChanged)
        OnRegionStyle();
    else
        OnRegionFromOverlay();
}

// ---- the bar's commands ----

void CIntensityProfileView::OnTool(std::int32_t) {
    if (m_xt)
        m_xt->ApplyTool();
}

void CIntensityProfileView::OnStyle(std::int32_t id) {
    const std::int32_t style = ReliefStyleOfButton(id);
    if (style == 0)
        return;
    m_style = style;
    m_styleButton = id;
    if (m_relief)
        m_relief->SetDisplayMode(m_style);
}

void CIntensityProfileView::OnPaneButtons(std::int32_t) {
    UpdatePaneVisibility();
    UpdateSliceLines();
    LayoutPanes();
    RefreshProfilePanes();
    update();
}

void CIntensityProfileView::OnFillLevel(std::int32_t) {
    if (const CIntensityProfileDialogBar* bar = Bar(); bar && m_relief)
        m_relief->SetFillLevel(bar->GetFillLevelFraction());
}

void CIntensityProfileView::OnChannel(std::int32_t) {
    if (const CIntensityProfileDialogBar* bar = Bar(); bar && m_relief)
        m_relief->SetChannel(static_cast<std::int32_t>(bar->SelectedChannel()));
    RefreshProfilePanes();
}

void CIntensityProfileView::OnSlice(std::int32_t) {
    UpdateSliceLines();
    RefreshProfilePanes();
}

void CIntensityProfileView::OnAspect(std::int32_t id) {
    if (m_xt)
        (void)m_xt->OnCommand(id, 0);
    if (m_relief) {
        if (const CAspectRatioDialogBarXT* aspect = Links().Refs().aspectXtBar)
            m_relief->SetAspectRatio(aspect->GetRatio());
        m_relief->update();
    }
}

void CIntensityProfileView::OnDistance(std::int32_t) {
    if (const CIntensityProfileDialogBar* bar = Bar(); bar && m_relief)
        m_relief->SetDistance(bar->ProfileDistance());
}

void CIntensityProfileView::OnPalette(std::int32_t) {
    if (const CIntensityProfileDialogBar* bar = Bar(); bar && m_relief && bar->GetPalette() != 0)
        m_relief->SetPalette(bar->GetPalette());
}

void CIntensityProfileView::OnTablesChanged(std::int32_t id) {
    (void)CAnalysisDisplayView::OnCommand(id, 0);
    OnForwardToImage(id);
    RefreshProfilePanes();
}

bool CIntensityProfileView::OnCommand(std::int32_t id, std::int32_t notification) {
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CAnalysisDisplayView::OnCommand(id, notification);
}

// ---- the view family ----

void CIntensityProfileView::RefreshDisplayState() {
    CAnalysisDisplayView::RefreshDisplayState();
    const IViewImageInfo& info = Links().ImageInfo();
    if (info.IsMeanOfRois())
        return;
    if (CIntensityProfileDialogBar* bar = Bar()) {
        CImageContainer* container = Links().GetImageContainer();
        const ImageDimensions dimensions =
            container ? container->GetDimensions() : ImageDimensions{};
        (void)bar->SetChannels(std::uint32_t(std::max(0, info.GetChannels())),
                               container ? &dimensions : nullptr);
        bar->SetLineCount(info.GetSamples());
        bar->SetTimeCount(info.GetTimePoints());
        (void)bar->SetCheck(m_styleButton, true);
    }
    if (m_relief)
        m_relief->SetDisplayMode(m_style);
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kIntensityProfileDisplayKind));
    Links().Draw().InvalidateSurfaces();
    OnDistance(IntensityProfileBarId::kDistanceEdit);
    OnAspect(RecordingViewCommand::kAspectSlider);
    OnPalette(IntensityProfileBarId::kMonoPalette);
    OnFillLevel(IntensityProfileBarId::kFillLevelEdit);
    UpdatePaneVisibility();
    LayoutPanes();
    RefreshProfilePanes();
    OnRegionFromBar();
    update();
}

QSize CIntensityProfileView::PreferredSize() {
    CPaneLayout* layout = PaneLayout();
    if (!layout || !m_xt || !m_relief || !m_diagram || !m_table)
        return CAnalysisDisplayView::PreferredSize();
    QSize image = m_xt->PreferredSize();
    // A hidden image pane wants no size; shown, it gets the relief's half at the least.
    if (image.width() <= 0)
        image = QSize(kIntensityProfileReliefWidth / 2, kIntensityProfileReliefHeight);
    const QSize diagram = m_diagram->GetMinimumSize();
    const QSize table = AnalysisTableExtent(m_table, QSize(400, 80));
    std::int32_t splitter = CPaneLayout::kDefaultBarSize;
    (void)layout->GetBarSize(splitter, 1, {kReliefColumn});
    const IntensityProfileSize size = IntensityProfileWantedSize(
        {0, 0, image.width(), image.height()},
        {0, 0, kIntensityProfileReliefWidth, kIntensityProfileReliefHeight},
        {0, 0, diagram.width(), diagram.height()}, {0, 0, table.width(), table.height()}, splitter);
    for (std::int32_t row = 0; row < 3; ++row)
        (void)layout->SetProportion(kIntensityProfileRowShares[std::size_t(row)], 2,
                                    {kReliefColumn, row});
    (void)layout->SetProportion(std::max(size.leftWidth, 1), 1, {kReliefColumn});
    (void)layout->SetProportion(std::max(size.imageWidth, 1), 1, {kImageColumn});
    return {size.width, size.height};
}

} // namespace ostra
