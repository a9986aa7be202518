// The line-scan xy window: its line, its bars, its commands and the scan it follows.
#include <data-server/analysis/ui/linescan_view_xy.h>

#include <data-server/analysis/profile_line.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/container_recording.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/overlay_tool_table.h>
#include <data-server/views/painter_display_kind.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace ostra {

namespace {

namespace Lxy = LinscanXyButton;

// Lets the user draw one line on the xy image and passes it to the scan. The mouse works on the
// overlay through the base view, and LineKnots reads the result back: a straight line goes out
// through ApplyLineToScanField, a curve through SendSplinePath, and m_spline decides between them.
// The bar's buttons choose the overlay tool, unless a running operation or a forbidden scan locks
// the choice. The image shown and the image scanned along the line can be two containers;
// ScannedImage tells them apart, and m_profileTime is the line index within the scanned one.
// ApplyDisplayKind has to run before the tool or the line is changed.
constexpr std::int32_t kLinescanViewXyProfileWord = 0x0080;
constexpr std::int32_t kLinescanViewXySectionProfileWord = 0x2081;
constexpr const char* kLineSelectScanMode = "LineSelect";

// Pairs a control's id with a member function that takes no arguments. Controls can share a
// handler because the handler reads the bar's state itself.
struct XyLineCommand {
    std::int32_t id;
    void (CLinescanViewXY::*handler)();
};

// The position is rounded to whole pixels, so (10.6, 4.2) becomes (11, 4).
IntPoint LinescanViewXyPointOf(const QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

// The scan kinds that run along a curve; ApplyLineLock uses this to set m_spline from a finished
// or running scan.
bool IsFreePathKind(std::int32_t kind) {
    return kind == ImageScanKind::kNoodleLine || kind == ImageScanKind::kNoodleZScan;
}

} // namespace

void RegisterLinescanXyView() {
    RegisterDisplay<CLinescanViewXY>(CRecordingViewFactory::Instance());
}

CLinescanViewXY::CLinescanViewXY(QWidget* parent) : CRecordingViewXY(kWindowType, parent) {
    Links().ShowSecondContainerWhenPresent(true);
    // The window manager's calls down the pipe end here; the view's own calls of the forwarded
    // operations go up through the view's pipe.
    Pipes().lineScan.SetSecond(&m_pipe);
    m_pipe.SetPeer(&Pipes().lineScan);
}

CLinscanXyDialogBar* CLinescanViewXY::Bar() {
    return Links().Refs().linscanXyBar;
}

// Null means that no separate line scan exists: there is no document, it is the very image shown,
// or it is a line-select scan. When the acquisition parameters cannot be had, the document counts
// as scanned. OnScanProgress, RefreshDisplayState and RestoreFromRecording all branch on this.
CImageContainer* CLinescanViewXY::ScannedImage() {
    CImageContainer* document = Links().GetDocumentContainer();
    if (!document || document == Links().GetImageContainer())
        return nullptr;
    // A line-select scan holds only the image the line is chosen on: no line was scanned yet.
    std::shared_ptr<IContainerRecording> parameters;
    if (Links().Objects().GetAcquisitionParameters(parameters) && parameters &&
        parameters->GetScanMode() == kLineSelectScanMode)
        return nullptr;
    return document;
}

// The overlay's knots are points of the image shown, so geometry and path are computed with this
// image's measures and not with those of the scanned one.
LinescanImageGeometry CLinescanViewXY::ShownGeometry() {
    return ReadLinescanImageGeometry(Links().GetImageContainer());
}

// Called again before overlay work because the image may have changed between a plane and a
// vertical section, which take different presets.
void CLinescanViewXY::ApplyDisplayKind() {
    const IViewImageInfo& info = Links().ImageInfo();
    const bool section = IsVerticalSection(info.IsXzImage(), info.GetLines(), info.GetPlanes(),
                                           info.GetTimePoints());
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(
        section ? kLinescanViewXySectionProfileWord : kLinescanViewXyProfileWord));
    // The line belongs to the image: made with it, kept while the image lasts.
    if (CImageContainer* container = Links().GetImageContainer())
        (void)container->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kProfile));
    Links().Overlay().ShowOverlays(true);
}

