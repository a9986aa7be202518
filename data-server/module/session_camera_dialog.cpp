// The session's "Camera" window.
#include <data-server/module/session_camera_dialog.h>

#include <data-server/image-operations/camera/camera_grab_commands.h>
#include <data-server/image-operations/camera/ui/camera_dialog_window.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_window_dialog.h>
#include <data-server/session/session_root.h>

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
    // Must outlive this object. It does, because the session's destructor closes its dialogs while
    // the session still exists.
    CSessionCommands& m_session;
};

// Owns the grab commands that its window calls through a plain pointer, so they are made before
// the window and may go only after it.
class CCameraSessionDialog final : public CWindowSessionDialog<CCameraDialogWindow> {
public:
    explicit CCameraSessionDialog(CSessionCommands& session)
        : m_commands(std::make_unique<CSessionGrabCommands>(session)) {}
    // The window forgets the session's commands before they go with this object.
    ~CCameraSessionDialog() override { DestroyWindow(); }

    // Called once, right after construction; on failure no window is set and the caller drops the
    // object.
    bool Open(CSessionCommands& session, bool offlineInstrument) {
        auto* made = new CCameraDialogWindow(m_commands.get(), offlineInstrument);
        // Closing the window makes the session remove and delete this very object, so nothing of
        // it may be used after RemoveDialog returns. The captured address stays valid because the
        // list moves only the owning pointer, not the object.
        made->SetClosedHandler([&session, this] { (void)session.RemoveDialog(*this); });
        if (!made->Open()) {
            // The window has not been handed to setWindow yet, so it is deleted here.
            made->Shutdown();
            delete made;
            return false;
        }
        setWindow(made);
        return true;
    }

private:
    std::unique_ptr<CSessionGrabCommands> m_commands;
};

} // namespace

void InstallSessionCameraDialog(CSessionCommands& commands, COstraSessionRoot& root) {
    commands.SetCameraWindowMaker(
        [&root](CSessionCommands& session) -> std::unique_ptr<ISessionDialog> {
            auto dialog = std::make_unique<CCameraSessionDialog>(session);
            // A null result makes OpenDialog report low memory and keep nothing.
            if (!dialog->Open(session, root.IsOfflineInstrument()))
                return nullptr;
            return dialog;
        });
}

} // namespace ostra
