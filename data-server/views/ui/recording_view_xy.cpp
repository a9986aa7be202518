// The plain image window: scan following, slices, the crop tool and the read-out.
#include <data-server/views/ui/recording_view_xy.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/view_cursors.h>
#include <data-server/views/voxel_intensity_text.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostra {

namespace {

// Both the key under which RegisterXyView enters the view in the factory and the type the
// one-argument constructor passes on; the two must agree.
constexpr std::int32_t kXyWindowType = 2;
// Display-format presets: x across and y down, or x across and z down.
constexpr int kXyPreset = 0;
constexpr int kXzPreset = 1;
// Lower bound for the voxel sizes in CropGeometry, so that the crop arithmetic never receives a
// zero or negative size.
constexpr double kSmallestVoxel = 1e-10;

// The handlers take no id, unlike those of the zoom view's table, so ids that share a handler
// cannot be told apart in it.
struct XyCommand {
    std::int32_t id;
    void (CRecordingViewXY::*handler)();
};

} // namespace

// Has to run before the factory is asked for this window type. The function it registers ignores
// the type passed in, as the constructor it calls supplies its own.
void RegisterXyView() {
    CRecordingViewFactory::Instance().Register(
        kXyWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewXY(parent);
        });
}

CRecordingViewXY::CRecordingViewXY(QWidget* parent) : CRecordingViewXY(kXyWindowType, parent) {}

CRecordingViewXY::CRecordingViewXY(std::int32_t windowType, QWidget* parent)
    : CRecordingImageView(windowType, parent) {}

// ---- the image -------------------------------------------------------------------------------

bool CRecordingViewXY::IsLinePerPlane() const {
    // Links() is not const, hence the cast; the image information is only read here.
    const IViewImageInfo& info = const_cast<CRecordingViewXY*>(this)->Links().ImageInfo();
    return info.IsXzImage() || info.IsXzTimeSeries();
}

// Every count is raised to at least 1, so slice 0 exists even for an image that reports no planes
// or times and the clamping has a valid range to work with.
XySliceRange CRecordingViewXY::SliceRange() const {
    const IViewImageInfo& info = const_cast<CRecordingViewXY*>(this)->Links().ImageInfo();
    const auto positive = [](std::int32_t v) { return static_cast<std::uint32_t>(std::max(v, 1)); };
    return {positive(GetPlaneSliderCount()), positive(info.GetPlanes()),
            positive(info.GetTimePoints()), IsLinePerPlane()};
}

CropImageGeometry CRecordingViewXY::CropGeometry() const {
    const IViewImageInfo& info = const_cast<CRecordingViewXY*>(this)->Links().ImageInfo();
    CropImageGeometry g;
    g.samples = info.GetSamples();
    g.lines = info.GetLines();
    g.voxelX = std::max(info.GetVoxelSizeX(), kSmallestVoxel);
    g.voxelY = std::max(info.GetVoxelSizeY(), kSmallestVoxel);
    g.rotation = info.GetScanRotation();
    g.originX = info.GetOriginX();
    g.originY = info.GetOriginY();
    return g;
}

// The view shows one picture, so the tile number does not matter. Selecting the tile is what hands
// m_slice to the painter, and DrawnAtSlice relies on this to draw another slice.
bool CRecordingViewXY::SelectTile(std::uint32_t) {
    (void)Links().DisplayKind().SetPreset(IsLinePerPlane() ? kXzPreset : kXyPreset);
    ApplyDisplayIndices();
    return true;
}

// Renders at the natural size, so the zoom of the window does not affect the bitmap. Without a
// natural rectangle the result is a null QImage.
QImage CRecordingViewXY::CreateImageBitmap() {
    LockDocument();
    ClipRect natural;
    QImage bitmap;
    if (GetNaturalImageRect(natural))
        bitmap = RenderTilesFitted(QSize(RectWidth(natural), RectHeight(natural)), true);
    UnlockDocument();
    return bitmap;
}

// Differs from RenderAt only in what is drawn: here the image at its natural size, there the
// bitmap of the view.
QImage CRecordingViewXY::CreateImageBitmapAt(std::int32_t time, std::int32_t plane) {
    return DrawnAtSlice(time, plane, [this] { return CreateImageBitmap(); });
}

