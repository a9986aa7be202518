// The cut view.
#include <data-server/views/ui/recording_view_sections.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/cut_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/view_cursors.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

// Shows one plane cut through a z-stack, whose centre and angles live in the painter's zoom and
// format state, not in the view. Bar commands arrive through a table of ids, write into that state
// and ask for a redraw; a display refresh goes the other way for the cut and fills the bar from
// the state. Time and interpolation are read from the bars in both cases. Before a tile is drawn
// or a point is turned into a voxel, the cut plane is applied to the display format. Painting in
// the window and into a given rectangle both need a layout first, worked out under the document
// lock.
void RegisterSectionsView() {
    CRecordingViewFactory::Instance().Register(
        CRecordingViewSections::kWindowType,
        [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewSections(type, parent);
        });
}

// A slider and its field share one handler, which reads the value from the bar and uses the id
// just to tell which value changed. An id added here for OnCutValue also needs its own case there,
// or it is taken as a yaw change.
const CRecordingViewSections::Command CRecordingViewSections::kCommands[] = {
    {CutBarControl::kXSlider, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kXField, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kYSlider, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kYField, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kZSlider, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kZField, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kPitchSlider, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kPitchField, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kYawSlider, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kYawField, &CRecordingViewSections::OnCutValue},
    {CutBarControl::kTrilinear, &CRecordingViewSections::OnInterpolation},
    {SliceBarControl::kTimeSlider, &CRecordingViewSections::OnTimeSlider},
};

CRecordingViewSections::CRecordingViewSections(std::int32_t windowType, QWidget* parent)
    : CRecordingViewMultipleImage(windowType, parent) {}

bool CRecordingViewSections::OnCommand(std::int32_t id, std::int32_t notification) {
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.handler)(id);
            // The command counts as handled even when the handler returned early for want of its
            // bar, so the base class does not see these ids.
            return true;
        }
    }
    return CRecordingViewMultipleImage::OnCommand(id, notification);
}

// Gives the format its own two angles again as a pair, so the cut values do not change here.
// Without a painter it does nothing.
void CRecordingViewSections::ApplyCutPlane() {
    if (CImagePainter* painter = Links().Painter()) {
        CDisplayFormat& format = painter->GetFormat();
        format.SetCutPlane(format.GetCutTiltAngle(), format.GetCutRotationAngle());
    }
}

// The tile number is ignored, as every tile would show the same cut. The result is true even
// without a painter, so callers have to check for that themselves.
bool CRecordingViewSections::SelectTile(std::uint32_t) {
    ApplyCutPlane();
    return true;
}

// ---- the cut bar's commands ------------------------------------------------------------------

void CRecordingViewSections::OnCutValue(std::int32_t id) {
    const CCutDialogBar* bar = Links().Refs().cutBar;
    if (!bar)
        return;
    IPainterZoom& cut = Links().CutPlane();
    // Bar positions are 1-based; the format's centres 0-based and within the stack.
    const IViewImageInfo& info = Links().ImageInfo();
    // With 512 columns, bar position 1 gives 0, 512 gives 511, and a stray 0 is held at 0. For an
    // empty stack the upper bound is raised from -1 to 0, because std::clamp needs its bounds in
    // order.
    const auto centre = [](std::int32_t oneBased, std::int32_t count) {
        return std::clamp(oneBased - 1, 0, std::max(count - 1, 0));
    };
    switch (id) {
    case CutBarControl::kXSlider:
    case CutBarControl::kXField:
        cut.SetCutCentreColumn(centre(bar->X().value, info.GetSamples()));
        break;
    case CutBarControl::kYSlider:
    case CutBarControl::kYField:
        cut.SetCutCentreLine(centre(bar->Y().value, info.GetLines()));
        break;
    case CutBarControl::kZSlider:
    case CutBarControl::kZField:
        cut.SetCutCentrePlane(centre(bar->Z().value, info.GetPlanes()));
        break;
    case CutBarControl::kPitchSlider:
    case CutBarControl::kPitchField:
        // The bar and the format count the angle in opposite directions: a pitch of 30 is stored
        // as a tilt of -30. Yaw below is treated the same way.
        cut.SetCutTiltAngle(-bar->GetPitch());
        break;
    default:
        cut.SetCutRotationAngle(-bar->GetYaw());
        break;
    }
    InvalidateClient(true);
}

void CRecordingViewSections::OnInterpolation(std::int32_t) {
    const CCutDialogBar* bar = Links().Refs().cutBar;
    if (!bar)
        return;
    Links().CutPlane().SetInterpolation(bar->IsTrilinear() != 0 ? 1 : 0);
    InvalidateClient(true);
}

