// The base image view: geometry, zoom and frame fitting, drawing, commands, the status refresh,
// mouse modes, positions and the window manager's and the frame's notices.
#include <data-server/views/ui/recording_view.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/image_placement.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view_status_dialog_bar.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/ui/view_tool_window.h>
#include <data-server/views/view_display_dialogs.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Side of the square that PreferredSize falls back on when neither a zoom step nor the content
// gives a size.
constexpr int kDefaultSide = 512;

} // namespace

// OnCommand searches this table from the top and the first match wins, so an id belongs here once.
// Several ids may share a handler, which is why handlers receive the id. An id that is not listed
// goes to the base class.
const CRecordingView::Command CRecordingView::kCommands[] = {
    {RecordingViewCommand::kContrastMenu, &CRecordingView::OnShowLutEditor},
    {RecordingViewCommand::kContrast, &CRecordingView::OnShowLutEditor},
    {RecordingViewCommand::kPaletteMenu, &CRecordingView::OnShowPaletteEditor},
    {RecordingViewCommand::kPalette, &CRecordingView::OnShowPaletteEditor},
    {RecordingViewCommand::kChannels, &CRecordingView::OnChannelsToolbar},
    {RecordingViewCommand::kSlice, &CRecordingView::OnSliceToolbar},
    {RecordingViewCommand::kZoom, &CRecordingView::OnZoomToolbar},
    {RecordingViewCommand::kOverlay, &CRecordingView::OnOverlayToolbar},
    {RecordingViewCommand::kInfo, &CRecordingView::OnInfo},
    {RecordingViewCommand::kChannelColors, &CRecordingView::OnChannelColors},
    {RecordingViewCommand::kAspectSlider, &CRecordingView::OnAspectRatio},
    {RecordingViewCommand::kAspectField, &CRecordingView::OnAspectRatio},
    {RecordingViewCommand::kStop, &CRecordingView::OnStop},
    {RecordingViewCommand::kTick, &CRecordingView::OnTick},
    {RecordingViewCommand::kFrameDestroy, &CRecordingView::OnFrameDestroy},
    {RecordingViewCommand::kToolWindowClosed, &CRecordingView::OnToolWindowClosed},
    {RecordingViewCommand::kRefreshReadout, &CRecordingView::OnRefreshReadout},
    {RecordingViewCommand::kCopyToClipboard, &CRecordingView::OnCopyToClipboard},
    {RecordingViewCommand::kShowAnimateSlice, &CRecordingView::OnShowAnimateSlice},
};

CRecordingView::CRecordingView(std::int32_t windowType, QWidget* parent)
    : CRecordingViewDocInterface(parent), m_type(windowType) {
    // Without tracking Qt sends moves only while a button is held, and the readout in
    // mouseMoveEvent has to follow a free pointer.
    setMouseTracking(true);
}

CRecordingView::~CRecordingView() {
    // Deleting null does nothing, so this also holds when no tool window was opened or
    // OnToolWindowClosed has already cleared the pointer.
    delete m_toolWindow.data();
}

// Tells whether the caller runs on the thread that owns this widget. A call from elsewhere is only
// counted; the callers then return without touching the view.
bool CRecordingView::CheckThread() {
    if (QThread::currentThread() == thread())
        return true;
    ++m_offUiThread;
    return false;
}

// ---- the window manager's and the frame's notices ---------------------------------------------

void CRecordingView::OnInitialUpdate() {
    // Runs once. A call from the wrong thread does not set the flag, so a later one on the right
    // thread still does the work.
    if (m_initialUpdateDone || !CheckThread())
        return;
    m_initialUpdateDone = true;
    // A view without a frame is only zoomed: its bars are not set up and m_followsScans is not
    // set, so OnScanProgress ignores scans for it.
    if (!FrameOfView(this)) {
        (void)ZoomFrame(false, kAutomaticZoom, kAutomaticZoom);
        return;
    }
    m_bars.UpdateDisplayBar();
    m_state.SetUpBars();
    m_state.RefreshStatus();
    // Set last, so scan notices are acted on only after the bars and the status have been set up.
    m_followsScans = true;
}

// A null job means that the scan has ended, any other value that it has progressed. The pointer is
// only tested and passed on here, never dereferenced.
void CRecordingView::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !m_followsScans)
        return;
    CountScanNotice(scanJob);
    if (!scanJob)
        PlacePositionMarksAfterScan();
    update();
}

