// CWindowSessionDialog: a modeless window kept in the session's list of dialogs: brought to the
// front on a second request, and let go after its handlers are done (it may be in one of its
// own when the session drops it). The window type gives Shutdown, which ends what it runs
// before it goes.
#pragma once

#include <data-server/module/session_commands.h>

#include <QPointer>

namespace ostra {

template <class Window>
class CWindowSessionDialog : public ISessionDialog {
public:
    explicit CWindowSessionDialog(Window* window = nullptr) : m_window(window) {}
    ~CWindowSessionDialog() override { DestroyWindow(); }

    bool BringToTop() override {
        if (!m_window)
            return false;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return true;
    }
    void DestroyWindow() override {
        if (!m_window)
            return;
        Window* window = m_window;
        m_window = nullptr;
        window->Shutdown();
        window->hide();
        window->deleteLater();
    }

protected:
    Window* window() const { return m_window; }
    void setWindow(Window* window) { m_window = window; }

private:
    QPointer<Window> m_window;
};

} // namespace ostra
