// The profile display: its panes, its line, its bars and its refresh.
#include <data-server/analysis/ui/recording_view_profile.h>

#include <data-server/analysis/profile_links.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/profile_diagram_view.h>
#include <data-server/analysis/ui/profile_table_view.h>
#include <data-server/analysis/ui/profile_view_xy.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/frame_command_event.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

namespace Prof = ProfileBarControl;

// Positions below the root split, from top to bottom; the layout calls address the panes by them,
// so they must stay below kPaneCount.
constexpr std::int32_t kImagePane = 0;
constexpr std::int32_t kDiagramPane = 1;
constexpr std::int32_t kTablePane = 2;
constexpr std::int32_t kPaneCount = 3;
// Taken with std::max in PreferredSize, so it acts as the least width the diagram asks for; a
// wider diagram keeps its width.
constexpr std::int32_t kWidestDiagram = 400;
constexpr double kDiagramEnlargement = 1.5;
// A table pane lower than this counts as having no room of its own when OnShowTable shows it.
constexpr int kSmallestTableHeight = 40;

// The mode buttons in the order their checks are read, with the overlay drawing mode of each.
struct ModeButton {
    std::int32_t id;
    std::int32_t drawingMode;
};
// The order has an effect: ApplyDrawingMode goes through all entries and sets the mode for each
// match, so the last match wins.
constexpr ModeButton kRecordingViewProfileModeButtons[] = {
    {Prof::kMoveLine, OverlayMode::kSelect},
    {Prof::kSetLine, OverlayMode::kOpenArrow},
    {Prof::kPolyLine, OverlayMode::kArrowPolyline},
    {Prof::kFreeShape, OverlayMode::kArrowBezier}};

} // namespace

// OnCommand looks here before the base class. An entry matches a single id, so the line widths are
// listed one by one, though OnLineWidth reads the width from the bar. The line and marker commands
// can also arrive through PostProfileCommand.
const DisplayCommand<CRecordingViewProfile> CRecordingViewProfile::kCommands[] = {
    {Prof::kSetLine, &CRecordingViewProfile::OnModeCommand},
    {Prof::kMoveLine, &CRecordingViewProfile::OnModeCommand},
    {Prof::kPolyLine, &CRecordingViewProfile::OnModeCommand},
    {Prof::kFreeShape, &CRecordingViewProfile::OnModeCommand},
    {Prof::kFirstLineWidth, &CRecordingViewProfile::OnLineWidth},
    {Prof::kFirstLineWidth + 1, &CRecordingViewProfile::OnLineWidth},
    {Prof::kFirstLineWidth + 2, &CRecordingViewProfile::OnLineWidth},
    {Prof::kFirstLineWidth + 3, &CRecordingViewProfile::OnLineWidth},
    {Prof::kFirstLineWidth + 4, &CRecordingViewProfile::OnLineWidth},
    {Prof::kLastLineWidth, &CRecordingViewProfile::OnLineWidth},
    {Prof::kColorGrid, &CRecordingViewProfile::OnColour},
    {RecordingViewProfileCommand::kLineChanged, &CRecordingViewProfile::OnLineChanged},
    {Prof::kMarker1, &CRecordingViewProfile::OnMarkerCommand},
    {Prof::kMarker2, &CRecordingViewProfile::OnMarkerCommand},
    {Prof::kDiagramZoom, &CRecordingViewProfile::OnMarkerCommand},
    {Prof::kAutoZoom, &CRecordingViewProfile::OnAutozoom},
    {RecordingViewProfileCommand::kMarkersMoved, &CRecordingViewProfile::OnMarkersMoved},
    {Prof::kDiagramInImage, &CRecordingViewProfile::OnDiagramInImage},
    {Prof::kShowTable, &CRecordingViewProfile::OnShowTable},
    {Prof::kCopyTable, &CRecordingViewProfile::OnCopyTable},
    {Prof::kSaveTable, &CRecordingViewProfile::OnSaveTable},
    {SliceBarControl::kTimeSlider, &CRecordingViewProfile::OnSlice},
    {SliceBarControl::kPlaneSlider, &CRecordingViewProfile::OnSlice},
    {RecordingViewCommand::kChannelColors, &CRecordingViewProfile::OnChannelColours},
    {ViewCommand::kLutTablesChanged, &CRecordingViewProfile::OnTablesChanged},
    {ViewCommand::kPaletteTablesChanged, &CRecordingViewProfile::OnTablesChanged},
    {ZoomViewCommand::kSlider, &CRecordingViewProfile::OnImagePaneCommand},
    {ZoomViewCommand::kFit, &CRecordingViewProfile::OnImagePaneCommand},
    {RecordingViewCommand::kAspectSlider, &CRecordingViewProfile::OnImagePaneCommand},
    {RecordingViewCommand::kAspectField, &CRecordingViewProfile::OnImagePaneCommand},
};

