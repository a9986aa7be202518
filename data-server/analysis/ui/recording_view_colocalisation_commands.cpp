// The colocalisation display's commands and keys.
#include <data-server/analysis/ui/recording_view_colocalisation.h>

#include <data-server/analysis/colocalisation_tools.h>
#include <data-server/analysis/ui/colocalisation_view_scatter.h>
#include <data-server/analysis/ui/colocalisation_view_xy.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/views/view_document_links.h>

#include <QKeyEvent>

#include <algorithm>

namespace ostra {

namespace Coloc = ColocalisationBarControl;

// Pairs each command id with the method that serves it; OnCommand searches the table through
// RunDisplayCommand. Several ids can share one method, and the method receives the id, so
// OnSliceChanged can pass on whichever slider moved. An id without an entry here goes on to
// CMultiPaneRecordingView::OnCommand.
const DisplayCommand<CRecordingViewColocalisation> CRecordingViewColocalisation::kCommands[] = {
    {SliceBarControl::kTimeSlider, &CRecordingViewColocalisation::OnSliceChanged},
    {SliceBarControl::kPlaneSlider, &CRecordingViewColocalisation::OnSliceChanged},
    {ZoomViewCommand::kSlider, &CRecordingViewColocalisation::OnFitToWindow},
    {ZoomViewCommand::kFit, &CRecordingViewColocalisation::OnFitToWindow},
    {Coloc::kSelectionTool, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kRectangleTool, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kClosedPolylineTool, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kCircleTool, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kClosedFreeShapeTool, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kEllipseTool, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kFloodFill, &CRecordingViewColocalisation::OnOverlayTool},
    {Coloc::kDeleteElements, &CRecordingViewColocalisation::OnDeleteElements},
    {Coloc::kClearMask, &CRecordingViewColocalisation::OnClearMask},
    {ViewCommand::kLutTablesChanged, &CRecordingViewColocalisation::OnDisplayTablesChanged},
    {Coloc::kSource1List, &CRecordingViewColocalisation::OnChannelsChanged},
    {Coloc::kSource2List, &CRecordingViewColocalisation::OnChannelsChanged},
    {Coloc::kMaskDisplayList, &CRecordingViewColocalisation::OnChannelsChanged},
    {Coloc::kSource1Color, &CRecordingViewColocalisation::OnColor1Changed},
    {Coloc::kSource2Color, &CRecordingViewColocalisation::OnColor2Changed},
    {Coloc::kMaskColor, &CRecordingViewColocalisation::OnMaskColorChanged},
    {ZoomViewCommand::kMouseZoom, &CRecordingViewColocalisation::OnMouseZoom},
    {CRecordingViewColocalisation::kComputeCommand, &CRecordingViewColocalisation::OnCompute},
    {Coloc::kInvertMask, &CRecordingViewColocalisation::OnInverseMask},
    {Coloc::kZoomIn, &CRecordingViewColocalisation::OnEnlargeScatter},
    {Coloc::kZoomOut, &CRecordingViewColocalisation::OnReduceScatter},
    {RecordingViewCommand::kAspectSlider, &CRecordingViewColocalisation::OnAspectRatioCommand},
    {RecordingViewCommand::kAspectField, &CRecordingViewColocalisation::OnAspectRatioCommand},
    {RecordingViewCommand::kChannelColors, &CRecordingViewColocalisation::OnChannelColorsChanged},
};

bool CRecordingViewColocalisation::OnCommand(std::int32_t id, std::int32_t notification) {
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

void CRecordingViewColocalisation::OnSliceChanged(std::int32_t id) {
    if (!HasPanes())
        return;
    (void)m_image->OnCommand(id, 0);
    (void)m_scatter->OnCommand(id, 0);
    // The result is computed after both panes have handled the slice command, and their return
    // values do not hold it back.
    Compute();
}

void CRecordingViewColocalisation::OnFitToWindow(std::int32_t id) {
    if (!HasPanes())
        return;
    (void)m_image->OnCommand(id, 0);
    // The scatter does not get the command itself, only the bar's automatic-zoom state. Without a
    // zoom bar it keeps the state it has.
    if (const CZoomDialogBar* zoom = Links().Refs().zoomBar)
        m_scatter->SetAutoZoom(zoom->IsAuto() != 0);
}

// An overlay tool and the mouse zoom exclude each other: choosing a tool turns the mouse zoom off
// here, and OnMouseZoom unchecks the tools in return.
void CRecordingViewColocalisation::OnOverlayTool(std::int32_t) {
    if (!m_scatter)
        return;
    m_scatter->ApplyBarTool();
    if (CZoomDialogBar* zoom = Links().Refs().zoomBar)
        (void)zoom->SetMouseZoom(false);
}

void CRecordingViewColocalisation::OnDeleteElements(std::int32_t) {
    if (m_scatter)
        m_scatter->DeleteElements();
}

void CRecordingViewColocalisation::OnClearMask(std::int32_t) {
    if (!m_scatter)
        return;
    (void)m_scatter->ClearMask();
    // Runs whatever ClearMask returned, so the results are computed again even if there was
    // nothing to clear.
    Compute();
}

void CRecordingViewColocalisation::OnDisplayTablesChanged(std::int32_t) {
    // The display's own links learn of the new tables before the computation, the links of the
    // panes after it.
    Links().OnTablesChanged();
    Compute();
    for (CRecordingView* pane : ViewPanes(false))
        pane->Links().OnTablesChanged();
}

void CRecordingViewColocalisation::OnMouseZoom(std::int32_t) {
    ApplyMouseZoomState();
    if (!m_scatter)
        return;
    const CZoomDialogBar* zoom = Links().Refs().zoomBar;
    // A missing zoom bar counts as mouse zoom off, so the scatter still gets a definite state.
    m_scatter->FollowMouseZoom(zoom && zoom->IsMouseZoom() != 0);
    if (CColocalisationDialogBar* bar = Bar())
        bar->UncheckAllTools();
}

void CRecordingViewColocalisation::OnCompute(std::int32_t) {
    Compute();
}

void CRecordingViewColocalisation::OnInverseMask(std::int32_t) {
    RunCompute(true);
}

void CRecordingViewColocalisation::OnEnlargeScatter(std::int32_t) {
    StepScatterZoom(1);
}

void CRecordingViewColocalisation::OnReduceScatter(std::int32_t) {
    StepScatterZoom(-1);
}

void CRecordingViewColocalisation::OnAspectRatioCommand(std::int32_t id) {
    if (m_image)
        (void)m_image->OnCommand(id, 0);
}

void CRecordingViewColocalisation::OnChannelColorsChanged(std::int32_t) {
    State().OnChannelColorsChanged();
    RedrawPanes();
}

// Zooms the scatter with the zoom code of the base class. That code works on the painter and zoom
// bar bound to this display's links, so the scatter's own pair is bound there for the length of
// the call and the display's pair is put back afterwards. The step is 1 to enlarge and -1 to
// reduce.
void CRecordingViewColocalisation::StepScatterZoom(std::int32_t step) {
    if (!HasPanes())
        return;
    CImagePainter* painter = m_scatter->OwnPainter();
    CZoomDialogBar* zoom = m_scatter->ZoomState();
    // Under automatic zoom there is no step to change, and without both a painter and a zoom state
    // there is nothing to bind.
    if (!painter || !zoom || zoom->IsAuto() != 0)
        return;
    LockDocument();
    // Remembered before the links are rebound, because the display's pair has to be restored
    // below.
    CImagePainter* own = Links().Painter();
    CZoomDialogBar* ownZoom = Links().Refs().zoomBar;
    Links().BindPainter(painter);
    Links().SetZoomBar(zoom);
    if (!CMultiPaneRecordingView::ZoomFrame(false, step, kAutomaticZoom)) {
        // No frame to fit to the new size: the step alone.
        zoom->SetZoomStep(
            std::clamp(zoom->GetZoomStep() + step, kMinimumZoomStep, kMaximumZoomStep));
    }
    // Both bindings are restored before the lock is released, so the next holder of the lock does
    // not meet the scatter's painter in this display's links. No return may be added between
    // locking and this point.
    Links().BindPainter(own);
    Links().SetZoomBar(ownZoom);
    UnlockDocument();
    // The scatter takes over the changed step first; the panes are laid out again after that.
    m_scatter->TakeZoomStep();
    RelayoutPanes();
    update();
}

void CRecordingViewColocalisation::keyPressEvent(QKeyEvent* e) {
    CColocalisationDialogBar* bar = Bar();
    // Delete and Space are handled here only when both the scatter and the bar exist. Otherwise
    // they go to the base class like other keys.
    if (!m_scatter || !bar || (e->key() != Qt::Key_Delete && e->key() != Qt::Key_Space)) {
        CMultiPaneRecordingView::keyPressEvent(e);
        return;
    }
    e->accept();
    if (e->key() == Qt::Key_Delete) {
        m_scatter->DeleteElements();
        return;
    }
    // The mouse mode and the checks of the selection tool and flood fill decide which button Space
    // presses. With no button to press the key does nothing, yet it stays accepted and does not
    // reach the base class.
    if (const std::optional<std::int32_t> button = ColocalisationSpaceButton(
            GetMouseMode(), bar->IsSelectionTool() != 0, bar->IsFloodFill() != 0)) {
        (void)bar->SetCheck(*button, true);
        // Applies the newly checked tool directly. Unlike OnOverlayTool, this path does not touch
        // the mouse zoom.
        m_scatter->ApplyBarTool();
    }
}

} // namespace ostra
