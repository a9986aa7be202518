// CWindowLock: while a modal dialog of the server runs, every other top-level window of the
// process is disabled (the user interface's windows too: they share the process); when the lock
// goes, exactly those are enabled again and the window that was active before (else the user
// interface's main window) comes to the front and becomes active.
#pragma once

#include <platform/ui/top_level_windows.h>

#include <QPointer>
#include <QWidget>

#include <optional>

namespace kyr7vba {

class CWindowLock {
public:
    // `running` stays enabled; `hostWindow` is activated afterwards when nothing else was.
    CWindowLock(const QWidget* running, QWidget* hostWindow);
    ~CWindowLock();
    CWindowLock(const CWindowLock&) = delete;
    CWindowLock& operator=(const CWindowLock&) = delete;

private:
    std::optional<platform::TopLevelWindowsDisabled> m_disabled;
    QPointer<QWidget> m_reactivate;
};

} // namespace kyr7vba
