// The plain recording view.
#include <data-server/recording/ui/recording_stand_in_view.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame_notices.h>
#include <data-server/recording/ui/view_tool_window.h>

#include <platform/ui/print_surface.h>

#include <QImage>
#include <QPainter>
#include <QThread>

#include <utility>

namespace ostra {

namespace {

constexpr int kDefaultSide = 512;

// A Qt rectangle as the painter's device rectangle.
ClipRect BoxOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

CRecordingStandInView::CRecordingStandInView(std::int32_t windowType, CImagePainter& painter,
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
    m_linesArrived = true;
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
    DrawFitted(*container, painter, target, target);
}

bool CRecordingStandInView::DrawFitted(CImageContainer& container, QPainter& painter,
                                       const QRect& client, const QRect& image,
                                       bool forceRender) const {
    TakeContainerChannelColors(m_painter.GetFormat(), container);
    m_painter.GetFormat().SetFitFlag(1);
    QtPainterDevice device(painter);
    return m_painter.Draw(&container, &device, forceRender, BoxOf(client), BoxOf(image), false);
}

void CRecordingStandInView::ClearCropFrame() {
    CheckThread();
    m_cropFrame = false;
    update();
}

bool CRecordingStandInView::OpenToolWindow() {
    CheckThread();
    delete m_toolWindow.data();
    m_toolWindow = CViewToolWindow::Create(*this);
    return m_toolWindow != nullptr;
}

bool CRecordingStandInView::VoxelAt(const QPoint& point, ImageVoxel& voxel) const {
    CImageContainer* container = m_document ? m_document->GetImageContainer() : nullptr;
    if (!container || !rect().contains(point))
        return false;
    std::int32_t sample = 0;
    std::int32_t line = 0;
    std::int32_t plane = 0;
    std::int32_t stack = 0;
    if (!m_painter.WindowPointToIndices(&sample, &line, &plane, &stack, {point.x(), point.y()},
                                        container, BoxOf(rect()), true))
        return false;
    const ImageDimensions d = container->GetDimensions();
    if (sample < 0 || line < 0 || sample >= static_cast<std::int32_t>(d.samples) ||
        line >= static_cast<std::int32_t>(d.lines))
        return false;
    voxel = {m_painter.GetFormat().m_singleChannel, stack, plane, line, sample};
    return true;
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
    return DrawFitted(*container, surface.painter(), QRect(QPoint(0, 0), surface.pageSize()),
                      QRect(origin, size));
}

void CRecordingStandInView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    CImageContainer* container = m_document ? m_document->GetImageContainer() : nullptr;
    if (!container || rect().isEmpty())
        return;
    DrawFitted(*container, painter, rect(), rect(), std::exchange(m_linesArrived, false));
}

} // namespace ostra