QImage CRecordingViewXY::RenderAt(std::int32_t time, std::int32_t plane) {
    return DrawnAtSlice(time, plane, [this] { return CreateViewBitmap(true); });
}

// Swaps m_slice for the wanted slice, lets `make` draw, then puts the shown slice back. The stored
// position is not touched, so the bars and the Animate dialog do not move. The lock spans the
// whole swap, and `make` may take it again.
QImage CRecordingViewXY::DrawnAtSlice(std::int32_t time, std::int32_t plane,
                                      const std::function<QImage()>& make) {
    // Negative indices become 0 before the cast, since -1 as an unsigned 32-bit number would be
    // 4294967295.
    const auto index = [](std::int32_t v) { return static_cast<std::uint32_t>(std::max(v, 0)); };
    LockDocument();
    const XySlice shown = m_slice;
    m_slice = ClampSlice(SliceRange(), {index(plane), index(time)});
    // The painter's indices follow the slice (and drop its pictures) as each tile is drawn.
    QImage bitmap = make();
    m_slice = shown;
    // The painter still holds the indices of the temporary slice, so they are written back before
    // the window draws again.
    ApplyDisplayIndices();
    update();
    UnlockDocument();
    return bitmap;
}

// Plane and time come from m_slice, column and line from the stored position. While a scan is
// followed or another slice is rendered, m_slice differs from the position, and the painter must
// then follow m_slice.
void CRecordingViewXY::ApplyDisplayIndices() {
    // Only a changed index goes through the overlay view's setter, which moves a pasted region.
    const CRecordingViewState::Position& at = State().GetPosition();
    const IPainterIndices& painter = Links().Indices();
    if (painter.GetColumnIndex() != at.column)
        SetColumnIndex(at.column);
    if (painter.GetLineIndex() != at.line)
        SetLineIndex(at.line);
    if (painter.GetPlaneIndex() != static_cast<std::int32_t>(m_slice.plane))
        SetPlaneIndex(static_cast<std::int32_t>(m_slice.plane));
    if (painter.GetTimeIndex() != static_cast<std::int32_t>(m_slice.time))
        SetTimeIndex(static_cast<std::int32_t>(m_slice.time));
}

// ---- the view chain --------------------------------------------------------------------------

void CRecordingViewXY::OnInitialUpdate() {
    if (!CheckThread())
        return;
    // Strips exist only with more than one time point. They are set before the base class starts
    // up, so that it already finds them.
    SetStrips(GetTimeCount() > 1);
    CRecordingImageView::OnInitialUpdate();
    // Needs the position the base class has set up; taken earlier, m_slice would hold a slice from
    // before it.
    TakeSliceOfPosition();
    (void)Links().DisplayKind().SetPreset(IsLinePerPlane() ? kXzPreset : kXyPreset);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    // Starts with the middle of the image in the middle of the view, given in natural pixels: 512
    // by 512 is centred on 256, 256.
    ClipRect natural;
    if (GetNaturalImageRect(natural))
        SetScrollCentre(RectWidth(natural) / 2, RectHeight(natural) / 2);
}

void CRecordingViewXY::ResetMouseModeAndRefresh() {
    ResetShownMouseMode();
    RefreshDisplayState();
}

