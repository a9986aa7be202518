// The range-selection window of range scans.
#include <data-server/views/ui/recording_view_select_range.h>

#include <data-server/views/recording_view_bar_control.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_select_line.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/view_cursors.h>

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace ostra {

namespace {

constexpr int kRangeXyPreset = 0; // x across, y down
constexpr int kRangeXzPreset = 1; // x across, z down

} // namespace

void RegisterSelectRangeView() {
    CRecordingViewFactory::Instance().Register(
        CRecordingViewSelectRange::kWindowType,
        [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewSelectRange(parent);
        });
}

CRecordingViewSelectRange::CRecordingViewSelectRange(QWidget* parent)
    : CRecordingViewXY(kWindowType, parent) {
    // The window manager's calls down the pipe end here.
    Pipes().rangeSelection.SetSecond(&m_pipe);
}

// Axis, StretchedSize and both position conversions ask this one question, so the axis data, the
// preset and the coordinate used stay in agreement.
bool CRecordingViewSelectRange::IsVerticalZ() const {
    return IsLinePerPlane();
}

SelectionAxis CRecordingViewSelectRange::Axis() {
    const IViewImageInfo& info = Links().ImageInfo();
    if (IsVerticalZ())
        return {info.GetOriginZ(), info.GetVoxelSizeZ(), info.GetPlanes()};
    return {info.GetOriginY(), info.GetVoxelSizeY(), info.GetLines()};
}

// ---- the view chain --------------------------------------------------------------------------

void CRecordingViewSelectRange::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    // Kept beside the range as the reference against which FollowAxisUntilSet detects a changed
    // axis.
    m_initialAxis = Axis();
    m_range = InitialRange(m_initialAxis);
}

// Recomputes the initial range when the axis differs in origin, voxel size or count from the one
// it was made for. Exact comparison is enough, since the values are copies of what Axis returned
// earlier. Once m_rangeSet is true, nothing in this class clears it, and the range stays put
// whatever the axis does.
void CRecordingViewSelectRange::FollowAxisUntilSet() {
    const SelectionAxis axis = Axis();
    if (m_rangeSet || (axis.origin == m_initialAxis.origin && axis.voxel == m_initialAxis.voxel &&
                       axis.count == m_initialAxis.count))
        return;
    m_initialAxis = axis;
    m_range = InitialRange(axis);
}

void CRecordingViewSelectRange::OnImageChanged() {
    CRecordingViewXY::OnImageChanged();
    FollowAxisUntilSet();
}

void CRecordingViewSelectRange::OnScanProgress(const void* scanJob) {
    CRecordingViewXY::OnScanProgress(scanJob);
    // Calls that carry a scan job go to the base class only; the thread check comes before the
    // range is touched because m_range has no lock of its own.
    if (!scanJob && CheckThread())
        FollowAxisUntilSet();
}

void CRecordingViewSelectRange::OnGeometryChanged() {
    CRecordingViewXY::OnGeometryChanged();
    FollowAxisUntilSet();
}

void CRecordingViewSelectRange::ResetMouseModeAndRefresh() {
    SetMouseMode(MouseMode::kNone);
    RefreshDisplayState();
}

void CRecordingViewSelectRange::RefreshDisplayState() {
    CRecordingViewXY::RefreshDisplayState();
    // A refresh also picks up an axis that changed without one of the notices above.
    FollowAxisUntilSet();
    ShowPictureOnly();
}

void CRecordingViewSelectRange::ApplyDisplayIndices() {
    ApplyFirstPlaneOfShownTime();
}

// ---- layout ----------------------------------------------------------------------------------

void CRecordingViewSelectRange::RestoreDocumentAspect() {
    // Puts back the image's own aspect, not the value set before. Any helper that ends with this
    // call therefore also cancels a stretch its caller had set, which fixes the order of steps in
    // OnDraw.
    Links().DisplayKind().SetAspectZ(Links().ImageInfo().GetAspectXz());
}

