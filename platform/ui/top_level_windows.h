// Disabling every top-level window of the program while a modal dialog runs, and enabling
// exactly those again that were enabled before, on every way out.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace platform {

struct TopLevelWindowLists {
    std::vector<QPointer<QWidget>> enabled;  // enabled before, disabled now
    std::vector<QPointer<QWidget>> disabled; // already disabled before
};

// Disables every enabled top-level window except `running` and the windows it lies in (those
// stay blocked by Qt's modality, since disabling a window disables the dialogs inside it).
// Returns false, with nothing disabled, when the lists cannot be made.
bool DisableTopLevelWindows(TopLevelWindowLists& lists, const QWidget* running);
// Disables again those of `disabled` that are enabled now, then enables those of `enabled`;
// both lists are emptied.
void RestoreTopLevelWindows(TopLevelWindowLists& lists);

// The two calls as a scope: windows come back when the scope ends, also by an exception.
class TopLevelWindowsDisabled {
public:
    explicit TopLevelWindowsDisabled(const QWidget* running) {
        m_ok = DisableTopLevelWindows(m_lists, running);
    }
    ~TopLevelWindowsDisabled() { RestoreTopLevelWindows(m_lists); }
    TopLevelWindowsDisabled(const TopLevelWindowsDisabled&) = delete;
    TopLevelWindowsDisabled& operator=(const TopLevelWindowsDisabled&) = delete;
    bool ok() const { return m_ok; }

private:
    TopLevelWindowLists m_lists;
    bool m_ok = false;
};

// The area a window is centred in: one screen-sized rectangle (the first screen's when the
// desktop holds several).
QRect GetScreenAreaForWindow(const QWidget* window);
// Moves the window so that its frame is centred in the screen area (offsets truncated),
// without raising or activating it.
bool CenterWindowOnScreenArea(QWidget* window, const QWidget* reference);

} // namespace platform
