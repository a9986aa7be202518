// CTransparencyDialogWindow: the window of the projection, depth-coding and stereo-image dialogs:
// the source group, a tab control with the dialog's operation page and the "&Transparency" page,
// the preview and the buttons. The opacity curve and the angle wheel are owner-drawn buttons: the
// window draws what their models say into an off-screen image and hands them the mouse.
#pragma once

#include <data-server/image-operations/dialogs/transparency_dialog.h>
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

#include <QImage>
#include <QPointF>

#include <functional>
#include <vector>

class QMouseEvent;

namespace platform {
class OwnerDrawButton;
}

namespace ostra {

class CAngleSeriesDialog;

class CTransparencyDialogWindow final : public CCalculationDialogWindow {
    Q_OBJECT
public:
    CTransparencyDialogWindow(CTransparencyDialog& dialog, bool modeless, QWidget* owner);

    // A failed initialisation ends the dialog with -1.
    bool OnInitDialog() override;

    // What the curve and the wheel show on a w x h button.
    static QImage RenderCurve(const CTransparencyDialog& dialog, int w, int h);
    static QImage RenderWheel(const CAngleSeriesDialog& dialog, int w, int h);

protected:
    bool BindParameters() override;
    std::vector<double> ParameterValues() const override;
    bool OnParameterCommand(unsigned id) override;
    void OnBoundValuesChanged() override;
    void ShowPreviewControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BindOperationPage();
    bool OnOperationCommand(unsigned id);
    // The number and difference edits after a button set them.
    void ShowAngles();
    void RedrawCurve();
    void RedrawWheel();
    // What a press, a move and a release do on a button edited by dragging, the edits a move
    // refreshes and how the button is drawn again.
    struct ButtonDrag {
        std::function<void(const QMouseEvent&)> press;
        std::function<bool(QPointF)> move;
        std::function<bool()> release;
        std::vector<unsigned> edits;
        void (CTransparencyDialogWindow::*redraw)();
    };
    bool OnButtonDrag(QEvent* event, const ButtonDrag& drag);
    bool OnCurveMouse(QEvent* event);
    bool OnWheelMouse(QEvent* event);
    bool IsPageCurrent(int page) const;

    CTransparencyDialog& m_rendering;
    CAngleSeriesDialog* m_angles; // the projection and stereo dialogs, else null
    platform::OwnerDrawButton* m_curve = nullptr;
    platform::OwnerDrawButton* m_wheel = nullptr;
};

} // namespace ostra
