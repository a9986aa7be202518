// The plain recording view.
#include <data-server/recording/ui/recording_stand_in_view.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/image_painter_stand_in.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame_notices.h>

#include <platform/ui/print_surface.h>

#include <QImage>
#include <QPainter>
#include <QThread>

#include <cstring>

namespace ostra {

namespace {

constexpr int kDefaultSide = 512;

// A bottom-up 24-bit packed bitmap as an image; null when the block is not one.
QImage ImageOf(const PackedBitmap& bitmap) {
    BitmapInfoHeader header;
    if (!bitmap.ReadHeader(header) || header.bitCount != 24 || header.width <= 0 ||
        header.height <= 0)
        return {};
    const std::size_t rowBytes = ((static_cast<std::size_t>(header.width) * 24 + 31) / 32) * 4;
    const std::size_t needed = header.size + rowBytes * static_cast<std::size_t>(header.height);
    if (bitmap.Size() < needed)
        return {};
    QImage image(header.width, header.height, QImage::Format_BGR888);
    if (image.isNull())
        return {};
    const std::uint8_t* rows = bitmap.Data() + header.size;
    for (int y = 0; y < header.height; ++y)
        std::memcpy(image.scanLine(header.height - 1 - y),
                    rows + rowBytes * static_cast<std::size_t>(y),
                    static_cast<std::size_t>(header.width) * 3);
    return image;
}

} // namespace

CRecordingStandInView::CRecordingStandInView(std::int32_t windowType,
                                             const CImagePainterStandIn& painter,
                                             CRecordingDocument* document, QWidget* parent)
    : QWidget(parent), m_type(windowType), m_painter(painter), m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CRecordingStandInView::PreferredSize() const {
    CImageContainer* container = m_document ? m_document->GetImageContainer() : nullptr;
    if (container) {
        const ImageDimensions d = container->GetDimensions();
        if (d.samples > 0 && d.lines > 0)
            return {static_cast<int>(d.samples), static_cast<int>(d.lines)};
    }
    return {kDefaultSide, kDefaultSide};
}

void CRecordingStandInView::CheckThread() {
    if (QThread::currentThread() != thread())
        ++m_offUiThread;
}

void CRecordingStandInView::OnActivated(bool active) {
    CheckThread();
    m_notices.active = active;
    ++(active ? m_notices.activations : m_notices.deactivations);
}

void CRecordingStandInView::OnSwitchComplete() {
    CheckThread();
    ++m_notices.switchesCompleted;
    update();
}

void CRecordingStandInView::OnScanProgress(const void* scanJob) {
    CheckThread();
    ++(scanJob ? m_notices.scanUpdates : m_notices.scanEnds);
    update();
}

void CRecordingStandInView::OnAnimationFrame(std::int32_t index) {
    CheckThread();
    m_notices.animationFrame = index;
    update();
}

void CRecordingStandInView::ReleaseResources() {
    CheckThread();
    ++m_notices.releases;
}

void CRecordingStandInView::Relayout() {
    CheckThread();
    ++m_notices.relayouts;
    update();
}

void CRecordingStandInView::OnFrameClosing() {
    CheckThread();
    ++m_notices.frameClosings;
}

bool CRecordingStandInView::event(QEvent* e) {
    if (e->type() != CFrameCommandEvent::EventType())
        return QWidget::event(e);
    CheckThread();
    switch (static_cast<CFrameCommandEvent*>(e)->Command()) {
    case FrameCommand::kTick:
        ++m_notices.ticks;
        break;
    case FrameCommand::kFrameDestroy:
        ++m_notices.frameDestroys;
        break;
    case FrameCommand::kToolWindowClosed:
        ++m_notices.toolWindowsClosed;
        break;
    default:
        break;
    }
    return true;
}

void CRecordingStandInView::PaintInto(QPainter& painter, const QRect& target) const {
    CImageContainer* container = m_document ? m_document->GetImageContainer() : nullptr;
    if (!container || target.isEmpty())
        return;
    const auto bitmap = m_painter.RenderToBitmap(*container, target.width(), target.height());
    if (bitmap)
        painter.drawImage(target.topLeft(), ImageOf(*bitmap));
}

bool CRecordingStandInView::PrintPage(platform::PrintSurface& surface) const {
    CImageContainer* container = m_document ? m_document->GetImageContainer() : nullptr;
    if (!container || !surface.isOpen())
        return false;
    const ImageDimensions d = container->GetDimensions();
    if (d.samples == 0 || d.lines == 0)
        return false;
    QSize size(static_cast<int>(d.samples), static_cast<int>(d.lines));
    size.scale(surface.pageSize(), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return false;
    const QPoint origin((surface.pageSize().width() - size.width()) / 2,
                        (surface.pageSize().height() - size.height()) / 2);
    const auto bitmap = m_painter.RenderToBitmap(*container, size.width(), size.height());
    if (!bitmap)
        return false;
    surface.painter().drawImage(origin, ImageOf(*bitmap));
    return true;
}

void CRecordingStandInView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    PaintInto(painter, rect());
}

} // namespace ostra
