// The base of every data-server dialog: a dialog made from its description (with tab pages
// composed in), numbers bound to its controls, modal runs that disable the program's other
// windows, modeless creation under the host window, centring, a panelled background, and the
// command routing that validates bound fields before "Apply".
#pragma once

#include <data-server/ui/binding_host.h>
#include <data-server/ui/dialog_control_manager.h>

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

// Ids of the invisible placeholder statics that mark the panels of the patterned background.
inline constexpr unsigned kBackgroundPanelIds[] = {9540, 9541, 9542, 9543, 9544};
inline constexpr const char* kDialogBackgroundBitmap = "DialogBackground";
constexpr int kDataServerIconId = 5001;

class CExtendedDialog : public QDialog, public BindingHost {
    Q_OBJECT
public:
    // A dialog made from description `templateId` whose owner is `owner` (may be null).
    CExtendedDialog(int templateId, QWidget* owner);
    // A dialog that makes its controls itself (no description, no owner).
    CExtendedDialog();
    ~CExtendedDialog() override;

    // Runs the dialog modally and returns the id that ended it; -1 when it cannot be run.
    virtual int DoModal();
    // Creates the dialog modeless (shown by the caller); false when it cannot be made.
    bool CreateModeless();
    bool isModeless() const { return m_isModeless; }
    // Ends the dialog with `result`: at once while it runs, or, called during initialisation,
    // as soon as the run would start (the run then returns `result` without showing).
    void EndDialog(int result);
    QWidget* owner() const { return m_owner; }

    // --- Overridable operations ---------------------------------------------------------------
    virtual void OnBoundVScroll(QWidget* control);
    virtual void OnBoundHScroll(QWidget* control);
    virtual bool DrawButton(unsigned buttonId, int bitmapId, const QImage* bitmap, int iconId,
                            bool pressed);
    virtual void OnTabPageChanged(unsigned tabControlId);
    // Runs once after the controls exist: attaches the tab pages and centres the dialog.
    virtual bool OnInitDialog();
    // The dialog's own command handlers, after the base routing. Default: OK ends with 1,
    // Cancel with 2; others are not handled.
    virtual bool OnCommand(unsigned id, int notification, QWidget* control);

    // Command routing: the close command, Apply validation, tab changes, bound edit fields,
    // then OnCommand. True when handled.
    bool OnCmdMsg(unsigned id, int notification, QWidget* control);
    void OnSysCommand(int command, char32_t character = 0);
    // A menu character: 0x10000 when a tab page took it, else 0.
    int OnMenuChar(char32_t character);

    // --- Bindings, tab pages and control access -----------------------------------------------
    bool BindLongControl(std::int32_t* variable, unsigned editId, unsigned sliderId,
                         unsigned spinId, double resolution, double displayFactor, double minimum,
                         double maximum, double smallStep, double largeStep);
    bool BindDoubleControl(double* variable, unsigned editId, unsigned sliderId, unsigned spinId,
                           double resolution, double displayFactor, double minimum, double maximum,
                           double smallStep, double largeStep);
    bool RefreshBinding(unsigned controlId);
    bool SetBindingRange(unsigned controlId, double minimum, double maximum);
    bool GetBindingRange(unsigned controlId, double& minimum, double& maximum) const;
    bool AddTemplatePanel(unsigned tabControlId, int panelId);
    bool AddTabPageControl(unsigned tabControlId, unsigned controlId, bool flag);
    bool SetTabPageControlVisible(unsigned tabControlId, unsigned controlId, bool flag);
    bool SetTabPageControlEnabled(unsigned tabControlId, unsigned controlId, bool flag);
    int GetTabPageOfControl(unsigned tabControlId, unsigned controlId) const;
    // The index of the tab control's current page, -1 when it has none.
    int GetCurrentTabPage(unsigned tabControlId) const { return TabGetCurSel(tabControlId); }
    // Applies the pages' stored marks: the current page's controls show and enable as marked,
    // the other pages' stay hidden. False when the tab control has no pages.
    bool RefreshTabPage(unsigned tabControlId) {
        return m_manager.ShowSelectedTabPage(this, tabControlId);
    }
    bool ShowItem(unsigned id, bool show) { return m_manager.ShowItem(this, id, show); }
    bool ShowAndEnableItem(unsigned id, bool on) {
        return m_manager.ShowAndEnableItem(this, id, on);
    }
    bool EnableItem(unsigned id, bool enable) { return m_manager.EnableDlgItem(this, id, enable); }
    bool IsItemVisible(unsigned id) const { return m_manager.IsItemVisible(self(), id); }
    bool IsItemEnabled(unsigned id) const { return m_manager.IsItemEnabled(self(), id); }
    QRect GetItemRect(unsigned id) const { return m_manager.GetItemRect(self(), id); }
    bool MoveItem(unsigned id, const QRect& rect) { return m_manager.MoveItem(this, id, rect); }
    bool OffsetItem(unsigned id, int dx, int dy) { return m_manager.OffsetItem(this, id, dx, dy); }
    bool SetItemText(unsigned id, const char* text) {
        return m_manager.SetDlgItemTextSafe(this, id, text);
    }
    std::optional<std::string> GetItemText(unsigned id) const {
        return m_manager.GetDlgItemTextString(self(), id);
    }
    bool SetCheck(unsigned id, int check) { return m_manager.SetCheck(this, id, check); }
    int GetCheck(unsigned id) const { return m_manager.GetCheck(self(), id); }
    int TabGetCurSel(unsigned id) const { return m_manager.TabGetCurSel(self(), id); }
    // Paints a progress bar into the rectangle of control `controlId` (commonly a hidden one
    // that only marks the place): a sunken frame, a ring in the face colour, then the done
    // part, `fraction` of the width (0 to 1), in `colour` and the rest in the face colour. The
    // bar stays until it is drawn again. False when the control does not exist.
    bool DrawProgressBar(unsigned controlId, const QColor& colour, double fraction);
    void BeginDeferPositions() { m_manager.BeginDeferPositions(this); }
    void EndDeferPositions() { m_manager.EndDeferPositions(this); }

    // --- BindingHost --------------------------------------------------------------------------
    CDialogControlManager& controlManager() override { return m_manager; }
    QWidget* hostWidget() override { return this; }
    bool isDialogHost() const override { return true; }
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;
    bool onStepKeyMessage(unsigned editId, int code) override;

    // Makes the controls from the (composed) description and runs OnInitDialog, once.
    // False when the description is missing or initialisation failed.
    bool ensureCreated();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Connects the buttons and tab controls below the dialog to the command routing (each
    // once); derived dialogs that make controls later call it again.
    void connectControls();

private:
    QWidget* self() const { return const_cast<CExtendedDialog*>(this); }
    bool paintPanelBackground(QPainter& painter);

    CDialogControlManager m_manager;
    QPointer<QWidget> m_owner;
    bool m_isModeless = false;
    bool m_created = false;
    bool m_initialised = false;
    std::optional<int> m_pendingEnd;
};

// The data server's window that was last activated (null while none of its dialogs is).
QWidget* activeDataServerWindow();

} // namespace ostra
