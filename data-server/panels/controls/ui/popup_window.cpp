// Drop-down windows.
#include <data-server/panels/controls/ui/popup_window.h>

#include <data-server/panels/controls/ui/qt_geometry.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace ostra {

// Turns Qt's events for a drop-down window into calls on the mouse rules a subclass supplies, and
// carries out what they answer. BeginShowing starts a showing; presses, releases, moves, keys,
// hiding and deactivation then pass through Follow, which repaints or ends it. m_showing marks the
// showing and pairs the installing of the application's event filter with its removal, so one
// showing reports at most one end. That report may delete the popup, so code that goes on after
// Follow has to check first.
PopupWindow::PopupWindow(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A press outside the popup ends it through the mouse rules, never replayed elsewhere.
    setAttribute(Qt::WA_NoMouseReplay);
}

// StopShowing has to come before hide(): hiding calls hideEvent, which would otherwise ask for
// OnDismiss when the subclass part of the object is already gone.
PopupWindow::~PopupWindow() {
    // A popup deleted while showing ends without telling anyone.
    if (StopShowing())
        hide();
}

void PopupWindow::BeginShowing(const QRect& place, QPoint pressAt, QScreen* screen) {
    setGeometry(place);
    // The press becomes a point in the popup: a window placed at (100, 200) and a press at (130,
    // 215) give (30, 15).
    const QPoint local = pressAt - place.topLeft();
    std::optional<ControlPoint> parked;
    if (ItemAtPoint({local.x(), local.y()}) >= 0) {
        QCursor::setPos(screen, place.topLeft());
        parked = ControlPoint{local.x(), local.y()};
    }
    // The rules are started before the window is shown, so they are ready for the first event it
    // receives.
    OnShowingStarts(parked);
    m_showing = true;
    qApp->installEventFilter(this);
    show();
    setFocus(Qt::PopupFocusReason);
    update();
}

bool PopupWindow::StopShowing() {
    if (!m_showing)
        return false;
    // Cleared before a caller hides the window, so the hideEvent that follows finds no showing and
    // reports nothing.
    m_showing = false;
    qApp->removeEventFilter(this);
    return true;
}

void PopupWindow::Follow(const PopupPointer::Outcome& outcome) {
    if (outcome.repaint)
        update();
    // The report comes last because it may delete this object; no member may be used after it.
    if (outcome.close && StopShowing())
        OnShowingEnded(outcome.chosen);
}

void PopupWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        Follow(OnPointerDown(ToControlPoint(event->position())));
}

void PopupWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        Follow(OnPointerUp(ToControlPoint(event->position())));
}

void PopupWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A button-down followed by a button-up.
    QPointer<PopupWindow> self = this;
    const ControlPoint point = ToControlPoint(event->position());
    Follow(OnPointerDown(point));
    // The press may have ended the showing or deleted the popup, so the release follows only if
    // both are still there.
    if (self && m_showing)
        Follow(OnPointerUp(point));
}

void PopupWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Follow(OnPointerMove(ToControlPoint(event->position())));
}

void PopupWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    Follow(OnDismiss());
}

void PopupWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden from outside (the window system ended the popup): the showing ends without a choice.
    if (m_showing)
        Follow(OnDismiss());
}

void PopupWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

bool PopupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && m_showing) {
        // Leaving the program can show up as either event; whichever comes first clears m_showing,
        // and the other is then ignored here.
        const bool deactivated = event->type() == QEvent::ApplicationDeactivate ||
                                 (event->type() == QEvent::ApplicationStateChange &&
                                  QGuiApplication::applicationState() != Qt::ApplicationActive);
        if (deactivated) {
            // The owner may delete the popup while it hears of the end.
            QPointer<PopupWindow> self = this;
            Follow(OnDismiss());
            if (!self)
                return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ostra
