// The recording frame windows.
#include <data-server/recording/ui/recording_frame.h>

#include <data-server/recording/frame_centre_store.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view_doc_interface.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTimer>
#include <QTimerEvent>

namespace ostra {

namespace {
constexpr int kTickMilliseconds = 100;
// Commands carried by CFrameCommandEvent: the tick and the destroy notice go to the active view,
// the activation change to the frame itself.
constexpr std::int32_t kTick = 3627;
constexpr std::int32_t kActivationChanged = 8501;
constexpr std::int32_t kFrameDestroy = 1145;
} // namespace

CRecordingFrame::CRecordingFrame(IRecordingFrameOwner& owner)
    : m_owner(owner), m_views(new QStackedWidget(this)) {
    setCentralWidget(m_views);
    setDockOptions(QMainWindow::AnimatedDocks);
    m_tickTimer = startTimer(kTickMilliseconds);
    // The frame filters its own events so that eventFilter sees its moves and resizes when it is a
    // top-level window.
    installEventFilter(this);
}

// The destroy notice is sent, not posted, so the view handles it before the owner hears that the
// frame is gone. The owner must outlive the frame.
CRecordingFrame::~CRecordingFrame() {
    if (m_tickTimer != 0)
        killTimer(m_tickTimer);
    if (QWidget* view = GetActiveView()) {
        CFrameCommandEvent destroy(kFrameDestroy);
        QCoreApplication::sendEvent(view, &destroy);
    }
    m_owner.OnFrameDestroyed();
}

// The widget that carries the frame's position: the MDI sub-window around it, or the frame itself.
QWidget* CRecordingFrame::Outer() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

// The old view may be the owner's current one, as GetActiveView falls back to it; setting that
// same view notifies nobody. The member changes before the notices, so a view that asks during
// them gets the new one.
void CRecordingFrame::SetActiveView(QWidget* view, bool notify) {
    QWidget* old = GetActiveView();
    m_activeView = view;
    if (!notify || old == view)
        return;
    if (auto* before = dynamic_cast<CRecordingViewDocInterface*>(old))
        before->OnActivateView(false);
    if (auto* now = dynamic_cast<CRecordingViewDocInterface*>(view))
        now->OnActivateView(true);
}

QWidget* CRecordingFrame::GetActiveView() const {
    if (m_activeView)
        return m_activeView;
    return m_owner.CurrentViewWidget();
}

// The active view has the first chance; the owner gets what it leaves unhandled.
bool CRecordingFrame::OnCommand(std::int32_t id, std::int32_t notification) {
    if (auto* view = dynamic_cast<CRecordingViewDocInterface*>(GetActiveView()))
        if (view->OnCommand(id, notification))
            return true;
    return m_owner.OnFrameCommand(id, notification);
}

void CRecordingFrame::PostCommand(std::int32_t id, std::int32_t notification) {
    // Runs from the event loop, so the view is looked up then, not at posting. With the frame as
    // context, the call is dropped if the frame is destroyed first.
    QTimer::singleShot(0, this, [this, id, notification] { (void)OnCommand(id, notification); });
}

int CRecordingFrame::onCommand(unsigned id, int notification, QWidget*) {
    return OnCommand(static_cast<std::int32_t>(id), notification) ? 1 : 0;
}

void CRecordingFrame::PostActivationNotice() {
    QCoreApplication::postEvent(this, new CFrameCommandEvent(kActivationChanged));
}

bool CRecordingFrame::event(QEvent* e) {
    if (e->type() == CFrameCommandEvent::EventType()) {
        // Frame command events with other ids are consumed without effect.
        if (static_cast<CFrameCommandEvent*>(e)->Command() == kActivationChanged)
            m_owner.OnActivationNotice();
        return true;
    }
    if (e->type() == QEvent::ParentChange)
        WatchOuter();
    return QMainWindow::event(e);
}

bool CRecordingFrame::eventFilter(QObject* watched, QEvent* e) {
    const bool moved = e->type() == QEvent::Move;
    // Inside a sub-window the frame's own moves do not count, only those of the outer window.
    // Changes made while the owner places the frame are left out.
    if ((moved || e->type() == QEvent::Resize) && watched == Outer() && !m_owner.IsPlacingFrame())
        OnUserGeometryChange(Outer()->geometry(), !moved);
    return QMainWindow::eventFilter(watched, e);
}

void CRecordingFrame::OnUserGeometryChange(const QRect& g, bool resized) {
    // Edges are left plus width, since QRect::right() is one less: left 10 and width 200 give 210,
    // not 209.
    if (!resized)
        StoreMovedFrameCentre({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
}

void CRecordingFrame::changeEvent(QEvent* e) {
    // A top-level frame hears of its own activation; an MDI child through its sub-window.
    if (e->type() == QEvent::ActivationChange && Outer() == this) {
        // Posted on gaining and on losing activation, whereas the owner's OnFrameActivated is
        // called only on gaining it.
        PostActivationNotice();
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
    // The view is looked up at each tick; without one the tick is dropped.
    if (QWidget* view = GetActiveView())
        QCoreApplication::postEvent(view, new CFrameCommandEvent(kTick));
}

void CRecordingFrame::closeEvent(QCloseEvent* e) {
    m_owner.OnFrameClosing();
    QMainWindow::closeEvent(e);
}

void CRecordingMdiChildWindow::WatchOuter() {
    QWidget* outer = Outer();
    // Without the first test, a repeated parent change would connect again and report each
    // activation twice. The frame itself is already filtered by the constructor.
    if (outer == m_watchedOuter || outer == this)
        return;
    outer->installEventFilter(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // The exclusive or leaves only changed bits: from maximized (2) to maximized
                    // and active (10) gives 8, the active bit. Pure size state changes are
                    // ignored.
                    if ((before ^ now) & Qt::WindowActive) {
                        PostActivationNotice();
                        if (now & Qt::WindowActive)
                            Owner().OnFrameActivated();
                    }
                });
    m_watchedOuter = outer;
}

bool CRecordingVbFrameWindow::event(QEvent* e) {
    // Accepting the override makes Qt deliver the key as an ordinary key press.
    if (e->type() == QEvent::ShortcutOverride && isWindow() && parentWidget() != nullptr) {
        // A key typed in the frame goes to the frame's widget, never to a shortcut of the host.
        e->accept();
        return true;
    }
    return CRecordingFrame::event(e);
}

void CRecordingVbFrameWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && parentWidget() != nullptr)
        HandActivationToHost();
    CRecordingFrame::changeEvent(e);
}

// Relies on changeEvent having checked that there is a parent.
void CRecordingVbFrameWindow::HandActivationToHost() {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = modal; w; w = w->parentWidget())
        if (w == this)
            return; // the frame's own dialog
    if (!modal)
        return; // nothing of the host blocks the frame
    // A disabled modal dialog cannot take the activation, so the parent gets it.
    QWidget* target = modal->isEnabled() ? modal : parentWidget();
    target->raise();
    target->activateWindow();
}

} // namespace ostra
