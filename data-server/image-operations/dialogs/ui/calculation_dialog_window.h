// CCalculationDialogWindow: the window of a calculation dialog over its headless dialog: the
// recording boxes with their thumbnails, the channel boxes, "Click into window", the preview
// controls and the Close/Apply or OK/Cancel buttons. The dialogs with a parameter block derive
// from it for their own controls; the copy dialog, which has none, is this window itself.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>
#include <data-server/ui/extended_dialog.h>

#include <memory>
#include <vector>

class QComboBox;
class QMouseEvent;

namespace ostra {

class CCalculationDialogWindow : public CExtendedDialog {
    Q_OBJECT
public:
    // Over `dialog`, which outlives the window, on the form `formId` (the dialog's modeless or
    // modal form as `modeless` says).
    CCalculationDialogWindow(CCalculationDialog& dialog, int formId, bool modeless, QWidget* owner);
    ~CCalculationDialogWindow() override;

    CCalculationDialog& Dialog() { return *m_dialog; }
    // The window owns its dialog from now on.
    void Own(std::unique_ptr<CCalculationDialog> dialog);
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
    // The dialog's own controls: bound after the preview's, shown before the boxes are filled.
    virtual bool BindParameters() { return true; }
    // The values of the dialog's own bindings; a change runs the preview.
    virtual std::vector<double> ParameterValues() const { return {}; }
    // A click on one of the dialog's own buttons: true when handled.
    virtual bool OnParameterCommand(unsigned /*id*/) { return false; }
    // After "&Apply" and a refill of the boxes.
    virtual void AfterApply() {}
    // A bound value differs from when it was last looked at: by default the preview runs.
    virtual void OnBoundValuesChanged() { m_dialog->OnValueChanged(); }

    // The bound values as they are now count as seen: the window itself changed them and ran
    // what follows.
    void MarkBoundValuesSeen() { m_bound = BoundValues(); }
    void ShowBoxes();
    // The preview controls as the dialog says; after every choice of the user. The dialogs with
    // controls that follow the source add theirs.
    virtual void ShowPreviewControls();
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool IsShutDown() const { return m_shutDown; }

private:
    void ConnectCombos();
    void OnComboChosen(unsigned id, int index);
    void StartPick(unsigned buttonId);
    // What the bound values were when last looked at; a difference runs the preview.
    std::vector<double> BoundValues() const;
    void FollowBoundValues();
    // Cancel, Escape and the title bar's close: the modeless form leaves through the session.
    void CloseByUser(bool save);

    std::unique_ptr<CCalculationDialog> m_owned;
    CCalculationDialog* m_dialog;
    unsigned m_captureButton = 0;
    std::vector<double> m_bound;
    bool m_showing = false; // the window itself changes the boxes
    bool m_shutDown = false;
};

// The recording boxes' item height: the thumbnail, one line of text and 4 pixels.
int RecordingItemHeight(const QComboBox& box);

} // namespace ostra