void CRecordingViewSections::OnTimeSlider(std::int32_t) {
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    if (!slice)
        return;
    IPainterIndices& indices = Links().Indices();
    // The bar counts time points from 1 and the painter from 0, so bar value 5 matches index 4.
    // Leaving here when they agree saves a needless new rendering.
    if (slice->GetTimeIndex() == indices.GetTimeIndex() + 1)
        return;
    const std::int32_t times = Links().ImageInfo().GetTimePoints();
    indices.SetTimeIndex(std::clamp(slice->GetTimeIndex() - 1, 0, std::max(times - 1, 0)));
    // The surfaces are invalidated before the repaint because repaint() paints before it returns
    // and would otherwise run while they still count as current.
    Links().Draw().InvalidateSurfaces();
    repaint();
}

// ---- display state ---------------------------------------------------------------------------

void CRecordingViewSections::OnInitialUpdate() {
    CRecordingViewMultipleImage::OnInitialUpdate();
    // The base class's part runs on each call, the setup below just once, so a later call does not
    // reset a cut the user has already turned or moved.
    if (m_initialised)
        return;
    m_initialised = true;
    CImageContainer* container = Links().GetImageContainer();
    CImagePainter* painter = Links().Painter();
    if (container && painter) {
        CDisplayFormat& format = painter->GetFormat();
        format.SetCutPlane(0.0, 0.0);
        IPainterZoom& cut = Links().CutPlane();
        // A centre of 0, 0, 0 is taken as not yet chosen and moved to the middle: 512 x 512 x 40
        // gives 256, 256, 20. If one coordinate differs from 0, the whole centre is kept. A single
        // plane stays at 0, since 1 / 2 is 0.
        if (cut.GetCutCentreColumn() == 0 && cut.GetCutCentreLine() == 0 &&
            cut.GetCutCentrePlane() == 0) {
            const IViewImageInfo& info = Links().ImageInfo();
            cut.SetCutCentreColumn(info.GetSamples() / 2);
            cut.SetCutCentreLine(info.GetLines() / 2);
            cut.SetCutCentrePlane(info.GetPlanes() / 2);
        }
        cut.SetCutTiltAngle(0.0);
        cut.SetCutRotationAngle(0.0);
        ClipRect source;
        if (Links().Draw().GetUnzoomedExtent(source))
            SetScrollCentre(RectWidth(source) / 2, RectHeight(source) / 2);
    }
    // A failed first layout is reported but does not stop the setup; the scroll sizes are still
    // updated.
    if (!RecalcLayout(true, nullptr))
        ReportError(CutViewError::kFirstLayout);
    UpdateScrollSizes();
}

void CRecordingViewSections::RefreshDisplayState() {
    CRecordingViewMultipleImage::RefreshDisplayState();
    // For a scan kind without a cut, the refresh ends with the base class's part, and the time,
    // zoom and layout steps below are skipped.
    if (!FillCutBar())
        return;
    const IViewImageInfo& info = Links().ImageInfo();
    const RecordingViewReferences& refs = Links().Refs();
    IPainterIndices& indices = Links().Indices();
    if (CSliceDialogBar* slice = refs.sliceBar) {
        // At least one time point is assumed, which keeps the bar's range at 1 to 1 or more and
        // the clamp's upper bound from falling below 0.
        const std::int32_t times = std::max(info.GetTimePoints(), 1);
        slice->SetTimeRange(1, times);
        // The bar's time point is carried into the painter, not the reverse. If the bar still
        // stood at 7 and the image had 3 time points, 6 would be limited to index 2.
        indices.SetTimeIndex(std::clamp(slice->GetTimeIndex() - 1, 0, times - 1));
    }
    ApplyCutPlane();
    (void)SyncZoomWithBar();
    State().CopyChannelColors();
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    // Calls the command handler directly to take the interpolation setting from the bar; the id
    // passed has no effect.
    OnInterpolation(CutBarControl::kTrilinear);
    Links().Draw().InvalidateSurfaces();
}

// False means that the scan kind has no cut. A missing bar still gives true, so the caller's
// refresh goes on without it.
bool CRecordingViewSections::FillCutBar() {
    const IViewImageInfo& info = Links().ImageInfo();
    constexpr std::int32_t kNoCutScanKind = 6;
    if (info.GetScanKind() == kNoCutScanKind)
        return false;
    IPainterZoom& cut = Links().CutPlane();
    if (CCutDialogBar* bar = Links().Refs().cutBar) {
        bar->SetScales(info.GetVoxelSizeX(), info.GetVoxelSizeY(), info.GetVoxelSizeZ());
        bar->SetXRange(0, info.GetSamples() - 1);
        bar->SetYRange(0, info.GetLines() - 1);
        bar->SetZRange(0, info.GetPlanes() - 1);
        bar->SetX(cut.GetCutCentreColumn());
        bar->SetY(cut.GetCutCentreLine());
        bar->SetZ(cut.GetCutCentrePlane());
        bar->SetPitch(cut.GetCutTiltAngle());
        bar->SetYaw(cut.GetCutRotationAngle());
    }
    return true;
}

void CRecordingViewSections::ResetMouseModeAndRefresh() {
    if (GetMouseMode() == kMouseZoomMode)
        SetMouseMode(kMouseZoomMode);
    RefreshDisplayState();
}