// Both conditions can change without a call to this view, which is why the tick command compares
// the answer with m_mayChoose.
bool CLinescanViewXY::MayChooseLine() {
    return GetCurrentOperation() == nullptr && Links().GetScanIntoAllowed() != 0;
}

// Does nothing while a line may be chosen, so it can be called without a test. Otherwise it hides
// the bar and takes the tool away, so that a press no longer edits the line.
void CLinescanViewXY::ApplyLineLock() {
    if (MayChooseLine())
        return;
    Bars().ShowLinscanXyBar(false);
    SetOverlayTool(kNoOverlayTool);
    // The bar no longer tells whether the line is curved, so the kind of the scan decides.
    if (CImageContainer* scanned = ScannedImage())
        SetSpline(IsFreePathKind(scanned->m_scanType));
}

// ---- the view chain ----------------------------------------------------------------------------

void CLinescanViewXY::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    ApplyDisplayKind();
    SetOverlayTool(OverlayMode::kOpenArrow);
    CLinscanXyDialogBar* bar = Bar();
    if (!MayChooseLine()) {
        ApplyLineLock();
    } else {
        if (bar)
            (void)bar->SetCheck(Lxy::kSetLine, true);
        const IViewImageInfo& info = Links().ImageInfo();
        // The default line is kept in m_line as well as shown, because a later click without a
        // drag puts m_line back.
        m_line = DefaultScanLine(info.GetSamples(), info.GetLines());
        ShowLine(m_line, OverlayMode::kOpenArrow);
        // A window opened on a finished line scan shows the line it was scanned along.
        (void)RestoreFromRecording();
    }
    ApplyToolFromBar();
    if (bar) {
        Links().Overlay().SetLineWidth(bar->GetLineWidth(), true);
        Links().Overlay().SetColor(bar->GetLineColor(), true);
    }
    // Until this first value is set, a tick makes no comparison and so cannot start a refresh of a
    // half set up window.
    m_mayChoose = MayChooseLine();
}

void CLinescanViewXY::RefreshDisplayState() {
    CRecordingViewXY::RefreshDisplayState();
    // For a mean of regions the base refresh is all that is done; the line, the tool and the slice
    // bar are left alone.
    if (Links().ImageInfo().IsMeanOfRois())
        return;
    ApplyDisplayKind();
    if (MayChooseLine())
        SetToolFromBar(); // the xy view's refresh dropped the tool
    else
        ApplyLineLock();
    Links().Draw().InvalidateSurfaces();
    CSliceDialogBar* slice = Links().Refs().sliceBar;
    CImageContainer* scanned = ScannedImage();
    if (slice && scanned) {
        const ImageDimensions d = scanned->GetDimensions();
        // A z scan has one line per plane, other scans one per stack: 40 planes and 1 stack give
        // 40 lines, 1 plane and 500 stacks give 500. The clamp keeps at least one line and lets
        // the unsigned count fit the signed type.
        const bool perPlane = scanned->m_scanType == ImageScanKind::kZScan ||
                              scanned->m_scanType == ImageScanKind::kNoodleZScan;
        const auto lines = static_cast<std::int32_t>(
            std::clamp<std::uint32_t>(perPlane ? d.planes : d.stacks, 1, 0x7FFFFFFF));
        slice->SetTimeRange(1, lines);
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
        // The bar counts from 1 and m_profileTime from 0, so 500 on the bar is index 499. The
        // range is set first, then the index is read and held inside it.
        m_profileTime = std::clamp(slice->GetTimeIndex() - 1, 0, lines - 1);
    }
    State().OnChannelColorsChanged();
}

