// The image view bound to its document.
#include <data-server/views/ui/recording_view_doc_interface.h>

#include <data-server/views/ui/view_frame.h>

#include <QPainter>

namespace ostra {

IViewFrame* FrameOfView(const QWidget* widget) {
    // The search starts at the parent, so a widget that is itself a frame never finds itself; the
    // nearest enclosing frame wins, and a null widget gives null.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<IViewFrame*>(w))
            return frame;
    return nullptr;
}

CRecordingViewDocInterface::CRecordingViewDocInterface(QWidget* parent) : CKyrScrollView(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so every OnDraw override must cover the
    // whole exposed area or stale pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CRecordingViewDocInterface::~CRecordingViewDocInterface() = default;

bool CRecordingViewDocInterface::Create(IRecordingViewOwner* owner) {
    return m_links.Bind(owner);
}

bool CRecordingViewDocInterface::OnCommand(std::int32_t id, std::int32_t) {
    return m_links.OnCommand(id);
}

void CRecordingViewDocInterface::OnActivateView(bool activate) {
    if (!activate)
        return;
    // A pane inside another view: that view is the frame's active one.
    auto* parentView = dynamic_cast<CRecordingViewDocInterface*>(parentWidget());
    // Only the direct parent counts: with a plain widget in between, the pane is not recognised
    // and the frame's active view stays unchanged.
    if (!parentView)
        return;
    if (IViewFrame* frame = FrameOfView(this))
        frame->SetActiveView(parentView, true);
}

void CRecordingViewDocInterface::OnDraw(QPainter& painter) {
    painter.fillRect(ClientRect(), Qt::white);
}

void CRecordingViewDocInterface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnDraw(painter);
}

void CRecordingViewDocInterface::focusInEvent(QFocusEvent* e) {
    CKyrScrollView::focusInEvent(e);
    OnActivateView(true);
}

void CRecordingViewDocInterface::InvalidateClient(bool) {
    // Queues a repaint that Qt may merge with others; the erase flag has no effect here.
    update();
}

} // namespace ostra