void CRecordingView::PlacePositionMarksAfterScan() {
    // A finished scan may lie elsewhere on the stage: marks of picked positions shown here are
    // placed anew.
    if (GetMouseMode() == MouseMode::kPositionEdit)
        (void)m_pipes.fcsPosition.UpdateRazCoordinatesToOverlay();
}

void CRecordingView::CountScanNotice(const void* scanJob) {
    ++(scanJob ? m_notices.scanUpdates : m_notices.scanEnds);
    // Set for a progress notice and for the end of a scan alike, as RenderAgain does without any
    // scan.
    m_linesArrived = true;
}

void CRecordingView::RenderAgain() {
    if (!CheckThread())
        return;
    m_linesArrived = true;
    // update() only schedules the paint, so several requests in a row can end in a single one.
    update();
}

void CRecordingView::OnActivated(bool active) {
    if (!CheckThread())
        return;
    m_notices.active = active;
    ++(active ? m_notices.activations : m_notices.deactivations);
}

void CRecordingView::OnSwitchComplete() {
    if (!CheckThread())
        return;
    ++m_notices.switchesCompleted;
    update();
}

void CRecordingView::ReleaseResources() {
    if (CheckThread())
        ++m_notices.releases;
}

void CRecordingView::Relayout() {
    if (!CheckThread())
        return;
    ++m_notices.relayouts;
    RecalculateLayout();
    update();
}

void CRecordingView::OnFrameClosing() {
    if (CheckThread())
        ++m_notices.frameClosings;
}

// Tries the automatic zoom step, then the content rectangle, then the default square. This is more
// than a query: a step that is found stays set in the display kind, the zoom bar and the scroll
// model.
QSize CRecordingView::PreferredSize() {
    if (const auto chosen = ChooseZoomStep(kAutomaticZoom, kAutomaticZoom))
        return ToQRect(chosen->content).size();
    ClipRect content;
    if (GetContentRect(content) && !RectIsEmpty(content))
        return ToQRect(content).size();
    return {kDefaultSide, kDefaultSide};
}

bool CRecordingView::DrawIntoDC(QPainter&, const QRect&) {
    return false;
}

void CRecordingView::ShowSliceByIndex(std::int32_t index) {
    if (!CheckThread())
        return;
    m_notices.animationFrame = index;
    // The linear index runs over the planes of each time point; the position moves the slice
    // bar and the animation dialog's current slice with it, and redraws.
    const std::int32_t planes = std::max(GetPlaneSliderCount(), 1);
    // The present line and column are read and written back under one lock, so only time and plane
    // change.
    LockDocument();
    const CRecordingViewState::Position& at = m_state.GetPosition();
    SetPosition(0, index / planes, index % planes, at.line, at.column);
    UnlockDocument();
}

bool CRecordingView::VoxelAt(const QPoint&, ImageVoxel&) const {
    return false;
}

// ---- commands ----------------------------------------------------------------------------------

bool CRecordingView::OnCommand(std::int32_t id, std::int32_t notification) {
    // The first matching entry ends the search, and the command counts as handled whatever its
    // handler achieved.
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.handler)(id);
            return true;
        }
    }
    return CRecordingViewDocInterface::OnCommand(id, notification);
}

void CRecordingView::OnShowLutEditor(std::int32_t) {
    // The editor pointer is read only after the dialog has been shown, and it may still be null.
    if (Links().ShowDisplayDialog(RecordingDisplayDialog::LutEditor, true))
        if (CLutEditorDialog* editor = Links().Refs().lutEditor)
            editor->RefreshChannelData();
}

void CRecordingView::OnShowAnimateSlice(std::int32_t) {
    // Slice c of the dialog is plane (c - 1) mod P of time point (c - 1) div P. Only the XY and
    // split windows show it, as only they follow the animation thread's frames.
    const bool follows =
        m_type == RecordingWindowType::kXy || m_type == RecordingWindowType::kSplit;
    // The dialog counts slices from 1 and ShowSliceByIndex from 0: slice 7 with 5 planes is index
    // 6, time 1, plane 1. A value below 1 shows nothing. The animation state is updated in every
    // case, for other window types too.
    if (const CAnimateDialog* animate = Links().Refs().animateDialog; follows && animate)
        if (animate->GetCurrent() >= 1)
            ShowSliceByIndex(animate->GetCurrent() - 1);
    (void)Links().UpdateAnimationState();
}

