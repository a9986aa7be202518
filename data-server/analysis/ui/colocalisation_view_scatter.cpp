// The scatter diagram pane of the colocalisation display.
#include <data-server/analysis/ui/colocalisation_view_scatter.h>

#include <data-server/analysis/colocalisation_tools.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/frame_command_event.h>

#include <QCoreApplication>

#include <new>

namespace ostra {

// True makes this the scatter pane. Until OnInitialUpdate has run, m_painter and m_zoom are null
// and the links keep what they were bound to.
CColocalisationViewScatter::CColocalisationViewScatter(QWidget* parent)
    : CColocalisationPane(true, parent) {}

CColocalisationViewScatter::~CColocalisationViewScatter() {
    // The links outlive the painter and zoom state they point at: back to the document's.
    if (m_painter && Links().Owner()) {
        // This body runs before the members are destroyed, so the links are turned away while both
        // objects still exist. m_painter is only set together with m_zoom, so testing it covers
        // both.
        Links().BindPainter(Links().Owner()->GetPainter());
        Links().SetZoomBar(Links().Owner()->GetViewReferences().zoomBar);
    }
}

CColocalisationDialogBar* CColocalisationViewScatter::Bar() {
    return Links().Refs().colocalisationBar;
}

void CColocalisationViewScatter::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    std::unique_ptr<CImagePainter> painter(new (std::nothrow) CImagePainter);
    std::unique_ptr<CZoomDialogBar> zoom(new (std::nothrow) CZoomDialogBar);
    // Both or neither: if one allocation fails, the other object is freed at the end of this
    // method and the links are left as they were.
    if (painter && zoom) {
        m_painter = std::move(painter);
        m_zoom = std::move(zoom);
        Links().BindPainter(m_painter.get());
        Links().SetZoomBar(m_zoom.get());
    }
    // Comes after the binding, so that the kind and the overlay visibility reach the pane's own
    // painter.
    TakeDisplayKind();
}

// ---- the overlay
// ---------------------------------------------------------------------------------

bool CColocalisationViewScatter::UpdateOverlayState() {
    // The calls nest: ApplyBarTool ends in this method again, so the recursion stops only once
    // ReadChangeFlag no longer reports the flag. The compute command is posted, not sent, so the
    // display handles it from the event loop after this follow-up; Qt then deletes the event.
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    CColocalisationDialogBar* bar = Bar();
    // An element was finished: the selection tool again.
    if (bar && overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection)) {
        (void)bar->SelectSelectionTool();
        ApplyBarTool();
    }
    // The bar has no text tool to hand a text request to: its tool is applied again.
    if (bar && overlay.ReadChangeFlag(OverlayChangeFlag::kTextInput))
        ApplyBarTool();
    // The statistics follow every change of the region.
    if (CImagePainter* painter = Links().Painter(); painter && painter->IsWorkBufferChanged())
        if (QWidget* display = parentWidget())
            QCoreApplication::postEvent(display, new CFrameCommandEvent(kComputeCommand));
    return InvalidateOverlayChanges();
}

void CColocalisationViewScatter::ApplyBarTool() {
    CColocalisationDialogBar* bar = Bar();
    // Without a bar the tool is 0, the same value FollowMouseZoom uses to drop the overlay tool.
    const std::int32_t tool =
        bar ? ColocalisationToolFor([bar](std::int32_t id) { return bar->IsChecked(id) != 0; }) : 0;
    SetOverlayTool(tool);
    (void)UpdateOverlayState();
    SetMouseMode(MouseMode::kTools);
}

void CColocalisationViewScatter::DeleteElements() {
    // The overlay asks before it removes everything when nothing is selected.
    (void)Links().Overlay().RemoveElement();
    (void)UpdateOverlayState();
    update();
}

bool CColocalisationViewScatter::ClearMask() {
    // No compute command is posted from here; UpdateOverlayState does that when it finds the work
    // buffer changed.
    ApplyDisplayKind();
    CImagePainter* painter = Links().Painter();
    const bool cleared = painter && painter->ClearWorkBuffer();
    InvalidateClient(true);
    return cleared;
}

// ---- zoom
// ----------------------------------------------------------------------------------------

void CColocalisationViewScatter::SetAutoZoom(bool automatic) {
    // Setting the state it already has skips the new layout, but the bar's buttons are still
    // brought into line below.
    if (m_zoom && (m_zoom->IsAuto() != 0) != automatic) {
        (void)m_zoom->SetAuto(automatic);
        TakeZoomStep();
    }
    if (CColocalisationDialogBar* bar = Bar())
        bar->EnableZoomButtons(!automatic);
}

void CColocalisationViewScatter::FollowMouseZoom(bool on) {
    if (m_zoom)
        (void)m_zoom->SetMouseZoom(on);
    ApplyMouseZoomState();
    SetOverlayTool(0);
}

void CColocalisationViewScatter::TakeZoomStep() {
    LockDocument();
    // The zoom state is read through the links and not from m_zoom, so a pane without its own
    // state still follows the bar bound there.
    if (const CZoomDialogBar* zoom = Links().Refs().zoomBar) {
        IPainterDisplayKind& kind = Links().DisplayKind();
        kind.SetFitFlag(zoom->IsAuto() != 0 ? 1 : 0);
        kind.SetZoomExponent(zoom->GetZoomStep());
        // The scroll model gets the same exponent as the painter's kind; if they differed,
        // scrolling would not match the drawn picture.
        ScrollModel().SetZoomExponent(zoom->GetZoomStep());
    }
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
    InvalidateClient(true);
}

} // namespace ostra
