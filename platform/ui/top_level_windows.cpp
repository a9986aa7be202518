// Top-level window disabling for modal runs, and centring on the screen.
#include <platform/ui/top_level_windows.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <new>

namespace platform {
namespace {

// Records which top-level windows are enabled before a modal run, disables those, and later gives
// the surviving ones their earlier state. The two lists carry that state from the disabling call
// to the restoring one. Centring is separate and needs only the screen area and the window's
// frame.
bool isAncestorOf(const QWidget* candidate, const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == candidate)
            return true;
    }
    return false;
}

} // namespace

bool DisableTopLevelWindows(TopLevelWindowLists& lists, const QWidget* running) {
    try {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            // The walk begins at `running` itself, so that window is spared too; a null `running`
            // spares none.
            if (isAncestorOf(window, running))
                continue;
            if (window->isEnabled())
                lists.enabled.emplace_back(window);
            else
                lists.disabled.emplace_back(window);
        }
    } catch (const std::bad_alloc&) {
        // No window has been touched yet, so emptying the lists undoes everything.
        lists.enabled.clear();
        lists.disabled.clear();
        return false;
    }
    // Disabling waits until both lists are complete: a window disabled earlier could take others
    // with it and have them recorded wrongly.
    for (auto it = lists.enabled.rbegin(); it != lists.enabled.rend(); ++it) {
        if (*it)
            (*it)->setEnabled(false);
    }
    return true;
}

void RestoreTopLevelWindows(TopLevelWindowLists& lists) {
    for (const QPointer<QWidget>& window : lists.disabled) {
        if (window && window->isEnabled())
            window->setEnabled(false);
    }
    lists.disabled.clear();
    for (const QPointer<QWidget>& window : lists.enabled) {
        if (window)
            window->setEnabled(true);
    }
    lists.enabled.clear();
}

QRect GetScreenAreaForWindow(const QWidget*) {
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QRect(0, 0, 1024, 768);
    const QRect first = screens.front()->geometry();
    return QRect(0, 0, first.width(), first.height());
}

bool CenterWindowOnScreenArea(QWidget* window, const QWidget* reference) {
    if (!window)
        return false;
    const QRect area = GetScreenAreaForWindow(reference);
    const QSize size = window->frameGeometry().size();
    // A 300 by 200 frame in a 1024 by 768 area goes to 362, 284.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
    return true;
}

} // namespace platform