void CRecordingView::OnShowPaletteEditor(std::int32_t) {
    (void)Links().ShowDisplayDialog(RecordingDisplayDialog::PaletteEditor, true);
}

void CRecordingView::OnChannelsToolbar(std::int32_t) {
    // The bar follows its button on the select bar; without a select bar it is hidden.
    const CDialogBarSelectDialogBar* select = Links().Refs().selectBar;
    (void)Links().ShowDialogBar(RecordingDialogBar::Channels,
                                select && select->IsChannelsChecked());
}

void CRecordingView::OnSliceToolbar(std::int32_t) {
    const CDialogBarSelectDialogBar* select = Links().Refs().selectBar;
    (void)Links().ShowDialogBar(RecordingDialogBar::Slice, select && select->IsSliceChecked());
}

void CRecordingView::OnZoomToolbar(std::int32_t) {
    m_bars.ShowZoomBar(true);
}

void CRecordingView::OnOverlayToolbar(std::int32_t) {
    m_bars.ShowOverlayBar(true);
}

void CRecordingView::OnInfo(std::int32_t) {
    // Without a display bar the info button counts as not checked, and the readout bar is hidden.
    const CDisplayDialogBar* display = Links().Refs().displayBar;
    (void)Links().ShowDialogBar(RecordingDialogBar::Readout, display && display->IsInfoChecked());
}

void CRecordingView::OnChannelColors(std::int32_t) {
    m_state.OnChannelColorsChanged();
}

void CRecordingView::OnAspectRatio(std::int32_t) {
    m_state.OnAspectRatioChanged();
}

void CRecordingView::OnStop(std::int32_t) {
    m_state.StopCurrentOperation();
}

void CRecordingView::OnTick(std::int32_t) {
    ++m_notices.ticks;
    m_state.RefreshStatus();
}

void CRecordingView::OnFrameDestroy(std::int32_t) {
    ++m_notices.frameDestroys;
    // Scan notices are ignored from here on. OnInitialUpdate does not set the flag again once it
    // has run.
    m_followsScans = false;
}

void CRecordingView::OnToolWindowClosed(std::int32_t) {
    ++m_notices.toolWindowsClosed;
    // The closed window is forgotten here, so the destructor has nothing left to delete.
    m_toolWindow = nullptr;
}

void CRecordingView::OnRefreshReadout(std::int32_t) {
    RefreshReadoutBar();
}

bool CRecordingView::event(QEvent* e) {
    // Only posted frame commands are taken here; all other events keep the base class's handling.
    if (e->type() != CFrameCommandEvent::EventType())
        return CRecordingViewDocInterface::event(e);
    if (CheckThread())
        (void)OnCommand(static_cast<CFrameCommandEvent*>(e)->Command(), 0);
    // The event is used up even when no handler took the command.
    return true;
}

// Qt lets any thread post an event and takes ownership of it. The command runs later, from the
// event loop of the view's own thread, so the caller must not expect its effect on return.
void CRecordingView::PostCommandToView(std::int32_t id) {
    QCoreApplication::postEvent(this, new CFrameCommandEvent(id));
}

// ---- document events ---------------------------------------------------------------------------

void CRecordingView::OnImageChanged() {
    m_state.OnImageChanged();
}

void CRecordingView::RefitAfterImageChange() {
    // The state takes in the new image before the frame is fitted to it.
    OnImageChanged();
    // Only the frame's main view fits the frame.
    if (IViewFrame* frame = FrameOfView(this); frame && frame->GetActiveView() == this)
        (void)ZoomFrame(true, kAutomaticZoom, kAutomaticZoom);
}

void CRecordingView::ShowDisplayBars() {
    // No kind means that the view has no bars of its own to show, and those already on screen are
    // left alone.
    const std::optional<ViewKind> kind = BarKind();
    if (!kind)
        return;
    const IViewImageInfo& info = Links().ImageInfo();
    const ViewBarState state{WindowType(), info.GetTimePoints(), info.GetPlanes(),
                             BarsViewAllows()};
    // The kind picks the row of bars, and the state narrows it by window type, time points, planes
    // and what the view allows.
    ShowViewBars(Bars(), ViewBarRowOf(*kind), state, *this);
}

