// CSetupvetDlg: the "Check Installation" window over its model: the source and report file
// with their Browse buttons, the two checks, the report, Run, Save and Close. Its context menu
// (in place of the window menu, which is the window manager's) begins with "About Setupvet..."
// and "Help"; F1 opens Help.
#pragma once

#include <tools/install-check/dialog_model.h>

#include <QDialog>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

namespace setupvet {

class CSetupvetDlg : public QDialog {
public:
    CSetupvetDlg(CSetupvetApp& app, SetupvetWindows& windows, QWidget* parent = nullptr);

    SetupvetDialogModel& Model() { return m_model; }
    // The handlers of the buttons 1009, 1010, 1006, 1007 and 1, and of the window commands.
    void OnBrowseSource();
    void OnBrowseReport();
    void OnRun();
    void OnSave();
    void OnCloseButton();
    void OnSysCommand(int command);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The model's state into the controls.
    void Show();

    CSetupvetApp& m_app;
    SetupvetDialogModel m_model;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_reportFile = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_checkVersions = nullptr;
    QAbstractButton* m_checkSizes = nullptr;
};

} // namespace setupvet