// Brings the view, the slice bar and the Animate dialog in line with the image. The slice bar, if
// there is one, decides the slice, and the Animate dialog then follows m_slice, so the bar has to
// be read first. An image that is a mean of regions gets only the base class's refresh.
void CRecordingViewXY::RefreshDisplayState() {
    CRecordingImageView::RefreshDisplayState();
    IViewImageInfo& info = Links().ImageInfo();
    if (info.IsMeanOfRois())
        return;
    const RecordingViewReferences& refs = Links().Refs();
    SetStrips(GetTimeCount() > 1);
    (void)Links().DisplayKind().SetPreset(IsLinePerPlane() ? kXzPreset : kXyPreset);
    // Ends any drawing tool and, with tool 0, also removes the frame of a floating paste.
    SetOverlayTool(0);
    Links().Draw().InvalidateSurfaces();
    Links().Overlay().ShowOverlays(true);
    (void)Links().Overlay().SetPixelSize(info.GetVoxelSizeX(), info.GetVoxelSizeY());
    const XySliceRange range = SliceRange();
    // The bar counts from 1 and m_slice from 0: plane 5 on the bar is index 4. A bar value of 0 is
    // first raised to 1 and so gives index 0. The ranges are set before the values are read back,
    // so the values belong to the current image.
    if (CSliceDialogBar* slice = refs.sliceBar) {
        slice->SetTimeRange(1, static_cast<std::int32_t>(range.times));
        slice->SetPlaneRange(1, static_cast<std::int32_t>(range.planeSliders));
        m_slice =
            ClampSlice(range, {static_cast<std::uint32_t>(std::max(slice->GetPlaneIndex(), 1) - 1),
                               static_cast<std::uint32_t>(std::max(slice->GetTimeIndex(), 1) - 1)});
    }
    // The dialog runs over planes and times with a single index. Its count is set before the
    // index, so that the index falls into the new range, and only when it differs.
    if (CAnimateDialog* animate = refs.animateDialog) {
        const auto count = static_cast<std::int32_t>(AnimateCount(range));
        if (animate->GetCount() != count)
            animate->SetSliceCount(count);
        animate->SetCurrentIndex(static_cast<std::int32_t>(AnimatePosition(range, m_slice)));
    }
    State().CopyChannelColors();
    (void)SyncZoomWithBar();
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
}

void CRecordingViewXY::OnImageChanged() {
    // Repeated here because the new image may have gained or lost its time series, and the base
    // class should already work with the right strips.
    SetStrips(GetTimeCount() > 1);
    CRecordingImageView::OnImageChanged();
    RefreshDisplayState();
    InvalidateClient(true);
}

// Adopts the stored position as the slice, for the cases where the position moved without
// SetPosition or where m_slice moved without the position, as in RedrawBands.
void CRecordingViewXY::TakeSliceOfPosition() {
    const CRecordingViewState::Position& at = State().GetPosition();
    m_slice = ClampSlice(SliceRange(), {static_cast<std::uint32_t>(std::max(at.plane, 0)),
                                        static_cast<std::uint32_t>(std::max(at.time, 0))});
}

void CRecordingViewXY::OnGeometryChanged() {
    // The position moves to the middle of the new shape without the view's setter.
    CRecordingImageView::OnGeometryChanged();
    TakeSliceOfPosition();
}

// The base class receives the clamped plane and time, not the requested ones, so the stored
// position and m_slice agree afterwards. Line and column are passed on unchanged.
void CRecordingViewXY::SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane,
                                   std::int32_t line, std::int32_t column) {
    m_slice = ClampSlice(SliceRange(), {static_cast<std::uint32_t>(std::max(plane, 0)),
                                        static_cast<std::uint32_t>(std::max(time, 0))});
    CRecordingImageView::SetPosition(channel, static_cast<std::int32_t>(m_slice.time),
                                     static_cast<std::int32_t>(m_slice.plane), line, column);
}

// ---- commands --------------------------------------------------------------------------------

bool CRecordingViewXY::OnCommand(std::int32_t id, std::int32_t notification) {
    // Searched before the base class's commands, so an id listed here never reaches them. The
    // Animate command and the button on the select bar share one handler.
    static constexpr XyCommand kXyCommands[] = {
        {XyViewCommand::kAnimate, &CRecordingViewXY::OnAnimate},
        {SelectBarButton::kAnimate, &CRecordingViewXY::OnAnimate},
        {SliceBarControl::kTimeSlider, &CRecordingViewXY::OnSliceBarMoved},
        {SliceBarControl::kPlaneSlider, &CRecordingViewXY::OnSliceBarMoved},
        {RecordingViewCommand::kShowAnimateSlice, &CRecordingViewXY::OnAnimateMoved},
        {XyViewCommand::kTestPattern, &CRecordingViewXY::OnTestPattern},
        {SelectBarButton::kCrop, &CRecordingViewXY::OnCropButton},
    };
    for (const XyCommand& command : kXyCommands) {
        if (command.id == id) {
            (this->*command.handler)();
            return true;
        }
    }
    return CRecordingImageView::OnCommand(id, notification);
}

void CRecordingViewXY::OnAnimate() {
    (void)Links().ShowDisplayDialog(RecordingDisplayDialog::Animate, true);
    (void)Links().UpdateAnimationState();
}