void CRecordingView::HideDisplayBars() {
    if (const std::optional<ViewKind> kind = BarKind())
        HideViewBars(Bars(), ViewBarRowOf(*kind));
}

void CRecordingView::RefreshReadoutBar() {
    // The bars are brought up to date first, since that can change whether the readout bar is
    // visible.
    ShowDisplayBars();
    if (CRecordingViewStatusDialogBar* readout = Links().Refs().readoutBar;
        readout && readout->isVisible()) {
        // New contents can need another size, so the layout is told before the bar is painted at
        // once.
        readout->updateGeometry();
        readout->repaint();
    }
}

bool CRecordingView::GetClipboardText(std::string& text, std::int32_t index) {
    const CDisplayDialogBar* display = Links().Refs().displayBar;
    CRecordingViewStatusDialogBar* readout = Links().Refs().readoutBar;
    // Only index 0 has text, and only while the info button is checked. On each failing path the
    // caller's string keeps its old value.
    if (index != 0 || !display || !display->IsInfoChecked() || !readout)
        return false;
    CTextTable table;
    CSafeString tableText;
    if (!readout->FillTextTable(table) || !table.ToText(tableText))
        return false;
    text = tableText.GetString();
    return true;
}

bool CRecordingView::GetVoxelAtPoint(const QPoint&, CRecordingViewState::Position&) {
    return false;
}

std::optional<std::string> CRecordingView::IntensityTextAt(const QPoint& point,
                                                           IntensityPosition position,
                                                           std::int32_t onlyChannel) {
    // The container and the voxel under the point are read under one lock. The text is collected
    // in a local so that a single way out releases it. A view that does not override
    // GetVoxelAtPoint gets no text, as the base version finds no voxel.
    LockDocument();
    std::optional<std::string> text;
    CImageContainer* container = Links().GetImageContainer();
    const CChannelsDialogBar* channels = Links().Refs().channelsBar;
    CRecordingViewState::Position at;
    if (container && channels && channels->Control() && GetVoxelAtPoint(point, at))
        text = VoxelIntensityText(*container, *channels->Control(),
                                  {at.column, at.line, at.plane, at.time}, position, onlyChannel);
    UnlockDocument();
    return text;
}

// Point and profile modes fall back to none, while none and zoom are set again to themselves so
// that what SetMouseMode does is repeated. Any other mode, position editing included, stays
// untouched.
void CRecordingView::ResetShownMouseMode() {
    const std::int32_t mode = GetMouseMode();
    if (mode == MouseMode::kNone || mode == MouseMode::kOrthoPoint ||
        mode == MouseMode::kProfileTools)
        SetMouseMode(MouseMode::kNone);
    else if (mode == MouseMode::kZoom)
        SetMouseMode(MouseMode::kZoom);
}

void CRecordingView::SetOverlayTool(std::int32_t tool) {
    Links().Overlay().SetDrawingMode(tool);
}

bool CRecordingView::SpecimenToImage(double, double, double, std::int32_t&, std::int32_t&,
                                     double&) {
    return false;
}

bool CRecordingView::GetSpecimenPositionAtCursor(double&, double&, double&) {
    return false;
}

bool CRecordingView::AttachPositionMarks(CVectorOverlayModel* marks) {
    // The model is handed over before the edit mode is switched, so the overlay has the new marks
    // when editing is turned on. Editing is on only if the view is already in position-edit mode.
    IPainterOverlay& overlay = Links().Overlay();
    (void)overlay.SetEditModel(OverlayEditMode::kPosition, marks);
    overlay.SetEditMode(OverlayEditMode::kPosition, GetMouseMode() == MouseMode::kPositionEdit);
    (void)m_pipes.fcsPosition.TakeSelectedPosition();
    InvalidateClient(true);
    return true;
}

void CRecordingView::RefreshPositionMarks() {
    // The layout is redone before the repaint is requested, so the marks are drawn at the current
    // placement.
    RecalculateLayout();
    InvalidateClient(true);
}