void CLinescanViewXY::OnSwitchComplete() {
    CRecordingViewXY::OnSwitchComplete();
    // Only these modes are turned into line editing; another one, such as zooming, survives the
    // switch.
    const std::int32_t mode = GetMouseMode();
    if (mode == MouseMode::kNone || mode == MouseMode::kTools || mode == MouseMode::kOrthoPoint ||
        mode == MouseMode::kProfileTools) {
        CLinscanXyDialogBar* bar = Bar();
        // With none of the three buttons down SetToolFromBar would choose no tool. A curve
        // therefore gets Move Line, which keeps its shape, and a straight line gets Set Line.
        if (bar && !bar->IsChecked(Lxy::kMoveLine) && !bar->IsChecked(Lxy::kSetLine) &&
            !bar->IsChecked(Lxy::kSpline))
            (void)bar->SetCheck(m_spline != 0 ? Lxy::kMoveLine : Lxy::kSetLine, true);
        SetToolFromBar();
        SetMouseMode(MouseMode::kProfileTools);
    }
    RefreshDisplayState();
}

void CLinescanViewXY::ReleaseResources() {
    CRecordingViewXY::ReleaseResources();
    const CChannelsDialogBar* channels = Links().Refs().channelsBar;
    CChannelColorSelectModel* control = channels ? channels->Control() : nullptr;
    LockDocument();
    const CImageContainer* document = Links().GetDocumentContainer();
    if (Links().Painter() && document && control) {
        // The control gets the document's channel count before the colours are copied, so that the
        // two agree in number.
        control->SetChannelCount(static_cast<int>(document->GetDimensions().channels));
        State().CopyChannelColors();
    }
    UnlockDocument();
}

// The line is restored before the base handles the change, so it is already in the overlay by
// then. If nothing can be restored, the present line stays.
void CLinescanViewXY::OnImageChanged() {
    InvalidateClient(true);
    (void)RestoreFromRecording();
    CRecordingViewXY::OnImageChanged();
}

void CLinescanViewXY::OnBusyChanged() {
    // Stored before the refresh, so that the next tick finds no difference and does not call this
    // again.
    m_mayChoose = MayChooseLine();
    RefreshDisplayState();
    // The refresh may have hidden the bar through the lock; it is shown when a line may be chosen
    // and this is the active view, so an inactive window does not bring it up.
    Bars().ShowLinscanXyBar(*m_mayChoose && Links().IsActiveView(this));
}

void CLinescanViewXY::ApplyDisplayIndices() {
    // The line-select image is one plane at one time point.
    const IPainterIndices& painter = Links().Indices();
    // Each index is set only when it differs, which spares the setter's work when the view already
    // stands at 0.
    if (painter.GetColumnIndex() != 0)
        SetColumnIndex(0);
    if (painter.GetLineIndex() != 0)
        SetLineIndex(0);
    if (painter.GetPlaneIndex() != 0)
        SetPlaneIndex(0);
    if (painter.GetTimeIndex() != 0)
        SetTimeIndex(0);
}

// The tile number is ignored: whichever is asked for, the indices go to 0 and the call succeeds.
bool CLinescanViewXY::SelectTile(std::uint32_t) {
    ApplyDisplayKind();
    ApplyDisplayIndices();
    return true;
}

// ---- following a scan --------------------------------------------------------------------------