// ---- slices ----------------------------------------------------------------------------------

void CRecordingViewXY::ShowSlice(XySlice slice) {
    // Line and column are handed back as they stand, so only the slice moves; the channel is
    // always 0.
    const CRecordingViewState::Position& at = State().GetPosition();
    SetPosition(0, static_cast<std::int32_t>(slice.time), static_cast<std::int32_t>(slice.plane),
                at.line, at.column);
}

void CRecordingViewXY::OnSliceBarMoved() {
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    if (!slice)
        return;
    // From the bar's 1-based numbers to indices. A bar value of 0 gives -1 here, which the call of
    // ShowSlice below raises to 0.
    const std::int32_t plane = slice->GetPlaneIndex() - 1;
    const std::int32_t time = slice->GetTimeIndex() - 1;
    // A notice for the slice already on show ends here, so a bar that was merely brought into line
    // with the view causes no further drawing.
    if (plane == static_cast<std::int32_t>(m_slice.plane) &&
        time == static_cast<std::int32_t>(m_slice.time))
        return;
    const XySliceRange range = SliceRange();
    // The image may have grown since the dialog was last set, so its count is refreshed before the
    // slice changes.
    if (CAnimateDialog* animate = Links().Refs().animateDialog) {
        const auto count = static_cast<std::int32_t>(AnimateCount(range));
        if (animate->GetCount() != count)
            animate->SetSliceCount(count);
    }
    ShowSlice(ClampSlice(range, {static_cast<std::uint32_t>(std::max(plane, 0)),
                                 static_cast<std::uint32_t>(std::max(time, 0))}));
}

void CRecordingViewXY::OnAnimateMoved() {
    if (const CAnimateDialog* animate = Links().Refs().animateDialog) {
        // Turns the dialog's single index back into plane and time, the reverse of AnimatePosition
        // in RefreshDisplayState. An unchanged slice is not shown again.
        const XySlice slice = SliceAtAnimatePosition(SliceRange(), animate->GetCurrent());
        if (slice != m_slice)
            ShowSlice(slice);
    }
    (void)Links().UpdateAnimationState();
}

void CRecordingViewXY::ShowSliceByIndex(std::int32_t index) {
    if (!CheckThread())
        return;
    // Noted before the slice is shown and as it was asked for, even if SliceAtStep maps it to a
    // slice already on show.
    m_notices.animationFrame = index;
    ShowSlice(SliceAtStep(SliceRange(), index));
}

// ---- following a scan ------------------------------------------------------------------------

void CRecordingViewXY::OnScanProgress(const void* scanJob) {
    // Called with the running job for each progress notice and with null once the scan has ended.
    // Views that do not follow scans ignore both.
    if (!CheckThread() || !FollowsScans())
        return;
    LockDocument();
    if (!scanJob) {
        ++m_notices.scanEnds;
        (void)m_follower.Follow({}, nullptr);
        // The lines after the last notice: the whole picture once more, at the slice the slice
        // bar and the Animate dialog name.
        TakeSliceOfPosition();
        MarkLinesArrived();
        update();
        UnlockDocument();
        // Runs after the document has been released, unlike the redraw before it.
        PlacePositionMarksAfterScan();
        return;
    }
    ++m_notices.scanUpdates;
    // The void pointer must have been made from a CSharedObjectThread pointer. One made directly
    // from a derived type could hold a different address, and static_cast from void cannot correct
    // that.
    const ScanProgressSnapshot progress =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    if (progress.kind == 0) {
        // Another operation (an image calculation) fills the image: the picture is drawn again
        // as far as it got.
        MarkLinesArrived();
        update();
        UnlockDocument();
        return;
    }
    // The follower turns the progress into the bands that are new since the last notice, so only
    // these are painted and not the whole picture.
    RedrawBands(m_follower.Follow(ScanImage(), &progress));
    if (progress.kind == kScanProgressPlain || progress.kind == kScanProgressTrackSequential)
        RedrawEventStrips(progress);
    UnlockDocument();
}

ScanProgressImage CRecordingViewXY::ScanImage() {
    IViewImageInfo& info = Links().ImageInfo();
    // Here an absent dimension stays 0, unlike in SliceRange, so the follower can tell an empty
    // image from one with a single line or plane.
    const auto count = [](std::int32_t v) { return static_cast<std::uint32_t>(std::max(v, 0)); };
    return {count(info.GetLines()), count(info.GetPlanes()), count(info.GetTimePoints()),
            count(info.GetChannels()), IsLinePerPlane()};
}

