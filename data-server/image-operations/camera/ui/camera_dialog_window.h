// CCameraDialogWindow: the modeless "Camera" window over CCameraDialog: its controls bound to
// the model's settings, the rows laid out for the chosen driver, the region preview painted and
// dragged, the four bitmap grab buttons, and "Setup" and "Config" run on the model. Closing asks
// its owner (the session) to let it go; Shutdown stops a grab and forgets the session first.
#pragma once

#include <data-server/image-operations/camera/camera_dialog.h>

#include <data-server/ui/extended_dialog.h>

#include <functional>
#include <map>
#include <memory>

namespace ostra {

class ICameraGrabCommands;

// Registers the window's description (description 4091) and the grab buttons' bitmaps.
void RegisterCameraDialogResources();

class CCameraDialogWindow final : public CExtendedDialog {
    Q_OBJECT
public:
    // `commands` (not owned) runs the grabs and must stay until Shutdown.
    CCameraDialogWindow(ICameraGrabCommands* commands, bool offlineInstrument,
                        QWidget* owner = nullptr);
    ~CCameraDialogWindow() override;

    // Creates the window modeless and shows it; false when it could not be made (reported).
    bool Open();
    // The user closed the window: `closed` runs (the session removes and destroys it).
    void SetClosedHandler(std::function<void()> closed) { m_closed = std::move(closed); }
    // Stops a grab, forgets the session's commands and saves the position; once.
    void Shutdown();

    CCameraDialog& Model() { return *m_model; }
    // The preview's rectangle in window pixels.
    LayoutRect PreviewRect() const;
    // The window's height and a control's rectangle as the description made them.
    int DescribedHeight() const { return m_describedHeight; }
    LayoutRect DescribedRect(unsigned id) const;

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Controls;
    class Mapping;

    void ApplyLayout();
    void RunSetup();
    void RunConfig();
    void ShowButtonBitmaps();

    std::unique_ptr<CCameraDialog> m_model;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<Mapping> m_mapping;
    std::map<unsigned, LayoutRect> m_description; // the controls as the description places them
    int m_describedHeight = 0;
    std::function<void()> m_closed;
    bool m_shutDown = false;
    bool m_capturing = false;
};

} // namespace ostra
