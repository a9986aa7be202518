// The recording frame window.
#include <data-server/recording/ui/recording_frame.h>

#include <data-server/recording/frame_centre_store.h>
#include <data-server/recording/ui/recording_frame_notices.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTimerEvent>

namespace ostra {

namespace {
constexpr int kTickMilliseconds = 100;
}

CRecordingFrame::CRecordingFrame(IRecordingFrameOwner& owner)
    : m_owner(owner), m_views(new QStackedWidget(this)) {
    setCentralWidget(m_views);
    setDockOptions(QMainWindow::AnimatedDocks);
    m_tickTimer = startTimer(kTickMilliseconds);
    installEventFilter(this);
}

CRecordingFrame::~CRecordingFrame() {
    if (m_tickTimer != 0)
        killTimer(m_tickTimer);
    if (QWidget* view = m_owner.CurrentViewWidget()) {
        CFrameCommandEvent destroy(FrameCommand::kFrameDestroy);
        QCoreApplication::sendEvent(view, &destroy);
    }
    m_owner.OnFrameDestroyed();
}

QWidget* CRecordingFrame::Outer() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

void CRecordingFrame::WatchOuter() {
    QWidget* outer = Outer();
    if (outer == m_watchedOuter || outer == this)
        return;
    outer->installEventFilter(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if ((before ^ now) & Qt::WindowActive) {
                        PostActivationNotice();
                        if (now & Qt::WindowActive)
                            m_owner.OnFrameActivated();
                    }
                });
    m_watchedOuter = outer;
}

void CRecordingFrame::PostActivationNotice() {
    QCoreApplication::postEvent(this, new CFrameCommandEvent(FrameCommand::kActivationChanged));
}

bool CRecordingFrame::IsHosted() const {
    return isWindow() && parentWidget() != nullptr;
}

void CRecordingFrame::HandActivationToHost() {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = modal; w; w = w->parentWidget())
        if (w == this)
            return; // the frame's own dialog
    if (!modal)
        return; // nothing of the host blocks the frame
    QWidget* target = modal->isEnabled() ? modal : parentWidget();
    target->raise();
    target->activateWindow();
}

bool CRecordingFrame::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && IsHosted()) {
        // A key typed in the frame goes to the frame's widget, never to a shortcut of the host.
        e->accept();
        return true;
    }
    if (e->type() == CFrameCommandEvent::EventType()) {
        if (static_cast<CFrameCommandEvent*>(e)->Command() == FrameCommand::kActivationChanged)
            m_owner.OnActivationNotice();
        return true;
    }
    if (e->type() == QEvent::ParentChange)
        WatchOuter();
    return QMainWindow::event(e);
}

bool CRecordingFrame::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Move && watched == Outer() && !m_owner.IsPlacingFrame()) {
        const QRect g = Outer()->geometry();
        StoreMovedFrameCentre({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    return QMainWindow::eventFilter(watched, e);
}

void CRecordingFrame::changeEvent(QEvent* e) {
    // A top-level frame hears of its own activation; an MDI child through its sub-window.
    if (e->type() == QEvent::ActivationChange && Outer() == this) {
        PostActivationNotice();
        if (isActiveWindow() && IsHosted())
            HandActivationToHost();
        if (isActiveWindow())
            m_owner.OnFrameActivated();
    }
    QMainWindow::changeEvent(e);
}

void CRecordingFrame::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_tickTimer) {
        QMainWindow::timerEvent(e);
        return;
    }
    if (QWidget* view = m_owner.CurrentViewWidget())
        QCoreApplication::postEvent(view, new CFrameCommandEvent(FrameCommand::kTick));
}

void CRecordingFrame::closeEvent(QCloseEvent* e) {
    m_owner.OnFrameClosing();
    QMainWindow::closeEvent(e);
}

} // namespace ostra
