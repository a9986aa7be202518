// The topography window: its panes, passes, surface, bars and commands.
#include <data-server/analysis/topography/ui/topography_view.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/topography/topography_depth_palette.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_tilt.h>
#include <data-server/analysis/topography/ui/topography_curve_of_tp_view.h>
#include <data-server/analysis/topography/ui/topography_gradient_histo_view.h>
#include <data-server/analysis/topography/ui/topography_iso_lines_view.h>
#include <data-server/analysis/topography/ui/topography_profile_view.h>
#include <data-server/analysis/topography/ui/topography_pseudo3d_view.h>
#include <data-server/analysis/topography/ui/topography_table_view.h>
#include <data-server/analysis/topography/ui/topography_z_histo_view.h>
#include <data-server/core/error_report.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/dialogs/topography_threshold_dialog.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <platform/ui/queued_call.h>

#include <QCoreApplication>

#include <algorithm>
#include <new>

namespace ostra {

namespace Id = TopographyBarId;

void RegisterTopographyView() {
    CRecordingViewFactory::Instance().Register(
        CTopographyView::kWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CTopographyView(parent);
        });
}

CTopographyView::CTopographyView(QWidget* parent) : CMultiPaneRecordingView(kWindowType, parent) {
    // This also makes m_passes, which the other methods use without a null test.
    SetJobFactory([] { return MakeTopographyJob(); });
}

// The passes go first, because their requests point to the two height maps that are released after
// them.
CTopographyView::~CTopographyView() {
    m_passes.reset();
    if (m_rawHeightMap)
        m_rawHeightMap->Release();
    if (m_heightMap)
        m_heightMap->Release();
}

// The lambda carries only a guarded pointer to the window, and tests it inside the queued call. A
// window closed between the end of the pass and that call therefore drops the notice. Setting a
// factory replaces the passes object, and with it any pass state kept there.
void CTopographyView::SetJobFactory(CTopographyPasses::JobFactory factory) {
    // The notice comes on the job's thread; the window takes it on its own.
    auto notify = [view = QPointer<CTopographyView>(this)](std::uint32_t serial) {
        platform::postQueued(QCoreApplication::instance(), [view, serial] {
            if (view)
                view->OnPassEnded(serial);
        });
    };
    m_passes = std::make_unique<CTopographyPasses>(std::move(factory), std::move(notify));
}

// Links() is not const, so the const methods reach the bar through a cast; nothing is changed
// here. The result can be null, and callers test it.
CTopographyDialogBar* CTopographyView::Bar() const {
    return const_cast<CTopographyView*>(this)->Links().Refs().topographyBar;
}

bool CTopographyView::IsActive() const {
    return const_cast<CTopographyView*>(this)->Links().IsActiveView(this);
}

// This and the following getters give the pane whether or not it is on the screen, unlike Pane(),
// which gives null for a hidden one.
CTopographyPseudo3dView* CTopographyView::GetReliefPane() const {
    return m_relief;
}

CTopographyIsoLinesView* CTopographyView::GetImagePane() const {
    return m_iso;
}

CTopographyProfileView* CTopographyView::GetProfilePane() const {
    return m_profile;
}

CTopographyZHistoView* CTopographyView::GetZHistoPane() const {
    return m_zHisto;
}

CTopographyCurveOfTpView* CTopographyView::GetCurveOfTpPane() const {
    return m_curve;
}

CTopographyGradientHistoView* CTopographyView::GetGradientPane() const {
    return m_gradient;
}

CTopographyTableView* CTopographyView::GetTablePane() const {
    return m_table;
}

// The array follows the TopographyPane order. isVisible also asks for visible parents, so before
// the window itself is shown the result is null for each index.
QWidget* CTopographyView::Pane(std::int32_t index) const {
    QWidget* panes[TopographyPane::kCount] = {m_relief, m_iso,      m_profile, m_zHisto,
                                              m_curve,  m_gradient, m_table};
    if (index < 0 || index >= TopographyPane::kCount)
        return nullptr;
    QWidget* pane = panes[index];
    return pane && pane->isVisible() ? pane : nullptr;
}

CRecordingView* CTopographyView::GetOverlayPane() {
    return m_iso;
}