bool CRecordingView::BurnPositionMarks(CVectorOverlayModel* marks) {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    // Nothing has been changed yet when one of the three is missing.
    if (!marks || !painter || !container)
        return false;
    CVectorOverlayModel* image = painter->GetOverlayModel(container, false);
    // The image's own overlay is made by the first marks burned into it, as by a drawing tool.
    if (!image && painter->GetFormat().GetDisplayKind() == 0) {
        (void)container->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kImage));
        // Asked again because the first answer was null and the call above may have made the
        // overlay.
        image = painter->GetOverlayModel(container, false);
    }
    if (!image || !image->AppendElementsOf(*marks))
        return false;
    // The document is marked as modified only after the marks were really added; a view without an
    // owner still burns them.
    if (IRecordingViewOwner* owner = Links().Owner())
        owner->SetDocumentModified();
    InvalidateClient(true);
    return true;
}

void CRecordingView::EnterOverlayEditMode(std::int32_t mode) {
    // Entering the mode already in force does nothing, so SetMouseMode does not run twice.
    if (GetMouseMode() == mode)
        return;
    SetMouseMode(mode);
    if (mode == MouseMode::kPositionEdit)
        RedrawNow();
}

// ---- geometry ----------------------------------------------------------------------------------

ClipRect CRecordingView::PlaceImage(ClipRect& size, const ClipRect* area) {
    LockDocument();
    ImagePlacementInput in;
    in.width = RectWidth(size);
    in.height = RectHeight(size);
    QRect full;
    // The caller's area wins; otherwise the full client rectangle is used if there is one, else
    // the plain client area.
    in.area = area ? *area : ToClip(GetFullClientRect(full) ? full : ClientRect());
    in.fit = Links().DisplayKind().GetFitFlag() != 0;
    int verticalWidth = 0, horizontalHeight = 0;
    GetScrollBarSizes(verticalWidth, horizontalHeight);
    in.bars = {verticalWidth, horizontalHeight};
    in.offsetX = GetScrollOffset(0);
    in.offsetY = GetScrollOffset(1);
    m_imageRect = PlaceImageRect(in);
    Links().SetImageRect(m_imageRect);
    // `size` comes back moved to the image's corner with its own width and height: 400 by 300
    // placed at (20, 10) gives 20, 10, 420, 310. That extent is kept even when fitting gives
    // m_imageRect another size.
    size = {m_imageRect.left, m_imageRect.top, m_imageRect.left + in.width,
            m_imageRect.top + in.height};
    UnlockDocument();
    return m_imageRect;
}

// PlaceImage depends on scroll bar sizes and offsets, which updating the scroll sizes can change.
// The second pass therefore lays out with the values that hold after the update.
void CRecordingView::RecalculateLayout() {
    (void)RecalcLayout(false, nullptr);
    UpdateScrollSizes();
    (void)RecalcLayout(false, nullptr);
}

// Measures the image at zoom exponent 0 without fitting, by really laying it out that way and then
// undoing it. The result starts at (0, 0), so only its size has meaning.
bool CRecordingView::GetNaturalImageRect(ClipRect& rect) {
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t step = kind.GetZoomExponent();
    const std::int32_t fit = kind.GetFitFlag();
    // Both settings were saved above, because the display kind is shared with normal drawing and
    // has to get them back.
    kind.SetZoomExponent(0);
    kind.SetFitFlag(0);
    const bool placed = RecalcLayout(false, nullptr);
    rect = {0, 0, RectWidth(m_imageRect), RectHeight(m_imageRect)};
    // Restored before the layout runs again, so m_imageRect and the scroll sizes end up matching
    // the zoom in use.
    kind.SetZoomExponent(step);
    kind.SetFitFlag(fit);
    (void)RecalcLayout(false, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
    return placed;
}

bool CRecordingView::GetContentRect(ClipRect&) {
    return false;
}

// A view without an owner sets no minimum and gives 0.
std::int32_t CRecordingView::GetMinimumWindowSize() const {
    IRecordingViewOwner* owner = const_cast<CViewDocumentLinks&>(Links()).Owner();
    return owner ? owner->GetMinimumWindowSize() : 0;
}

// Finds the area a frame may fill, in the coordinates the frame's own geometry uses: the viewport
// of the MDI area for a subwindow, the desktop for a top-level window. Without an outer window
// there is none.
std::optional<ClipRect> CRecordingView::FindWorkArea(bool& mdi) const {
    mdi = false;
    IViewFrame* frame = FrameOfView(this);
    QWidget* outer = frame ? frame->OuterWindow() : nullptr;
    if (!outer)
        return std::nullopt;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub->mdiArea()) {
        mdi = true;
        return ToClip(sub->mdiArea()->viewport()->rect());
    }
    // Each screen is one tile; the one the frame overlaps most wins.
    const QRect frameRect = outer->frameGeometry();
    std::optional<ClipRect> best;
    // Starts below zero so that the first screen is taken even when the frame touches none of
    // them. Overlaps of 300 by 800 and 700 by 800 compare as 240000 and 560000, so the second
    // screen wins; on a tie the earlier one stays.
    std::int64_t bestArea = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect tile = screen->availableGeometry();
        const QRect common = tile.intersected(frameRect);
        const std::int64_t area = std::int64_t{common.width()} * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = ToClip(tile);
        }
    }
    return best;
}

