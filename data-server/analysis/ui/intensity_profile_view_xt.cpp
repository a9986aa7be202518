// The intensity profile display's x-t pane.
#include <data-server/analysis/ui/intensity_profile_view_xt.h>

#include <data-server/analysis/intensity_profile_view_rules.h>
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <vector>

namespace ostra {

namespace {

constexpr std::int32_t kIntensityProfileViewXtSelectionTool = 1;
constexpr std::int32_t kIntensityProfileViewXtNoTool = 0;
// The painter's read-and-clear flag of a changed element.
constexpr std::int32_t kIntensityProfileViewXtElementChanged = 4;

} // namespace

CIntensityProfileViewXT::CIntensityProfileViewXT(QWidget* parent)
    : CRecordingViewXT(RecordingWindowType::kIntensityProfile, parent) {}

CIntensityProfileDialogBar* CIntensityProfileViewXT::Bar() const {
    return const_cast<CIntensityProfileViewXT*>(this)->Links().Refs().intensityProfileBar;
}

CMultiPaneRecordingView* CIntensityProfileViewXT::Display() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* display = dynamic_cast<CMultiPaneRecordingView*>(w))
            return display;
    return nullptr;
}

void CIntensityProfileViewXT::ApplyDisplayKind() {
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kIntensityProfileDisplayKind));
    Links().Overlay().ShowOverlays(true);
}

bool CIntensityProfileViewXT::SelectTile(std::uint32_t) {
    ApplyDisplayKind();
    return true;
}

void CIntensityProfileViewXT::OnInitialUpdate() {
    CRecordingViewXT::OnInitialUpdate();
    ApplyDisplayKind();
    SetOverlayTool(kIntensityProfileRegionKind);
    if (CIntensityProfileDialogBar* bar = Bar())
        (void)bar->SelectRectangleTool();
    SetMouseMode(MouseMode::kTools);
}

void CIntensityProfileViewXT::ApplyTool() {
    if (const CIntensityProfileDialogBar* bar = Bar()) {
        if (bar->IsSelectionTool())
            SetOverlayTool(kIntensityProfileViewXtSelectionTool);
        else if (bar->IsRectangleTool())
            SetOverlayTool(kIntensityProfileRegionKind);
        else if (bar->IsNoTool())
            SetOverlayTool(kIntensityProfileViewXtNoTool);
    }
    RedrawOverlay();
    SetMouseMode(MouseMode::kTools);
}

void CIntensityProfileViewXT::RedrawOverlay() {
    ApplyDisplayKind();
    // A grab would take the next click anywhere in the frame, the bar's buttons too.
    if (mouseGrabber() == this)
        releaseMouse();
    (void)InvalidateOverlayChanges();
    update();
}

void CIntensityProfileViewXT::PlaceRegion(const OverlayPoint (&knots)[2]) {
    ApplyDisplayKind();
    IPainterOverlay& overlay = Links().Overlay();
    if (overlay.SetElementKnots(0, kIntensityProfileRegionKind, 2, knots)) {
        if (mouseGrabber() == this)
            releaseMouse();
        // The one tile's bands along the old and the new edges, where the model knows them.
        std::vector<OverlayRect> parts;
        if (Tiles().size() == 1 && PrepareOverlayForTile(0) &&
            overlay.GetUpdateParts(parts, true)) {
            QRegion changed;
            for (const OverlayRect& p : parts)
                changed += QRect(p.left, p.top, p.right - p.left, p.bottom - p.top);
            update(changed);
            return;
        }
        (void)InvalidateOverlayChanges();
        return;
    }
    overlay.RemoveAll();
    (void)overlay.AddElement(kIntensityProfileRegionKind, 2, knots);
    RedrawOverlay();
}

bool CIntensityProfileViewXT::UpdateOverlayState() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    if (overlay.ReadChangeFlag(kIntensityProfileViewXtElementChanged))
        if (CMultiPaneRecordingView* display = Display())
            QCoreApplication::postEvent(
                display, new CFrameCommandEvent(IntensityProfileCommand::kRegionFromOverlay));
    if (overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection))
        if (CIntensityProfileDialogBar* bar = Bar()) {
            (void)bar->SelectSelectionTool();
            ApplyTool();
        }
    return InvalidateOverlayChanges();
}

bool CIntensityProfileViewXT::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                        double scaleX, double scaleY) {
    ApplyDisplayKind();
    if (tile != 0 || !IsRecordedPicture(painter))
        return CRecordingViewXT::PrintTile(painter, tile, origin, scaleX, scaleY);
    return DrawPaneBitmap(painter, *this, origin);
}

void CIntensityProfileViewXT::mousePressEvent(QMouseEvent* e) {
    const CIntensityProfileDialogBar* bar = Bar();
    if (e->button() == Qt::LeftButton && GetMouseMode() == MouseMode::kTools && bar &&
        !bar->IsSelectionTool() && TileAt(e->position().toPoint())) {
        // A new rectangle in place of the region: the overlay's tool drags it from the point.
        ApplyDisplayKind();
        Links().Overlay().RemoveAll();
        (void)InvalidateOverlayChanges();
    }
    CRecordingViewXT::mousePressEvent(e);
}

} // namespace ostra
