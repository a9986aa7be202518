// Setupvet's three small dialogs: About (100) with the program file's version and date, the
// command line usage (131) with its message, and Help (133).
#pragma once

#include <QDialog>

#include <string>

namespace setupvet {

class CSetupvetAboutDlg : public QDialog {
public:
    // The version and date of "<program folder>/setupvet".
    CSetupvetAboutDlg(const std::string& programDirectory, QWidget* parent = nullptr);
};

class CSetupvetUsageDlg : public QDialog {
public:
    CSetupvetUsageDlg(const std::string& message, QWidget* parent = nullptr);
};

class CSetupvetHelpDlg : public QDialog {
public:
    explicit CSetupvetHelpDlg(QWidget* parent = nullptr);
};

// The dialog made from a description: its caption, size and items, with OK (1) closing it and
// the icon items filled.
void buildFromTemplate(QDialog& dialog, int templateId);
// The program's icon.
QIcon setupvetIcon();

} // namespace setupvet
