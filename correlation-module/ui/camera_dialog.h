// CCameraDlg (template 225, "Camera"): the camera picture at its full size in a window of its
// own, with no owner. Its client area is the picture; the camera may ask it to grow or shrink
// (event 2), to close with OK (event 3, a double click or Return on the picture) or to show its
// error (event 4). User-interface thread only.
#pragma once

#include <correlation-module/ui/fcs_camera.h>
#include <correlation-module/ui/fcs_camera_control.h>

#include <platform/automation/unknown.h>

#include <QDialog>

namespace fluctor {

class CFcsCameraControl;

inline constexpr int kCameraTemplate = 225;
inline constexpr int kCameraControlId = 1166;

class CCameraDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CCameraDlg(QWidget* parent = nullptr);
    ~CCameraDlg() override;

    CFcsCameraControl* CameraControl() const { return m_control.get(); }
    // Event 2: the client area reaches the rectangle's right and bottom edges (client pixels),
    // the window keeping its top-left corner.
    void ResizeTo(int left, int top, int right, int bottom);

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ComPtr<CFcsCameraControl> m_control;
    CCamera m_camera;
};

} // namespace fluctor
