// Disabling the process's windows around a modal dialog.
#include <automation/macro-host/dialogs/ui/window_lock.h>

#include <QApplication>

namespace kyr7vba {

namespace {
QWidget* WindowToReactivate(const QWidget* running, QWidget* hostWindow) {
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != running)
        return active;
    return hostWindow != nullptr ? hostWindow->window() : nullptr;
}
} // namespace

CWindowLock::CWindowLock(const QWidget* running, QWidget* hostWindow)
    : m_reactivate(WindowToReactivate(running, hostWindow)) {
    m_disabled.emplace(running);
}

CWindowLock::~CWindowLock() {
    // The windows come back first: a disabled window cannot be activated.
    m_disabled.reset();
    if (m_reactivate && m_reactivate->isVisible()) {
        m_reactivate->raise();
        m_reactivate->activateWindow();
    }
}

} // namespace kyr7vba
