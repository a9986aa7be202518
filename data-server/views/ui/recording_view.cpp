// The base image view: the window manager's and the frame's notices.
#include <data-server/views/ui/recording_view.h>

#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/view_tool_window.h>

#include <QThread>

namespace ostra {

namespace {
constexpr int kDefaultSide = 512;
} // namespace

CRecordingView::CRecordingView(std::int32_t windowType, QWidget* parent)
    : CRecordingViewDocInterface(parent), m_type(windowType) {}

CRecordingView::~CRecordingView() = default;

bool CRecordingView::CheckThread() {
    if (QThread::currentThread() == thread())
        return true;
    ++m_offUiThread;
    return false;
}

void CRecordingView::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !m_followsScans)
        return;
    ++(scanJob ? m_notices.scanUpdates : m_notices.scanEnds);
    update();
}

void CRecordingView::OnActivated(bool active) {
    if (!CheckThread())
        return;
    m_notices.active = active;
    ++(active ? m_notices.activations : m_notices.deactivations);
}

void CRecordingView::OnSwitchComplete() {
    if (!CheckThread())
        return;
    ++m_notices.switchesCompleted;
    update();
}

void CRecordingView::ReleaseResources() {
    if (CheckThread())
        ++m_notices.releases;
}

void CRecordingView::Relayout() {
    if (!CheckThread())
        return;
    ++m_notices.relayouts;
    update();
}

void CRecordingView::OnFrameClosing() {
    if (CheckThread())
        ++m_notices.frameClosings;
}

QSize CRecordingView::PreferredSize() const {
    return {kDefaultSide, kDefaultSide};
}

bool CRecordingView::DrawIntoDC(QPainter&, const QRect&) {
    return false;
}

void CRecordingView::ShowSliceByIndex(std::int32_t index) {
    if (!CheckThread())
        return;
    m_notices.animationFrame = index;
    update();
}

bool CRecordingView::VoxelAt(const QPoint&, ImageVoxel&) const {
    return false;
}

bool CRecordingView::OnCommand(std::int32_t id, std::int32_t notification) {
    switch (id) {
    case RecordingViewCommand::kTick:
        ++m_notices.ticks;
        return true;
    case RecordingViewCommand::kFrameDestroy:
        ++m_notices.frameDestroys;
        m_followsScans = false;
        return true;
    case RecordingViewCommand::kToolWindowClosed:
        ++m_notices.toolWindowsClosed;
        m_toolWindow = nullptr;
        return true;
    default:
        return CRecordingViewDocInterface::OnCommand(id, notification);
    }
}

bool CRecordingView::event(QEvent* e) {
    if (e->type() != CFrameCommandEvent::EventType())
        return CRecordingViewDocInterface::event(e);
    if (CheckThread())
        (void)OnCommand(static_cast<CFrameCommandEvent*>(e)->Command(), 0);
    return true;
}

bool CRecordingView::OpenToolWindow() {
    if (!CheckThread())
        return false;
    delete m_toolWindow.data();
    m_toolWindow = CViewToolWindow::Create(*this);
    return m_toolWindow != nullptr;
}

void CRecordingView::SetCropFrame(bool shown) {
    m_cropFrame = shown;
    update();
}

void CRecordingView::ClearCropFrame() {
    if (!CheckThread())
        return;
    m_cropFrame = false;
    update();
}

} // namespace ostra
