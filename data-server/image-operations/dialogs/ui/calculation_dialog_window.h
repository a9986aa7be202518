// CCalculationDialogWindow: the window of a two-source calculation dialog (ratio, add, subtract,
// multiply, divide) over its headless dialog: the recording boxes with their thumbnails, the
// channel boxes, "Click into window", the coefficient edits, the preview controls and the
// Close/Apply or OK/Cancel/Help buttons. Its forms are described in code, one per template id.
#pragma once

#include <data-server/image-operations/dialogs/two_source_dialogs.h>
#include <data-server/ui/extended_dialog.h>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QMouseEvent;

namespace ostra {

class CCalculationDialogWindow final : public CExtendedDialog {
    Q_OBJECT
public:
    // Over `dialog`, which outlives the window; its form is the modeless or the modal one as
    // `modeless` says.
    CCalculationDialogWindow(CTwoSourceDialog& dialog, bool modeless, QWidget* owner);
    // The same, owning the dialog.
    CCalculationDialogWindow(std::unique_ptr<CTwoSourceDialog> dialog, bool modeless,
                             QWidget* owner);
    ~CCalculationDialogWindow() override;

    CTwoSourceDialog& Dialog() { return *m_dialog; }
    // Opens the modeless form on `session`; false (reported) when it cannot be made.
    bool OpenModeless(ICalculationSession& session);
    // Runs the modal form on `session`: true after OK. The parameters are saved either way.
    bool RunModal(ICalculationSession& session);
    // The window goes: the preview is closed and the position kept. Once; also from the
    // destructor.
    void Shutdown();
    // The session's recordings changed.
    void RefreshSources();
    // Whether a "Click into window" pick is running.
    bool IsPicking() const { return m_captureButton != 0; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowBoxes();
    void ShowPreviewControls();
    void ConnectCombos();
    void OnComboChosen(unsigned id, int index);
    void StartPick(unsigned buttonId);
    // What the bound values were when last looked at; a difference runs the preview.
    std::vector<double> BoundValues() const;
    void FollowBoundValues();
    // Cancel, Escape and the title bar's close: the modeless form leaves through the session.
    void CloseByUser(bool save);

    std::unique_ptr<CTwoSourceDialog> m_owned;
    CTwoSourceDialog* m_dialog;
    unsigned m_captureButton = 0;
    std::vector<double> m_bound;
    bool m_showing = false; // the window itself changes the boxes
    bool m_shutDown = false;
};

// The recording boxes' item height: the thumbnail, one line of text and 4 pixels.
int RecordingItemHeight(const QComboBox& box);

} // namespace ostra