// Cut to the client area; a band scrolled out of sight gives an empty rectangle.
QRect CRecordingViewXY::BandRect(const RedrawBand& band) {
    return BandRectIn(band, ImageRect()).intersected(ClientRect());
}

// Moves m_slice along with the scan but leaves the stored position alone. That is why the end of
// the scan calls TakeSliceOfPosition: it returns to the slice the user had chosen.
void CRecordingViewXY::RedrawBands(const std::vector<RedrawBand>& bands) {
    IPainterDraw& draw = Links().Draw();
    const std::int32_t samples = Links().ImageInfo().GetSamples();
    for (const RedrawBand& band : bands) {
        const auto first = static_cast<std::int32_t>(band.first);
        const auto last = static_cast<std::int32_t>(band.last);
        const auto time = static_cast<std::int32_t>(band.time);
        const bool lines = band.kind == RedrawBand::Kind::kLines;
        m_slice.time = band.time;
        if (lines)
            m_slice.plane = band.plane;
        // The painter must be on the band's slice before the region is worked out and the clip is
        // set.
        ApplyDisplayIndices();
        const QRegion region = BandRegion(band);
        if (lines) {
            const auto plane = static_cast<std::int32_t>(band.plane);
            draw.SetClipRegion(0, samples, first, last, plane, plane, time, time);
        } else {
            draw.SetClipRegion(0, samples, 0, 1, first, last, time, time);
        }
        // repaint() paints before it returns, while the clip region and m_slice still belong to
        // this band. With update() the painting would come after ClearClipRegion, and with the
        // slice of the last band.
        if (!region.isEmpty()) {
            MarkLinesArrived();
            repaint(region);
        }
        draw.ClearClipRegion();
    }
}

void CRecordingViewXY::RedrawEventStrips(const ScanProgressSnapshot& progress) {
    CImageContainer* container = Links().GetImageContainer();
    if (!container || Strips().empty())
        return;
    const CTimeStampsAndEvents& events = container->GetTimeStamps();
    // One entry per event, in event order and with none left out. An event without a time point
    // gives -1, stored as 4294967295, which matches no real time index.
    std::vector<std::uint32_t> times;
    times.reserve(static_cast<std::size_t>(std::max(events.GetEventCount(), 0)));
    for (std::int32_t i = 0; i < events.GetEventCount(); ++i)
        times.push_back(static_cast<std::uint32_t>(
            std::max(events.FindTimeIndex(events.GetEventTime(i)), std::int32_t{-1})));
    // The strips span the time series and are costly to redraw for every notice, so they are
    // painted only when the follower reports a new event.
    if (m_follower.NewEventOnTimePoint(ScanImage(), times, progress.time))
        for (const ClipRect& strip : Strips())
            repaint(ToQRect(strip));
}

// ---- drawing ---------------------------------------------------------------------------------

bool CRecordingViewXY::IsCropShown() const {
    // The tool and the button can briefly disagree: the button changes first and OnCropButton
    // switches the tool afterwards. The frame counts as shown only when both are on.
    const CDialogBarSelectDialogBar* select =
        const_cast<CRecordingViewXY*>(this)->Links().Refs().selectBar;
    return m_crop.IsOn() && select && select->GetCheck(SelectBarButton::kCrop) != 0;
}

void CRecordingViewXY::OnDraw(QPainter& painter) {
    if (!Links().GetImageContainer()) {
        painter.fillRect(ClientRect(), Qt::white);
        return;
    }
    LockDocument();
    // m_slice may have changed since the last drawing, so the painter is brought up to date before
    // anything is drawn.
    ApplyDisplayIndices();
    IPainterRegions& regions = Links().Regions();
    // The crop frame is lent to the painter as region elements for this one drawing. The base
    // class draws them with the image, and RemoveAll takes them out again; without it, each
    // repaint would add another set of lines.
    if (IsCropShown()) {
        for (const CropLine& line : m_crop.Lines(CropGeometry())) {
            const OverlayPoint points[2] = {{line.from.x, line.from.y}, {line.to.x, line.to.y}};
            (void)regions.AddElement(OverlayMode::kLine, 2, points, line.width, line.colour);
        }
    }
    CRecordingImageView::OnDraw(painter);
    regions.RemoveAll();
    UnlockDocument();
}