// ---- panes ----

bool CTopographyView::BuildPanes() {
    // Panes are created in the order of kTopographyPaneCreationOrder but placed by their index, so
    // the two orders are independent. Every slot must exist before the loop, hence the split into
    // kCount parts first.
    IRecordingViewOwner* owner = m_owner;
    CPaneLayout& root = CreatePaneLayout();
    if (!root.SplitVertical(TopographyPane::kCount, 0))
        return false;
    for (std::int32_t index : kTopographyPaneCreationOrder) {
        CRecordingView* pane = nullptr;
        switch (index) {
        case TopographyPane::kRelief:
            pane = m_relief = new CTopographyPseudo3dView(this);
            break;
        case TopographyPane::kIsoLines:
            pane = m_iso = new CTopographyIsoLinesView(this);
            break;
        case TopographyPane::kProfile:
            pane = m_profile = new CTopographyProfileView(this);
            break;
        case TopographyPane::kZHistogram:
            pane = m_zHisto = new CTopographyZHistoView(this);
            break;
        case TopographyPane::kCurveOfTp:
            pane = m_curve = new CTopographyCurveOfTpView(this);
            break;
        case TopographyPane::kGradientHistogram:
            pane = m_gradient = new CTopographyGradientHistoView(this);
            break;
        default:
            // The table is the remaining index; a further pane needs its own case above, or it
            // would be made as a second table.
            pane = m_table = new CTopographyTableView(this);
            break;
        }
        if (!pane->Create(owner)) {
            delete pane;
            return false;
        }
        // The pane is initialised before it is handed to the layout, so its own controls are there
        // when it first gets a size.
        pane->OnInitialUpdate();
        if (!root.SetWindow(AddPane(pane), 1, {index}))
            return false;
        (void)root.SetProportion(kTopographyPaneProportions[std::size_t(index)], 1, {index});
    }
    // Visibility is settled once all panes are in their slots; without a dialog bar it stays as
    // the layout made it.
    UpdatePaneVisibility();
    return true;
}

bool CTopographyView::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    // BuildPanes passes m_owner to each pane's Create, so it is stored first.
    m_owner = owner;
    return BuildPanes();
}

void CTopographyView::UpdatePaneVisibility() {
    CPaneLayout* layout = PaneLayout();
    const CTopographyDialogBar* bar = Bar();
    if (!layout || !bar)
        return;
    // The separate toggles are reduced to one diagram, the first that is down in this order: with
    // both the Z histogram and the curve down, the Z histogram is shown. None down gives
    // kNoDiagram.
    const std::int32_t diagram = bar->IsProfileDiagram()      ? Id::kProfileDiagram
                                 : bar->IsZHistogram()        ? Id::kZHistogram
                                 : bar->IsCurveOfTp()         ? Id::kCurveOfTp
                                 : bar->IsGradientHistogram() ? Id::kGradientHistogram
                                                              : Id::kNoDiagram;
    const auto visible =
        TopographyPaneVisibility(bar->GetDisplayStyle(), diagram, bar->IsShowTable() != 0);
    for (std::int32_t k = 0; k < TopographyPane::kCount; ++k)
        (void)layout->SetVisible(visible[std::size_t(k)], 1, {k});
}

// The layout is computed from the visible panes, so visibility is brought up to date before the
// panes are placed.
void CTopographyView::LayoutAndRedraw() {
    UpdatePaneVisibility();
    LayoutPanes();
    update();
}

// Brings the panes in line with a changed surface or document. Each is tested for null, since
// BuildPanes can stop early.
void CTopographyView::RefreshPanes() {
    if (m_iso)
        m_iso->update();
    if (m_relief) {
        // A new surface may bring the parameter table its room.
        m_relief->LayoutControls(m_relief->width(), m_relief->height());
        (void)m_relief->SetupAxes(true);
        m_relief->UpdateColors();
    }
    if (m_profile)
        m_profile->RefreshDiagram();
    if (m_zHisto)
        m_zHisto->RefreshDiagram();
    if (m_curve)
        m_curve->RefreshDiagram();
    if (m_gradient)
        m_gradient->DiscardDiagram();
    if (m_table)
        m_table->RefreshTable();
}