void CLinescanViewXY::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !FollowsScans())
        return;
    if (!ScannedImage()) {
        // The scan fills the image the window shows: the xy view's band by band repaint.
        CRecordingViewXY::OnScanProgress(scanJob);
        return;
    }
    CountScanNotice(scanJob);
    LockDocument();
    // The end resets both the counters and the flag. Counters left from this scan would make the
    // first lines of the next one look old, and the flag left set would keep its line from being
    // restored.
    if (!scanJob) {
        m_drawn = {};
        m_followingScan = false;
        InvalidateClient(true);
        UnlockDocument();
        return;
    }
    const ScanProgressSnapshot progress =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    // Runs at the first report with a kind and not again until the scan ends, so later reports do
    // not put the line back over and over.
    if (progress.kind != 0 && !m_followingScan) {
        // The document holds a new line scan: the window shows the line it is scanned along.
        m_followingScan = true;
        (void)RestoreFromRecording();
    }
    if (progress.kind != 0) {
        // A negative pass is raised to 0 before the cast, as -1 would turn into 4294967295 and
        // look newer than any real pass.
        const LinescanXyCounters reported{static_cast<std::uint32_t>(std::max(progress.pass, 0)),
                                          progress.time};
        // A report that brings no newer line is only noted and costs no repaint.
        if (!BringsNewerLine(m_drawn, reported)) {
            m_drawn = reported;
        } else {
            m_profileTime = NewestLineIndex(reported);
            // Without a window to draw on the counters stay, so the next report tries again.
            if (DrawNow())
                m_drawn = reported;
        }
    }
    UnlockDocument();
}

bool CLinescanViewXY::DrawNow() {
    if (!isVisible() || ClientRect().isEmpty())
        return false;
    // Paints before it returns, unlike update, so the new line is on screen while OnScanProgress
    // still holds the document lock.
    repaint();
    ++m_immediateDraws;
    return true;
}

// ---- commands ----------------------------------------------------------------------------------

bool CLinescanViewXY::OnCommand(std::int32_t id, std::int32_t notification) {
    // The three tool buttons share one handler, and so do the two sliders. A command found here
    // ends here and does not reach the base view.
    static constexpr XyLineCommand kCommands[] = {
        {Lxy::kSetLine, &CLinescanViewXY::ApplyToolFromBar},
        {Lxy::kMoveLine, &CLinescanViewXY::ApplyToolFromBar},
        {Lxy::kSpline, &CLinescanViewXY::ApplyToolFromBar},
        {Lxy::kLineWidth, &CLinescanViewXY::OnLineWidth},
        {Lxy::kLineColor, &CLinescanViewXY::OnLineColour},
        {SliceBarControl::kTimeSlider, &CLinescanViewXY::OnSliceBar},
        {SliceBarControl::kPlaneSlider, &CLinescanViewXY::OnSliceBar},
    };
    for (const XyLineCommand& command : kCommands) {
        if (command.id == id) {
            (this->*command.handler)();
            return true;
        }
    }
    // The tick watches for a change in whether a line may be chosen. It is not used up: the base
    // view gets it as well.
    if (id == RecordingViewCommand::kTick && m_mayChoose && *m_mayChoose != MayChooseLine())
        OnBusyChanged();
    return CRecordingViewXY::OnCommand(id, notification);
}

// Move Line is asked first, then Set Line, then Spline; with none down, or without a bar, no tool
// is set. It must not call UpdateOverlayState, which calls this method in turn; ApplyToolFromBar
// adds that step for the user's own choice.
void CLinescanViewXY::SetToolFromBar() {
    const CLinscanXyDialogBar* bar = Bar();
    std::int32_t tool = kNoOverlayTool;
    if (bar && bar->IsChecked(Lxy::kMoveLine))
        tool = OverlayMode::kSelect;
    else if (bar && bar->IsChecked(Lxy::kSetLine))
        tool = OverlayMode::kOpenArrow;
    else if (bar && bar->IsChecked(Lxy::kSpline))
        tool = OverlayMode::kArrowBezier;
    ApplyDisplayKind();
    SetOverlayTool(tool);
}

void CLinescanViewXY::ApplyToolFromBar() {
    SetToolFromBar();
    (void)UpdateOverlayState();
    // Pressing a tool button also leaves another mouse mode, such as zooming, so that the next
    // press draws.
    SetMouseMode(MouseMode::kProfileTools);
}

