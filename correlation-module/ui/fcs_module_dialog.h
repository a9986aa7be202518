// CFcsModuleDialog: the base of every top-level dialog of the correlation module. Its dialogs
// behave like windows of the user interface that hosts the module: owned by its main window, a
// modal one blocks every other window of the process (a window already disabled stays so), each
// remembers where the user left it in the module's profile (one section per caption), and all
// open dialogs hear the module events 500-511 that one of them broadcasts, the sender included.
// Each wears the module's icon and patterned background; a modal one has a task-bar button of
// its own (it is a window of its own type, not a transient of its owner).
// User-interface thread only.
#pragma once

#include <correlation-module/fcs_module_dialog.h>

#include <QBrush>
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class QComboBox;
class QHBoxLayout;
class QWidget;

namespace platform {
class PackButton;
}

namespace fluctor {

class CFcsDataServer;
class CFluctorProfile;
class FcsDoc;

// The module's own events; the value is always a string.
enum FcsModuleEvent : std::int32_t {
    eFcsBeamPathDeleted = 500,
    eFcsBeamPathChanged = 501,
    eFcsBeamPathAdded = 502,
    eFcsCarrierDeleted = 503,
    eFcsCarrierChanged = 504,
    eFcsCarrierAdded = 505,
    eFcsCarrierPositionOpened = 506,
    eFcsCarrierPositionClosed = 507,
    eFcsPinholeDialogClosed = 509,
    eFcsPinholeAdjustmentStored = 510,
    eFcsMethodSelected = 511,
};

inline constexpr int kCarrierComboId = 1003;
inline constexpr int kBeamPathComboId = 1006;
inline constexpr const char* kNewEntry = " (new)";

class CFcsModuleDialog : public QDialog, public IFcsModuleDialog {
    Q_OBJECT
public:
    CFcsModuleDialog(int templateId, std::shared_ptr<CFluctorProfile> profile,
                     QWidget* parent = nullptr);
    ~CFcsModuleDialog() override;

    // Registers with the connection (once). Without a connection no dialog is shown.
    void AttachDataServer(CFcsDataServer* server);
    void SetDocument(FcsDoc* document) { m_document = document; }
    CFcsDataServer* DataServer() const { return m_server; }
    const std::shared_ptr<CFluctorProfile>& Profile() const { return m_profile; }
    FcsDoc* Document() const { return m_document; }
    int TemplateId() const { return m_templateId; }
    bool IsModal() const { return m_modal; }
    const std::string& ProfileSection() const { return m_section; }

    // Modal over every window of the process; the dialog's answer, -1 when it cannot be shown.
    int DoModal();
    // Shown modeless, owned by the main window; false without a connection.
    bool CreateModeless();
    // The user interface's main window among the process's top-level widgets; null when none.
    static QWidget* FindUserInterfaceWindow();
    // The module dialog that is active now (read by the module's keyboard hook); null when none.
    static CFcsModuleDialog* ActiveModuleDialog();

    long ReadProfileLong(const std::string& section, const std::string& key, long fallback,
                         long min, long max) const;
    double ReadProfileDouble(const std::string& section, const std::string& key, double fallback,
                             double min, double max) const;
    bool WriteProfileLong(const std::string& section, const std::string& key, long value) const;
    bool WriteProfileDouble(const std::string& section, const std::string& key, double value,
                            int precision) const;

    // A message box of the dialog with OK (an exclamation), and a question with Yes and No.
    void ShowMessage(std::string_view text);
    bool AskYesNo(std::string_view question);
    // Focuses the control and selects its text; then shows the message, when there is one.
    void ShowInputError(QWidget* control, const QString& message = {});
    // The combo box's selected item text, else its edit text; false without such a combo.
    bool GetComboText(int controlId, std::string& text) const;
    void FillCarrierCombo(bool withNew, const std::string& name);
    void FillBeamPathCombo(bool withNew, const std::string& name);
    void SetCaptionSuffix(const std::string& name);
    // False without a connection.
    bool BroadcastModuleEvent(std::int32_t event, const std::string& text);

    // IFcsModuleDialog: the base does nothing with events.
    bool HasWindow() const override { return m_windowOpen; }
    void OnModuleEvent(std::int32_t, const platform::Variant*) override {}
    void OnModulePropertyEvent(std::int32_t, const std::string&, std::int32_t,
                               const platform::Variant*) override {}

    // Dialog controls are found by their numeric id (set with SetControlId).
    static void SetControlId(QWidget* control, int id);
    QWidget* Control(int id) const;
    // A control-pack button of the dialog with its caption and id.
    platform::PackButton* MakeButton(const QString& caption, int id);
    struct DialogButton {
        QString caption;
        int id;
        std::function<void()> clicked;
    };
    // The dialog's buttons in a row: `left` from the left end, `right` at the right end.
    QHBoxLayout* MakeButtonRow(std::initializer_list<DialogButton> left, DialogButton right);

    // The dialog's initialisation (OnInitDialog), once: at the first showing, or earlier when
    // called.
    void InitDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;
    // Modeless OK takes the values from the controls first; the base has none.
    virtual void TakeValues() {}
    // What a dialog sets up once its connection is attached; the base has nothing.
    virtual void OnInitDialog() {}

private:
    void FillNameCombo(int comboId, bool withNew, const std::string& name, bool carriers);
    void RestorePlacement();
    void SavePlacement();
    void WindowGone();

    int m_templateId;
    std::shared_ptr<CFluctorProfile> m_profile;
    CFcsDataServer* m_server = nullptr;
    FcsDoc* m_document = nullptr;
    std::string m_section;
    bool m_modal = false;
    bool m_windowOpen = false;
    bool m_placed = false;
    bool m_initialised = false;
    QBrush m_background; // while the window is open
};

} // namespace fluctor