// Gathers the row and column settings, the image size and the line drawn by hand, and lets
// TopographyProfileLine choose the line. The profile pane and the table get the same line, so the
// curve and the numbers agree.
void CTopographyView::UpdateProfileLine() {
    const CTopographyDialogBar* bar = Bar();
    if (!bar)
        return;
    TopographyProfileInput in;
    in.horizontal = bar->IsRowProfile() != 0;
    in.vertical = bar->IsColumnProfile() != 0;
    in.horizontalPosition = bar->RowProfilePosition();
    in.verticalPosition = bar->ColumnProfilePosition();
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    // Without a display image the size is 0 x 0, and the choice is left to TopographyProfileLine.
    const ImageDimensions d = display ? display->GetDimensions() : ImageDimensions{};
    in.width = std::int32_t(d.samples);
    in.height = std::int32_t(d.lines);
    TopographyLine drawn;
    if (m_iso && m_iso->GetProfileLine(drawn))
        in.drawn = drawn;
    const std::optional<TopographyLine> line = TopographyProfileLine(in);
    // Without a line both panes keep the one they had.
    if (!line)
        return;
    if (m_profile)
        m_profile->SetProfileLine(line->x1, line->y1, line->x2, line->y2);
    if (m_table)
        m_table->SetProfileLine(line->x1, line->y1, line->x2, line->y2);
}

// ---- life of the window ----

void CTopographyView::OnInitialUpdate() {
    CMultiPaneRecordingView::OnInitialUpdate();
    if (CTopographyDialogBar* bar = Bar()) {
        const IViewImageInfo& info = Links().ImageInfo();
        // The largest profile distance is a fifth of the longer image side: 1024 x 512 pixels give
        // 1024 / 5 = 204. The outer max keeps it at 1 for images under 5 pixels, where the integer
        // division gives 0.
        bar->SetProfileDistanceMax(std::max(1, std::max(info.GetSamples(), info.GetLines()) / 5));
    }
    UpdateProfileLine();
    ApplyThresholdLevels();
}

// Carries the whole state of the image and the bar over to the panes, then starts a surface that
// was put off. It runs after a switch to this window as well, when the shared bar may still hold
// another image's state.
void CTopographyView::RefreshDisplayState() {
    CMultiPaneRecordingView::RefreshDisplayState();
    IViewImageInfo& info = Links().ImageInfo();
    // For a mean of regions only the base class's part is done; the panes and the pending surface
    // are left alone.
    if (info.IsMeanOfRois())
        return;
    CTopographyDialogBar* bar = Bar();
    // The channels come first, because the surface request at the end reads the selected channel
    // from the bar.
    if (bar)
        (void)bar->SetChannels(info.GetChannels());
    if (m_relief && bar) {
        m_relief->SetDistance(bar->ProfileDistance());
        m_relief->UpdateScaling();
    }
    OnLevel();
    RefreshPanes();
    update();
    OnDiagramChoice();
    UpdateProfileLine();
    OnMarkers();
    OnDisplayChoice();
    // RecomputeSurface tests for the active window itself, so a window that is still inactive
    // merely stays pending.
    if (m_passes->IsPending())
        RecomputeSurface();
}

void CTopographyView::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    RefreshDisplayState();
}

// A surface asked for while the window was inactive was only marked; it is computed now. Without a
// pending mark, activation costs no pass.
void CTopographyView::OnActivated(bool active) {
    CMultiPaneRecordingView::OnActivated(active);
    if (active && m_passes->IsPending())
        RecomputeSurface();
}

// The bar shows the image's z extent, profile counts and channels from its first appearance.
void CTopographyView::BeforeOwnBarShown() {
    CTopographyDialogBar* bar = Bar();
    if (!bar)
        return;
    const IViewImageInfo& info = Links().ImageInfo();
    const std::int32_t planes = info.GetPlanes();
    // The extent counts the gaps, not the planes: 41 planes 0.5 micrometres apart give 40 x 0.5 =
    // 20 micrometres. A single plane has no gap and leaves the bar's value. Once a surface is
    // ready, OnSurfaceReady replaces this with the extent of the height map.
    if (planes > 1)
        bar->SetZExtent((planes - 1) * info.GetVoxelSizeZ());
    bar->SetRowProfileCount(std::max(1, info.GetLines()));
    bar->SetColumnProfileCount(std::max(1, info.GetSamples()));
    (void)bar->SetChannels(info.GetChannels());
}