// ---- the crop tool ---------------------------------------------------------------------------

void CRecordingViewXY::SendCropArea(bool switchedOn, bool afterDrag) {
    // The frame is read from m_crop at this moment, so callers have to change m_crop first.
    const CropArea area = m_crop.Area(CropGeometry());
    (void)Pipes().crop.CropScanField(nullptr, area.angle, area.centreX, area.centreY, area.width,
                                     area.height, switchedOn, afterDrag);
}

void CRecordingViewXY::OnCropButton() {
    const CDialogBarSelectDialogBar* select = Links().Refs().selectBar;
    const bool down = select && select->GetCheck(SelectBarButton::kCrop) != 0;
    const CropImageGeometry image = CropGeometry();
    // The button and the tool already agree, for instance after a repeated notice; sending the
    // area again would be pointless.
    if (down == m_crop.IsOn())
        return;
    // SwitchOn comes before SendCropArea, because the area sent is the one the tool then holds.
    // When the button goes up, SwitchOff returns the area to send, and both flags are false.
    if (down) {
        (void)m_crop.SwitchOn(image);
        SetMouseMode(MouseMode::kCrop);
        SendCropArea(true, false);
        (void)Pipes().crop.SetCropDocument(nullptr);
    } else {
        const CropArea full = m_crop.SwitchOff(image);
        (void)Pipes().crop.CropScanField(nullptr, full.angle, full.centreX, full.centreY,
                                         full.width, full.height, false, false);
    }
    InvalidateClient(true);
}

// The conditions are tested in order, so the frame changes only on the right thread and while it
// is shown. Nothing is sent through Pipes().crop, so a caller that sets the area does not get it
// back as a change.
bool CRecordingViewXY::SetCropArea(double angle, double offsetX, double offsetY, double width,
                                   double height) {
    if (!CheckThread() || !IsCropShown() ||
        !m_crop.SetCropArea(CropGeometry(), angle, offsetX, offsetY, width, height))
        return false;
    InvalidateClient(true);
    return true;
}

void CRecordingViewXY::ClearCropFrame() {
    if (!CheckThread())
        return;
    CRecordingImageView::ClearCropFrame();
    CDialogBarSelectDialogBar* select = Links().Refs().selectBar;
    // Read before the button is released below; afterwards it would always be up and the frame
    // would stay on the screen.
    const bool wasDown = select && select->GetCheck(SelectBarButton::kCrop) != 0;
    if (select)
        (void)select->SetCropCheck(false);
    (void)m_crop.Clear();
    // With the button already up no frame was visible, so no redraw is needed. Without a select
    // bar the state is unknown, and the view is drawn again to be sure.
    if (wasDown || !select)
        InvalidateClient(true);
}

// Maps a client point to crop coordinates, measured from the image's top left corner. Example:
// width 200 shown on 800 pixels from x 100 puts pixel 300 at (300 - 100) * 200 / 800 = 50. Points
// outside the image are not clamped, so a drag may leave it. An empty image or rectangle returns
// false, which avoids a division by zero, and leaves `m` as it was.
bool CRecordingViewXY::ToImagePoint(const QPoint& point, CropPoint& m) const {
    const CropImageGeometry image = CropGeometry();
    const ClipRect& rect = ImageRect();
    if (image.samples < 1 || image.lines < 1 || RectWidth(rect) <= 0 || RectHeight(rect) <= 0)
        return false;
    m.x = (point.x() - rect.left) * image.Width() / RectWidth(rect);
    m.y = (point.y() - rect.top) * image.Height() / RectHeight(rect);
    return true;
}

double CRecordingViewXY::HitTolerance() {
    ClipRect natural;
    // Without an unzoomed extent the source width is passed as 0, and CropHitTolerance has to cope
    // with that.
    const double source = Links().Draw().GetUnzoomedExtent(natural) ? RectWidth(natural) : 0.0;
    return CropHitTolerance(CropGeometry().voxelX, source, RectWidth(ImageRect()));
}

