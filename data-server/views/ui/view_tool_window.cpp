// The full-screen tool window of a view.
#include <data-server/views/ui/view_tool_window.h>

#include <data-server/recording/frame_placement.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace ostra {

namespace {

// The first screen tile of the desktop; the whole desktop when it is no larger than one.
QRect FirstScreenTile() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0, 640, 480};
    const QRect desktop = screen->virtualGeometry();
    const auto tiles = ScreenTiles(desktop.width(), desktop.height(), screen->geometry().width(),
                                   screen->geometry().height());
    const FrameRect& first = tiles.front();
    return QRect(first.left, first.top, first.Width(), first.Height())
        .translated(desktop.topLeft());
}

} // namespace

CViewToolWindow::CViewToolWindow(CRecordingView& owner)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_owner(&owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
}

CViewToolWindow* CViewToolWindow::Create(CRecordingView& owner) {
    auto* window = new CViewToolWindow(owner);
    window->setGeometry(FirstScreenTile());
    window->show();
    window->activateWindow();
    window->setFocus();
    return window;
}

CViewToolWindow::~CViewToolWindow() {
    if (m_owner) {
        CFrameCommandEvent closed(FrameCommand::kToolWindowClosed);
        QCoreApplication::sendEvent(m_owner, &closed);
    }
}

void CViewToolWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_owner)
        (void)m_owner->DrawIntoDC(painter, rect());
}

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
    if (e->type() == QEvent::ApplicationDeactivate)
        close();
    return QWidget::event(e);
}

} // namespace ostra