void CLinescanViewXY::OnLineWidth() {
    if (const CLinscanXyDialogBar* bar = Bar()) {
        ApplyDisplayKind();
        // Widths outside 1 to 6 are pulled in: 0 becomes 1 and 9 becomes 6. UpdateOverlayState
        // then copies the overlay's width back, so the bar shows what is in use.
        Links().Overlay().SetLineWidth(std::clamp(bar->GetLineWidth(), 1, 6), true);
        (void)UpdateOverlayState();
    }
}

void CLinescanViewXY::OnLineColour() {
    if (const CLinscanXyDialogBar* bar = Bar()) {
        ApplyDisplayKind();
        Links().Overlay().SetColor(bar->GetLineColor(), true);
        (void)UpdateOverlayState();
        InvalidateClient(true);
    }
}

void CLinescanViewXY::OnSliceBar() {
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    CImageContainer* scanned = ScannedImage();
    if (!slice || !scanned)
        return;
    // The bar's time starts at 1, the index at 0. The plane slider leads here too; when it moves
    // and the time does not, the comparison below ends the call without a repaint.
    const std::int32_t time = slice->GetTimeIndex() - 1;
    if (time == m_profileTime)
        return;
    const ImageDimensions d = scanned->GetDimensions();
    const auto last = static_cast<std::int32_t>(std::clamp<std::uint32_t>(d.stacks, 1, 0x7FFFFFFF));
    m_profileTime = std::clamp(time, 0, last - 1);
    // Dropped before the repaint, so that it does not draw from a surface made for the former
    // line.
    Links().Draw().InvalidateSurfaces();
    InvalidateClient(true);
    repaint();
}

// ---- the overlay -------------------------------------------------------------------------------

bool CLinescanViewXY::UpdateOverlayState() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    // When this flag is set the tool is taken from the bar again, so that the button that is down
    // and the tool in use stay the same.
    if (overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection))
        SetToolFromBar();
    if (CLinscanXyDialogBar* bar = Bar()) {
        const std::int32_t width = overlay.GetLineWidth();
        // A width of -1 is no width to show, so the bar keeps the one it has.
        if (width != -1)
            bar->SetLineWidth(width);
    }
    return InvalidateOverlayChanges();
}

// The overlay is emptied first because the window has one line, and LineKnots reads element 0
// alone. The kind decides whether the two points make an arrow or a curve. m_line is not changed
// here.
void CLinescanViewXY::ShowLine(const StraightScanLine& line, std::int32_t kind) {
    ApplyDisplayKind();
    IPainterOverlay& overlay = Links().Overlay();
    overlay.RemoveAll();
    const OverlayPoint points[2] = {line.p0, line.p1};
    (void)overlay.AddElement(kind, 2, points);
}

// Collects the knots of element 0 in order until the model has no further one. No value means
// there is no model or no element, which callers must tell from a list that is merely too short.
std::optional<std::vector<OverlayPoint>> CLinescanViewXY::LineKnots() {
    ApplyDisplayKind();
    CImagePainter* painter = Links().Painter();
    CVectorOverlayModel* model =
        painter ? painter->GetOverlayModel(Links().GetImageContainer(), false) : nullptr;
    if (!model || model->GetNumberElements() < 1)
        return std::nullopt;
    std::vector<OverlayPoint> knots;
    OverlayPoint knot;
    for (std::int32_t k = 0; model->GetKnot(0, k, knot); ++k)
        knots.push_back(knot);
    return knots;
}

// ---- the line-scan pipe ------------------------------------------------------------------------

std::optional<ScanLineGeometry> CLinescanViewXY::Geometry() {
    // Computed from the overlay at each call and not stored, so the values follow a line that is
    // being dragged. Fewer than two knots span no line and give no geometry.
    const std::optional<std::vector<OverlayPoint>> knots = LineKnots();
    if (!knots || knots->size() < 2)
        return std::nullopt;
    return ComputeScanLineGeometry(ShownGeometry(), {(*knots)[0], (*knots)[1]});
}