void CRecordingViewXY::UpdateCursor(const QPoint& point) {
    std::int32_t cursor = ViewCursor::kArrow;
    CropPoint m;
    // With no drag under way the cursor shows the handle under the pointer. During a drag it keeps
    // to the handle being dragged, even when the pointer runs ahead of the frame.
    if (IsCropShown() && m_crop.ActiveHandle() == kCropNoHandle && ToImagePoint(point, m)) {
        const CropImageGeometry image = CropGeometry();
        cursor =
            CropCursor(m_crop.HitTest(image, m, HitTolerance()), m_crop.Angle(), image.rotation);
    } else if (IsCropShown() && m_crop.ActiveHandle() != kCropNoHandle) {
        cursor = CropCursor(m_crop.ActiveHandle(), m_crop.Angle(), CropGeometry().rotation);
    }
    // The zoom cursor yields to a crop handle: it appears only where the crop tool left the arrow.
    if (cursor == ViewCursor::kArrow && GetMouseMode() == MouseMode::kZoom &&
        ClientRect().contains(point))
        cursor = ViewCursor::kZoom;
    setCursor(ViewCursorShape(cursor));
}

void CRecordingViewXY::mousePressEvent(QMouseEvent* e) {
    CRecordingImageView::mousePressEvent(e);
    CropPoint m;
    if (e->button() != Qt::LeftButton || !IsCropShown() ||
        !ToImagePoint(e->position().toPoint(), m))
        return;
    // The widget keeps the mouse until the button is released.
    (void)m_crop.Press(CropGeometry(), m, HitTolerance());
}

void CRecordingViewXY::mouseMoveEvent(QMouseEvent* e) {
    CRecordingImageView::mouseMoveEvent(e);
    const QPoint point = e->position().toPoint();
    CropPoint m;
    // Drag comes last in the chain, so the frame moves only with the left button held, a handle
    // taken and a usable image point. The view is redrawn only when Drag reports a change.
    if (IsCropShown() && (e->buttons() & Qt::LeftButton) &&
        m_crop.ActiveHandle() != kCropNoHandle && ToImagePoint(point, m) &&
        m_crop.Drag(CropGeometry(), m))
        InvalidateClient(true);
    // After the drag, so that the cursor follows the frame's new angle.
    UpdateCursor(point);
}

void CRecordingViewXY::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingImageView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const CropImageGeometry image = CropGeometry();
    // Release is called without asking IsCropShown, so a drag also ends when the frame was hidden
    // in the meantime. Dragging the width or height sends just that one value; any other change
    // sends the whole area, marked as coming from a drag.
    switch (m_crop.Release()) {
    case CropRelease::kNothing:
        return;
    case CropRelease::kWidth:
        (void)Pipes().crop.SetScanFieldWidth(nullptr, m_crop.CropWidth(image));
        break;
    case CropRelease::kHeight:
        (void)Pipes().crop.SetScanFieldHeight(nullptr, m_crop.CropHeight(image));
        break;
    case CropRelease::kArea:
        SendCropArea(false, true);
        break;
    }
    InvalidateClient(true);
}

// ---- read-out and test pattern ---------------------------------------------------------------

bool CRecordingViewXY::GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) {
    if (Tiles().empty() || !ToQRect(Tiles().front()).contains(point))
        return false;
    IPainterIndices& indices = Links().Indices();
    // Filled with the shown indices first, so an index that the painter does not derive from the
    // point keeps its shown value. `voxel` is written only on success.
    std::int32_t column = indices.GetColumnIndex();
    std::int32_t line = indices.GetLineIndex();
    std::int32_t plane = indices.GetPlaneIndex();
    std::int32_t time = indices.GetTimeIndex();
    if (!Links().Draw().WindowPointToIndices({point.x(), point.y()}, column, line, plane, time))
        return false;
    voxel = {column, line, plane, time};
    return true;
}

std::optional<std::string> CRecordingViewXY::AppendIntensityText() {
    QPoint client;
    if (!IsPointOverView(&client))
        return std::nullopt;
    return IntensityTextAt(client, IsLinePerPlane() ? IntensityPosition::kColumnPlane
                                                    : IntensityPosition::kColumnLine);
}