bool CTopographyView::BarsViewAllows() {
    const CTopographyDialogBar* bar = Bar();
    return bar != nullptr && bar->GetDisplayStyle() == Id::kShaded;
}

// The passes are stopped before the bars go, and the two dialogs that belong to this display are
// disabled before the base class hides the rest.
void CTopographyView::HideDisplayBars() {
    m_passes->Stop();
    CRecordingViewBarControl& bars = Bars();
    bars.EnableRenderPropertiesDialog(false);
    bars.EnableTopographyThresholdDialog(false);
    CMultiPaneRecordingView::HideDisplayBars();
}

// A changed image makes the surface out of date, so a full pass follows; in an inactive window it
// is only marked as pending.
void CTopographyView::OnImageChanged() {
    CMultiPaneRecordingView::OnImageChanged();
    RecomputeSurface();
}

QSize CTopographyView::PreferredSize() {
    // The natural sizes of the shown panes; hidden ones count as empty.
    const auto shown = [](QWidget* pane) { return pane && !pane->isHidden(); };
    const QSize iso = shown(m_iso) ? m_iso->ContentSize() : QSize(0, 0);
    const QSize relief = shown(m_relief) ? QSize(CTopographyPseudo3dView::kNaturalWidth,
                                                 CTopographyPseudo3dView::kNaturalHeight)
                                         : QSize(0, 0);
    const QSize profile = shown(m_profile) ? m_profile->GetDiagramMinimumSize() : QSize(0, 0);
    const QSize table = shown(m_table) ? m_table->GetTableSize().size() : QSize(0, 0);
    CPaneLayout* layout = PaneLayout();
    // The default thickness stands if there is no layout.
    std::int32_t splitter = CPaneLayout::kDefaultBarSize;
    if (layout)
        (void)layout->GetBarSize(splitter, 1, {0});
    const int width = std::max({iso.width(), relief.width(), profile.width(), table.width(), 0});
    // The relief, the diagram and the table are stacked, so their heights add up, while the image
    // pane only sets a lower limit. Heights of 250, 200 and 80 with splitters of 4 give 538, which
    // holds against an image of 512. Two splitters are counted whatever is shown.
    const int height =
        std::max(table.height() + profile.height() + relief.height() + 2 * splitter, iso.height());
    // The preferred size goes with the default proportions, so this call puts them back over any
    // set since the panes were built.
    if (layout)
        for (std::int32_t k = 0; k < TopographyPane::kCount; ++k)
            (void)layout->SetProportion(kTopographyPaneProportions[std::size_t(k)], 1, {k});
    return {width, height};
}

// ---- passes ----

bool CTopographyView::MakeRequest(TopographySurfaceRequest& request) {
    // Fills the request from the bars and dialogs on the user-interface thread, so that the pass
    // works from values fixed at its start. False means that nothing may be started.
    CTopographyDialogBar* bar = Bar();
    if (!bar)
        return false;
    CImageContainer* source = Links().GetImageContainer();
    CImagePipe& pipe = Links().Objects();
    CImageContainer* intensity = GetSurfaceIntensityImage(pipe, true);
    CImageContainer* display = GetTopographyDisplayImage(pipe, true);
    // The two height maps are made once and kept for later passes; the destructor releases them.
    // The nothrow form gives null instead of an exception, which the common test below picks up.
    if (!m_rawHeightMap)
        m_rawHeightMap = new (std::nothrow) CImageContainer;
    if (!m_heightMap)
        m_heightMap = new (std::nothrow) CImageContainer;
    // One failed image is enough to give up. A height map that was made stays in its member and
    // serves the next attempt.
    if (!source || !intensity || !display || !m_rawHeightMap || !m_heightMap) {
        ReportError(AnalysisError::kLowMemory);
        return false;
    }
    display->m_dataType = CImageContainer::kDataHeightMap;
    request.source = source;
    request.heightMap = m_heightMap;
    request.rawHeightMap = m_rawHeightMap;
    request.surfaceIntensity = intensity;
    request.channel = bar->SelectedChannel();
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    // The slider counts from 1 and the request from 0: time 5 becomes index 4. The max keeps a
    // slider at 0 from giving -1, and without a slice bar the first time is used.
    request.timeIndex = slice ? std::max(0, slice->GetTimeIndex() - 1) : 0;
    // Without the threshold dialog the request keeps its own initial thresholds.
    if (const CTopographyThresholdDialog* thresholds = Links().Refs().topographyThreshold) {
        request.lowThreshold = thresholds->GetLowFraction();
        request.highThreshold = thresholds->GetHighFraction();
    }
    request.centreOfGravity = bar->IsCenterMode() != 0;
    request.phase = bar->IsPhaseMode() != 0;
    request.filterKind = bar->GetFilter();
    request.filterSizeIndex = bar->GaussSizeIndex();
    return true;
}