// Gathers the frame's limits and lets the function of the same name choose. The chosen step is
// left set in the display kind, so callers that only want a size change the zoom as well.
std::optional<ZoomStepResult> CRecordingView::ChooseZoomStep(std::int32_t step,
                                                             std::int32_t exponent) {
    IPainterDisplayKind& kind = Links().DisplayKind();
    ZoomStepInput in;
    bool mdi = false;
    in.workArea = FindWorkArea(mdi);
    IViewFrame* frame = FrameOfView(this);
    QWidget* outer = frame ? frame->OuterWindow() : nullptr;
    in.frameMinimisedOrMaximised = outer && (outer->isMinimized() || outer->isMaximized());
    in.fit = kind.GetFitFlag() != 0;
    in.step = step;
    in.exponent = exponent;
    in.currentStep = kind.GetZoomExponent();
    in.minimumWindowSize = GetMinimumWindowSize();
    // The borders are known only with an outer window; without one they keep their initial value.
    if (outer) {
        const QSize borders = FrameBorderSize(*outer);
        in.borders = {borders.width(), borders.height()};
    }
    const std::int32_t before = in.currentStep;
    // Measuring a step means setting it for real, so the display kind's exponent changes with each
    // trial and has to be settled after the choice.
    in.contentAt = [&](std::int32_t s, ClipRect& content) {
        kind.SetZoomExponent(s);
        return GetContentRect(content);
    };
    // The qualifier is needed: inside the class the plain name finds the member function, not the
    // free one.
    const auto result = ostra::ChooseZoomStep(in);
    // If no step could be chosen, the exponent from before the trials is put back.
    const std::int32_t chosen = result ? result->step : before;
    kind.SetZoomExponent(chosen);
    if (result) {
        // The zoom bar and the scroll model hear only of a successful choice; a missing bar is
        // skipped.
        if (CZoomDialogBar* zoom = Links().Refs().zoomBar)
            zoom->SetZoomStep(chosen);
        ScrollModel().SetZoomExponent(chosen);
    }
    return result;
}

// What the outer window needs beyond the framed widget: 820 by 660 around 800 by 600 leaves 20 by
// 60.
QSize CRecordingView::FrameBorderSize(const QWidget& outer) const {
    return outer.geometry().size() - FramedWidget().size();
}