void RegisterProfileView() {
    RegisterDisplay<CRecordingViewProfile>(CRecordingViewFactory::Instance());
}

CRecordingViewProfile::CRecordingViewProfile(QWidget* parent)
    : CMultiPaneRecordingView(kWindowType, parent) {}

CRecordingViewProfile::~CRecordingViewProfile() = default;

CProfileDialogBar* CRecordingViewProfile::Bar() const {
    // The cast is needed because Links() is called on a non-const object; nothing is changed
    // through it here.
    return const_cast<CRecordingViewProfile*>(this)->Links().Refs().profileBar;
}

CProfileViewXY* CRecordingViewProfile::ImagePane() const {
    return m_image;
}

CProfileDiagramView* CRecordingViewProfile::DiagramPane() const {
    return m_diagram;
}

CProfileTableView* CRecordingViewProfile::TablePane() const {
    return m_table;
}

bool CRecordingViewProfile::HasPanes() const {
    // The members are QPointers, so a pane that was deleted elsewhere also counts as missing.
    return m_image && m_diagram && m_table;
}

CRecordingView* CRecordingViewProfile::GetOverlayPane() {
    // The profile line lives in the image pane's overlay, so overlay work for the whole display
    // goes to that pane.
    return m_image;
}

// ---- creation ----

void CRecordingViewProfile::DestroyPanes() {
    // The casts give the three pane types a common one for the list. Null entries are harmless to
    // delete, so this also cleans up when Create stopped early.
    for (QWidget* pane :
         {static_cast<QWidget*>(m_image.data()), static_cast<QWidget*>(m_diagram.data()),
          static_cast<QWidget*>(m_table.data())})
        delete pane;
    m_image = nullptr;
    m_diagram = nullptr;
    m_table = nullptr;
    // The old layout held the deleted panes, so a new one is started.
    CreatePaneLayout();
}

bool CRecordingViewProfile::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    CPaneLayout& root = CreatePaneLayout();
    // Creates a pane, gives it its initial update and only then enters it in the layout. A false
    // from any step makes Create skip the remaining panes.
    const auto place = [&](CRecordingView* pane, std::int32_t index, bool shown) {
        if (!pane->Create(owner))
            return false;
        pane->OnInitialUpdate();
        return root.SetWindow(AddPane(pane), 1, {index}) && root.SetVisible(shown, 1, {index});
    };
    bool ok = root.SplitVertical(kPaneCount, 0);
    if (ok) {
        // The member is set before place() runs; DestroyPanes could not find a pane that failed to
        // be placed otherwise.
        m_image = new CProfileViewXY(this);
        ok = place(m_image, kImagePane, true);
    }
    if (ok) {
        m_diagram = new CProfileDiagramView(this);
        ok = place(m_diagram, kDiagramPane, true);
    }
    if (ok) {
        m_table = new CProfileTableView(this);
        // Entered hidden; OnShowTable shows it when the bar's button is checked.
        ok = place(m_table, kTablePane, false);
    }
    // The panes made so far are removed together, so the display has either all three panes or
    // none when Create returns.
    if (!ok)
        DestroyPanes();
    return ok;
}