// Only the active window computes, because the request is read from bars that the windows share.
// An inactive one sets the pending mark, which OnActivated and RefreshDisplayState look for.
void CTopographyView::RecomputeSurface() {
    if (!IsActive()) {
        m_passes->SetPending();
        return;
    }
    TopographySurfaceRequest request;
    if (!MakeRequest(request))
        return;
    // Only a pass that has really started is entered as a document operation; with another outcome
    // there is no new thread to wait for. The request is moved away and must not be used after
    // this call.
    if (m_passes->RequestSurface(true, std::move(request)) == CTopographyPasses::Outcome::Started &&
        m_passes->Job() && m_passes->Job()->Thread())
        (void)QueueDocumentOperation(m_passes->Job()->Thread());
}

// Takes the same route as RecomputeSurface but lets the passes decide what a changed filter needs.
// The pending mark does not tell the two apart, so a filter change in an inactive window leads to
// a full RecomputeSurface later.
void CTopographyView::Refilter() {
    if (!IsActive()) {
        m_passes->SetPending();
        return;
    }
    TopographySurfaceRequest request;
    if (!MakeRequest(request))
        return;
    if (m_passes->OnFilterChange(true, std::move(request)) == CTopographyPasses::Outcome::Started &&
        m_passes->Job() && m_passes->Job()->Thread())
        (void)QueueDocumentOperation(m_passes->Job()->Thread());
}

void CTopographyView::OnPassEnded(std::uint32_t serial) {
    // The serial names the pass that ended. If Ended turns the notice down, the surface on the
    // screen stays.
    if (m_passes->Ended(serial))
        OnSurfaceReady();
}

// Turns the height map into the displayed surface and brings the bar and the panes up to date. It
// runs at the end of a pass and also for each tilt command, which needs no new pass because
// m_heightMap is still there.
void CTopographyView::OnSurfaceReady() {
    CTopographyDialogBar* bar = Bar();
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), true);
    if (!bar || !display || !m_heightMap)
        return;
    display->m_dataType = CImageContainer::kDataHeightMap;
    // If the correction fails, the bar and the panes keep their state and the surface is not
    // counted as shown.
    if (!CorrectTopographyTilt(display, m_heightMap, bar->IsInverse() != 0, bar->IsAutoTilt() != 0,
                               true, bar->ManualTiltX(), bar->ManualTiltY()))
        return;
    const double dz = display->GetVoxelSizeZ();
    const ImageDimensions d = display->GetDimensions();
    // A height step of the display image is dz, and 256 grey levels have 255 steps between them: a
    // dz of 0.1 micrometres gives 25.5 micrometres.
    bar->SetZExtent(255.0 * dz);
    bar->SetRowProfileCount(std::max<std::int32_t>(1, std::int32_t(d.lines)));
    bar->SetColumnProfileCount(std::max<std::int32_t>(1, std::int32_t(d.samples)));
    if (CChannelDisplayTable* palette = display->GetPaletteDisplayTable())
        (void)ApplyTopographyDepthPalette(*palette);
    if (m_iso) {
        // The bar holds the line distance and offset in grey levels; times dz they become heights.
        // A distance of 10 at a dz of 0.1 micrometres is 1 micrometre.
        m_iso->UpdateIsoLines(bar->IsoLineDistance() * dz, bar->IsoLineOffset() * dz);
        // The gradient images were computed from the former surface, so both panes let go of
        // theirs before they are redrawn.
        m_iso->ReleaseGradientImage();
    }
    if (m_gradient)
        m_gradient->ReleaseGradientImage();
    // The line comes before the refresh, because the table is rebuilt from its stored line, which
    // has to fit the new image size.
    UpdateProfileLine();
    RefreshPanes();
    ++m_surfacesShown;
}