bool CRecordingViewXY::SpecimenToImage(double x, double y, double z, std::int32_t& sample,
                                       std::int32_t& line, double& spacing) {
    VoxelIndex voxel;
    if (!SpecimenToVoxel({x, y, z}, voxel))
        return false;
    IViewImageInfo& info = Links().ImageInfo();
    // Lower bound that keeps the division below from dividing by zero.
    const double voxelX = std::max(info.GetVoxelSizeX(), 1e-20);
    sample = voxel.column;
    line = IsLinePerPlane()
               ? static_cast<std::int32_t>(std::lround(voxel.plane * info.GetVoxelSizeZ() / voxelX))
               : voxel.line;
    spacing = voxelX;
    return true;
}

bool CRecordingViewXY::GetSpecimenPositionAtCursor(double& x, double& y, double& z) {
    CRecordingViewState::Position at;
    QPoint client;
    if (!IsPointOverView(&client) || !GetVoxelAtPoint(client, at)) {
        // With the pointer elsewhere, or over no voxel, the position of the shown indices is
        // reported instead, so the call fails only when the voxel cannot be converted.
        const IPainterIndices& indices = Links().Indices();
        at = {indices.GetColumnIndex(), indices.GetLineIndex(), indices.GetPlaneIndex(),
              indices.GetTimeIndex()};
    }
    SpecimenPoint point;
    if (!VoxelToSpecimen(at.column, at.line, at.plane, point))
        return false;
    x = point.x;
    y = point.y;
    z = point.z;
    return true;
}

bool CRecordingViewXY::HasSpecimenGeometry() {
    SpecimenPoint point;
    // Any voxel would do for this test; the first one exists in every image that is not empty.
    return VoxelToSpecimen(0, 0, 0, point);
}

void CRecordingViewXY::OnTestPattern() {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!painter || !container)
        return;
    // Into the image's own overlay, made for it when it has none yet.
    CVectorOverlayModel* model = painter->GetOverlayModel(container, false);
    if (!model) {
        (void)container->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kImage));
        model = painter->GetOverlayModel(container, false);
    }
    if (!model)
        return;
    IPainterOverlay& overlay = Links().Overlay();
    // The elements are added in selection mode, and the user's drawing mode is put back at the
    // end, so the test pattern does not change the active tool.
    const std::int32_t mode = model->DrawingMode();
    overlay.SetDrawingMode(OverlayMode::kSelect);
    // A grid over 512 by 512 units: 16, 36 and so on to 496 makes 25 positions, each with one
    // horizontal and one vertical line, 50 in all.
    for (int at = 16; at <= 496; at += 20) {
        const double v = at;
        const OverlayPoint across[2] = {{0, v}, {512, v}};
        const OverlayPoint down[2] = {{v, 0}, {v, 512}};
        (void)overlay.AddElement(OverlayMode::kLine, 2, across);
        (void)overlay.AddElement(OverlayMode::kLine, 2, down);
    }
    // Concentric circles about 256, 256, each given by its centre and a second point 20, 100 or
    // 200 to the right of it.
    for (const double through : {276.0, 356.0, 456.0}) {
        const OverlayPoint circle[2] = {{256, 256}, {through, 256}};
        (void)overlay.AddElement(OverlayMode::kCircle, 2, circle);
    }
    overlay.SetDrawingMode(mode);
    repaint();
}

void CRecordingViewXY::ShowPictureOnly() {
    if (Links().ImageInfo().IsMeanOfRois())
        return;
    // Stays off until RefreshDisplayState turns the overlays on again.
    Links().Overlay().ShowOverlays(false);
    Links().Draw().InvalidateSurfaces();
}

// Writes to the painter's side only: m_slice and the stored position keep their values, so the
// next ApplyDisplayIndices brings the shown column, line and plane back. As there, only an index
// that differs goes through its setter.
void CRecordingViewXY::ApplyFirstPlaneOfShownTime() {
    const IPainterIndices& painter = Links().Indices();
    if (painter.GetColumnIndex() != 0)
        SetColumnIndex(0);
    if (painter.GetLineIndex() != 0)
        SetLineIndex(0);
    if (painter.GetPlaneIndex() != 0)
        SetPlaneIndex(0);
    const auto time = static_cast<std::int32_t>(Slice().time);
    if (painter.GetTimeIndex() != time)
        SetTimeIndex(time);
}

} // namespace ostra