// ---- the line ----

void CRecordingViewProfile::OnInitialUpdate() {
    CMultiPaneRecordingView::OnInitialUpdate();
    if (!m_image)
        return;
    IPainterOverlay& overlay = m_image->Links().Overlay();
    // The line belongs to the recording: every pane that shows it finds it there.
    if (CImageContainer* container = Links().GetImageContainer())
        (void)container->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kProfile));
    m_image->ApplyDisplayKind();
    // The overlay's mode and the bar's button are set to the same tool, so that ApplyDrawingMode
    // later reads a matching state from the bar.
    overlay.SetDrawingMode(OverlayMode::kOpenArrow);
    if (CProfileDialogBar* bar = Bar())
        (void)bar->SelectSetLine();
    // Read before the overlay is emptied below. Only the first two knots survive: a polyline of
    // five knots becomes a straight arrow from its first knot to its second. With fewer than two
    // knots a default line is made from the image.
    std::optional<ProfileLine> line = m_image->GetLineKnots();
    std::vector<ProfileKnot> knots;
    if (line && line->knots.size() >= 2)
        knots.assign(line->knots.begin(), line->knots.begin() + 2);
    else
        knots = DefaultProfileLine(ReadProfileImage(m_image->Links())).knots;
    // The overlay holds exactly one line from now on.
    overlay.RemoveAll();
    (void)overlay.AddElement(ProfileKind::kOpenArrow, 2, knots.data());
    // The handlers are called directly to carry the bar's mode, width and colour into the overlay.
    // They run after the element was added, so it exists by then, and the line goes to the diagram
    // and table last.
    OnModeCommand(Prof::kSetLine);
    OnLineWidth(Prof::kFirstLineWidth);
    OnColour(Prof::kColorGrid);
    OnLineChanged(RecordingViewProfileCommand::kLineChanged);
}

// Sets the overlay's drawing mode from the bar's checks; the id matters only for a button the bar
// does not show. OnOverlayChanged passes 0 and so leaves the choice to the checks.
void CRecordingViewProfile::ApplyDrawingMode(std::int32_t id) {
    CProfileDialogBar* bar = Bar();
    if (!bar || !m_image)
        return;
    IPainterOverlay& overlay = m_image->Links().Overlay();
    for (const ModeButton& button : kRecordingViewProfileModeButtons) {
        // A bar without the button cannot report it: the command itself chooses the mode.
        const bool held = bar->IsButtonShown(button.id) != 0;
        // If the bar shows the set-line button and it is checked, the open arrow is chosen even
        // when the id names another button. If the bar lacks that button, the open arrow is chosen
        // only when the id is kSetLine.
        if (held ? bar->IsChecked(button.id) != 0 : button.id == id)
            overlay.SetDrawingMode(button.drawingMode);
    }
}

void CRecordingViewProfile::OnModeCommand(std::int32_t id) {
    if (Bar() && m_image) {
        ApplyDrawingMode(id);
        (void)m_image->UpdateOverlayState();
    }
    // Runs even without a bar or an image pane, so the mouse mode changes in any case.
    SetMouseMode(MouseMode::kProfileTools);
}

void CRecordingViewProfile::OnLineWidth(std::int32_t) {
    CProfileDialogBar* bar = Bar();
    if (!bar || !m_image)
        return;
    // The width comes from the bar and not from the id, which is why OnInitialUpdate can pass the
    // first width's id without choosing that width.
    m_image->Links().Overlay().SetLineWidth(bar->GetLineWidth(), true);
    (void)m_image->UpdateOverlayState();
}

