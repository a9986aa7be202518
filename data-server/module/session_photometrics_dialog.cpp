// The cooled camera's "Camera" dialog as a modeless window the session keeps until the user or
// the session closes it.
#include <data-server/module/session_photometrics_dialog.h>

#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/ui/photometrics_dialog.h>
#include <data-server/module/session_commands.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>

namespace ostra {

namespace {

class CQtCameraFeedback final : public ICameraFeedback {
public:
    void Beep() override { QApplication::beep(); }
    void BeginWait() override { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    void EndWait() override { QGuiApplication::restoreOverrideCursor(); }
};

class CPhotometricsSessionDialog final : public ISessionDialog {
public:
    explicit CPhotometricsSessionDialog(CPhotometricsDialog& window) : m_window(&window) {}
    ~CPhotometricsSessionDialog() override { DestroyWindow(); }

    bool BringToTop() override {
        if (!m_window)
            return false;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return true;
    }
    // The window may be in one of its own handlers: it goes once they are done.
    void DestroyWindow() override {
        if (!m_window)
            return;
        CPhotometricsDialog* window = m_window;
        m_window = nullptr;
        window->hide();
        window->deleteLater();
    }

private:
    QPointer<CPhotometricsDialog> m_window;
};

} // namespace

void InstallSessionPhotometricsDialog(CSessionCommands& commands) {
    static CQtCameraFeedback feedback;
    SetCameraFeedback(&feedback);
    commands.SetPhotometricsDialogMaker(
        [](IPhotometricsCommands& link) -> std::unique_ptr<ISessionDialog> {
            auto window = std::make_unique<CPhotometricsDialog>();
            if (!window->Show(&link))
                return nullptr;
            return std::make_unique<CPhotometricsSessionDialog>(*window.release());
        });
}

} // namespace ostra
