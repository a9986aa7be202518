// The x-t panes' rectangle: the bar's tools, its changes told to the display, its pictures.
#include <data-server/analysis/ui/region_view_xt.h>

#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace ostra {

namespace {

// These go to the overlay as tool numbers, next to the rectangle tool, whose number is
// m_regionKind from the constructor.
constexpr std::int32_t kSelectionTool = 1;
constexpr std::int32_t kNoTool = 0;
// The painter's read-and-clear flag of a changed element.
constexpr std::int32_t kElementChanged = 4;

} // namespace

CRegionViewXT::CRegionViewXT(std::int32_t windowType, std::int32_t displayKind,
                             std::int32_t regionKind, std::int32_t regionCommand, QWidget* parent)
    : CRecordingViewXT(windowType, parent), m_displayKind(displayKind), m_regionKind(regionKind),
      m_regionCommand(regionCommand) {}

// Starts at the parent, so the pane itself is not considered, and takes the nearest enclosing
// multi-pane display. The result is null for a pane outside such a display, which both callers
// check.
QWidget* CRegionViewXT::Display() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<CMultiPaneRecordingView*>(w))
            return w;
    return nullptr;
}

const QWidget& CRegionViewXT::FramedWidget() const {
    const QWidget* display = Display();
    return display ? *display : CRecordingViewXT::FramedWidget();
}

void CRegionViewXT::ApplyDisplayKind() {
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(m_displayKind));
    Links().Overlay().ShowOverlays(true);
}

// The index is ignored: whichever tile is asked for, the pane shows the same display kind and
// reports success.
bool CRegionViewXT::SelectTile(std::uint32_t) {
    ApplyDisplayKind();
    return true;
}

void CRegionViewXT::OnInitialUpdate() {
    CRecordingViewXT::OnInitialUpdate();
    ApplyDisplayKind();
    // Set directly instead of through ApplyTool, so the rectangle tool is active even when there
    // is no bar on which to check it.
    SetOverlayTool(m_regionKind);
    (void)CheckTool(BarTool::Rectangle);
    SetMouseMode(MouseMode::kTools);
}

void CRegionViewXT::ApplyTool() {
    // Without a checked tool the overlay keeps the one it has; the redraw and the mouse mode below
    // still follow.
    if (const std::optional<BarTool> tool = CheckedTool()) {
        switch (*tool) {
        case BarTool::Selection:
            SetOverlayTool(kSelectionTool);
            break;
        case BarTool::Rectangle:
            SetOverlayTool(m_regionKind);
            break;
        case BarTool::None:
            SetOverlayTool(kNoTool);
            break;
        }
    }
    RedrawOverlay();
    SetMouseMode(MouseMode::kTools);
}

void CRegionViewXT::RedrawOverlay() {
    ApplyDisplayKind();
    // A grab would take the next click anywhere in the frame, the bar's buttons too.
    if (mouseGrabber() == this)
        releaseMouse();
    (void)InvalidateOverlayChanges();
    update();
}

bool CRegionViewXT::UpdateOverlayState() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    // Reading clears the flag, so one change is reported once, and it counts as read even without
    // a display. The event is posted, not sent, so the display handles it after the current event;
    // Qt then deletes it.
    if (overlay.ReadChangeFlag(kElementChanged))
        if (QWidget* display = Display())
            QCoreApplication::postEvent(display, new CFrameCommandEvent(m_regionCommand));
    // The bar is touched only when the flag was set, and the tool is applied only when the bar
    // accepted the check. ApplyTool reads the checked button back, so the check has to come first.
    if (overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection) &&
        CheckTool(BarTool::Selection))
        ApplyTool();
    return InvalidateOverlayChanges();
}

void CRegionViewXT::PrepareForPrint() {
    ApplyDisplayKind();
}

bool CRegionViewXT::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                              double scaleX, double scaleY) {
    PrepareForPrint();
    // Only tile 0 of a recorded picture is drawn as the pane's bitmap; an ordinary painter and
    // other tile numbers take the base class's drawing.
    if (tile != 0 || !IsRecordedPicture(painter))
        return CRecordingViewXT::PrintTile(painter, tile, origin, scaleX, scaleY);
    return DrawPaneBitmap(painter, *this, origin);
}

void CRegionViewXT::mousePressEvent(QMouseEvent* e) {
    // Three states: empty without a bar, true for the selection tool, false for another tool. Only
    // false lets the press clear the overlay, and only for the left button, in the tools mode and
    // on a tile, so a click beside the image keeps the region.
    const std::optional<bool> selection = SelectionChecked();
    if (e->button() == Qt::LeftButton && GetMouseMode() == MouseMode::kTools && selection &&
        !*selection && TileAt(e->position().toPoint())) {
        // A new rectangle in place of the region: the overlay's tool drags it from the point.
        ApplyDisplayKind();
        Links().Overlay().RemoveAll();
        (void)InvalidateOverlayChanges();
    }
    // Runs for every press and after the removal, so the press that cleared the old rectangle also
    // reaches the tool that starts the new one.
    CRecordingViewXT::mousePressEvent(e);
}

} // namespace ostra
