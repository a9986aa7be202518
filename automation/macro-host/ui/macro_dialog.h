// CMacroDlg: the "Macros" window over CMacroDialogModel: the project, module and macro lists,
// the macro's description and the buttons, which draw what the model says and feed it what a
// person types and clicks. It stands where it was last (window name "MacroDlg").
#pragma once

#include <automation/macro-host/macro_dialog_model.h>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kyr7vba {

class CKyr7VbaApp;
class CTools;

class CMacroDlg final : public QDialog {
public:
    CMacroDlg(CMacroDialogModel& model, const CTools* tools, QWidget* parent = nullptr);
    ~CMacroDlg() override;
    CMacroDlg(const CMacroDlg&) = delete;
    CMacroDlg& operator=(const CMacroDlg&) = delete;

    // Modal: the button that closed it (kMacroDlgRun ... kMacroDlgCreate, or kMacroDlgCancel).
    int DoModal();

    // The controls, for the tests that drive the window as a person does.
    QComboBox* ProjectList() const { return m_projects; }
    QComboBox* ModuleList() const { return m_modules; }
    QLineEdit* MacroNameEdit() const { return m_macroName; }
    QListWidget* MacroList() const { return m_macros; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    QPushButton* Button(int id) const;

protected:
    // Enter in the project's field chooses the typed project; elsewhere it presses the default
    // button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    // Lists, texts and buttons as the model has them.
    void ShowModel();
    void ShowMacros();
    void ShowButtons();
    void OnButton(int id);
    void ChooseTypedProject();

    CMacroDialogModel& m_model;
    const CTools* m_tools;
    QComboBox* m_projects = nullptr;
    QComboBox* m_modules = nullptr;
    QLineEdit* m_macroName = nullptr;
    QListWidget* m_macros = nullptr;
    QLineEdit* m_description = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_stepInto = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_showing = false;
};

// The Macros dialog as the application opens it (WM_VBA_MACRO_DIALOG, Tools → Macros, Alt+F8).
void InstallMacroDialog(CKyr7VbaApp& application);

} // namespace kyr7vba
