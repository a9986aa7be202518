// The mean-of-ROIs display's image pane.
#include <data-server/analysis/ui/mean_of_roi_view_xy.h>

#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

namespace ostra {

namespace {

constexpr std::int32_t kMeanOfRoiWindowType = 17;
constexpr std::int32_t kRegionWord = 0x00A0;
constexpr std::int32_t kSectionRegionWord = 0x20A1;
constexpr std::int32_t kRegionKind = 0xA0;
constexpr std::int32_t kRestartCommand = 1261;
// The painter's read-and-clear flag of a changed element.
constexpr std::int32_t kElementChanged = 4;

namespace Bar = MeanOfRoiBarId;

// The overlay tool of each of the bar's tool buttons, in the order they are asked.
struct ToolMode {
    int (CMeanOfRoiDialogBar::*checked)() const;
    std::int32_t mode;
};
constexpr ToolMode kToolModes[] = {
    {&CMeanOfRoiDialogBar::IsSelectionTool, OverlayMode::kSelect},
    {&CMeanOfRoiDialogBar::IsClosedPolylineTool, OverlayMode::kClosedPolyline},
    {&CMeanOfRoiDialogBar::IsEllipseTool, OverlayMode::kEllipse},
    {&CMeanOfRoiDialogBar::IsClosedFreeShapeTool, OverlayMode::kClosedBezier},
    {&CMeanOfRoiDialogBar::IsCircleTool, OverlayMode::kCircle},
    {&CMeanOfRoiDialogBar::IsRectangleTool, OverlayMode::kRectangle},
};

} // namespace

CMeanOfRoiViewXY::CMeanOfRoiViewXY(QWidget* parent)
    : CRecordingViewXY(kMeanOfRoiWindowType, parent) {}

CMeanOfRoiDialogBar* CMeanOfRoiViewXY::Bar() const {
    return const_cast<CMeanOfRoiViewXY*>(this)->Links().Refs().meanOfRoiBar;
}

QWidget* CMeanOfRoiViewXY::Display() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<CMultiPaneRecordingView*>(w))
            return w;
    return nullptr;
}

void CMeanOfRoiViewXY::ApplyDisplayKind() {
    const bool section = Links().ImageInfo().IsXzImage();
    (void)Links().DisplayKind().SetPreset(
        DisplayKindPresetOfWord(section ? kSectionRegionWord : kRegionWord));
    Links().Overlay().ShowOverlays(true);
}

void CMeanOfRoiViewXY::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    (void)MeanOfRoiRegions(Links(), true);
    ApplyDisplayKind();
}

void CMeanOfRoiViewXY::RefreshDisplayState() {
    CRecordingViewXY::RefreshDisplayState();
    (void)MeanOfRoiRegions(Links(), true);
    ApplyDisplayKind();
    Links().Draw().InvalidateSurfaces();
}

bool CMeanOfRoiViewXY::SelectTile(std::uint32_t) {
    // The one tile shows the region kind, whichever kind another view left in the painter.
    ApplyDisplayKind();
    ApplyDisplayIndices();
    return true;
}

void CMeanOfRoiViewXY::ApplyTool() {
    std::int32_t mode = OverlayMode::kNone;
    if (const CMeanOfRoiDialogBar* bar = Bar())
        for (const ToolMode& tool : kToolModes)
            if ((bar->*tool.checked)()) {
                mode = tool.mode;
                break;
            }
    ApplyDisplayKind();
    SetOverlayTool(mode);
    // A grab would take the next click anywhere in the frame, the bar's buttons too.
    if (mouseGrabber() == this)
        releaseMouse();
    (void)InvalidateOverlayChanges();
    update();
    SetMouseMode(MouseMode::kTools);
}

void CMeanOfRoiViewXY::ApplyThresholds() {
    const CMeanOfRoiDialogBar* bar = Bar();
    if (!bar)
        return;
    IPainterOptionsC& options = Links().OptionsC();
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    for (std::int32_t c = 0; c < channels; ++c) {
        (void)options.SetChannelLowerThreshold(c, bar->GetLowThreshold(std::uint32_t(c)));
        (void)options.SetChannelUpperThreshold(c, bar->GetHighThreshold(std::uint32_t(c)));
    }
    Links().Draw().InvalidateSurfaces();
    update();
}

