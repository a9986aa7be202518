// The plain recording view.
#include <data-server/recording/ui/recording_stand_in_view.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <platform/ui/print_surface.h>

#include <QImage>
#include <QPainter>

namespace ostra {

namespace {

constexpr int kDefaultSide = 512;

// A Qt rectangle as the painter's device rectangle.
ClipRect BoxOf(const QRect& r) {
    // QRect::right() is left + width - 1, so the far edges are computed from the width and height
    // to lie one past the last pixel: a 512 by 512 rectangle at the origin becomes {0, 0, 512,
    // 512}, not 511.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// Walks the factory's whole type range, both ends included, and fills only the gaps. A type that
// already has a view keeps it, so this has to run after the real views are registered.
void RegisterStandInViews() {
    CRecordingViewFactory& factory = CRecordingViewFactory::Instance();
    for (std::int32_t type = CRecordingViewFactory::kFirstType;
         type <= CRecordingViewFactory::kLastType; ++type) {
        if (!factory.IsRegistered(type))
            factory.Register(type, [](std::int32_t t, QWidget* parent) -> CRecordingView* {
                return new CRecordingStandInView(t, parent);
            });
    }
}

CRecordingStandInView::CRecordingStandInView(std::int32_t windowType, QWidget* parent)
    : CRecordingView(windowType, parent), m_barStandIn(windowType) {}

// Shows the bar that belongs to the window type, then fills it with the channel, plane and time
// counts of the current image. Types without a bar leave early, before the image information is
// read.
void CRecordingStandInView::AfterBarsShown() {
    const auto bar = m_barStandIn.Bar();
    if (!bar)
        return;
    (void)Links().ShowDialogBar(*bar, true);
    m_barStandIn.Update(Links().Refs(), {Links().ImageInfo().GetChannels(),
                                         Links().ImageInfo().GetPlanes(), GetTimeCount()});
}

bool CRecordingStandInView::OnCommand(std::int32_t id, std::int32_t notification) {
    if (m_barStandIn.OnCommand(Links().Refs(), id)) {
        update();
        return true;
    }
    return CRecordingView::OnCommand(id, notification);
}

void CRecordingStandInView::HideDisplayBars() {
    CRecordingView::HideDisplayBars();
    if (const auto bar = m_barStandIn.Bar())
        (void)Links().ShowDialogBar(*bar, false);
}

// The cast lets const methods such as VoxelAt reach the container through an accessor that is not
// const. The result can be null, and callers here test it before use.
CImageContainer* CRecordingStandInView::Container() const {
    return const_cast<CViewDocumentLinks&>(Links()).GetImageContainer();
}

QSize CRecordingStandInView::PreferredSize() {
    if (CImageContainer* container = Container()) {
        const ImageDimensions d = container->GetDimensions();
        // An image with either dimension zero counts as no image, so the view falls back to the
        // default square rather than reporting an empty size.
        if (d.samples > 0 && d.lines > 0)
            return {static_cast<int>(d.samples), static_cast<int>(d.lines)};
    }
    return {kDefaultSide, kDefaultSide};
}

void CRecordingStandInView::UpdateScrollSizes() {
    const QSize natural = PreferredSize();
    SetScrollSizes(natural.width(), natural.height());
}

bool CRecordingStandInView::DrawIntoDC(QPainter& painter, const QRect& target) {
    CImageContainer* container = Container();
    if (!container || target.isEmpty())
        return false;
    // The target serves as both painting area and image area, and the painter may reuse its cached
    // picture because no forced render is requested.
    return DrawFitted(*container, painter, target, target);
}

bool CRecordingStandInView::DrawFitted(CImageContainer& container, QPainter& painter,
                                       const QRect& client, const QRect& image, bool forceRender) {
    CImagePainter* imagePainter = Links().Painter();
    if (!imagePainter)
        return false;
    CDisplayFormat& format = imagePainter->GetFormat();
    // The container's channel colours go into the format before Draw, which renders from that
    // format.
    TakeContainerChannelColors(format, container);
    // Fitted for this drawing only: the other views of the document share the format.
    const std::int32_t fit = format.GetFitFlag();
    format.SetFitFlag(1);
    QtPainterDevice device(painter);
    const bool drawn =
        imagePainter->Draw(&container, &device, forceRender, BoxOf(client), BoxOf(image), false);
    // The result is held in a local so that the previous fit flag is put back whether or not the
    // drawing succeeded; returning straight from Draw would leave the shared format fitted for the
    // other views.
    format.SetFitFlag(fit);
    return drawn;
}

// Writes the voxel only on success; on every false return the caller's value stays untouched.
// Points outside the widget are refused before the painter is asked to convert them.
bool CRecordingStandInView::VoxelAt(const QPoint& point, ImageVoxel& voxel) const {
    CImageContainer* container = Container();
    CImagePainter* painter = Links().Painter();
    if (!container || !painter || !rect().contains(point))
        return false;
    std::int32_t sample = 0;
    std::int32_t line = 0;
    std::int32_t plane = 0;
    std::int32_t stack = 0;
    if (!painter->WindowPointToIndices(&sample, &line, &plane, &stack, {point.x(), point.y()},
                                       container, BoxOf(rect()), true))
        return false;
    const ImageDimensions d = container->GetDimensions();
    // The converted indices are checked against the image again: with 512 samples, 511 is accepted
    // while 512 and -1 are refused. The sign test comes with signed casts so that a negative index
    // is not compared as a huge unsigned number.
    if (sample < 0 || line < 0 || sample >= static_cast<std::int32_t>(d.samples) ||
        line >= static_cast<std::int32_t>(d.lines))
        return false;
    // The point gives stack, plane, line and sample, but no channel; that comes from the display
    // format's single-channel setting.
    voxel = {painter->GetFormat().m_singleChannel, stack, plane, line, sample};
    return true;
}

bool CRecordingStandInView::PrintPage(platform::PrintSurface& surface) {
    CImageContainer* container = Container();
    if (!container || !surface.isOpen())
        return false;
    const ImageDimensions d = container->GetDimensions();
    if (d.samples == 0 || d.lines == 0)
        return false;
    QSize size(static_cast<int>(d.samples), static_cast<int>(d.lines));
    // Scales up or down until one side meets the page: 1024 by 256 on a page of 2000 by 3000
    // becomes 2000 by 500.
    size.scale(surface.pageSize(), Qt::KeepAspectRatio);
    // Integer scaling can round the short side of a very elongated image to zero, for example
    // 10000 by 1 on that same page, which leaves nothing to draw.
    if (size.isEmpty())
        return false;
    // Half of the spare space goes on each side: the 2000 by 500 image above starts at (0, 1250).
    const QPoint origin((surface.pageSize().width() - size.width()) / 2,
                        (surface.pageSize().height() - size.height()) / 2);
    return DrawFitted(*container, surface.painter(), QRect(QPoint(0, 0), surface.pageSize()),
                      QRect(origin, size));
}

void CRecordingStandInView::OnDraw(QPainter& painter) {
    const QRect client = ClientRect();
    // The whole widget is painted black first, so there is a defined background when no image can
    // be drawn or it does not cover everything.
    painter.fillRect(rect(), Qt::black);
    CImageContainer* container = Container();
    // TakeLinesArrived is called only when there is a container and room to draw, and its answer
    // decides whether the painter must render again instead of using its cached picture.
    if (container && !client.isEmpty())
        (void)DrawFitted(*container, painter, client, client, TakeLinesArrived());
}

} // namespace ostra