void CTopographyView::ApplyThresholdLevels() {
    CTopographyThresholdDialog* thresholds = Links().Refs().topographyThreshold;
    const CTopographyDialogBar* bar = Bar();
    if (!thresholds || !bar)
        return;
    const std::int32_t type = Links().ImageInfo().GetSampleType(bar->SelectedChannel());
    // The scale follows the selected channel: 12 bits for a 12-bit channel, 8 for every other
    // sample type.
    thresholds->SetLevels(TopographyThresholdLevels(type == SampleType::k12Bit ? 12 : 8));
}

// ---- choices ----

void CTopographyView::OnDisplayChoice() {
    const CTopographyDialogBar* bar = Bar();
    if (!bar)
        return;
    // The relief gets its style before the layout makes it visible, so it does not first appear in
    // the old one.
    const std::int32_t choice = bar->GetDisplayStyle();
    if (m_relief)
        m_relief->TakeDisplayChoice(choice);
    // The render properties apply to the shaded relief alone, so the dialog is disabled for the
    // other styles.
    Bars().EnableRenderPropertiesDialog(choice == Id::kShaded);
    LayoutAndRedraw();
    if (m_iso && !IsTopographyReliefChoice(choice))
        m_iso->update();
    UpdateProfileLine();
}

void CTopographyView::OnDiagramChoice() {
    CTopographyDialogBar* bar = Bar();
    if (!bar)
        return;
    if (m_relief)
        m_relief->UpdateProfileMarks();
    // While the profile diagram is chosen, the mouse in the image pane draws the profile line. One
    // of the two line tools has to be down for that, so the set tool is chosen if neither is.
    if (bar->IsProfileDiagram()) {
        if (m_iso)
            m_iso->SetLineMouseMode(CTopographyIsoLinesView::kProfileMouseMode);
        if (!bar->IsMoveLineTool() && !bar->IsSetLineTool())
            bar->SelectSetLineTool();
        // With neither a row nor a column profile chosen, the line has to come from the one drawn
        // by hand, so it is fetched again.
        if (!bar->IsRowProfile() && !bar->IsColumnProfile())
            UpdateProfileLine();
    } else if (m_iso && m_iso->LineMouseMode() == CTopographyIsoLinesView::kProfileMouseMode) {
        // The mouse mode is reset only if it is still the profile's; a mode set for another
        // purpose stays.
        m_iso->SetLineMouseMode(0);
    }
    if (m_zHisto)
        m_zHisto->RefreshDiagram();
    if (m_curve)
        m_curve->RefreshDiagram();
    if (m_gradient)
        m_gradient->DiscardDiagram();
    // The layout comes last, when the mouse mode and the diagrams already match the choice.
    LayoutAndRedraw();
}

// ---- commands ----

void CTopographyView::OnLevel() {
    // The level shifts the palette: the flat pane shows it at once, the relief takes it as its
    // colours.
    if (m_iso)
        m_iso->update();
    if (m_relief)
        m_relief->UpdateColors();
}

void CTopographyView::OnMarkers() {
    // Both markers share one shown flag. Without marker positions the image pane keeps the markers
    // it has.
    if (m_profile && m_iso)
        if (const auto markers = m_profile->GetMarkerPositions())
            m_iso->SetMarkers(markers->shown, markers->shown, markers->left, markers->right);
}