void CRecordingViewProfile::OnColour(std::int32_t) {
    CProfileDialogBar* bar = Bar();
    if (!bar || !m_image)
        return;
    m_image->Links().Overlay().SetColor(bar->GetProfileColor(), true);
    (void)m_image->UpdateOverlayState();
}

// The way back from the overlay to the bar: OnLineWidth carries the bar's width into the overlay,
// this carries the overlay's width into the bar.
void CRecordingViewProfile::OnOverlayChanged() {
    CProfileDialogBar* bar = Bar();
    if (!m_image || !bar)
        return;
    IPainterOverlay& overlay = m_image->Links().Overlay();
    // A finished element: the mode is armed again, so that the user can draw at once.
    if (overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection))
        ApplyDrawingMode(0);
    const std::int32_t width = overlay.GetLineWidth();
    // A width of -1 is no width to show, and the bar keeps the one it has.
    if (width != -1)
        bar->SetLineWidth(width);
}

void CRecordingViewProfile::OnLineChanged(std::int32_t) {
    if (!m_image)
        return;
    const std::optional<ProfileLine> line = m_image->GetLineKnots();
    // A line needs two knots. Until then, for example while a new one is being started, the
    // diagram and the table keep the line they have.
    if (!line || line->knots.size() < 2)
        return;
    // The mouse sends the command at every move over the image: a line that stayed as it was
    // keeps the diagram's zoom.
    if (m_diagram && !(m_diagram->Line() == *line))
        m_diagram->SetLine(*line);
    // Compared separately from the diagram, so a table that holds another line is brought up to
    // date even if the diagram already matches.
    if (m_table && !(m_table->Line() == *line))
        m_table->SetLine(*line);
}

void CRecordingViewProfile::PostProfileCommand(std::int32_t id) {
    // The command is queued and runs from the event loop after the sender has returned, so the
    // sender is not re-entered. The event must be allocated with new, because Qt deletes it after
    // delivery.
    QCoreApplication::postEvent(this, new CFrameCommandEvent(id));
}

// ---- markers and diagram ----

void CRecordingViewProfile::OnMarkerCommand(std::int32_t id) {
    if (!m_diagram)
        return;
    // An id that is neither marker selects zooming; in the command table that is kDiagramZoom.
    m_diagram->SetMarkerMode(id == Prof::kMarker1   ? ProfileMarkerMode::kMarker1
                             : id == Prof::kMarker2 ? ProfileMarkerMode::kMarker2
                                                    : ProfileMarkerMode::kZoom);
    // The new mode may change which markers are shown, so the image pane is brought into line at
    // once.
    OnMarkersMoved(RecordingViewProfileCommand::kMarkersMoved);
}

void CRecordingViewProfile::OnAutozoom(std::int32_t) {
    if (m_diagram)
        m_diagram->Autozoom();
}

void CRecordingViewProfile::OnMarkersMoved(std::int32_t) {
    if (!m_image || !m_diagram)
        return;
    // Copies the visibility and distance of both markers from the diagram to the image. Without
    // marks the image keeps what it shows.
    if (const std::optional<ProfileMarks> marks = m_diagram->GetMarkers())
        m_image->SetMarkers(marks->shown1, marks->shown2, marks->distance1, marks->distance2);
}

void CRecordingViewProfile::OnDiagramInImage(std::int32_t) {
    // Stores nothing; the image pane is only asked to paint again.
    if (m_image)
        m_image->update();
}

// ---- the table ----