void CMeanOfRoiViewXY::ApplyThresholdColors() {
    // The threshold classes' markers: 255 below the window, 254 above it.
    if (const CMeanOfRoiDialogBar* bar = Bar()) {
        Links().OptionsC().SetStatisticsMarker255(bar->ThresholdLowColor());
        Links().OptionsC().SetStatisticsMarker254(bar->ThresholdHighColor());
    }
    Links().Draw().InvalidateSurfaces();
    update();
}

void CMeanOfRoiViewXY::PrepareThresholdDisplay() {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    const CMeanOfRoiDialogBar* bar = Bar();
    if (!painter || !container || !bar || Links().Draw().IsCurrentSurfaceValid())
        return;
    ApplyDisplayKind();
    const auto channel = std::int32_t(bar->Thresholds().CurrentChannel());
    if (channel < Links().ImageInfo().GetChannels())
        (void)BuildThresholdClassImage(painter->GetWorkBufferForKind(kRegionKind),
                                       &painter->GetFormat(), container, channel, true);
}

bool CMeanOfRoiViewXY::UpdateOverlayState() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    CMeanOfRoiDialogBar* bar = Bar();
    // The regions' change flag is read and cleared once: by the bar, which shows the regions
    // again, and here without a bar.
    CVectorOverlayModel* regions = MeanOfRoiRegions(Links(), false);
    const bool changed = regions ? regions->ReadFlag(OverlayFlag::kChanged, false)
                                 : overlay.ReadChangeFlag(kElementChanged);
    if (bar)
        bar->OnRoiModelChanged();
    else if (regions)
        (void)regions->ReadFlag(OverlayFlag::kChanged, true);
    // A region being drawn is measured once it is finished: the measurement lays the display out
    // anew (the first region brings the diagram and table panes), which would move the image
    // under the pointer while the region is drawn.
    m_regionsChanged = m_regionsChanged || changed;
    if (m_regionsChanged && !GestureRunning()) {
        m_regionsChanged = false;
        if (QWidget* display = Display())
            QCoreApplication::postEvent(display, new CFrameCommandEvent(kRestartCommand));
    }
    if (overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection) && bar) {
        (void)bar->SelectSelectionTool();
        SetOverlayTool(OverlayMode::kSelect);
    }
    return InvalidateOverlayChanges();
}

bool CMeanOfRoiViewXY::GestureRunning() const {
    return QApplication::mouseButtons() != Qt::NoButton || mouseGrabber() == this;
}

void CMeanOfRoiViewXY::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseReleaseEvent(e);
    // A gesture that ended without a change of its own still hands on what changed during it.
    if (m_regionsChanged)
        (void)UpdateOverlayState();
}

void CMeanOfRoiViewXY::OnDraw(QPainter& painter) {
    LockDocument();
    ApplyDisplayKind();
    PrepareThresholdDisplay();
    CRecordingViewXY::OnDraw(painter);
    UnlockDocument();
}

bool CMeanOfRoiViewXY::DrawIntoDC(QPainter& painter, const QRect& rect) {
    LockDocument();
    ApplyDisplayKind();
    PrepareThresholdDisplay();
    const bool drawn = CRecordingViewXY::DrawIntoDC(painter, rect);
    UnlockDocument();
    return drawn;
}

bool CMeanOfRoiViewXY::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                 double scaleX, double scaleY) {
    ApplyDisplayKind();
    PrepareThresholdDisplay();
    if (tile != 0 || !IsRecordedPicture(painter))
        return CRecordingViewXY::PrintTile(painter, tile, origin, scaleX, scaleY);
    // Pictures hold the pane as its bitmap, stretched with its aspect kept.
    return DrawPaneBitmap(painter, *this, origin);
}

} // namespace ostra