bool CRecordingView::ZoomFrame(bool redraw, std::int32_t step, std::int32_t exponent) {
    LockDocument();
    // The centre is saved before the window and the zoom change, and is set again below so that
    // the same part of the image stays in view.
    const std::int64_t centreX = ScrollModel().CentreX();
    const std::int64_t centreY = ScrollModel().CentreY();
    IViewFrame* frame = FrameOfView(this);
    QWidget* outer = frame ? frame->OuterWindow() : nullptr;
    // Brought back to normal first, since the geometry read and set below is meant for a window
    // that can be resized.
    if (outer && (outer->isMinimized() || outer->isMaximized()))
        outer->showNormal();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t fit = kind.GetFitFlag();
    // Fitting is off during the choice, so each step is measured at its own size; ChooseZoomStep
    // reads this flag too.
    kind.SetFitFlag(0);
    const auto chosen = ChooseZoomStep(step, exponent);
    // The fit flag survives every way out, a failed choice too.
    kind.SetFitFlag(fit);
    if (!chosen) {
        // Every return after LockDocument needs its own unlock, this early one included.
        UnlockDocument();
        return false;
    }
    if (outer) {
        const QSize borders = outer->geometry().size() - size();
        int verticalWidth = 0, horizontalHeight = 0;
        GetScrollBarSizes(verticalWidth, horizontalHeight);
        FrameFitInput fitIn;
        fitIn.content = chosen->content;
        fitIn.borders = {borders.width(), borders.height()};
        // The window's present corner goes in with the content, the borders and the bar sizes, so
        // the new frame is worked out from where the window stands now.
        fitIn.left = outer->geometry().left();
        fitIn.top = outer->geometry().top();
        fitIn.workArea = chosen->workArea;
        fitIn.horizontalBarHeight = horizontalHeight;
        fitIn.verticalBarWidth = verticalWidth;
        outer->setGeometry(ToQRect(FitFrameToWorkArea(fitIn)));
    }
    const RecordingViewReferences& refs = Links().Refs();
    // The frame may have moved or grown, so the dialogs that stand beside it are placed again.
    // Those that are missing or hidden are passed over.
    for (CDisplayDialog* dialog : {static_cast<CDisplayDialog*>(refs.lutEditor),
                                   static_cast<CDisplayDialog*>(refs.paletteEditor),
                                   static_cast<CDisplayDialog*>(refs.renderProperties),
                                   static_cast<CDisplayDialog*>(refs.renderDefine),
                                   static_cast<CDisplayDialog*>(refs.topographyThreshold),
                                   static_cast<CDisplayDialog*>(refs.renderThreshold),
                                   static_cast<CDisplayDialog*>(refs.renderSeries)})
        if (dialog && dialog->IsShown())
            dialog->PlaceBesideOwner();
    // The centre goes in before the layout and the scroll sizes are worked out, so they start from
    // the saved position.
    ScrollModel().SetScrollCentre(centreX, centreY);
    (void)RecalcLayout(false, nullptr);
    UpdateScrollSizes();
    // repaint() draws at once, before the document is unlocked, where update() would only schedule
    // it.
    if (redraw)
        repaint();
    UnlockDocument();
    return true;
}

// ---- drawing -----------------------------------------------------------------------------------

bool CRecordingView::DrawImage(QPainter& painter, const QRect& client, const QRect& image,
                               bool forceRender) {
    QtPainterDevice device(painter);
    // The device only wraps the painter for this call. Client and image rectangles go in
    // separately, since the image may be smaller or larger than the client area.
    if (Links().Draw().Draw(&device, ToClip(client), ToClip(image), forceRender))
        return true;
    // With nothing rendered the image's place is filled with the painter's background, or white if
    // that has no brush. The false result tells the caller that no picture was drawn.
    painter.fillRect(image, painter.background().style() == Qt::NoBrush ? QBrush(Qt::white)
                                                                        : painter.background());
    return false;
}

bool CRecordingView::EraseBackground(QPainter& painter, const QRect& image, const QRect* area) {
    // With overlays in window coordinates nothing is filled here, yet the call reports success.
    if (Links().Draw().HasWindowCoordinateOverlays())
        return true;
    const QRect room = area ? *area : ClientRect();
    const QBrush background(Qt::white);
    if (!m_extraBackground.isEmpty())
        painter.fillRect(m_extraBackground, background);
    const int left = room.left();
    // Edges are computed as start plus length, one past the last pixel, because QRect::right() and
    // bottom() give the last pixel itself and the strips would come out one short.
    const int right = room.left() + room.width();
    const int top = room.top();
    const int bottom = room.top() + room.height();
    const int imageRight = image.left() + image.width();
    const int imageBottom = image.top() + image.height();
    // Four strips around the image, which itself is not painted over. The side strips take the
    // full height and the others only the image's width, so none overlap. An image of 600 by 500
    // at (100, 50) in a room of 800 by 600 gives two of 100 by 600 and two of 600 by 50.
    const QRect strips[] = {
        QRect(left, top, image.left() - left, bottom - top),
        QRect(imageRight, top, right - imageRight, bottom - top),
        QRect(image.left(), top, image.width(), image.top() - top),
        QRect(image.left(), imageBottom, image.width(), bottom - imageBottom),
    };
    // An image that reaches past the room gives strips of negative size, which are skipped.
    for (const QRect& strip : strips)
        if (strip.width() > 0 && strip.height() > 0)
            painter.fillRect(strip, background);
    return true;
}

// ---- mouse -------------------------------------------------------------------------------------

void CRecordingView::mousePressEvent(QMouseEvent* e) {
    CRecordingViewDocInterface::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        m_state.OnMouseAction(CRecordingViewState::MouseAction::Press, true);
}

void CRecordingView::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewDocInterface::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        m_state.OnMouseAction(CRecordingViewState::MouseAction::Release, false);
}

