// The line-selection window of line scans.
#include <data-server/views/ui/recording_view_select_line.h>

#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/view_cursors.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace ostra {

bool AddSelectionLine(CViewDocumentLinks& links, double along, std::uint32_t colour) {
    const double voxelX = links.ImageInfo().GetVoxelSizeX();
    // Written as a negated comparison so that a NaN voxel size is refused along with zero and
    // negative ones; nothing is added then.
    if (!(voxelX > 0.0))
        return false;
    const double at = along / voxelX;
    const OverlayPoint points[2] = {{0.0, at},
                                    {static_cast<double>(links.ImageInfo().GetSamples()), at}};
    return links.Regions().AddElement(OverlayMode::kLine, 2, points, 1, colour);
}

void RegisterSelectHorizontalLineView() {
    CRecordingViewFactory::Instance().Register(
        CRecordingViewSelectHorizontalLine::kWindowType,
        [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewSelectHorizontalLine(parent);
        });
}

// The pipe is hooked up in the body because m_pipe is constructed only after the base class.
CRecordingViewSelectHorizontalLine::CRecordingViewSelectHorizontalLine(QWidget* parent)
    : CRecordingViewXY(kWindowType, parent) {
    // The window manager's calls down the pipe end here.
    Pipes().lineSelection.SetSecond(&m_pipe);
}

LineSelectionGeometry CRecordingViewSelectHorizontalLine::Geometry() {
    const IViewImageInfo& info = Links().ImageInfo();
    return {info.GetLines(), info.GetVoxelSizeY(), info.GetOriginX(), info.GetOriginY(),
            info.GetScanRotation()};
}

// ---- the view chain --------------------------------------------------------------------------

void CRecordingViewSelectHorizontalLine::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    m_line = InitialSelectedLine(Geometry());
}

void CRecordingViewSelectHorizontalLine::ResetMouseModeAndRefresh() {
    SetMouseMode(MouseMode::kNone);
    RefreshDisplayState();
}

// ShowPictureOnly comes after the base refresh so that it has the last word on the bars and
// buttons.
void CRecordingViewSelectHorizontalLine::RefreshDisplayState() {
    CRecordingViewXY::RefreshDisplayState();
    ShowPictureOnly();
}

void CRecordingViewSelectHorizontalLine::ApplyDisplayIndices() {
    ApplyFirstPlaneOfShownTime();
}

// ---- the pipe --------------------------------------------------------------------------------

bool CRecordingViewSelectHorizontalLine::GetLinePosition(double& x, double& y) {
    const SelectionPoint at = LineToPosition(Geometry(), m_line);
    x = at.x;
    y = at.y;
    return true;
}

// A line set through the pipe only repaints the window. The line-changed notice comes from
// mouseReleaseEvent alone, so a client that sets the line gets no echo of its own call.
bool CRecordingViewSelectHorizontalLine::SetLinePosition(double x, double y) {
    if (!PositionToLine(Geometry(), {x, y}, m_line))
        return false;
    InvalidateClient(true);
    return true;
}

// ---- drawing ---------------------------------------------------------------------------------

std::optional<int> CRecordingViewSelectHorizontalLine::LineWindowY() {
    IntPoint point;
    if (!Links().Draw().IndicesToWindowPoint(0, m_line, 0, Links().Indices().GetTimeIndex(), point))
        return std::nullopt;
    return point.y;
}

bool CRecordingViewSelectHorizontalLine::WindowPointToLine(const QPoint& point,
                                                           std::int32_t& line) {
    // The time index starts as the shown time; the line is written only when the conversion
    // succeeds, so callers can pass m_line directly.
    IPainterIndices& indices = Links().Indices();
    std::int32_t column = 0;
    std::int32_t at = 0;
    std::int32_t plane = 0;
    std::int32_t time = indices.GetTimeIndex();
    if (!Links().Draw().WindowPointToIndices({point.x(), point.y()}, column, at, plane, time))
        return false;
    // The upper bound is the line count itself because a line is a boundary: with 512 lines, 600
    // becomes 512 (the bottom edge) and -3 becomes 0. The inner max keeps the bounds in order for
    // a negative count, as std::clamp requires.
    line = std::clamp(at, 0, std::max(Links().ImageInfo().GetLines(), 0));
    return true;
}

bool CRecordingViewSelectHorizontalLine::WithinImageWidth(const QPoint& point) const {
    const ClipRect& image = ImageRect();
    return point.x() >= image.left && point.x() <= image.right;
}

void CRecordingViewSelectHorizontalLine::OnDraw(QPainter& painter) {
    if (!Links().GetImageContainer()) {
        painter.fillRect(ClientRect(), Qt::white);
        return;
    }
    LockDocument();
    // The indices go first because LineWindowY reads the time index.
    ApplyDisplayIndices();
    // The window y serves only as a test that the painter can place the line. The line must be
    // added again for each paint, before the base class draws.
    if (LineWindowY())
        (void)AddSelectionLine(Links(), m_line * Links().ImageInfo().GetVoxelSizeY(), kLineColour);
    // The plain image window draws the picture under the line and clears the region list.
    CRecordingViewXY::OnDraw(painter);
    UnlockDocument();
}

// ---- the mouse -------------------------------------------------------------------------------

void CRecordingViewSelectHorizontalLine::mousePressEvent(QMouseEvent* e) {
    CRecordingViewXY::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint point = e->position().toPoint();
    const std::optional<int> y = LineWindowY();
    // A press beside the image or too far from the line starts no drag.
    if (!y || !WithinImageWidth(point) || std::abs(*y - point.y()) > kSelectionLineReach)
        return;
    // The line jumps to the pressed point at once, before the mouse moves.
    if (WindowPointToLine(point, m_line)) {
        // The widget keeps the mouse until the button is released.
        m_dragging = true;
        InvalidateClient(true);
    }
}

void CRecordingViewSelectHorizontalLine::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseMoveEvent(e);
    const QPoint point = e->position().toPoint();
    const std::optional<int> y = LineWindowY();
    if (!y)
        return;
    const bool near = std::abs(*y - point.y()) < kSelectionLineReach && WithinImageWidth(point);
    // During a drag the cursor keeps its shape even when the pointer leaves the image or runs
    // ahead of the line.
    setCursor(ViewCursorShape(near || m_dragging ? ViewCursor::kMoveUpDown : ViewCursor::kArrow));
    // WindowPointToLine stands last because it changes m_line; without a held button and a running
    // drag it is not reached.
    if ((e->buttons() & Qt::LeftButton) && m_dragging && WindowPointToLine(point, m_line))
        InvalidateClient(true);
}

void CRecordingViewSelectHorizontalLine::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseReleaseEvent(e);
    if (!m_dragging)
        return;
    // Cleared before the notice, so a client that calls back from it already finds IsDragging()
    // false. The notice also goes out when the press was released without moving.
    m_dragging = false;
    (void)Pipes().lineSelection.OnLineSelectionChanged();
}

} // namespace ostra