// Like the getters for y, angle and length, this writes 0.0 and returns false when there is no
// line, so the result must be tested before 0.0 is taken for a real value.
bool CLinescanViewXY::GetLineCentreX(double& x) {
    const std::optional<ScanLineGeometry> g = Geometry();
    x = g ? g->centreX : 0.0;
    return g.has_value();
}

bool CLinescanViewXY::GetLineCentreY(double& y) {
    const std::optional<ScanLineGeometry> g = Geometry();
    y = g ? g->centreY : 0.0;
    return g.has_value();
}

bool CLinescanViewXY::GetLineAngle(double& angle) {
    const std::optional<ScanLineGeometry> g = Geometry();
    angle = g ? g->angle : 0.0;
    return g.has_value();
}

bool CLinescanViewXY::GetLineLength(double& length) {
    const std::optional<ScanLineGeometry> g = Geometry();
    length = g ? g->length : 0.0;
    return g.has_value();
}

bool CLinescanViewXY::RestoreFromRecording() {
    CImageContainer* scanned = ScannedImage();
    // A curve is left alone, since what is restored is a straight line and would replace it.
    if (m_spline != 0 || !scanned)
        return false;
    // Two geometries are needed: the scanned image tells where its line lay, the image shown tells
    // which points that is in the window.
    const std::optional<StraightScanLine> line =
        RestoreScanLine(ReadLinescanImageGeometry(scanned), ShownGeometry());
    if (!line)
        return false;
    ShowLine(*line, OverlayMode::kOpenArrow);
    InvalidateClient(true);
    return true;
}

// Both the member and the window's setting have to change together, so m_spline should be written
// through here.
void CLinescanViewXY::SetSpline(bool spline) {
    m_spline = spline ? 1 : 0;
    // What the scan that follows the line asks of the window.
    SetScanLineCurved(spline);
}

// The state is asked of the pipe at each call, so the mouse is shut out as soon as a scan is
// reported and let in again when it ends.
bool CLinescanViewXY::IsLineLocked() {
    return m_pipe.IsScanning();
}

void CLinescanViewXY::SendSplinePath() {
    const std::optional<std::vector<OverlayPoint>> knots = LineKnots();
    if (!knots)
        return;
    // The path is converted as a whole, not just the knot that moved. An empty result sends
    // nothing, so the scanner gets no empty path.
    const std::vector<double> positions = SplinePathPositions(ShownGeometry(), *knots);
    if (positions.empty())
        return;
    (void)m_pipe.MoveScannerToPositions(positions, static_cast<std::int32_t>(positions.size() / 2));
}

// ---- the mouse and keys ------------------------------------------------------------------------

bool CLinescanViewXY::RoutesMouseToOverlay() const {
    // The cast is needed because IsLineLocked is not const. The added condition keeps the
    // overlay's tools from the mouse while a scan runs along the line.
    auto& self = const_cast<CLinescanViewXY&>(*this);
    return CRecordingViewXY::RoutesMouseToOverlay() && !self.IsLineLocked();
}