void CRecordingView::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewDocInterface::mouseMoveEvent(e);
    // A move event carries no button of its own, so the held ones are read from buttons().
    m_state.OnMouseAction(CRecordingViewState::MouseAction::Move,
                          (e->buttons() & Qt::LeftButton) != 0);
    // The position readout follows the pointer while the pixel intensity is shown.
    QRect full;
    // Only a target for the lookup, whose success matters here: the status is refreshed just when
    // the pointer is over a voxel.
    CRecordingViewState::Position voxel;
    if (Links().Commands().GetStatusBarPixelIntensity() && GetFullClientRect(full) &&
        full.contains(e->position().toPoint()) && GetVoxelAtPoint(e->position().toPoint(), voxel))
        m_state.RefreshStatus();
}

// Takes the given client point, or the mouse position if there is none. `clientPoint` is written
// only when the result is true.
bool CRecordingView::IsPointOverView(QPoint* clientPoint, const QPoint* point) const {
    const QPoint client = point ? *point : mapFromGlobal(QCursor::pos());
    // Gives the topmost widget of the application at that place, so a child or another window
    // covering the view makes the answer false.
    const QWidget* under = QApplication::widgetAt(mapToGlobal(client));
    if (under != this)
        return false;
    if (clientPoint)
        *clientPoint = client;
    return true;
}

// ---- positions ---------------------------------------------------------------------------------

SpecimenGeometry CRecordingView::Geometry(bool& valid) {
    SpecimenGeometry g;
    CImageContainer* container = Links().GetImageContainer();
    // Without a container the geometry holds only its initial values, so callers must check
    // `valid` before using it.
    valid = container != nullptr;
    if (!container)
        return g;
    container->GetVoxelSize(g.voxelX, g.voxelY, g.voxelZ);
    container->GetOrigin(g.originX, g.originY, g.originZ);
    // The origin is always asked for, but the reference position may be missing, and its flag
    // travels with the geometry.
    g.referenceValid = container->GetPosition(g.referenceX, g.referenceY, g.referenceZ);
    // The call fills all three angles; only the rotation is kept.
    double nutation = 0, precession = 0;
    container->GetScanAngles(nutation, precession, g.rotationDegrees);
    const ImageDimensions d = container->GetDimensions();
    g.samples = static_cast<std::int32_t>(d.samples);
    g.lines = static_cast<std::int32_t>(d.lines);
    g.planes = static_cast<std::int32_t>(d.planes);
    return g;
}

bool CRecordingView::VoxelToSpecimen(double column, double line, double plane, SpecimenPoint& out) {
    bool valid = false;
    const SpecimenGeometry g = Geometry(valid);
    // The free function runs only with a valid geometry, so `out` is not touched without a
    // container. The qualifier keeps the call from finding this member instead.
    return valid && ostra::VoxelToSpecimen(g, column, line, plane, out);
}

// The way back from VoxelToSpecimen, built on the same geometry and with the same condition.
bool CRecordingView::SpecimenToVoxel(const SpecimenPoint& point, VoxelIndex& out) {
    bool valid = false;
    const SpecimenGeometry g = Geometry(valid);
    return valid && ostra::SpecimenToVoxel(g, point, out);
}

// ---- the crop frame -----------------------------------------------------------------------------

void CRecordingView::SetCropFrame(bool shown) {
    m_cropFrame = shown;
    update();
}

// This base version takes no notice of the area's values; it shows the frame and reports success.
bool CRecordingView::SetCropArea(double, double, double, double, double) {
    SetCropFrame(true);
    return true;
}

void CRecordingView::ClearCropFrame() {
    // The frame is left as it is when the call comes from another thread.
    if (!CheckThread())
        return;
    m_cropFrame = false;
    update();
}

CSharedObjectThread* CRecordingView::GetCurrentOperation() {
    IRecordingViewOwner* owner = Links().Owner();
    // Null stands both for a view without an owner and for whatever null the owner itself returns.
    return owner ? owner->GetCurrentOperation() : nullptr;
}

bool CRecordingView::QueueDocumentOperation(CSharedObjectThread* operation) {
    IRecordingViewOwner* owner = Links().Owner();
    // A null operation or a missing owner gives false, and nothing is queued.
    return operation && owner && owner->QueueOperation(operation);
}

} // namespace ostra
