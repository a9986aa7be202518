// The plain image view.
#include <data-server/views/ui/recording_image_view.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/image_placement.h>
#include <data-server/views/scan_progress_redraw.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QPainter>

#include <cmath>

namespace ostra {

namespace {

// The window types this view serves until their own views exist.
constexpr std::int32_t kImageViewTypes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 24};

} // namespace

void RegisterRecordingImageViews() {
    for (const std::int32_t type : kImageViewTypes)
        CRecordingViewFactory::Instance().Register(
            type, [](std::int32_t t, QWidget* parent) -> CRecordingView* {
                return new CRecordingImageView(t, parent);
            });
}

CRecordingImageView::CRecordingImageView(std::int32_t windowType, QWidget* parent)
    : CRecordingViewWithOverlay(windowType, parent), m_barStandIn(windowType) {}

bool CRecordingImageView::OnCommand(std::int32_t id, std::int32_t notification) {
    if (m_barStandIn.OnCommand(Links().Refs(), id)) {
        update();
        return true;
    }
    return CRecordingViewWithOverlay::OnCommand(id, notification);
}

void CRecordingImageView::AfterBarsShown() {
    if (const auto bar = m_barStandIn.Bar()) {
        (void)Links().ShowDialogBar(*bar, true);
        m_barStandIn.Update(Links().Refs(), {Links().ImageInfo().GetChannels(),
                                             Links().ImageInfo().GetPlanes(), GetTimeCount()});
    }
}

void CRecordingImageView::HideDisplayBars() {
    CRecordingViewWithOverlay::HideDisplayBars();
    if (const auto bar = m_barStandIn.Bar())
        (void)Links().ShowDialogBar(*bar, false);
}

bool CRecordingImageView::GetContentSize(ClipRect& content) {
    return Links().Draw().GetZoomedExtent(content);
}

bool CRecordingImageView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    ClipRect size;
    // Without a content size or with an empty target nothing is painted, and the display kind has
    // not been touched yet.
    if (!GetContentSize(size) || rect.isEmpty())
        return false;
    ImagePlacementInput in;
    in.width = RectWidth(size);
    in.height = RectHeight(size);
    in.area = ToClip(rect);
    in.fit = true;
    const QRect image = ToQRect(PlaceImageRect(in));
    // Fitted for this drawing only.
    IPainterDisplayKind& kind = Links().DisplayKind();
    // The flag belongs to the display kind that the view on screen uses too. It is put back after
    // the drawing whether or not that succeeded, so no return may be added in between.
    const std::int32_t fit = kind.GetFitFlag();
    kind.SetFitFlag(1);
    const bool drawn = DrawImage(painter, rect, image);
    kind.SetFitFlag(fit);
    return drawn;
}

bool CRecordingImageView::VoxelAt(const QPoint& point, ImageVoxel& voxel) const {
    // The link accessors used here are not const, while this query is; the cast bridges the two.
    auto& links = const_cast<CViewDocumentLinks&>(Links());
    CImageContainer* container = links.GetImageContainer();
    if (!container || !ToQRect(ImageRect()).contains(point))
        return false;
    std::int32_t sample = 0, line = 0, plane = 0, time = 0;
    if (!links.Draw().WindowPointToIndices({point.x(), point.y()}, sample, line, plane, time))
        return false;
    const ImageDimensions d = container->GetDimensions();
    // The mapping can succeed and still give indices beyond the image, so samples and lines are
    // checked here against the container's size. The voxel is written only after every check has
    // passed.
    if (sample < 0 || line < 0 || sample >= static_cast<std::int32_t>(d.samples) ||
        line >= static_cast<std::int32_t>(d.lines))
        return false;
    // Without a painter the voxel names channel 0.
    voxel = {links.Painter() ? links.Painter()->GetFormat().m_singleChannel : 0, time, plane, line,
             sample};
    return true;
}

QRect CRecordingImageView::BandRectIn(const RedrawBand& band, const ClipRect& image) {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!painter || !container)
        return {};
    const std::int32_t samples = Links().ImageInfo().GetSamples();
    const auto first = static_cast<std::int32_t>(band.first);
    const auto last = static_cast<std::int32_t>(band.last);
    const auto time = static_cast<std::int32_t>(band.time);
    const bool lines = band.kind == RedrawBand::Kind::kLines;
    const std::int32_t plane = lines ? static_cast<std::int32_t>(band.plane) : first;
    const std::int32_t endPlane = lines ? plane : last;
    IntPoint from;
    IntPoint to;
    if (!painter->IndicesToWindowPoint(0, lines ? first : 0, plane, time, from, container, image,
                                       true) ||
        !painter->IndicesToWindowPoint(samples, lines ? last : 1, endPlane, time, to, container,
                                       image, true))
        return {};
    // The two mapped corners may come in either order, so they are sorted first. Corners (100, 40)
    // and (20, 60) give 20 to 100 across and 40 to 60 down, and the margin below makes that 19 to
    // 101 and 39 to 61.
    const QRect covered(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                        QPoint(std::max(from.x, to.x), std::max(from.y, to.y)));
    // A pixel on each side: the band's edges round either way on a zoomed picture.
    return covered.adjusted(-1, -1, 1, 1);
}

} // namespace ostra
