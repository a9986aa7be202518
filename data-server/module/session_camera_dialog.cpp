// The session's "Camera" window.
#include <data-server/module/session_camera_dialog.h>

#include <data-server/image-operations/camera/camera_grab_commands.h>
#include <data-server/image-operations/camera/ui/camera_dialog_window.h>
#include <data-server/module/session_commands.h>
#include <data-server/session/session_root.h>

#include <QPointer>

#include <memory>

namespace ostra {

namespace {

// The grabs of the camera window, run by the session.
class CSessionGrabCommands final : public ICameraGrabCommands {
public:
    explicit CSessionGrabCommands(CSessionCommands& session) : m_session(session) {}
    CRecordingDocument* GrabSingle(CFrameGrabber* grabber) override {
        return m_session.GrabSingle(grabber);
    }
    CRecordingDocument* GrabContinuous(CFrameGrabber* grabber) override {
        return m_session.GrabContinuous(grabber);
    }
    std::int32_t StopGrab() override { return m_session.StopGrab(); }

private:
    CSessionCommands& m_session;
};

class CCameraSessionDialog final : public ISessionDialog {
public:
    explicit CCameraSessionDialog(CSessionCommands& session)
        : m_commands(std::make_unique<CSessionGrabCommands>(session)) {}
    ~CCameraSessionDialog() override { DestroyWindow(); }

    bool Open(CSessionCommands& session, bool offlineInstrument) {
        auto* window = new CCameraDialogWindow(m_commands.get(), offlineInstrument);
        m_window = window;
        window->SetClosedHandler([&session, this] { (void)session.RemoveDialog(*this); });
        if (!window->Open()) {
            m_window = nullptr;
            window->Shutdown();
            delete window;
            return false;
        }
        return true;
    }
    bool BringToTop() override {
        if (!m_window)
            return false;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return true;
    }
    // The window may be in one of its own handlers: it goes once they are done. It forgets the
    // session's commands now, which go with this object.
    void DestroyWindow() override {
        if (!m_window)
            return;
        CCameraDialogWindow* window = m_window;
        m_window = nullptr;
        window->Shutdown();
        window->hide();
        window->deleteLater();
    }
    CCameraDialogWindow* Window() const { return m_window; }

private:
    std::unique_ptr<CSessionGrabCommands> m_commands;
    QPointer<CCameraDialogWindow> m_window;
};

} // namespace

void InstallSessionCameraDialog(CSessionCommands& commands, COstraSessionRoot& root) {
    commands.SetCameraWindowMaker(
        [&root](CSessionCommands& session) -> std::unique_ptr<ISessionDialog> {
            auto dialog = std::make_unique<CCameraSessionDialog>(session);
            if (!dialog->Open(session, root.IsOfflineInstrument()))
                return nullptr;
            return dialog;
        });
}

} // namespace ostra
