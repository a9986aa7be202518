// The cooled camera's "Camera" dialog as a modeless window the session keeps until the user or
// the session closes it.
#include <data-server/module/session_cooled_camera_dialog.h>

#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/ui/cooled_camera_dialog.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_window_dialog.h>

#include <QApplication>
#include <QGuiApplication>

namespace ostra {

namespace {

class CQtCameraFeedback final : public ICameraFeedback {
public:
    void Beep() override { QApplication::beep(); }
    void BeginWait() override { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    void EndWait() override { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void InstallSessionCooledCameraDialog(CSessionCommands& commands) {
    static CQtCameraFeedback feedback;
    SetCameraFeedback(&feedback);
    commands.SetCooledCameraDialogMaker(
        [](ICooledCameraCommands& link) -> std::unique_ptr<ISessionDialog> {
            auto window = std::make_unique<CCooledCameraDialog>();
            if (!window->Show(&link))
                return nullptr;
            return std::make_unique<CWindowSessionDialog<CCooledCameraDialog>>(window.release());
        });
}

} // namespace ostra