void CRecordingViewProfile::OnShowTable(std::int32_t) {
    CPaneLayout* layout = PaneLayout();
    const CProfileDialogBar* bar = Bar();
    if (!layout || !bar)
        return;
    // The state is read from the bar, so RefreshDisplayState can call this at any time. With an
    // image of 300, a diagram of 200 and a table of 0 pixels in height, the shares become 300, 200
    // and 200. A table of 40 pixels or more keeps the shares as they are.
    const bool shown = bar->IsTableShown() != 0;
    // A table shown without a share of its own gets as much room as the diagram.
    if (shown && m_image && m_diagram && m_table && m_table->height() < kSmallestTableHeight) {
        (void)layout->SetProportion(std::max(m_image->height(), 1), 1, {kImagePane});
        (void)layout->SetProportion(std::max(m_diagram->height(), 1), 1, {kDiagramPane});
        (void)layout->SetProportion(std::max(m_diagram->height(), 1), 1, {kTablePane});
    }
    (void)layout->SetVisible(shown, 1, {kTablePane});
    // Applies the shares and the visibility set above; the panes are moved in this step.
    LayoutPanes();
    update();
}

void CRecordingViewProfile::OnCopyTable(std::int32_t) {
    if (m_table)
        m_table->CopyTable();
}

void CRecordingViewProfile::OnSaveTable(std::int32_t) {
    if (m_table)
        m_table->SaveTable();
}

// ---- slice, colours, tables ----

void CRecordingViewProfile::OnSlice(std::int32_t id) {
    // The image pane handles the slice command first, then the diagram and the table are
    // refreshed.
    if (m_image)
        (void)m_image->OnCommand(id, 0);
    if (m_diagram)
        m_diagram->Refresh();
    if (m_table)
        m_table->OnSliceChanged();
}

void CRecordingViewProfile::OnChannelColours(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    // The command table has caught the id before the base class could see it, hence the explicit
    // call above. The panes follow once the base class is done.
    if (m_image)
        m_image->update();
    if (m_diagram)
        m_diagram->Refresh();
    if (m_table)
        m_table->Refresh();
}

void CRecordingViewProfile::OnTablesChanged(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    // Unlike after a change of the channel colours, the image pane also gets the command itself
    // before it is painted.
    if (m_image) {
        (void)m_image->OnCommand(id, 0);
        m_image->update();
    }
    if (m_diagram)
        m_diagram->Refresh();
    if (m_table)
        m_table->Refresh();
}

// Zoom and aspect ratio concern the image alone; the diagram and the table are not told.
void CRecordingViewProfile::OnImagePaneCommand(std::int32_t id) {
    if (m_image)
        (void)m_image->OnCommand(id, 0);
}

bool CRecordingViewProfile::OnCommand(std::int32_t id, std::int32_t notification) {
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

// ---- the view family ----

void CRecordingViewProfile::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    const std::int32_t mode = GetMouseMode();
    // No mode and the ortho point both give way to the profile tools. The zoom mode is set again
    // to the same value, so that SetMouseMode also runs after the switch. Other modes are left
    // alone.
    if (mode == MouseMode::kNone || mode == MouseMode::kOrthoPoint)
        SetMouseMode(MouseMode::kProfileTools);
    else if (mode == MouseMode::kZoom)
        SetMouseMode(MouseMode::kZoom);
    RefreshDisplayState();
}

void CRecordingViewProfile::RefreshDisplayState() {
    CMultiPaneRecordingView::RefreshDisplayState();
    const IViewImageInfo& info = Links().ImageInfo();
    // For a mean of ROIs, or without an image pane, the refresh ends with the base class's part.
    if (info.IsMeanOfRois() || !m_image)
        return;
    if (CSliceDialogBar* slice = Links().Refs().sliceBar) {
        // Counted from 1 and never ending below 1: a recording without time points gets the range
        // 1 to 1.
        slice->SetTimeRange(1, std::max(GetTimeCount(), 1));
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
    }
    m_image->ApplyDisplayKind();
    // Comes after the display kind was applied, so that surfaces are not kept from before it.
    Links().Draw().InvalidateSurfaces();
    (void)m_image->Links().Overlay().SetPixelSize(info.GetVoxelSizeX(), info.GetVoxelSizeY());
    // From here on the handlers are called as if the bars had sent their commands, which brings
    // the panes to the state of the bars without a second copy of that code. The line is handed
    // over after the slice, and the table's visibility is settled last.
    OnImagePaneCommand(ZoomViewCommand::kSlider);
    OnSlice(SliceBarControl::kPlaneSlider);
    (void)SyncZoomWithBar();
    OnMarkersMoved(RecordingViewProfileCommand::kMarkersMoved);
    OnLineChanged(RecordingViewProfileCommand::kLineChanged);
    OnChannelColours(RecordingViewCommand::kChannelColors);
    OnShowTable(Prof::kShowTable);
}