// Maps the command number to an action first, so several numbers can share a case. A case that
// returns true ends the command here; one that breaks leaves it to the base class. Missing panes
// are passed over, and the command still counts as handled.
bool CTopographyView::OnCommand(std::int32_t id, std::int32_t notification) {
    using A = TopographyAction;
    CTopographyDialogBar* bar = Bar();
    switch (TopographyActionOf(id)) {
    case A::RecomputeSurface:
        RecomputeSurface();
        // The slice bar's time slider is the base's too.
        return id == 1298 ? CMultiPaneRecordingView::OnCommand(id, notification) : true;
    case A::Refilter:
        Refilter();
        return true;
    case A::SurfaceReady:
        OnSurfaceReady();
        return true;
    case A::ManualTilt:
        // The tilt bars of both panes are set to the bar's slopes before the surface is corrected,
        // so the pane that was not dragged shows the same tilt.
        if (m_iso)
            m_iso->ShowTiltBars();
        if (m_relief)
            m_relief->ShowTiltBars();
        OnSurfaceReady();
        return true;
    case A::TiltEnded:
        // Only the tilt bars are updated: each step of the drag has already corrected the surface.
        if (m_iso)
            m_iso->ShowTiltBars();
        if (m_relief)
            m_relief->ShowTiltBars();
        return true;
    case A::Channel:
        // The levels are matched to the new channel before the request reads the thresholds.
        ApplyThresholdLevels();
        RecomputeSurface();
        return true;
    case A::ShowThresholds:
        Bars().EnableTopographyThresholdDialog(true);
        return true;
    case A::IsoLines:
        if (m_iso && bar) {
            CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
            // Without a display image dz is 0, so distance and offset both reach the pane as 0.
            const double dz = display ? display->GetVoxelSizeZ() : 0.0;
            m_iso->UpdateIsoLines(bar->IsoLineDistance() * dz, bar->IsoLineOffset() * dz);
        }
        return true;
    case A::ProfileWidth:
        if (m_relief && bar)
            m_relief->SetDistance(bar->ProfileDistance());
        return true;
    case A::BaseLevel:
        if (m_relief)
            (void)m_relief->SetupAxes(false);
        if (m_curve)
            m_curve->RefreshDiagram();
        if (m_profile)
            m_profile->RefreshDiagram();
        return true;
    case A::Level:
        OnLevel();
        if (m_curve)
            m_curve->RefreshDiagram();
        return true;
    case A::Parameters:
        // Showing or hiding the parameter table changes the room left for the relief, so its
        // controls are placed again before the colours and the layout follow.
        if (m_relief)
            m_relief->LayoutControls(m_relief->width(), m_relief->height());
        if (m_profile)
            m_profile->update();
        OnLevel();
        OnDisplayChoice();
        return true;
    case A::TablesChanged:
        (void)CMultiPaneRecordingView::OnCommand(id, notification);
        // The base class handles the changed tables first; the panes then take their colours from
        // the new state.
        OnLevel();
        return true;
    case A::DisplayChoice:
        OnDisplayChoice();
        return true;
    case A::DiagramChoice:
        OnDiagramChoice();
        return true;
    case A::ShowTable:
        LayoutAndRedraw();
        return true;
    case A::CopyTable:
        if (m_table)
            CopyTableToClipboard(*m_table);
        return true;
    case A::SaveTable:
        if (m_table)
            m_table->SaveTable();
        return true;
    case A::ProfilePosition:
        if (m_relief)
            m_relief->UpdateProfileMarks();
        UpdateProfileLine();
        return true;
    case A::ProfileLine:
        UpdateProfileLine();
        return true;
    case A::Markers:
        OnMarkers();
        return true;
    case A::DocumentChanged:
        (void)CMultiPaneRecordingView::OnCommand(id, notification);
        // The refresh follows the base class's handling, so the panes draw the changed document.
        RefreshPanes();
        return true;
    case A::LineMode:
    case A::LineWidth:
    case A::LineColour:
        if (m_iso)
            m_iso->update();
        return true;
    case A::Measure:
        if (m_profile)
            m_profile->OnMeasureModeChanged();
        return true;
    case A::Scaling:
        if (m_relief)
            m_relief->UpdateScaling();
        return true;
    case A::Relief:
        if (m_relief)
            (void)m_relief->OnCommand(id, notification);
        // The relief's own answer is dropped: its menu commands end here even if it did not take
        // them.
        return true;
    case A::Zoom:
        // Without an image pane the zoom command goes on to the base class.
        if (m_iso) {
            m_iso->OnZoomCommand();
            return true;
        }
        break;
    case A::None:
        break;
    }
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

} // namespace ostra
