// The full-screen tool window of a view.
#include <data-server/views/ui/view_tool_window.h>

#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace ostra {

namespace {

// The primary screen's rectangle.
QRect ScreenRect() {
    // The fixed size is used only when the application has no screen at all.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

} // namespace

// The window has no parent and deletes itself on closing, so no one else may delete it.
CViewToolWindow::CViewToolWindow(CRecordingView& owner)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_owner(&owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
}

// The returned pointer is valid only until the window closes; the owner learns of that from the
// event sent by the destructor.
CViewToolWindow* CViewToolWindow::Create(CRecordingView& owner) {
    auto* window = new CViewToolWindow(owner);
    window->setGeometry(ScreenRect());
    window->show();
    window->activateWindow();
    window->setFocus();
    return window;
}

CViewToolWindow::~CViewToolWindow() {
    if (m_owner) {
        CFrameCommandEvent closed(FrameCommand::kToolWindowClosed);
        // Sent, not posted: the owner has handled it before the destructor goes on, and the event
        // can live on the stack.
        QCoreApplication::sendEvent(m_owner, &closed);
    }
}

void CViewToolWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_owner)
        (void)m_owner->DrawIntoDC(painter, rect());
}

// The base class is not called, as it would close a popup on the press of Escape; here each key
// closes on its release.
void CViewToolWindow::keyPressEvent(QKeyEvent*) {
    m_keyPressed = true;
}

void CViewToolWindow::keyReleaseEvent(QKeyEvent* e) {
    // The release of a key pressed before the window opened is not a request to close it.
    if (m_keyPressed && !e->isAutoRepeat())
        close();
}

void CViewToolWindow::mouseReleaseEvent(QMouseEvent*) {
    close();
}

bool CViewToolWindow::event(QEvent* e) {
    // Switching to another application closes the window, so it does not stay over the whole
    // screen.
    if (e->type() == QEvent::ApplicationDeactivate)
        close();
    return QWidget::event(e);
}

} // namespace ostra
