/*
 * Hosts the camera control as the whole client area of a fixed-size window. The constructor
 * attaches the control and connects its events before it asks for the picture size. Live display
 * starts when the window is shown, and from then on the control's events drive the window: they
 * resize it, close it or bring up an error message. The destructor detaches the control again.
 */
#include <correlation-module/ui/camera_dialog.h>

#include <correlation-module/ui/fcs_camera_control.h>
#include <correlation-module/ui/fcs_module_dialog.h>
#include <correlation-module/ui/fcs_module_look.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/message_box.h>

namespace fluctor {

CCameraDlg::CCameraDlg(QWidget* parent)
    : QDialog(parent), m_control(platform::makeCom<CFcsCameraControl>()) {
    setWindowTitle(tr("Camera"));
    setWindowIcon(FcsModuleIcon());
    QWidget* picture = m_control->Widget();
    picture->setParent(this);
    CFcsModuleDialog::SetControlId(picture, kCameraControlId);
    m_camera.Attach(m_control);
    m_camera.Connect(CCamera::kEventResizeHost, [this](ControlEventArgs args) {
        // A missing argument, or one that does not convert to an integer, counts as 0. An event
        // without arguments thus gives 0, 0, 0, 0, which ResizeTo ignores as empty.
        const auto at = [&](std::size_t i) {
            return i < args.size() ? args[i].deref().toI4().valueOr(0) : 0;
        };
        ResizeTo(at(0), at(1), at(2), at(3));
    });
    m_camera.Connect(CCamera::kEventCloseHost, [this](ControlEventArgs) { accept(); });
    m_camera.Connect(CCamera::kEventError, [this](ControlEventArgs) {
        platform::messageBox(m_camera.ErrorDescription(), windowTitle().toStdString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    });
    // Both start at 0 so that a query that fails before setting them falls back to the default
    // picture size below, just as an empty size does.
    std::int32_t width = 0, height = 0;
    try {
        m_camera.GetPictureSize(width, height);
    } catch (const platform::DispatchException&) {
    }
    if (width <= 0 || height <= 0) {
        width = CFcsCameraWidget::kPictureWidth;
        height = CFcsCameraWidget::kPictureHeight;
    }
    picture->setGeometry(0, 0, width, height);
    setFixedSize(width, height);
}

CCameraDlg::~CCameraDlg() {
    m_camera.Attach(nullptr);
}

void CCameraDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        m_camera.StartLive(CCamera::kLiveMode);
    } catch (const platform::DispatchException&) {
        // The window shows no picture then.
    }
}

void CCameraDlg::ResizeTo(int left, int top, int right, int bottom) {
    // The edges count from the client area's corner, so (10, 10, 300, 200) gives 300 x 200 and not
    // 290 x 190.
    if (right <= left || bottom <= top)
        return;
    // The client area's top-left corner stays where it is; Qt keeps the frame around it.
    setFixedSize(right, bottom);
}

} // namespace fluctor
