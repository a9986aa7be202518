// The state an image view keeps about its document, and its rules.
#include <data-server/views/recording_view_state.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/ortho_dialog_bar.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/tool_dialog_bars.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/recording_view_status_bar_model.h>
#include <data-server/views/view_display_dialogs.h>
#include <data-server/views/view_document_links.h>

#include <algorithm>

namespace ostra {

namespace {

// Turns view events into matching changes of the painter, display format, tool bars and window,
// reached through the links and window interfaces given to the constructor. The position is kept
// here, counted from 0, and pushed outward, while the mouse mode is stored by the owner and read
// back from it. Bars, dialogs and editors may be null and are tested before use. A geometry change
// re-centres the position and reloads the display state; image and colour changes copy the channel
// colours under the document lock. The status refresh follows the current operation and has the
// bars' buttons worked out again once it has ended.
std::int32_t Clamped(std::int32_t value, std::int32_t count) {
    // The upper bound never drops below 0, because std::clamp requires a low bound that is not
    // above the high one. With count 5 the value 9 becomes 4 and -2 becomes 0; with count 0 every
    // value becomes 0.
    return std::clamp(value, 0, std::max(0, count - 1));
}

} // namespace

// Both references are kept but not owned, so the links and the window must outlive this object.
CRecordingViewState::CRecordingViewState(CViewDocumentLinks& links, IRecordingViewWindow& window)
    : m_links(links), m_window(window) {}

std::int32_t CRecordingViewState::GetTimeCount() const {
    return m_links.ImageInfo().GetTimePoints();
}

std::int32_t CRecordingViewState::GetPlaneSliderCount() const {
    const IViewImageInfo& info = m_links.ImageInfo();
    // A result of 1 makes the slice bar's plane range 1 to 1 and the animation length equal to the
    // time count.
    return info.IsXzImage() || info.IsXzTimeSeries() ? 1 : info.GetPlanes();
}

void CRecordingViewState::SetPosition(std::int32_t, std::int32_t time, std::int32_t plane,
                                      std::int32_t line, std::int32_t column) {
    const IViewImageInfo& info = m_links.ImageInfo();
    m_position.time = Clamped(time, info.GetTimePoints());
    m_position.plane = Clamped(plane, info.GetPlanes());
    m_position.line = Clamped(line, info.GetLines());
    m_position.column = Clamped(column, info.GetSamples());
    // The painter's indices and the cut centre take the clamped values, counted from 0, before the
    // redraw at the end draws with them.
    IPainterIndices& indices = m_links.Indices();
    indices.SetTimeIndex(m_position.time);
    indices.SetPlaneIndex(m_position.plane);
    indices.SetLineIndex(m_position.line);
    indices.SetColumnIndex(m_position.column);
    IPainterZoom& cut = m_links.CutPlane();
    cut.SetCutCentreColumn(m_position.column);
    cut.SetCutCentreLine(m_position.line);
    cut.SetCutCentrePlane(m_position.plane);
    const RecordingViewReferences& refs = m_links.Refs();
    // The slice bar counts from 1, so time 0 is shown as 1.
    if (refs.sliceBar) {
        refs.sliceBar->SetTimeIndex(m_position.time + 1, true);
        refs.sliceBar->SetPlaneIndex(m_position.plane + 1, true);
    }
    // Time is the outer count of the animation: with 10 planes, time 2 and plane 3 give index 23.
    if (refs.animateDialog)
        refs.animateDialog->SetCurrentIndex(m_position.time * GetPlaneSliderCount() +
                                            m_position.plane);
    // RedrawNow draws at once, so the surfaces have to be invalidated before it.
    m_links.Draw().InvalidateSurfaces();
    m_window.RedrawNow();
}

std::int32_t CRecordingViewState::GetMouseMode() const {
    // Without an owner the mode reads as 0 (kNone), and SetMouseMode then has nowhere to store
    // another.
    return m_links.Owner() ? m_links.Owner()->GetMouseMode() : 0;
}

// Releases what the modes other than the new one hold, tells the edit pipes when their mode is
// left, then stores the mode in the owner. Setting the current mode again still runs the bar
// updates.
void CRecordingViewState::SetMouseMode(std::int32_t mode) {
    const RecordingViewReferences& refs = m_links.Refs();
    // Read before the owner is told, since the owner holds the only copy and the tests below need
    // the mode being left.
    const std::int32_t old = GetMouseMode();
    if (mode != MouseMode::kTools) {
        for (CToolStripDialogBar* bar :
             {static_cast<CToolStripDialogBar*>(refs.meanOfRoiBar),
              static_cast<CToolStripDialogBar*>(refs.meanOfLineBar),
              static_cast<CToolStripDialogBar*>(refs.intensityProfileBar)})
            if (bar)
                bar->UncheckAllTools();
        if (refs.overlayBar)
            refs.overlayBar->UncheckAllTools();
        // The overlay tool is kept only in modes 1 and 4: mode 1 skips this block and fails the
        // test in the next, and mode 4 does the reverse. Mode 0 resets it in both.
        if (mode != MouseMode::kProfileTools)
            m_window.SetOverlayTool(0);
    }
    if (mode != MouseMode::kProfileTools) {
        for (CToolStripDialogBar* bar : {static_cast<CToolStripDialogBar*>(refs.profileBar),
                                         static_cast<CToolStripDialogBar*>(refs.linscanXyBar)})
            if (bar)
                bar->UncheckAllTools();
        if (refs.topographyBar)
            refs.topographyBar->UncheckAllTools();
        if (mode != MouseMode::kTools)
            m_window.SetOverlayTool(0);
    }
    if (mode != MouseMode::kOrthoPoint && refs.orthoBar)
        refs.orthoBar->SetMouseSelection(false);
    // The check is cleared before the command is posted, so the handler runs with crop already
    // off. Without the IsCropChecked test, each switch to a non-crop mode would post the command.
    if (mode != MouseMode::kCrop && refs.selectBar && refs.selectBar->IsCropChecked()) {
        refs.selectBar->SetCropCheck(false);
        m_window.PostCommandToView(SelectBarButton::kCrop);
    }
    if (refs.zoomBar)
        refs.zoomBar->SetMouseZoom(mode == MouseMode::kZoom);
    // Zooming leaves both overlay edit modes as they are; another mode turns on at most its own
    // and turns the other off. The pipes below are told of leaving mode 6 or 7 even when the new
    // mode is zoom.
    if (mode != MouseMode::kZoom) {
        m_links.Overlay().SetEditMode(OverlayEditMode::kRoi, mode == MouseMode::kRoiEdit);
        m_links.Overlay().SetEditMode(OverlayEditMode::kPosition, mode == MouseMode::kPositionEdit);
    }
    if (old == MouseMode::kRoiEdit && mode != MouseMode::kRoiEdit)
        (void)m_window.OverlayEditPipeA().OnRoiEditEnded();
    if (old == MouseMode::kPositionEdit && mode != MouseMode::kPositionEdit)
        (void)m_window.OverlayEditPipeB().OnPositionsChanged();
    if (IRecordingViewOwner* owner = m_links.Owner())
        owner->SetMouseMode(mode);
    // True only when region editing starts or ends: 0 to 6 and 6 to 2 redraw with the background
    // erased, 6 to 6 and 2 to 7 do not.
    if ((old == MouseMode::kRoiEdit) != (mode == MouseMode::kRoiEdit))
        m_window.InvalidateWindow(true);
}

void CRecordingViewState::OnMouseAction(MouseAction action, bool leftButton) {
    // In mode 7 the position is taken before the event is fired, on a press or a drag; a release
    // or a move without the button takes nothing.
    if (GetMouseMode() == MouseMode::kPositionEdit &&
        (action == MouseAction::Press || (action == MouseAction::Move && leftButton)))
        (void)m_window.OverlayEditPipeB().TakeSelectedPosition();
    std::int32_t event = 0;
    switch (action) {
    case MouseAction::Press:
        event = ImageWindowEvent::kLeftButtonDown;
        break;
    case MouseAction::Release:
        event = ImageWindowEvent::kLeftButtonUp;
        break;
    case MouseAction::Move:
        // Only a move depends on the button here: 201 with it down, 202 without. Press and release
        // give 203 and 204 whatever leftButton says.
        event = leftButton ? ImageWindowEvent::kMoveWithLeftButton
                           : ImageWindowEvent::kMoveWithoutButton;
        break;
    }
    IRecordingViewOwner* owner = m_links.Owner();
    if (owner && owner->IsImageWindowEventEnabled(event))
        (void)m_window.MouseEventPipe().FireEventLong(event, 0);
}

void CRecordingViewState::CopyChannelColors() {
    const CChannelsDialogBar* channels = m_links.Refs().channelsBar;
    CChannelColorSelectModel* control = channels ? channels->Control() : nullptr;
    // Without the bar or its control the display format keeps its colours and mono flag.
    if (!control)
        return;
    // The loop follows the control's channel count, not the image's, so a caller adapting to a new
    // image sets that count first.
    for (int i = 0; i < control->ChannelCount(); ++i)
        (void)m_links.DisplayKind().SetChannelValue(
            i, static_cast<std::int32_t>(control->GetChannelColor(i)));
    m_links.DisplayKind().SetMono(control->IsMono());
}

void CRecordingViewState::OnChannelColorsChanged() {
    // The lock is released by hand, so an early return added before UnlockDocument would leave the
    // document locked.
    m_links.LockDocument();
    if (m_links.Refs().channelsBar) {
        CopyChannelColors();
        m_links.Draw().InvalidateSurfaces();
        if (m_links.Refs().lutEditor)
            m_links.Refs().lutEditor->RefreshChannelData();
        m_window.InvalidateWindow(false);
    }
    m_links.UnlockDocument();
}

// Carries the aspect ratio from the image information to the display format and the bar, the
// opposite direction to OnAspectRatioChanged.
void CRecordingViewState::RefreshDisplayState() {
    (void)m_links.UpdateAnimationState();
    m_links.Overlay().SetEditMode(OverlayEditMode::kRoi, false);
    m_links.Overlay().SetEditMode(OverlayEditMode::kPosition, false);
    const IViewImageInfo& info = m_links.ImageInfo();
    const RecordingViewReferences& refs = m_links.Refs();
    // The x-z kinds are tested first and use the z ratio; an image that is neither x-z nor a
    // line-scan time series changes no ratio.
    if (info.IsXzImage() || info.IsXzTimeSeries()) {
        const double ratio = info.GetAspectXz();
        m_links.DisplayKind().SetAspectZ(ratio);
        if (refs.aspectXzBar)
            refs.aspectXzBar->SetRatio(ratio);
    } else if (info.IsLineScanTimeSeries()) {
        const double ratio = info.GetAspectXt();
        m_links.DisplayKind().SetAspectT(ratio);
        if (refs.aspectXtBar)
            refs.aspectXtBar->SetRatio(ratio);
    }
}

// The bar is the source here: its ratio goes into the image information and the display format.
// Without a matching image kind and its bar, nothing is stored or redrawn.
void CRecordingViewState::OnAspectRatioChanged() {
    IViewImageInfo& info = m_links.ImageInfo();
    const RecordingViewReferences& refs = m_links.Refs();
    if ((info.IsXzImage() || info.IsXzTimeSeries()) && refs.aspectXzBar) {
        const double ratio = refs.aspectXzBar->GetRatio();
        (void)info.SetAspectXz(ratio);
        m_links.DisplayKind().SetAspectZ(ratio);
    } else if (info.IsLineScanTimeSeries() && refs.aspectXtBar) {
        const double ratio = refs.aspectXtBar->GetRatio();
        (void)info.SetAspectXt(ratio);
        m_links.DisplayKind().SetAspectT(ratio);
    } else {
        return;
    }
    m_links.Draw().InvalidateSurfaces();
    // The ratio changes the image's shape on screen, so the layout is worked out before the window
    // is repainted.
    m_window.RecalculateLayout();
    m_window.InvalidateWindow(true);
}

void CRecordingViewState::OnGeometryChanged() {
    const std::int32_t planes = GetPlaneSliderCount();
    const std::int32_t times = GetTimeCount();
    // The middle slice, or the lower of the two middle ones: 10 planes give 4, shown as 5 on the
    // slice bar. A count of 0 gives -1 / 2, which integer division truncates to 0.
    m_position.plane = (planes - 1) / 2;
    m_position.time = (times - 1) / 2;
    const RecordingViewReferences& refs = m_links.Refs();
    if (CSliceDialogBar* slice = refs.sliceBar) {
        // The ranges come before the indices, so that each index is set against the new range and
        // not the previous image's.
        slice->SetTimeRange(1, times);
        slice->SetPlaneRange(1, planes);
        slice->SetTimeIndex(m_position.time + 1, true);
        slice->SetPlaneIndex(m_position.plane + 1, true);
    }
    if (CAnimateDialog* animate = refs.animateDialog) {
        // With 5 times and 10 planes the dialog gets 50 slices and index 2 * 10 + 4 = 24, in the
        // same order as SetPosition uses.
        animate->SetSliceCount(times * planes);
        animate->SetCurrentIndex(m_position.time * planes + m_position.plane);
    }
    m_window.ShowDisplayBars();
    RefreshDisplayState();
    IPainterIndices& indices = m_links.Indices();
    // Line and column restart at 0, unlike plane and time, which start in the middle.
    m_position.column = 0;
    m_position.line = 0;
    indices.SetColumnIndex(0);
    indices.SetLineIndex(0);
    indices.SetPlaneIndex(m_position.plane);
    indices.SetTimeIndex(m_position.time);
    m_links.Draw().InvalidateSurfaces();
    if (refs.channelsBar)
        refs.channelsBar->RequestLayout();
    m_window.PostCommandToView(kRefreshReadoutCommand);
}

void CRecordingViewState::OnImageChanged() {
    m_links.LockDocument();
    const RecordingViewReferences& refs = m_links.Refs();
    const std::int32_t channels = m_links.ImageInfo().GetChannels();
    // When the source is the same as the image, the bars keep their channel counts, but the
    // colours are still copied.
    const bool same = m_links.IsSourceSameAsImage();
    if (!same && refs.colocalisationBar)
        refs.colocalisationBar->SetChannelCount(channels);
    if (CChannelsDialogBar* bar = refs.channelsBar) {
        // The count is set before the copy: going from 2 to 3 channels, the copy would otherwise
        // stop after the second.
        if (!same && bar->Control())
            bar->Control()->SetChannelCount(channels);
        CopyChannelColors();
        bar->RequestLayout();
    }
    // Splitting is offered from two channels up.
    if (refs.displayBar)
        (void)refs.displayBar->EnableButton(DisplayBarButton::kSplit, channels > 1);
    m_links.UnlockDocument();
}

// The colour step takes the document lock itself; without a channels bar it changes nothing.
void CRecordingViewState::OnImageDataReset() {
    m_window.ShowDisplayBars();
    OnChannelColorsChanged();
    if (m_links.Refs().channelsBar)
        m_links.Refs().channelsBar->RequestLayout();
}

// Fills the bars from the image and the display format, except that the channel colours go the
// other way, from the channels bar into the format.
void CRecordingViewState::SetUpBars() {
    const RecordingViewReferences& refs = m_links.Refs();
    const std::int32_t channels = m_links.ImageInfo().GetChannels();
    if (CChannelsDialogBar* bar = refs.channelsBar; bar && bar->Control()) {
        bar->Control()->SetChannelCount(channels);
        CopyChannelColors();
    }
    if (refs.colocalisationBar)
        refs.colocalisationBar->SetChannelCount(channels);
    if (refs.zoomBar) {
        refs.zoomBar->SetZoomStep(m_links.DisplayKind().GetZoomExponent());
        (void)refs.zoomBar->SetAuto(m_links.DisplayKind().GetFitFlag() != 0);
    }
    if (CSliceDialogBar* slice = refs.sliceBar) {
        const std::int32_t times = GetTimeCount();
        const std::int32_t planes = GetPlaneSliderCount();
        slice->SetTimeRange(1, times);
        slice->SetPlaneRange(1, planes);
        // A slider with a single step is disabled, as the plane slider of an x-z image is.
        slice->SetTimeEnabled(times > 1);
        slice->SetPlaneEnabled(planes > 1);
    }
    LogFont font;
    // The overlay bar keeps its font when the overlay supplies none.
    if (refs.overlayBar && m_links.Overlay().GetFont(font))
        refs.overlayBar->SetFont(font);
}

void CRecordingViewState::StopCurrentOperation() {
    IRecordingViewOwner* owner = m_links.Owner();
    CSharedObjectThread* operation = owner ? owner->GetCurrentOperation() : nullptr;
    if (!operation)
        return;
    // Held while it is asked: an operation that ends meanwhile is not freed under the call.
    operation->AddRef();
    (void)operation->RequestStop();
    // Balances the AddRef above. GetCurrentOperation adds no reference, so a further Release would
    // drop one that belongs to another holder.
    operation->Release();
}

std::string CRecordingViewState::BuildStatusText() {
    StatusTextInput in;
    in.zoomFactor = m_window.ZoomFactor();
    in.fit = m_links.DisplayKind().GetFitFlag() != 0;
    // Without a palette editor the name keeps its default in the input.
    if (m_links.Refs().paletteEditor)
        in.paletteName = m_links.Refs().paletteEditor->GetCurrentPaletteName();
    in.intensityText = m_window.IntensityText();
    // The qualifier is needed because the member of the same name hides the free function inside
    // the class.
    return ostra::BuildStatusText(m_links.Commands(), m_links.ImageInfo(), in);
}

void CRecordingViewState::RefreshStatus() {
    IRecordingViewOwner* owner = m_links.Owner();
    CSharedObjectThread* operation = owner ? owner->GetCurrentOperation() : nullptr;
    std::optional<OperationStatus> status;
    // The reference is held to the end of the refresh, because OnScanProgress and IsRunning use
    // the operation after its status has been read. A return added in between would have to
    // release it.
    if (operation) {
        operation->AddRef();
        status = ReadOperationStatus(*operation);
    }
    // The description is built only when there is no operation or it has finished; while one is
    // under way Tick gets an empty string.
    const bool needsDescription = !status || status->finished;
    const CStatusRefresh::Result result =
        m_refresh.Tick(status, needsDescription ? BuildStatusText() : std::string());
    if (CRecordingViewStatusBarModel* bar = m_links.Refs().statusBar) {
        const StatusLineValues& s = result.status;
        bar->SetStatus(s.stateA, s.cancellable, s.busy, s.textId, s.messageId, s.progress, s.text);
    }
    switch (result.notice) {
    case CStatusRefresh::ScanNotice::None:
        break;
    case CStatusRefresh::ScanNotice::Progress:
        m_window.OnScanProgress(operation);
        break;
    case CStatusRefresh::ScanNotice::Ended:
        // Null tells the view that no scan is in progress any more.
        m_window.OnScanProgress(nullptr);
        // The bars' buttons that a running operation disables (slice, crop, reuse, the
        // calculations) are worked out again now that it has ended: the image may have been
        // reset while its thread still ran.
        m_window.ShowDisplayBars();
        break;
    }
    // Buttons last worked out while the operation's thread ran are worked out again by the first
    // refresh that finds it ended, whatever this refresh saw of its run: the scan may have ended
    // before the view's first refresh, or its thread may outlast the end it told.
    if (m_barsWhileRunning && !(operation && operation->IsRunning())) {
        // Cleared before the call, so that a value stored through NoteBarsWorkedOut while the bars
        // are shown is not overwritten.
        m_barsWhileRunning = false;
        m_window.ShowDisplayBars();
    }
    if (operation)
        operation->Release();
}

} // namespace ostra