// Measures twice: first at aspect 1 to get the natural size, then at the factor derived from it. A
// natural size of 640 by 80, for example, needs a factor of 5 to reach 640 by 400, a ratio of 1.6.
bool CRecordingViewSelectRange::StretchedSize(bool, ClipRect& size) {
    IPainterDisplayKind& kind = Links().DisplayKind();
    // Reset first so that an earlier stretch does not enter the measurement; if measuring fails,
    // the factor stays 1.
    m_stretch = 1.0;
    kind.SetAspectZ(m_stretch);
    (void)kind.SetPreset(IsVerticalZ() ? kRangeXzPreset : kRangeXyPreset);
    ClipRect natural;
    if (!Links().Draw().GetZoomedExtent(natural)) {
        RestoreDocumentAspect();
        return false;
    }
    m_stretch = RangeStretchFactor(RectWidth(natural), RectHeight(natural));
    kind.SetAspectZ(m_stretch);
    // The result is held back so that the document's aspect is restored before returning, on
    // success and failure alike.
    const bool sized = Links().Draw().GetZoomedExtent(size);
    RestoreDocumentAspect();
    return sized;
}

bool CRecordingViewSelectRange::RecalcLayout(bool quiet, const QRect* target) {
    // Only the refreshed m_stretch matters here; the returned size is not used.
    ClipRect size;
    if (!StretchedSize(quiet, size))
        return false;
    // The tile of the plain image window, laid out at the stretched aspect.
    Links().DisplayKind().SetAspectZ(m_stretch);
    // The base class must lay out with the stretched aspect, which StretchedSize has just replaced
    // by the document's.
    const bool placed = CRecordingViewXY::RecalcLayout(quiet, target);
    RestoreDocumentAspect();
    return placed;
}

bool CRecordingViewSelectRange::GetContentRect(ClipRect& content) {
    // With a fit flag set there is no content rectangle to report, and the argument is left
    // untouched.
    if (Links().DisplayKind().GetFitFlag() != 0)
        return false;
    return CRecordingViewXY::GetContentRect(content);
}

// ---- the pipe --------------------------------------------------------------------------------

bool CRecordingViewSelectRange::GetRangeEnd(double& value) const {
    value = m_range.end;
    return true;
}

bool CRecordingViewSelectRange::GetRangeStart(double& value) const {
    value = m_range.start;
    return true;
}

bool CRecordingViewSelectRange::GetMiddlePosition(double& value) const {
    value = m_range.middle;
    return true;
}

// All three setters pass through here. The axis is read anew, so a value is clamped to the image
// as it is now. A refused value leaves m_rangeSet alone, so the range goes on following the axis.
// No range-changed notice is sent.
bool CRecordingViewSelectRange::SetValue(RangeLine which, double value) {
    if (!SetSelectionValue(m_range, Axis(), which, value))
        return false;
    m_rangeSet = true;
    InvalidateClient(true);
    return true;
}

bool CRecordingViewSelectRange::SetRangeEnd(double value) {
    return SetValue(RangeLine::kEnd, value);
}

bool CRecordingViewSelectRange::SetRangeStart(double value) {
    return SetValue(RangeLine::kStart, value);
}

bool CRecordingViewSelectRange::SetMiddlePosition(double value) {
    return SetValue(RangeLine::kMiddle, value);
}

// ---- conversions -----------------------------------------------------------------------------

std::optional<int> CRecordingViewSelectRange::PositionWindowY(double position) {
    // The painter measures from the image's first voxel, the range from the specimen's origin.
    const double along = position - Axis().origin;
    const bool z = IsVerticalZ();
    IntPoint point;
    // The conversion has to use the aspect the picture is drawn with; with the document's aspect
    // the result would miss the drawn line on a stretched image.
    Links().DisplayKind().SetAspectZ(m_stretch);
    const bool placed =
        Links().Draw().PositionToWindowPoint(0.0, z ? 0.0 : along, z ? along : 0.0, 0.0, point);
    RestoreDocumentAspect();
    if (!placed)
        return std::nullopt;
    return point.y;
}

// The inverse of PositionWindowY, under the same stretched aspect. The position is written only on
// success.
bool CRecordingViewSelectRange::WindowPointToPosition(const QPoint& point, double& position) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double t = 0.0;
    Links().DisplayKind().SetAspectZ(m_stretch);
    const bool converted = Links().Draw().WindowPointToPosition({point.x(), point.y()}, x, y, z, t);
    RestoreDocumentAspect();
    if (!converted)
        return false;
    // The painter's value counts from the first voxel, so the origin is added back: 4 µm along an
    // axis that starts at 10 µm gives 14 µm.
    position = (IsVerticalZ() ? z : y) + Axis().origin;
    return true;
}

// The order start, end, middle is the one PickRangeLine is given. On failure the array may be
// partly filled, so callers must not use it.
bool CRecordingViewSelectRange::LineWindowYs(std::int32_t (&ys)[3]) {
    const double positions[3] = {m_range.start, m_range.end, m_range.middle};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> y = PositionWindowY(positions[i]);
        if (!y)
            return false;
        ys[i] = *y;
    }
    return true;
}

