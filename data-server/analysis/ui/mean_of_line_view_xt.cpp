// The mean-of-line display's x-t pane.
#include <data-server/analysis/ui/mean_of_line_view_xt.h>

#include <data-server/analysis/mean_of_line_request.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/views/painter_display_kind.h>

namespace ostra {

namespace {

// Shows the recording's x-t image with the samples outside the bar's thresholds marked in two
// colours. The bar is looked up through the document links on each call and may be missing, so the
// tool queries and the mask build return early without it. PrepareThresholdMask carries the
// thresholds into the painter and fills its class mask, which the base class then draws. Drawing
// on screen rebuilds the mask only while the current surface is invalid, whereas DrawIntoDC and
// PrepareForPrint rebuild it on every call.
constexpr std::int32_t kMeanOfLineWindowType = 19;
// The display kind of the x-t format word: the threshold-class mask over the image.
constexpr std::int32_t kThresholdMaskKind = 0xB0;

} // namespace

CMeanOfLineViewXT::CMeanOfLineViewXT(QWidget* parent)
    : CRegionViewXT(kMeanOfLineWindowType, kMeanOfLineDisplayKind, kMeanOfLineRegionKind,
                    MeanOfLineCommand::kRegionFromOverlay, parent) {}

CMeanOfLineDialogBar* CMeanOfLineViewXT::Bar() const {
    return const_cast<CMeanOfLineViewXT*>(this)->Links().Refs().meanOfLineBar;
}

// An empty result means there is no bar, while BarTool::None means there is one with neither
// button checked. The first tool wins if both report checked.
std::optional<CRegionViewXT::BarTool> CMeanOfLineViewXT::CheckedTool() const {
    const CMeanOfLineDialogBar* bar = Bar();
    if (!bar)
        return std::nullopt;
    if (bar->IsFirstToolChecked())
        return BarTool::Selection;
    return bar->IsSecondToolChecked() ? BarTool::Rectangle : BarTool::None;
}

std::optional<bool> CMeanOfLineViewXT::SelectionChecked() const {
    const CMeanOfLineDialogBar* bar = Bar();
    return bar ? std::optional<bool>(bar->IsFirstToolChecked() != 0) : std::nullopt;
}

// The return value tells only that a bar was there; what the bar answers to the selection is
// dropped.
bool CMeanOfLineViewXT::CheckTool(BarTool tool) {
    CMeanOfLineDialogBar* bar = Bar();
    if (!bar)
        return false;
    (void)(tool == BarTool::Selection ? bar->SelectFirstTool() : bar->SelectSecondTool());
    return true;
}

void CMeanOfLineViewXT::ApplyThresholdColors() {
    // The threshold classes' markers: 255 below the window, 254 above it.
    if (const CMeanOfLineDialogBar* bar = Bar()) {
        Links().OptionsC().SetStatisticsMarker255(bar->ThresholdLowColor());
        Links().OptionsC().SetStatisticsMarker254(bar->ThresholdHighColor());
    }
    // OnDraw rebuilds the mask only for an invalid surface, so without this the next paint would
    // keep the old one.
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
    // The bar's channel can lie beyond the image's: channel 2 with two channels (0 and 1) stops
    // here, after the thresholds were already handed to the painter.
    if (!mask || channel >= channels)
        return false;
    // The document stays locked while the container's samples are classified; both outcomes of the
    // build pass the unlock.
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
    CRegionViewXT::OnDraw(painter);
}

bool CMeanOfLineViewXT::DrawIntoDC(QPainter& painter, const QRect& rect) {
    (void)PrepareThresholdMask();
    return CRegionViewXT::DrawIntoDC(painter, rect);
}

void CMeanOfLineViewXT::PrepareForPrint() {
    (void)PrepareThresholdMask();
}

} // namespace ostra
