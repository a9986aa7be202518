// The mean-of-line display's x-t pane.
#include <data-server/analysis/ui/mean_of_line_view_xt.h>

#include <data-server/analysis/mean_of_line_request.h>
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace ostra {

namespace {

constexpr std::int32_t kMeanOfLineWindowType = 19;
constexpr std::int32_t kMeanOfLineViewXtSelectionTool = 1;
constexpr std::int32_t kMeanOfLineViewXtNoTool = 0;
// The painter's read-and-clear flag of a changed element.
constexpr std::int32_t kMeanOfLineViewXtElementChanged = 4;
// The display kind of the x-t format word: the threshold-class mask over the image.
constexpr std::int32_t kThresholdMaskKind = 0xB0;

} // namespace

CMeanOfLineViewXT::CMeanOfLineViewXT(QWidget* parent)
    : CRecordingViewXT(kMeanOfLineWindowType, parent) {}

CMeanOfLineDialogBar* CMeanOfLineViewXT::Bar() const {
    return const_cast<CMeanOfLineViewXT*>(this)->Links().Refs().meanOfLineBar;
}

QWidget* CMeanOfLineViewXT::Display() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<CMultiPaneRecordingView*>(w))
            return w;
    return nullptr;
}

void CMeanOfLineViewXT::ApplyDisplayKind() {
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(kMeanOfLineDisplayKind));
    Links().Overlay().ShowOverlays(true);
}

bool CMeanOfLineViewXT::SelectTile(std::uint32_t) {
    ApplyDisplayKind();
    return true;
}

void CMeanOfLineViewXT::OnInitialUpdate() {
    CRecordingViewXT::OnInitialUpdate();
    ApplyDisplayKind();
    SetOverlayTool(kMeanOfLineRegionKind);
    if (CMeanOfLineDialogBar* bar = Bar())
        (void)bar->SelectSecondTool();
    SetMouseMode(MouseMode::kTools);
}

void CMeanOfLineViewXT::ApplyTool() {
    if (const CMeanOfLineDialogBar* bar = Bar()) {
        if (bar->IsFirstToolChecked())
            SetOverlayTool(kMeanOfLineViewXtSelectionTool);
        else if (bar->IsSecondToolChecked())
            SetOverlayTool(kMeanOfLineRegionKind);
        else
            SetOverlayTool(kMeanOfLineViewXtNoTool);
    }
    RedrawOverlay();
    SetMouseMode(MouseMode::kTools);
}

void CMeanOfLineViewXT::ApplyThresholdColors() {
    // The threshold classes' markers: 255 below the window, 254 above it.
    if (const CMeanOfLineDialogBar* bar = Bar()) {
        Links().OptionsC().SetStatisticsMarker255(bar->ThresholdLowColor());
        Links().OptionsC().SetStatisticsMarker254(bar->ThresholdHighColor());
    }
    Links().Draw().InvalidateSurfaces();
    update();
}

bool CMeanOfLineViewXT::PrepareThresholdMask() {
    const CMeanOfLineDialogBar* bar = Bar();
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!bar || !painter || !container)
        return false;
    ApplyDisplayKind();
    IPainterOptionsC& options = Links().OptionsC();
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    for (std::int32_t c = 0; c < channels; ++c) {
        (void)options.SetChannelLowerThreshold(c, bar->GetLowThreshold(std::uint32_t(c)));
        (void)options.SetChannelUpperThreshold(c, bar->GetHighThreshold(std::uint32_t(c)));
    }
    CRowBuffer* mask = painter->GetWorkBufferForKind(kThresholdMaskKind);
    const auto channel = static_cast<std::int32_t>(bar->CurrentChannel());
    if (!mask || channel >= channels)
        return false;
    LockDocument();
    const bool built =
        BuildThresholdClassImage(mask, &painter->GetFormat(), container, channel, true);
    UnlockDocument();
    if (built)
        mask->m_changed = 1;
    return built;
}

void CMeanOfLineViewXT::OnDraw(QPainter& painter) {
    ApplyDisplayKind();
    if (!Links().Draw().IsCurrentSurfaceValid())
        (void)PrepareThresholdMask();
    CRecordingViewXT::OnDraw(painter);
}

bool CMeanOfLineViewXT::DrawIntoDC(QPainter& painter, const QRect& rect) {
    (void)PrepareThresholdMask();
    return CRecordingViewXT::DrawIntoDC(painter, rect);
}

void CMeanOfLineViewXT::RedrawOverlay() {
    ApplyDisplayKind();
    // A grab would take the next click anywhere in the frame, the bar's buttons too.
    if (mouseGrabber() == this)
        releaseMouse();
    (void)InvalidateOverlayChanges();
    update();
}

bool CMeanOfLineViewXT::UpdateOverlayState() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    if (overlay.ReadChangeFlag(kMeanOfLineViewXtElementChanged))
        if (QWidget* display = Display())
            QCoreApplication::postEvent(
                display, new CFrameCommandEvent(MeanOfLineCommand::kRegionFromOverlay));
    if (overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection))
        if (CMeanOfLineDialogBar* bar = Bar()) {
            (void)bar->SelectFirstTool();
            ApplyTool();
        }
    return InvalidateOverlayChanges();
}

bool CMeanOfLineViewXT::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                  double scaleX, double scaleY) {
    (void)PrepareThresholdMask();
    if (tile != 0 || !IsRecordedPicture(painter))
        return CRecordingViewXT::PrintTile(painter, tile, origin, scaleX, scaleY);
    return DrawPaneBitmap(painter, *this, origin);
}

void CMeanOfLineViewXT::mousePressEvent(QMouseEvent* e) {
    const CMeanOfLineDialogBar* bar = Bar();
    if (e->button() == Qt::LeftButton && GetMouseMode() == MouseMode::kTools && bar &&
        !bar->IsFirstToolChecked() && TileAt(e->position().toPoint())) {
        // A new rectangle in place of the region: the overlay's tool drags it from the point.
        ApplyDisplayKind();
        Links().Overlay().RemoveAll();
        (void)InvalidateOverlayChanges();
    }
    CRecordingViewXT::mousePressEvent(e);
}

} // namespace ostra