bool CRecordingViewSelectRange::WithinImageWidth(const QPoint& point) const {
    const ClipRect& image = ImageRect();
    return point.x() >= image.left && point.x() <= image.right;
}

// ---- drawing ---------------------------------------------------------------------------------

void CRecordingViewSelectRange::OnDraw(QPainter& painter) {
    if (!Links().GetImageContainer()) {
        painter.fillRect(ClientRect(), Qt::white);
        return;
    }
    LockDocument();
    // Done before the positions are read, so that a new axis shows in this very paint.
    FollowAxisUntilSet();
    ApplyDisplayIndices();
    const double positions[3] = {m_range.start, m_range.end, m_range.middle};
    const std::uint32_t colours[3] = {kStartColour, kEndColour, kMiddleColour};
    std::optional<int> ys[3];
    // All window positions are worked out before the stretch is set below, because PositionWindowY
    // ends by restoring the document's aspect and would undo it.
    for (int i = 0; i < 3; ++i)
        ys[i] = PositionWindowY(positions[i]);
    // The plain image window draws the stretched picture and clears the region list.
    Links().DisplayKind().SetAspectZ(m_stretch);
    const SelectionAxis axis = Axis();
    // A line the painter cannot place is left out while the others are still drawn. The axis
    // origin is subtracted because AddSelectionLine measures from the image's first line or plane.
    for (int i = 0; i < 3; ++i)
        if (ys[i])
            (void)AddSelectionLine(Links(), positions[i] - axis.origin, colours[i]);
    CRecordingViewXY::OnDraw(painter);
    // Restored only after the base class has drawn, since the picture and its lines need the
    // stretched aspect until then.
    RestoreDocumentAspect();
    UnlockDocument();
}

// ---- the mouse -------------------------------------------------------------------------------

void CRecordingViewSelectRange::mousePressEvent(QMouseEvent* e) {
    CRecordingViewXY::mousePressEvent(e);
    // While another operation is running, the lines cannot be taken.
    if (e->button() != Qt::LeftButton || GetCurrentOperation())
        return;
    const QPoint point = e->position().toPoint();
    std::int32_t ys[3] = {};
    if (!WithinImageWidth(point) || !LineWindowYs(ys))
        return;
    const RangeLine picked = PickRangeLine(ys, point.y(), kSelectionLineReach);
    double position = 0.0;
    if (picked == RangeLine::kNone || !WindowPointToPosition(point, position))
        return;
    (void)DragRangeLine(m_range, Axis(), picked, position);
    // Taking hold of a line counts as setting the range even if the pointer never moves, so later
    // axis changes no longer replace it.
    m_rangeSet = true;
    // The widget keeps the mouse until the button is released.
    m_dragged = picked;
    InvalidateClient(true);
}

void CRecordingViewSelectRange::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseMoveEvent(e);
    std::int32_t ys[3] = {};
    // An operation in progress, or a line that cannot be placed, leaves the cursor as it is and
    // holds back the drag.
    if (GetCurrentOperation() || !LineWindowYs(ys))
        return;
    const QPoint point = e->position().toPoint();
    // The reach is one pixel shorter than the one a press uses.
    const bool near = PickRangeLine(ys, point.y(), kSelectionLineReach - 1) != RangeLine::kNone &&
                      WithinImageWidth(point);
    const bool dragging = m_dragged != RangeLine::kNone;
    setCursor(ViewCursorShape(near || dragging ? ViewCursor::kMoveUpDown : ViewCursor::kArrow));
    double position = 0.0;
    // DragRangeLine stands last because it changes m_range; a repaint follows only when it returns
    // true.
    if ((e->buttons() & Qt::LeftButton) && dragging && WindowPointToPosition(point, position) &&
        DragRangeLine(m_range, Axis(), m_dragged, position))
        InvalidateClient(true);
}

void CRecordingViewSelectRange::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseReleaseEvent(e);
    // The current operation is not asked about here, so a drag ends even if one began meanwhile.
    if (m_dragged == RangeLine::kNone)
        return;
    // Cleared before the notice, so a client calling back from it sees no dragged line.
    m_dragged = RangeLine::kNone;
    (void)Pipes().rangeSelection.OnRangeSelectionChanged();
}

} // namespace ostra