// The bar shows this image's ranges and the cut as soon as it is shown.
void CRecordingViewSections::AfterBarsShown() {
    (void)FillCutBar();
}

// ---- drawing ---------------------------------------------------------------------------------

void CRecordingViewSections::OnDraw(QPainter& painter) {
    if (!Links().GetImageContainer()) {
        painter.fillRect(ClientRect(), Qt::white);
        return;
    }
    LockDocument();
    // The result is kept in a local so that the lock is released before either path paints. The
    // base class's drawing then starts from a layout made for the current window.
    const bool placed = RecalcLayout(true, nullptr);
    UnlockDocument();
    if (!placed) {
        painter.fillRect(ClientRect(), Qt::white);
        return;
    }
    CRecordingViewMultipleImage::OnDraw(painter);
}

// Draws the cut fitted into the given rectangle by borrowing the view's own fit flag and layout,
// and puts both back before returning. The document stays locked from the first change to the last
// restoring step.
bool CRecordingViewSections::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (!painter.isActive() || !Links().GetImageContainer() || rect.isEmpty())
        return false;
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t fit = kind.GetFitFlag();
    kind.SetFitFlag(1);
    bool drawn = RecalcLayout(true, &rect);
    UpdateScrollSizes();
    if (drawn) {
        const QRect image = ToQRect(ImageRect());
        (void)EraseBackground(painter, image, &rect);
        drawn = SelectTile(0) && DrawImage(painter, rect, image);
    }
    // Reached after a failed drawing too. The flag goes back first, so that the window's layout is
    // worked out under the view's own fit setting and not the forced one.
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
    return drawn;
}

// ---- position --------------------------------------------------------------------------------

bool CRecordingViewSections::GetVoxelAtPoint(const QPoint& point,
                                             CRecordingViewState::Position& voxel) {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    // The test for an empty tile list has to come before Tiles()[0] is read. The cut plane is
    // applied last, once the point is known to lie in the picture.
    if (!painter || !container || Tiles().empty() || !ToQRect(Tiles()[0]).contains(point) ||
        !SelectTile(0))
        return false;
    IPainterIndices& indices = Links().Indices();
    // The indices start from the displayed position, so a value the conversion leaves untouched
    // still has a meaning.
    std::int32_t sample = indices.GetColumnIndex();
    std::int32_t line = indices.GetLineIndex();
    std::int32_t plane = indices.GetPlaneIndex();
    std::int32_t time = indices.GetTimeIndex();
    if (!painter->WindowPointToIndices(&sample, &line, &plane, &time, {point.x(), point.y()},
                                       container, Tiles()[0], true))
        return false;
    const ImageDimensions d = container->GetDimensions();
    // A tilted cut can run outside the stack, where the picture has pixels but no voxels. With 40
    // planes, 0 to 39 pass, while -1 and 40 are refused.
    if (sample < 0 || line < 0 || plane < 0 || std::uint32_t(sample) >= d.samples ||
        std::uint32_t(line) >= d.lines || std::uint32_t(plane) >= d.planes)
        return false;
    // The cut shows the time point the painter displays.
    voxel = {sample, line, plane, indices.GetTimeIndex()};
    return true;
}

bool CRecordingViewSections::VoxelAt(const QPoint& point, ImageVoxel& voxel) const {
    CRecordingViewState::Position at;
    // The cast is needed because the lookup applies the cut plane to the display format and so is
    // not const.
    if (!const_cast<CRecordingViewSections*>(this)->GetVoxelAtPoint(point, at))
        return false;
    // The order turns round here: the position lists column, line, plane and time, the voxel ends
    // with time, plane, line and column. The leading -1 fills the field for which the position has
    // no value.
    voxel = {-1, at.time, at.plane, at.line, at.column};
    return true;
}

std::optional<std::string> CRecordingViewSections::AppendIntensityText() {
    // Uses the cursor's place at the time of the call, not that of the last mouse event.
    return IntensityTextAt(mapFromGlobal(QCursor::pos()));
}

void CRecordingViewSections::SetPosition(std::int32_t channel, std::int32_t time,
                                         std::int32_t plane, std::int32_t line,
                                         std::int32_t column) {
    CRecordingViewMultipleImage::SetPosition(channel, time, plane, line, column);
    if (CCutDialogBar* bar = Links().Refs().cutBar) {
        // The bar is filled from the indices as they stand after the base class's call, not from
        // the arguments.
        const IPainterIndices& indices = Links().Indices();
        bar->SetX(indices.GetColumnIndex());
        bar->SetY(indices.GetLineIndex());
        bar->SetZ(indices.GetPlaneIndex());
    }
}

void CRecordingViewSections::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewMultipleImage::mouseMoveEvent(e);
    // Set after the base class has handled the move, so this cursor replaces one chosen there.
    setCursor(
        ViewCursorShape(GetMouseMode() == kMouseZoomMode ? ViewCursor::kZoom : ViewCursor::kArrow));
}

} // namespace ostra