void CLinescanViewXY::mousePressEvent(QMouseEvent* e) {
    const bool left = e->button() == Qt::LeftButton;
    const bool inImage = TileAt(e->position().toPoint()).has_value();
    // The mode has to be set before the base handles the press, or the overlay tool would miss
    // this first press. Zoom mode and a locked line are left as they are.
    if (left && inImage && GetMouseMode() != MouseMode::kZoom && !IsLineLocked()) {
        SetMouseMode(MouseMode::kProfileTools);
        // Spline makes the line curved and Set Line makes it straight. With Move Line down neither
        // applies and m_spline stays, so a curve that is moved remains a curve.
        if (const CLinscanXyDialogBar* bar = Bar()) {
            if (bar->IsSplineMode())
                SetSpline(true);
            else if (bar->IsChecked(Lxy::kSetLine))
                SetSpline(false);
        }
    }
    // The zoom view zooms in mouse mode 2; the overlay view presses the tool in mode 4.
    CRecordingViewXY::mousePressEvent(e);
    if (GetMouseMode() != MouseMode::kProfileTools || !RoutesMouseToOverlay())
        return;
    // The right button sends the path of a curve once more; for a straight line it does nothing
    // further.
    if (e->button() == Qt::RightButton) {
        if (m_spline != 0)
            SendSplinePath();
        return;
    }
    if (!left || !inImage)
        return;
    CImagePainter* painter = Links().Painter();
    CVectorOverlayModel* model =
        painter ? painter->GetOverlayModel(Links().GetImageContainer(), false) : nullptr;
    // There is one line: a press that started a second element starts it alone.
    if (!model || model->GetNumberElements() < 2 || !PrepareOverlayForTile(0))
        return;
    // The button-up ends the element just begun before all are removed. The same press is then
    // repeated at the same point, so the new line starts there as the sole element.
    IPainterOverlay& overlay = Links().Overlay();
    (void)overlay.OnButtonUp(LinescanViewXyPointOf(e));
    overlay.RemoveAll();
    (void)overlay.OnButtonDown(LinescanViewXyPointOf(e));
    (void)UpdateOverlayState();
}

void CLinescanViewXY::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseMoveEvent(e);
    // True while the left button is held, and also with no button down while this view has grabbed
    // the mouse. The path is then sent at each move inside the image, so the scanner follows the
    // curve as it is shaped.
    const bool tracking = (e->buttons() & Qt::LeftButton) || mouseGrabber() == this;
    if (m_spline != 0 && tracking && GetMouseMode() == MouseMode::kProfileTools &&
        RoutesMouseToOverlay() && TileAt(e->position().toPoint()))
        SendSplinePath();
}

void CLinescanViewXY::mouseReleaseEvent(QMouseEvent* e) {
    // Taken before the base handles the release, because that may change the mouse mode or end the
    // overlay's edit.
    const bool editing = e->button() == Qt::LeftButton &&
                         GetMouseMode() == MouseMode::kProfileTools && RoutesMouseToOverlay();
    CRecordingViewXY::mouseReleaseEvent(e);
    if (!editing)
        return;
    // A curve is sent as positions and not kept in m_line, which holds straight lines.
    if (m_spline != 0) {
        SendSplinePath();
        return;
    }
    const std::optional<std::vector<OverlayPoint>> knots = LineKnots();
    if (!knots || knots->size() < 2)
        return;
    const CLinscanXyDialogBar* bar = Bar();
    const bool splineChecked = bar && bar->IsSplineMode() != 0;
    const StraightScanLine drawn{(*knots)[0], (*knots)[1]};
    // Two different ends mean a real drag, while a press and release at (10, 10) gives equal ends.
    // The drawn line is remembered in either bar mode, but goes to the scan field only when Spline
    // is not down.
    if (drawn.p0 != drawn.p1) {
        m_line = drawn;
        if (!splineChecked)
            (void)m_pipe.ApplyLineToScanField();
        return;
    }
    // A click without a drag leaves the line as it was.
    ShowLine(m_line, splineChecked ? OverlayMode::kArrowBezier : OverlayMode::kOpenArrow);
    (void)UpdateOverlayState();
    InvalidateClient(false);
}

void CLinescanViewXY::keyPressEvent(QKeyEvent* e) {
    // Caught before the base sees the key, and accepted so that it does not travel on to a parent
    // widget.
    if (e->key() == Qt::Key_Delete) {
        e->accept(); // the line is never deleted
        return;
    }
    CRecordingViewXY::keyPressEvent(e);
}

} // namespace ostra