void CRecordingViewProfile::ReleaseResources() {
    CMultiPaneRecordingView::ReleaseResources();
    // The document's painter draws the view that is shown: its kind stays as that view set it.
    CImagePainter* painter = Links().Painter();
    // RefreshDisplayState applies this display's kind and can change the format word, so the word
    // is read before it and written back after it. The 0 for a missing painter is not written
    // anywhere.
    const std::int32_t word = painter ? painter->GetFormat().m_formatWord : 0;
    RefreshDisplayState();
    if (painter)
        painter->GetFormat().m_formatWord = word;
    // The panes are brought up to date only after the format word has been restored.
    if (m_image)
        m_image->update();
    if (m_diagram)
        m_diagram->Refresh();
    if (m_table)
        m_table->Refresh();
}

// Sets the proportions of the three panes in the layout as well as returning the size.
// GetContentRect calls it and has the same effect.
QSize CRecordingViewProfile::PreferredSize() {
    CPaneLayout* layout = PaneLayout();
    if (!layout || !HasPanes())
        return CMultiPaneRecordingView::PreferredSize();
    const QSize image = m_image->PreferredSize();
    QSize diagram;
    // The product is cut to whole pixels: a minimum of 300 by 201 gives 450 by 301.
    if (const std::optional<QSize> minimum = m_diagram->GetMinimumChartSize())
        diagram = QSize(static_cast<int>(minimum->width() * kDiagramEnlargement),
                        static_cast<int>(minimum->height() * kDiagramEnlargement));
    // A minimum width of 200 gives 300 after the enlargement and is raised to 400 here; 450 would
    // stay.
    diagram.setWidth(std::max(diagram.width(), kWidestDiagram));
    const QSize table = AnalysisTableExtent(m_table, QSize(0, 0));
    // Starts at the default size, since the result of GetBarSize is ignored.
    std::int32_t bar = CPaneLayout::kDefaultBarSize;
    (void)layout->GetBarSize(bar, 1, {kImagePane});
    (void)layout->SetProportion(std::max(image.height(), 1), 1, {kImagePane});
    (void)layout->SetProportion(std::max(diagram.height(), 1), 1, {kDiagramPane});
    (void)layout->SetProportion(std::max(table.height(), 1), 1, {kTablePane});
    // The widest pane sets the width, and the heights add up. An image of 512 by 512, a diagram of
    // 450 by 301, a table of 380 by 120 and a bar of 6 give 512 by 939. The table counts without a
    // test of whether it is shown.
    return {std::max({image.width(), diagram.width(), table.width()}),
            image.height() + diagram.height() + table.height() + bar};
}

bool CRecordingViewProfile::GetContentRect(ClipRect& content) {
    // Without all panes PreferredSize would return the base class's size, so the answer is false
    // before it is asked.
    if (!HasPanes() || !PaneLayout())
        return false;
    const QSize size = PreferredSize();
    content = {0, 0, size.width(), size.height()};
    // The rectangle is written even when the result is false, so a caller has to look at the
    // return value first.
    return !size.isEmpty();
}

std::optional<double> CRecordingViewProfile::GetZoomFactor() {
    // While the image pane's fit flag is set, the factor is the one that pane reports. Otherwise,
    // and without an image pane, the base class answers.
    if (m_image && m_image->Links().DisplayKind().GetFitFlag() != 0)
        return m_image->GetZoomFactor();
    return CMultiPaneRecordingView::GetZoomFactor();
}

} // namespace ostra
